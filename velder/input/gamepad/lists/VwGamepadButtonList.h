#pragma once
#include <cstdint>

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/lists/VwBaseGamepadList.h"

namespace velder {

// The buttons a button list answers for, each with the logical id it tests: the table behind
// its properties and their registration. The triggers read as buttons.
#define VW_GAMEPAD_BUTTON_LIST(BUTTON)           \
    BUTTON(A, A)                                 \
    BUTTON(B, B)                                 \
    BUTTON(X, X)                                 \
    BUTTON(Y, Y)                                 \
    BUTTON(LEFT_SHOULDER, LEFT_SHOULDER)         \
    BUTTON(RIGHT_SHOULDER, RIGHT_SHOULDER)       \
    BUTTON(BACK, BACK)                           \
    BUTTON(START, START)                         \
    BUTTON(LEFT_STICK_CLICK, LEFT_STICK_CLICK)   \
    BUTTON(RIGHT_STICK_CLICK, RIGHT_STICK_CLICK) \
    BUTTON(GUIDE, GUIDE)                         \
    BUTTON(DPAD_UP, DPAD_UP)                     \
    BUTTON(DPAD_DOWN, DPAD_DOWN)                 \
    BUTTON(DPAD_LEFT, DPAD_LEFT)                 \
    BUTTON(DPAD_RIGHT, DPAD_RIGHT)               \
    BUTTON(LEFT_TRIGGER, LEFT_TRIGGER_FAKE)      \
    BUTTON(RIGHT_TRIGGER, RIGHT_TRIGGER_FAKE)    \
    BUTTON(EXTRA_0, EXTRA_0)                     \
    BUTTON(EXTRA_1, EXTRA_1)                     \
    BUTTON(EXTRA_2, EXTRA_2)                     \
    BUTTON(EXTRA_3, EXTRA_3)

// One state (pressed, just pressed or just released) of a gamepad's logical buttons.
class VwGamepadButtonList : public VwBaseGamepadList {
public:
    RUNTIME_CLASS(VwGamepadButtonList)

    explicit VwGamepadButtonList(int32_t status = 0, VwGamepad* gamepad = nullptr)
        : VwBaseGamepadList(status, gamepad) {}

#define VW_GAMEPAD_BUTTON_GETTER(name, id) \
    bool get_##name() const { return check(VwGamepadInputID::id); }
    VW_GAMEPAD_BUTTON_LIST(VW_GAMEPAD_BUTTON_GETTER)
#undef VW_GAMEPAD_BUTTON_GETTER
};

}  // namespace velder
