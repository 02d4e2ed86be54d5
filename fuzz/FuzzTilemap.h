#pragma once
#include <cstdint>

#include "velder/graphics/frames/VwFramesCollection.h"
#include "velder/tile/VwBaseTilemap.h"

namespace fuzz {

// A concrete tilemap for the fuzz targets, as a game would make one: square tiles cut from the
// tile graphic, one tile object per tile of the graphic, values from the collide index up
// colliding on every side. It draws the tiles from the draw index up that the graphic holds, where
// each camera sees them.
class FuzzTilemap : public velder::VwBaseTilemap {
public:
    RUNTIME_CLASS(FuzzTilemap)

    double tileSize = 8;
    runtime::Ref<velder::VwFramesCollection> frames;

    void updateTile(int32_t) override {}
    void cacheGraphics(int32_t tileWidth, int32_t tileHeight, TileGraphic tileGraphic) override;
    void initTileObjects() override;
    void updateMap() override {}
    void computeDimensions() override;
    int32_t getTileIndexByCoords(runtime::Ref<velder::VwPoint> coord) override;
    runtime::Ref<velder::VwPoint> getTileCoordsByIndex(int32_t index, bool midpoint = true) override;
    bool ray(runtime::Ref<velder::VwPoint> start, runtime::Ref<velder::VwPoint> end,
             runtime::Ref<velder::VwPoint> result = nullptr, double resolution = 1) override;
    bool overlapsWithCallback(runtime::Ref<velder::VwObject> object, ObjectCallback callback = nullptr,
                              bool flipCallbackParams = false,
                              runtime::Ref<velder::VwPoint> position = nullptr) override;
    void setDirty(bool) override {}
    void draw() override;
    void destroy() override;
};

}  // namespace fuzz
