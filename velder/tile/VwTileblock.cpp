/*
 * Builds a fixed block sprite whose bitmap is covered with tiles. The constructor keeps a size,
 * and init makes the bitmap and switches off activity and movement. loadTiles cuts a sheet into
 * frames and passes them to loadFrames. loadFrames keeps the frames on a reusable brush sprite,
 * rounds the block up to whole tiles, clears or remakes the bitmap, and stamps a random frame, or
 * nothing, into each cell. setTile stamps one chosen frame with the same brush, so it does nothing
 * until frames were loaded.
 */
#include "velder/tile/VwTileblock.h"

#include <algorithm>
#include <cmath>

#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/effects/VwSpriteUtil.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/math/VwRandom.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using runtime::Ref;

// The size is only kept here; init makes the bitmap from it.
VwTileblock::VwTileblock(int32_t x, int32_t y, int32_t width, int32_t height)
    : VwSprite(x, y), blockWidth_(width), blockHeight_(height) {}

void VwTileblock::init() {
    VwSprite::init();
    makeGraphic(blockWidth_, blockHeight_, 0, true);
    set_active(false);
    set_immovable(true);
    set_moves(false);
}

VwTileblock* VwTileblock::loadTiles(const runtime::Dynamic& tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                    int32_t empties) {
    if (tileGraphic.isNull()) return this;
    // The sheet goes through the bitmap front end, and a null result leaves the block unchanged.
    Ref<VwGraphic> graphic = VwG::bitmap->add(tileGraphic);
    if (!graphic) return this;
    // The defaults come from the sheet: a 64x16 sheet gives width min(64, 16) = 16 and then height
    // min(16, 16) = 16, while a given width of 20 with height 0 gives height min(20, 16) = 16.
    if (tileWidth == 0) tileWidth = std::min(graphic->width, graphic->height);
    if (tileHeight == 0) tileHeight = std::min(tileWidth, graphic->height);
    // A tile under a pixel cuts nothing.
    if (tileWidth < 1 || tileHeight < 1) return this;
    return loadFrames(VwTileFrames::fromGraphic(graphic, VwPoint::get(tileWidth, tileHeight)), empties);
}

VwTileblock* VwTileblock::loadFrames(const Ref<VwFramesCollection>& tileFrames, int32_t empties) {
    if (!tileFrames || tileFrames->frames.empty()) return this;
    // The brush is made once and reused by later loads and by setTile.
    if (!tileSprite) tileSprite = runtime::make<VwSprite>(0, 0);
    tileSprite->set_frames(tileFrames);
    const int32_t w = runtime::toInt(tileSprite->get_width());
    const int32_t h = runtime::toInt(tileSprite->get_height());
    // Cells under a pixel would never end.
    if (w < 1 || h < 1) return this;
    // With 3 frames and 1 empty the total is 4, so a draw scaled by 4 that lands at or under 1
    // leaves the cell clear, about one cell in four.
    const double total = tileSprite->numFrames + empties;

    bool resized = false;
    // Rounds up to whole tiles: a width of 100 with 16-pixel tiles becomes 7 tiles, or 112 pixels.
    if (std::fmod(get_width(), w) != 0) {
        set_width(runtime::toInt(get_width() / w + 1) * w);
        resized = true;
    }
    if (std::fmod(get_height(), h) != 0) {
        set_height(runtime::toInt(get_height() / h + 1) * h);
        resized = true;
    }
    // A new size needs a new bitmap; otherwise the old one is wiped with 0 so earlier tiles do not
    // show through.
    if (resized)
        makeGraphic(runtime::toInt(get_width()), runtime::toInt(get_height()), 0, true);
    else
        VwSpriteUtil::fill(Ref<VwSprite>(this), 0);

    // After the rounding above, both divisions are exact.
    const int32_t columns = runtime::toInt(get_width() / w), rows = runtime::toInt(get_height() / h);
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < columns; ++column) {
            if (VwG::random->float_() * total <= empties) continue;
            // A frame is picked, drawn into the brush, then stamped at the cell's pixel corner,
            // column * w by row * h.
            tileSprite->get_animation()->randomFrame();
            tileSprite->drawFrame();
            stamp(tileSprite, column * w, row * h);
        }
    dirty = true;
    return this;
}

void VwTileblock::setTile(int32_t x, int32_t y, int32_t index) {
    if (!tileSprite) return;
    tileSprite->get_animation()->set_frameIndex(index);
    // x and y count cells: cell (2, 1) with 16x16 tiles is stamped at pixel (32, 16).
    stamp(tileSprite, x * runtime::toInt(tileSprite->get_width()), y * runtime::toInt(tileSprite->get_height()));
    dirty = true;
}

void VwTileblock::destroy() {
    tileSprite = VwDestroyUtil::destroy(tileSprite);
    VwSprite::destroy();
}

// Exposes the four-int constructor, the brush and the loading methods to the runtime.
RUNTIME_DEFINE_CLASS(VwTileblock) {
    return runtime::ClassBuilder<Self>("velder.tile.VwTileblock", &VwSprite::staticClass())
        .constructor<int32_t, int32_t, int32_t, int32_t>()
        .field(RT(tileSprite))
        .method(RT(loadTiles))
        .method(RT(loadFrames))
        .method(RT(setTile))
        .method(RT(destroy));
}

}  // namespace velder
