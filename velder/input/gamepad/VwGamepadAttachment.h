#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// What is plugged into a Wii remote; other models merely keep it.
class VwGamepadAttachment : public VwEnumOf<VwGamepadAttachment> {
public:
    RUNTIME_CLASS(VwGamepadAttachment)

    static constexpr const char* NAMES[] = {"WII_NUNCHUCK", "WII_CLASSIC_CONTROLLER", "NONE"};
    static const runtime::Ref<VwGamepadAttachment>& WII_NUNCHUCK() { return values()[0]; }
    static const runtime::Ref<VwGamepadAttachment>& WII_CLASSIC_CONTROLLER() { return values()[1]; }
    static const runtime::Ref<VwGamepadAttachment>& NONE() { return values()[2]; }

private:
    friend VwEnumOf<VwGamepadAttachment>;
    VwGamepadAttachment(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
