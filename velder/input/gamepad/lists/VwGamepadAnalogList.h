#pragma once
#include "runtime/ClassInfo.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogStateList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogValueList.h"

namespace velder {

class VwGamepad;

// A gamepad's sticks: their values, and whether they just moved out of or back into the dead zone.
class VwGamepadAnalogList : public runtime::Object {
public:
    RUNTIME_CLASS(VwGamepadAnalogList)

    explicit VwGamepadAnalogList(VwGamepad* gamepad = nullptr);

    runtime::Ref<VwGamepadAnalogValueList> value;
    runtime::Ref<VwGamepadAnalogStateList> justMoved;
    runtime::Ref<VwGamepadAnalogStateList> justReleased;
};

}  // namespace velder
