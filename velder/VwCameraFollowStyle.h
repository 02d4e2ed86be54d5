#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// How a camera follows its target: the shape of the dead zone that `VwCamera::follow` makes,
// whole screens at a time, or always centred.
class VwCameraFollowStyle : public VwEnumOf<VwCameraFollowStyle> {
public:
    RUNTIME_CLASS(VwCameraFollowStyle)

    static constexpr const char* NAMES[] = {"LOCKON",        "PLATFORMER",       "TOPDOWN",
                                            "TOPDOWN_TIGHT", "SCREEN_BY_SCREEN", "NO_DEAD_ZONE"};
    static const runtime::Ref<VwCameraFollowStyle>& LOCKON() { return values()[0]; }
    static const runtime::Ref<VwCameraFollowStyle>& PLATFORMER() { return values()[1]; }
    static const runtime::Ref<VwCameraFollowStyle>& TOPDOWN() { return values()[2]; }
    static const runtime::Ref<VwCameraFollowStyle>& TOPDOWN_TIGHT() { return values()[3]; }
    static const runtime::Ref<VwCameraFollowStyle>& SCREEN_BY_SCREEN() { return values()[4]; }
    static const runtime::Ref<VwCameraFollowStyle>& NO_DEAD_ZONE() { return values()[5]; }

private:
    friend VwEnumOf<VwCameraFollowStyle>;
    VwCameraFollowStyle(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
