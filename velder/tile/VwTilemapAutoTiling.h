#pragma once
#include "velder/util/VwEnum.h"

namespace velder {

// How a tilemap load turns filled tiles into edge tiles: not at all, from the four
// neighbours (16 tiles), or with the inner corners as well.
class VwTilemapAutoTiling : public VwEnumOf<VwTilemapAutoTiling> {
public:
    RUNTIME_CLASS(VwTilemapAutoTiling)

    static constexpr const char* NAMES[] = {"OFF", "AUTO", "ALT"};
    static const runtime::Ref<VwTilemapAutoTiling>& OFF() { return values()[0]; }
    static const runtime::Ref<VwTilemapAutoTiling>& AUTO() { return values()[1]; }
    static const runtime::Ref<VwTilemapAutoTiling>& ALT() { return values()[2]; }

private:
    friend VwEnumOf<VwTilemapAutoTiling>;
    VwTilemapAutoTiling(std::string name, int32_t index) : VwEnumOf(std::move(name), index) {}
};

}  // namespace velder
