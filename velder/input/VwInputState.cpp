/*
 * Registers the four key states as static fields, so that code reaching them by name reads the
 * same numbers as VwInputState.
 */
#include "velder/input/VwInputState.h"

namespace velder {

namespace {
// The registry is handed the addresses of these file-local copies, read as const.
int32_t justReleased = VwInputState::JUST_RELEASED;
int32_t released = VwInputState::RELEASED;
int32_t pressed = VwInputState::PRESSED;
int32_t justPressed = VwInputState::JUST_PRESSED;
}  // namespace

RUNTIME_DEFINE_CLASS(VwInputState) {
    return runtime::ClassBuilder<Self>("velder.input.VwInputState", &runtime::Object::staticClass())
        .staticField("JUST_RELEASED", static_cast<const int32_t*>(&justReleased))
        .staticField("RELEASED", static_cast<const int32_t*>(&released))
        .staticField("PRESSED", static_cast<const int32_t*>(&pressed))
        .staticField("JUST_PRESSED", static_cast<const int32_t*>(&justPressed));
}

}  // namespace velder
