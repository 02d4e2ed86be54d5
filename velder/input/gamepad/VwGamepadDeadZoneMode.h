#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// How a gamepad cuts stick values by its dead zone: each axis on its own, or a stick's axes
// together by the length of the stick's vector.
class VwGamepadDeadZoneMode : public VwEnumOf<VwGamepadDeadZoneMode> {
public:
    RUNTIME_CLASS(VwGamepadDeadZoneMode)

    static constexpr const char* NAMES[] = {"INDEPENDENT_AXES", "CIRCULAR"};
    static const runtime::Ref<VwGamepadDeadZoneMode>& INDEPENDENT_AXES() { return values()[0]; }
    static const runtime::Ref<VwGamepadDeadZoneMode>& CIRCULAR() { return values()[1]; }

private:
    friend VwEnumOf<VwGamepadDeadZoneMode>;
    VwGamepadDeadZoneMode(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
