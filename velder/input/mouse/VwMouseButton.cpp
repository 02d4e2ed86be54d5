/*
 * Tracks one mouse button across updates and turns its releases into swipes. The stage's down and
 * up events reach the base press and release through acceptsEvents, and update reads the resulting
 * state once per game update. On a press it stores the mouse's screen position and tick; on a
 * release it appends a swipe to VwG.swipes. A non-null justPressedPosition marks a live button,
 * and destroy clears it. getByID reaches VwMouse's private buttons through friendship.
 */
#include "velder/input/mouse/VwMouseButton.h"

#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/input/mouse/VwSwipe.h"
#include "velder/math/VwPoint.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

// The pooled point held here is the live marker tested by update and acceptsEvents.
VwMouseButton::VwMouseButton(int32_t id) : VwInput(id), justPressedPosition(VwPoint::get()) {}

void VwMouseButton::update() {
    // Destroyed: even the base state is left as it was.
    if (!justPressedPosition) return;
    // The base update runs first, so the checks below see this update's state.
    VwInput::update();
    const auto& mouse = VwG::mouse();
    if (current == VwInputState::JUST_PRESSED) {
        // Without a mouse the position of the earlier press is kept.
        if (mouse) justPressedPosition->set(mouse->screenX, mouse->screenY);
        justPressedTimeInTicks = VwG::gameTicks();
    } else if (current == VwInputState::JUST_RELEASED) {
        // A new pooled point in VwG.camera's screen, handed to the swipe as it is.
        auto end = mouse ? mouse->getScreenPosition() : VwPoint::get();
        // A press and release that fell between two updates: the swipe starts where and when it ends.
        if (_heldAtLastUpdate)
            VwG::swipes.push_back(runtime::make<VwSwipe>(ID, justPressedPosition, end, justPressedTimeInTicks));
        else
            VwG::swipes.push_back(runtime::make<VwSwipe>(ID, end, end, VwG::gameTicks()));
    }
    // Stored after the release check, so the next update compares against what this update saw.
    _heldAtLastUpdate = get_pressed();
}

bool VwMouseButton::acceptsEvents() const {
    const auto& mouse = VwG::mouse();
    // All three must hold: button not destroyed, a mouse present and enabled.
    return justPressedPosition && mouse && mouse->enabled;
}

void VwMouseButton::onDown(const runtime::Dynamic&) {
    if (acceptsEvents()) press();
}

void VwMouseButton::onUp(const runtime::Dynamic&) {
    if (acceptsEvents()) release();
}

// The stored result is what update and acceptsEvents test from now on.
void VwMouseButton::destroy() { justPressedPosition = VwDestroyUtil::put(justPressedPosition); }

runtime::Ref<VwMouseButton> VwMouseButton::getByID(int32_t id) {
    const auto& mouse = VwG::mouse();
    if (!mouse) return nullptr;
    // The ids are -1, -2 and -3, so a plain 0 or a positive id gives null.
    switch (id) {
        case VwMouseButtonID::LEFT:
            return mouse->_leftButton;
        case VwMouseButtonID::MIDDLE:
            return mouse->_middleButton;
        case VwMouseButtonID::RIGHT:
            return mouse->_rightButton;
        default:
            return nullptr;
    }
}

RUNTIME_DEFINE_CLASS(VwMouseButton) {
    return runtime::ClassBuilder<Self>("velder.input.mouse.VwMouseButton", &VwInput::staticClass())
        .constructor<int32_t>()
        .field(RT(justPressedPosition))
        .field(RT(justPressedTimeInTicks))
        .method(RT(onDown))
        .method(RT(onUp))
        .method(RT(update))
        .method(RT(destroy))
        .staticFunction(RT(getByID));
}

}  // namespace velder
