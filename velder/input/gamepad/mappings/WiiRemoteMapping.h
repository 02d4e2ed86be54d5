#pragma once
#include <cstdint>

#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

namespace velder {

// The mapping of a Wii remote seen directly: one table for each attachment, and the sticks of
// the attachment (none until one is set). The remote reports tilt.
class WiiRemoteMapping : public VwGamepadMapping {
public:
    RUNTIME_CLASS(WiiRemoteMapping)

    // Raw buttons held by the stick axes out of their dead zones.
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_X = 20;
    static constexpr int32_t LEFT_ANALOG_STICK_FAKE_Y = 21;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_X = 22;
    static constexpr int32_t RIGHT_ANALOG_STICK_FAKE_Y = 23;

    using VwGamepadMapping::VwGamepadMapping;
    void initValues() override;
    // Takes the attachment's sticks, then keeps the attachment.
    runtime::Ref<VwGamepadAttachment> set_attachment(runtime::Ref<VwGamepadAttachment> value) override;

    // Each attachment's table, whatever the attachment in force.
    int32_t getIDNunchuk(int32_t rawID) const;
    int32_t getIDClassicController(int32_t rawID) const;
    int32_t getIDDefault(int32_t rawID) const;
    int32_t getRawNunchuk(int32_t ID) const;
    int32_t getRawClassicController(int32_t ID) const;
    int32_t getRawDefault(int32_t ID) const;

protected:
    const Table* table() const override;
};

}  // namespace velder
