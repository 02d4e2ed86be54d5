/*
 * Tweens named numeric properties of a runtime object. tween stores the object and a container of
 * end values, then starts. At the first update past the delay, initializeVars reads each start
 * value by name and keeps its range. Every later update writes start plus range times scale back
 * by name. Bad input throws runtime::Error from the update that first reaches the delay.
 */
#include "velder/tweens/misc/VarTween.h"

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

VarTween* VarTween::tween(Ref<runtime::Object> object, const runtime::Dynamic& properties, double tweenDuration) {
    duration = checkedDuration(tweenDuration);
    _object = std::move(object);
    _properties = properties;
    start();
    return this;
}

void VarTween::update(double elapsed) {
    // The fields move from the first update that begins at or past the delay.
    if (_secondsSinceStart < currentDelay()) {
        VwTween::update(elapsed);
        return;
    }
    // While the list is empty, each update comes back here, so a container with no fields is
    // scanned again on every update.
    if (_propertyInfos.empty()) initializeVars();
    VwTween::update(elapsed);
    // Once destroy has dropped the object, the tween still advances but nothing is written.
    if (!_object) return;
    for (const auto& info : _propertyInfos)
        runtime::setPropertyByName(_object.get(), info.name, info.startValue + info.range * scale);
}

void VarTween::initializeVars() {
    // Only an object, record or array is accepted; any other value throws before any start value
    // is read.
    const bool container = _properties.isObject() || _properties.isRecord() || _properties.isArray();
    if (!container)
        throw runtime::Error("Unsupported properties container - use an object containing key/value pairs.");
    runtime::Object* properties = _properties.asObject().get();
    for (const auto& name : runtime::fieldNames(properties)) {
        const runtime::Dynamic value = runtime::getPropertyByName(_object.get(), name);
        // A null read counts as a missing property, so a property that exists but holds null also
        // throws.
        if (value.isNull()) throw runtime::Error("The Object does not have the property \"" + name + "\"");
        if (!value.isNumber()) throw runtime::Error("The property \"" + name + "\" is not numeric.");
        const double startValue = value.toFloat();
        // The target goes through the conversion a write by name makes: text for a number is refused,
        // before anything is written.
        const double target = runtime::converted<double>(runtime::getPropertyByName(properties, name),
                                                         _object->classInfo().name() + "." + name);
        // Example: a start of 20 and a target of 50 give a range of 30; at scale 0.5 the write is
        // 35.
        _propertyInfos.push_back({name, startValue, target - startValue});
    }
}

void VarTween::destroy() {
    VwTween::destroy();
    _object = nullptr;
    _properties = nullptr;
}

RUNTIME_DEFINE_CLASS(VarTween) {
    return runtime::ClassBuilder<Self>("velder.tweens.misc.VarTween", &VwTween::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(_object))
        .field(RT(_properties))
        .method(RT(tween))
        .method(RT(initializeVars));
}

}  // namespace velder
