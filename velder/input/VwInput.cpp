#include "velder/input/VwInput.h"

namespace velder {

void VwInput::press() {
    last = current;
    current = get_pressed() ? VwInputState::PRESSED : VwInputState::JUST_PRESSED;
}

void VwInput::release() {
    last = current;
    current = get_pressed() ? VwInputState::JUST_RELEASED : VwInputState::RELEASED;
}

void VwInput::update() {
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
    return runtime::ClassBuilder<VwInput>("velder.input.VwInput", &runtime::Object::staticClass())
        .constructor<int32_t>()
        .field("ID", &VwInput::ID)
        .field("current", &VwInput::current)
        .field("last", &VwInput::last)
        .property("justReleased", &VwInput::get_justReleased)
        .property("released", &VwInput::get_released)
        .property("pressed", &VwInput::get_pressed)
        .property("justPressed", &VwInput::get_justPressed)
        .method("press", &VwInput::press)
        .method("release", &VwInput::release)
        .method("update", &VwInput::update)
        .method("reset", &VwInput::reset)
        .method("hasState", &VwInput::hasState)
        .method("get_justReleased", &VwInput::get_justReleased)
        .method("get_released", &VwInput::get_released)
        .method("get_pressed", &VwInput::get_pressed)
        .method("get_justPressed", &VwInput::get_justPressed);
}

}  // namespace velder
