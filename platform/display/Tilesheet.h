#pragma once
#include <vector>

#include "platform/display/BitmapData.h"

namespace platform {

// Tiles over one bitmap. It reads the bitmap when drawing, so later changes to the pixels show.
class Tilesheet : public runtime::Object {
public:
    RUNTIME_CLASS(Tilesheet)

    explicit Tilesheet(runtime::Ref<BitmapData> bitmap);

    // Adds a tile: a source rectangle and the point inside it that is placed at the tile's position
    // (its top-left corner when none is given). Returns the tile's index.
    int32_t addTileRect(const Rectangle& rect, const Point* centerPoint = nullptr);
    int32_t get_numTiles() const { return static_cast<int32_t>(tiles_.size()); }
    // The tile's rectangle and centre, or nothing for an unknown index.
    const Rectangle* getTileRect(int32_t index) const;
    const Point* getTileCenter(int32_t index) const;
    const runtime::Ref<BitmapData>& get_bitmap() const { return bitmap_; }

private:
    struct Tile {
        Rectangle rect;
        Point center;
    };
    runtime::Ref<BitmapData> bitmap_;
    std::vector<Tile> tiles_;
};

}  // namespace platform
