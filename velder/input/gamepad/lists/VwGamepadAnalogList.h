#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

class VwGamepad;
class VwGamepadAnalogStateList;
class VwGamepadAnalogValueList;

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
