#include "velder/tile/VwTileblock.h"

#include "velder/util/VwDestroyUtil.h"

namespace velder {

VwTileblock::VwTileblock(int32_t x, int32_t y, int32_t width, int32_t height)
    : VwSprite(x, y), blockWidth_(width), blockHeight_(height) {}

void VwTileblock::init() {
    VwSprite::init();
    makeGraphic(blockWidth_, blockHeight_, 0, true);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

void VwTileblock::destroy() {
    tileSprite = VwDestroyUtil::destroy(tileSprite);
    VwSprite::destroy();
}

RUNTIME_DEFINE_CLASS(VwTileblock) {
    return runtime::ClassBuilder<Self>("velder.tile.VwTileblock", &VwSprite::staticClass())
        .constructor<int32_t, int32_t, int32_t, int32_t>()
        .field(RT(tileSprite))
        .method(RT(destroy));
}

}  // namespace velder
