#include "velder/effects/VwFlicker.h"

#include <unordered_map>
#include <vector>

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/objectUtil/VwTimer.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwPool.h"

namespace velder {

using runtime::Ref;

namespace {
// Made on first use.
Ref<VwPool<VwFlicker>> poolStorage;
std::unordered_map<const VwObject*, Ref<VwFlicker>> boundObjects;

VwPool<VwFlicker>& pool() {
    if (!poolStorage) poolStorage = runtime::make<VwPool<VwFlicker>>();
    return *poolStorage;
}

// One step's length: the current elapsed time, or before the first step the update rate's.
double stepLength() {
    if (VwG::elapsed > 0) return VwG::elapsed;
    return VwG::updateFramerate() > 0 ? 1.0 / VwG::updateFramerate() : 1.0 / 60;
}
}  // namespace

Ref<VwFlicker> VwFlicker::flicker(Ref<VwObject> object, double duration, double interval, bool endVisibility,
                                  bool forceRestart, VwFlickerCallback completionCallback,
                                  VwFlickerCallback progressCallback) {
    if (!object) throw runtime::Error("VwFlicker.flicker needs an object, not null");
    if (auto it = boundObjects.find(object.get()); it != boundObjects.end()) {
        if (!forceRestart) return it->second;
        stopFlickering(object);
    }
    if (interval <= 0) interval = stepLength();
    // A running flicker stops at a state switch, when its timer leaves the timer manager.
    if (VwG::signals) VwG::signals->stateSwitched.add(&VwFlicker::stopAll);
    Ref<VwFlicker> instance = pool().get();
    instance->start(object, duration, interval, endVisibility, std::move(completionCallback),
                    std::move(progressCallback));
    boundObjects[object.get()] = instance;
    return instance;
}

bool VwFlicker::isFlickering(const Ref<VwObject>& object) { return boundObjects.contains(object.get()); }

void VwFlicker::stopFlickering(const Ref<VwObject>& object) {
    auto it = boundObjects.find(object.get());
    if (it == boundObjects.end()) return;
    Ref<VwFlicker> running = it->second;
    running->stop();
}

void VwFlicker::stopAll() {
    std::vector<Ref<VwFlicker>> running;
    for (const auto& [object, instance] : boundObjects) running.push_back(instance);
    for (const auto& instance : running) instance->stop();
}

void VwFlicker::start(Ref<VwObject> target, double flickerDuration, double flickerInterval, bool visibilityAtEnd,
                      VwFlickerCallback completion, VwFlickerCallback progress) {
    object = std::move(target);
    duration = flickerDuration;
    interval = flickerInterval;
    endVisibility = visibilityAtEnd;
    completionCallback = std::move(completion);
    progressCallback = std::move(progress);
    // Fewer loops than one (a duration below the interval) make the timer endless.
    timer = runtime::make<VwTimer>();
    timer->start(interval, runtime::bindMethod<void(VwTimer*)>(this, &VwFlicker::flickerProgress),
                 runtime::toInt(duration / interval));
}

void VwFlicker::flickerProgress(VwTimer* ticking) {
    // A timer that no longer drives this flicker (the instance was released, or taken again
    // for a new run) changes nothing.
    if (!ticking || ticking != timer.get() || !object) return;
    Ref<VwFlicker> keep(this);
    Ref<VwObject> target = object;
    target->set_visible(!target->visible());
    // Copies: a callback that stops the flicker clears the fields it runs from.
    if (VwFlickerCallback progress = progressCallback) progress(this);
    if (timer.get() != ticking) return;  // the callback stopped or restarted the flicker
    if (ticking->loops > 0 && ticking->loops == ticking->get_elapsedLoops()) {
        target->set_visible(endVisibility);
        if (VwFlickerCallback completion = completionCallback) completion(this);
        if (timer.get() != ticking) return;
        release();
    }
}

void VwFlicker::stop() {
    Ref<VwFlicker> keep(this);
    if (timer) timer->cancel();
    if (object) object->set_visible(true);
    release();
}

void VwFlicker::release() {
    Ref<VwFlicker> keep(this);  // the bound entry may hold the last other reference
    if (object) {
        auto it = boundObjects.find(object.get());
        if (it != boundObjects.end() && it->second == keep) boundObjects.erase(it);
    }
    pool().put(keep);
}

void VwFlicker::destroy() {
    object = nullptr;
    timer = nullptr;
    completionCallback = nullptr;
    progressCallback = nullptr;
}

RUNTIME_DEFINE_CLASS(VwFlicker) {
    return runtime::ClassBuilder<Self>("velder.effects.VwFlicker", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(object))
        .field(RT(endVisibility))
        .field(RT(timer))
        .field(RT(completionCallback))
        .field(RT(progressCallback))
        .field(RT(duration))
        .field(RT(interval))
        .method(RT(start))
        .method(RT(stop))
        .method(RT(release))
        .method(RT(flickerProgress))
        .method(RT(destroy))
        .staticField("_pool", &poolStorage)
        .staticFunction(RT(flicker), {runtime::Dynamic(), 1.0, 0.04, true, true})
        .staticFunction(RT(isFlickering))
        .staticFunction(RT(stopFlickering))
        .staticFunction(RT(stopAll));
}

}  // namespace velder
