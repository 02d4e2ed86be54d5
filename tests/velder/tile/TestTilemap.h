#pragma once
#include <string>
#include <vector>

#include "runtime/Function.h"
#include "velder/graphics/frames/VwFramesCollection.h"
#include "velder/tile/VwBaseTilemap.h"

namespace velder::test {

// One tile object per value: the sides it collides on, and a callback run (for objects of
// the filter's class, when there is one) whenever an object overlaps a tile of that value.
class TestTile : public VwObject {
public:
    RUNTIME_CLASS(TestTile)
    using VwObject::VwObject;

    runtime::DynFunction callbackFunction;
    const runtime::ClassInfo* filter = nullptr;
};

// A plain concrete tilemap for the tests and the fuzz targets: tiles of tileSize × tileSize
// pixels from the map's position, one tile object per value up to the largest loaded (at least
// 16), values from the collide index up colliding on every side. Every abstract call is logged.
// A hostile map stays safe to query and draw: an empty one answers without a tile, the tiles
// walked are held to the map, and a ray takes a bounded number of samples.
class TestTilemap : public VwBaseTilemap {
public:
    RUNTIME_CLASS(TestTilemap)

    // The most steps a ray samples in: past it, a long ray samples more sparsely than every
    // tenth of a tile.
    static constexpr int MAX_RAY_STEPS = 4096;

    // Taken from the loader's tile width when it gives one.
    double tileSize = 10;
    // Cut from the tile graphic when one is given.
    runtime::Ref<VwFramesCollection> frames;
    std::vector<std::string> log;

    void updateTile(int32_t tile) override;
    void cacheGraphics(int32_t tileWidth, int32_t tileHeight, TileGraphic tileGraphic) override;
    void initTileObjects() override;
    void updateMap() override;
    void computeDimensions() override;
    int32_t getTileIndexByCoords(runtime::Ref<VwPoint> coord) override;
    runtime::Ref<VwPoint> getTileCoordsByIndex(int32_t index, bool midpoint = true) override;
    bool ray(runtime::Ref<VwPoint> start, runtime::Ref<VwPoint> end, runtime::Ref<VwPoint> result = nullptr,
             double resolution = 1) override;
    bool overlapsWithCallback(runtime::Ref<VwObject> object, ObjectCallback callback = nullptr,
                              bool flipCallbackParams = false, runtime::Ref<VwPoint> position = nullptr) override;
    void setDirty(bool dirty = true) override;
    // Each tile inside a camera's view from the draw index up that has a tile object and a frame
    // (frame = value), at its place less the camera's scroll.
    void draw() override;

    TestTile* tile(int32_t value) const { return static_cast<TestTile*>(tileObject(value)); }
    const VwTileData& data() const { return _data; }
};

// Calls a method of the object by its registered name.
template <class O>
runtime::Dynamic callByName(const runtime::Ref<O>& object, std::string_view name, const runtime::Args& args) {
    return runtime::getFieldByName(object.get(), name).asFunction()(args);
}

// A loaded map from rows of characters: '#' is 1 (colliding), anything else 0.
runtime::Ref<TestTilemap> mapOf(const std::vector<std::string>& rows, double tileSize = 10);

}  // namespace velder::test
