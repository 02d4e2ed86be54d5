#pragma once
#include <cstdint>

#include "velder/VwSprite.h"

namespace velder {

// A static block of scenery or wall: a sprite with a transparent bitmap of its own that does
// not update, move or yield. Covering it with tiles from a sheet (tileSprite being the brush)
// belongs to the tilemap side of the engine; the camera walls use plain blocks.
class VwTileblock : public VwSprite {
public:
    RUNTIME_CLASS(VwTileblock)

    VwTileblock(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0);
    // Makes the block's own transparent graphic, then makes it inactive, immovable and still.
    void init() override;

    runtime::Ref<VwSprite> tileSprite;

    void destroy() override;

private:
    int32_t blockWidth_, blockHeight_;
};

}  // namespace velder
