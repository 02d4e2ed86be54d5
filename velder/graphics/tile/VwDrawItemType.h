#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// The kinds of draw item a camera's draw stack holds.
class VwDrawItemType : public VwEnumOf<VwDrawItemType> {
public:
    RUNTIME_CLASS(VwDrawItemType)

    static constexpr const char* NAMES[] = {"TILES", "TRIANGLES"};
    static const runtime::Ref<VwDrawItemType>& TILES() { return values()[0]; }
    static const runtime::Ref<VwDrawItemType>& TRIANGLES() { return values()[1]; }

private:
    friend VwEnumOf<VwDrawItemType>;
    VwDrawItemType(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
