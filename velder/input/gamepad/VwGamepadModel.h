/*
 * Lists the known gamepad models as a runtime enum. NAMES fixes the order, and each accessor
 * returns the shared instance at the same index of values().
 */
#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// The gamepad models the engine knows; each has a mapping of its own (UNKNOWN reads as XINPUT).
class VwGamepadModel : public VwEnumOf<VwGamepadModel> {
public:
    RUNTIME_CLASS(VwGamepadModel)

    static constexpr const char* NAMES[] = {"LOGITECH",   "OUYA", "PS4",    "PSVITA", "XINPUT", "MAYFLASH_WII_REMOTE",
                                            "WII_REMOTE", "MFI",  "UNKNOWN"};
    static const runtime::Ref<VwGamepadModel>& LOGITECH() { return values()[0]; }
    static const runtime::Ref<VwGamepadModel>& OUYA() { return values()[1]; }
    static const runtime::Ref<VwGamepadModel>& PS4() { return values()[2]; }
    static const runtime::Ref<VwGamepadModel>& PSVITA() { return values()[3]; }
    // Accessor indices must follow NAMES: XINPUT is NAMES[4] and values()[4], so reordering one
    // without the other swaps the models.
    static const runtime::Ref<VwGamepadModel>& XINPUT() { return values()[4]; }
    static const runtime::Ref<VwGamepadModel>& MAYFLASH_WII_REMOTE() { return values()[5]; }
    static const runtime::Ref<VwGamepadModel>& WII_REMOTE() { return values()[6]; }
    static const runtime::Ref<VwGamepadModel>& MFI() { return values()[7]; }
    static const runtime::Ref<VwGamepadModel>& UNKNOWN() { return values()[8]; }

private:
    friend VwEnumOf<VwGamepadModel>;
    // Private, with VwEnumOf as a friend, so outside this class only VwEnumOf makes instances.
    VwGamepadModel(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
