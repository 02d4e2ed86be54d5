/*
 * Moves one key through the four VwInputState values: press and release set either a just state or
 * the settled state. update then turns a just state into the settled one once it has been seen
 * through one whole update.
 */
#include "velder/input/VwInput.h"

namespace velder {

void VwInput::press() {
    last = current;
    // Pressing a key that is already down leaves it PRESSED, so it is not just pressed a second
    // time.
    current = get_pressed() ? VwInputState::PRESSED : VwInputState::JUST_PRESSED;
}

void VwInput::release() {
    last = current;
    // Only a key that was down becomes JUST_RELEASED; releasing a released key leaves it RELEASED.
    current = get_pressed() ? VwInputState::JUST_RELEASED : VwInputState::RELEASED;
}

void VwInput::update() {
    // Example: a press from RELEASED gives last RELEASED, current JUST_PRESSED. The first update
    // keeps JUST_PRESSED and sets last to it, and the second update sees both just and settles on
    // PRESSED.
    if (last == VwInputState::JUST_RELEASED && current == VwInputState::JUST_RELEASED)
        current = VwInputState::RELEASED;
    else if (last == VwInputState::JUST_PRESSED && current == VwInputState::JUST_PRESSED)
        current = VwInputState::PRESSED;
    last = current;
}

void VwInput::reset() {
    current = VwInputState::RELEASED;
    last = VwInputState::RELEASED;
}

// A number that is not one of the four states gives false.
bool VwInput::hasState(int32_t state) const {
    switch (state) {
        case VwInputState::JUST_RELEASED:
            return get_justReleased();
        case VwInputState::RELEASED:
            return get_released();
        case VwInputState::PRESSED:
            return get_pressed();
        case VwInputState::JUST_PRESSED:
            return get_justPressed();
        default:
            return false;
    }
}

RUNTIME_DEFINE_CLASS(VwInput) {
    return runtime::ClassBuilder<Self>("velder.input.VwInput", &runtime::Object::staticClass())
        .constructor<int32_t>()
        .field(RT(ID))
        .field(RT(current))
        .field(RT(last))
        .accessors(RT_GETTER(justReleased))
        .accessors(RT_GETTER(released))
        .accessors(RT_GETTER(pressed))
        .accessors(RT_GETTER(justPressed))
        .method(RT(press))
        .method(RT(release))
        .method(RT(update))
        .method(RT(reset))
        .method(RT(hasState));
}

}  // namespace velder
