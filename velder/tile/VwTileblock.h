#pragma once
#include <cstdint>

#include "velder/VwSprite.h"

namespace velder {

class VwFramesCollection;

// A static block of scenery or wall: a sprite whose own bitmap is covered with tiles cut
// from a sheet, each cell a random tile or, with the weight of the empties, left clear. It
// does not update, move or yield. tileSprite is the brush that holds the tile frames.
class VwTileblock : public VwSprite {
public:
    RUNTIME_CLASS(VwTileblock)

    VwTileblock(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);
    // Makes the block's own transparent graphic, then makes it inactive, immovable and still.
    void init() override;

    runtime::Ref<VwSprite> tileSprite;

    // Cuts the sheet into tiles (of the sheet's smaller side when no size is given) and fills
    // the block with them; nothing changes without a usable sheet.
    VwTileblock* loadTiles(const runtime::Dynamic& tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                           int32_t empties = 0);
    // Grows the block to whole tiles and fills every cell: a random tile with the chance
    // numFrames / (numFrames + empties), else nothing.
    VwTileblock* loadFrames(const runtime::Ref<VwFramesCollection>& tileFrames, int32_t empties = 0);
    // Stamps one tile over the cell; nothing before tiles were loaded.
    void setTile(int32_t x, int32_t y, int32_t index);

    void destroy() override;

private:
    int32_t blockWidth_, blockHeight_;
};

}  // namespace velder
