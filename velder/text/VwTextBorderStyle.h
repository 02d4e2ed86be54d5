#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// How a text sprite draws a border under its text: none, a shadow, an outline of eight
// copies per ring, or a faster outline of four diagonal copies per ring.
class VwTextBorderStyle : public VwEnumOf<VwTextBorderStyle> {
public:
    RUNTIME_CLASS(VwTextBorderStyle)

    static constexpr const char* NAMES[] = {"NONE", "SHADOW", "OUTLINE", "OUTLINE_FAST"};
    static const runtime::Ref<VwTextBorderStyle>& NONE() { return values()[0]; }
    static const runtime::Ref<VwTextBorderStyle>& SHADOW() { return values()[1]; }
    static const runtime::Ref<VwTextBorderStyle>& OUTLINE() { return values()[2]; }
    static const runtime::Ref<VwTextBorderStyle>& OUTLINE_FAST() { return values()[3]; }

private:
    friend VwEnumOf<VwTextBorderStyle>;
    VwTextBorderStyle(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
