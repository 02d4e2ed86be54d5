/*
 * Keeps the engine's input managers in a list and forwards each life-cycle call to every listed
 * one, in list order. addManager refuses null and any manager whose class name matches one already
 * listed. replaceManager swaps a manager in place, found by pointer. The broadcast methods all go
 * through each, which calls only the entries that implement IVwInputManager.
 */
#include "velder/input/InputFrontEnd.h"

#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::Object;
using runtime::Ref;

void InputFrontEnd::addManager(Object* manager) {
    if (!manager) return;
    // A second manager of an already listed class is dropped without notice, yet add still returns
    // it to the caller.
    for (const auto& listed : list)
        if (listed && VwStringUtil::sameClassName(listed.get(), manager)) return;
    list.emplace_back(manager);
}

bool InputFrontEnd::replaceManager(Object* oldManager, Object* newManager) {
    for (auto& listed : list)
        if (listed.get() == oldManager) {
            // The new manager takes the old one's place, so the call order is kept; a null
            // newManager leaves a null entry, which each then skips.
            listed = runtime::Ref<runtime::Object>(newManager);
            return true;
        }
    return false;
}

template <class F>
void InputFrontEnd::each(F&& call) {
    for (size_t i = 0; i < list.size(); ++i) {
        // The copy keeps the manager alive while it is called, even if the call replaces its
        // entry; the loop reads the size at every step, so managers appended during a call are
        // reached too.
        Ref<Object> keep = list[i];
        // A null entry or an object that does not implement IVwInputManager gives null here and is
        // skipped.
        if (auto* manager = dynamic_cast<IVwInputManager*>(keep.get())) call(*manager);
    }
}

void InputFrontEnd::reset() {
    each([](IVwInputManager& m) { m.reset(); });
}

void InputFrontEnd::update() {
    each([](IVwInputManager& m) { m.update(); });
}

void InputFrontEnd::onFocus() {
    each([](IVwInputManager& m) { m.onFocus(); });
}

void InputFrontEnd::onFocusLost() {
    each([](IVwInputManager& m) { m.onFocusLost(); });
}

void InputFrontEnd::onStateSwitch() {
    if (resetOnStateSwitch) reset();
}

void InputFrontEnd::destroy() {
    each([](IVwInputManager& m) { m.destroy(); });
}

Ref<Object> InputFrontEnd::addByName(Ref<Object> manager) { return add(manager); }

Ref<Object> InputFrontEnd::replaceByName(Ref<Object> oldManager, Ref<Object> newManager) {
    return replace(oldManager, newManager);
}

RUNTIME_DEFINE_CLASS(InputFrontEnd) {
    // The keyboard, mouse and gamepad names all lead to the same untyped add.
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.InputFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(list))
        .field(RT(resetOnStateSwitch))
        .method("replace_velder_input_mouse_VwMouse", &Self::replaceByName)
        .method("add_velder_input_gamepad_VwGamepadManager", &Self::addByName)
        .method("add_velder_input_mouse_VwMouse", &Self::addByName)
        .method("add_velder_input_keyboard_VwKeyboard", &Self::addByName)
        .method(RT(reset))
        .method(RT(update))
        .method(RT(onFocus))
        .method(RT(onFocusLost))
        .method(RT(onStateSwitch))
        .method(RT(destroy));
}

}  // namespace velder
