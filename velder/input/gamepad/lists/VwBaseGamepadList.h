#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

class VwGamepad;

// Questions about one state of a gamepad's buttons, answered through the gamepad's mapping at
// the moment they are asked.
class VwBaseGamepadList : public runtime::Object {
public:
    RUNTIME_CLASS(VwBaseGamepadList)

    explicit VwBaseGamepadList(int32_t status = 0, VwGamepad* gamepad = nullptr) : status(status), gamepad(gamepad) {}

    int32_t status;
    VwGamepad* gamepad;  // the owner; null once it is gone

    // Whether the button of the logical id is in the list's state.
    bool check(int32_t ID) const;
    bool checkRaw(int32_t rawID) const;
    // Whether any button of the gamepad is in the list's state.
    bool get_ANY() const;
};

}  // namespace velder
