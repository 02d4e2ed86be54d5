#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// How a gamepad reads a stick: analog values and four direction buttons, only the buttons, or
// only the values.
class VwAnalogToDigitalMode : public VwEnumOf<VwAnalogToDigitalMode> {
public:
    RUNTIME_CLASS(VwAnalogToDigitalMode)

    static constexpr const char* NAMES[] = {"BOTH", "ONLY_DIGITAL", "ONLY_ANALOG"};
    static const runtime::Ref<VwAnalogToDigitalMode>& BOTH() { return values()[0]; }
    static const runtime::Ref<VwAnalogToDigitalMode>& ONLY_DIGITAL() { return values()[1]; }
    static const runtime::Ref<VwAnalogToDigitalMode>& ONLY_ANALOG() { return values()[2]; }

private:
    friend VwEnumOf<VwAnalogToDigitalMode>;
    VwAnalogToDigitalMode(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
