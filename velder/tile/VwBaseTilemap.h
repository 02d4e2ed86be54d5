#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/Function.h"
#include "velder/VwCamera.h"
#include "velder/VwObject.h"
#include "velder/animation/VwAnimation.h"  // the converter of shared int lists
#include "velder/tile/VwTilemapAutoTiling.h"
#include "velder/util/VwColor.h"

namespace velder {

// Tile values, row-major; null before the first load and after destroy.
using VwTileData = std::shared_ptr<std::vector<int32_t>>;
// A path under construction; a dropped point is null.
using VwPathPoints = std::vector<runtime::Ref<VwPoint>>;

// The base of tile maps: a grid of tile values with its loaders (CSV text, flat lists, rows,
// images), auto-tiling, remapping, random variants, tile queries and path finding. Turning
// values into drawn and colliding tiles belongs to a concrete tilemap: the base's own
// versions of those operations raise "<name> must be implemented".
class VwBaseTilemap : public VwObject {
public:
    RUNTIME_CLASS(VwBaseTilemap)

    using TileGraphic = runtime::Dynamic;
    using AutoTiling = runtime::Ref<VwTilemapAutoTiling>;
    using RandomFunction = runtime::Function<double()>;

    VwBaseTilemap();

    // The most tiles a map may have: 2048 × 2048, 32,768 pixels a side in 16-pixel tiles, far
    // beyond a level of this engine's kind. At the bound a map's values take 16 MB and a load
    // from an image about 50 MB; every loader refuses a larger size before the map grows.
    static constexpr int64_t MAX_TILES = 2048 * 2048;

    AutoTiling auto_;
    int32_t widthInTiles = 0;
    int32_t heightInTiles = 0;
    int32_t totalTiles = 0;
    std::optional<std::vector<int32_t>> customTileRemap;

    void initVars() override;
    void destroy() override;

    // Loaders; each returns the map. A failed load leaves the map as it was.
    // `mapData` is CSV text, or the id of a text asset that holds it: an id that names no asset is
    // read as text, and its error says also that no asset has that id.
    VwBaseTilemap* loadMapFromCSV(std::string mapData, TileGraphic tileGraphic, int32_t tileWidth = 0,
                                  int32_t tileHeight = 0, AutoTiling autoTile = nullptr, int32_t startingIndex = 0,
                                  int32_t drawIndex = 1, int32_t collideIndex = 1);
    VwBaseTilemap* loadMapFromArray(const std::vector<int32_t>& mapData, int32_t widthInTiles, int32_t heightInTiles,
                                    TileGraphic tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                                    AutoTiling autoTile = nullptr, int32_t startingIndex = 0, int32_t drawIndex = 1,
                                    int32_t collideIndex = 1);
    VwBaseTilemap* loadMapFrom2DArray(const std::vector<std::vector<int32_t>>& mapData, TileGraphic tileGraphic,
                                      int32_t tileWidth = 0, int32_t tileHeight = 0, AutoTiling autoTile = nullptr,
                                      int32_t startingIndex = 0, int32_t drawIndex = 1, int32_t collideIndex = 1);
    // One tile per pixel of a bitmap, bitmap class or image asset, each pixel repeated scale ×
    // scale times: with a colour map a pixel's cell is its colour's place in the map (alpha
    // ignored; -1, so 0, for a colour not in it), else 1 for black and 0 for the rest, or the
    // reverse when inverted.
    VwBaseTilemap* loadMapFromGraphic(const runtime::Dynamic& mapGraphic, bool invert = false, int32_t scale = 1,
                                      std::optional<std::vector<VwColor>> colorMap = std::nullopt,
                                      TileGraphic tileGraphic = {}, int32_t tileWidth = 0, int32_t tileHeight = 0,
                                      AutoTiling autoTile = nullptr, int32_t startingIndex = 0, int32_t drawIndex = 1,
                                      int32_t collideIndex = 1);
    // Settings the next load applies after auto-tiling: a remap table, then random variants.
    void setCustomTileMappings(std::optional<std::vector<int32_t>> mappings,
                               std::optional<std::vector<int32_t>> randomIndices = std::nullopt,
                               std::optional<std::vector<std::vector<int32_t>>> randomChoices = std::nullopt,
                               RandomFunction randomLambda = nullptr);

    // The loading steps every loader shares, once _data and the sizes are set.
    void loadMapHelper(TileGraphic tileGraphic, int32_t tileWidth = 0, int32_t tileHeight = 0,
                       AutoTiling autoTile = nullptr, int32_t startingIndex = 0, int32_t drawIndex = 1,
                       int32_t collideIndex = 1);
    void applyAutoTile();
    // Rewrites one filled tile as 1 + the mask of its filled neighbours (outside counts as filled).
    void autoTile(int32_t index);
    void applyCustomRemap();
    void randomizeIndices();
    void postGraphicLoad();

    // Tiles; reads outside the map are 0.
    int32_t getTile(int32_t x, int32_t y) const;
    int32_t getTileByIndex(int32_t index) const;
    bool setTile(int32_t x, int32_t y, int32_t tile, bool updateGraphics = true);
    bool setTileByIndex(int32_t index, int32_t tile, bool updateGraphics = true);
    // The indices holding the value, ascending; null when there is none.
    std::optional<std::vector<int32_t>> getTileInstances(int32_t tile) const;
    // The value list itself, or with simple a new list of 1 for colliding tiles and 0 for others.
    VwTileData getData(bool simple = false) const;
    int32_t getTileCollisions(int32_t tile) const;
    void setTileProperties(int32_t tile, int32_t allowCollisions = 0x1111, runtime::DynFunction callback = nullptr,
                           const runtime::ClassInfo* callbackFilter = nullptr, int32_t range = 1);

    // A group is searched member by member through the tilemap's own callbacks; an object
    // or tilemap goes to overlapsWithCallback. Anything else answers false.
    bool overlaps(runtime::Ref<VwBasic> objectOrGroup, bool inScreenSpace = false,
                  runtime::Ref<VwCamera> camera = nullptr) override;
    bool overlapsAt(double x, double y, runtime::Ref<VwBasic> objectOrGroup, bool inScreenSpace = false,
                    runtime::Ref<VwCamera> camera = nullptr) override;
    // Whether the tile under the point collides; the caller's point is left as it was.
    bool overlapsPoint(runtime::Ref<VwPoint> point, bool inScreenSpace = false,
                       runtime::Ref<VwCamera> camera = nullptr) override;
    bool tilemapOverlapsCallback(runtime::Ref<VwBasic> objectOrGroup, double x, double y, bool inScreenSpace,
                                 runtime::Ref<VwCamera> camera);
    bool tilemapOverlapsAtCallback(runtime::Ref<VwBasic> objectOrGroup, double x, double y, bool inScreenSpace,
                                   runtime::Ref<VwCamera> camera);
    bool tileAtPointAllowsCollisions(runtime::Ref<VwPoint> point);
    runtime::Ref<VwRect> getBounds(runtime::Ref<VwRect> bounds = nullptr);

    // What a concrete tilemap supplies.
    virtual void updateTile(int32_t tile);
    virtual void cacheGraphics(int32_t tileWidth, int32_t tileHeight, TileGraphic tileGraphic);
    virtual void initTileObjects();
    virtual void updateMap();
    virtual void computeDimensions();
    virtual int32_t getTileIndexByCoords(runtime::Ref<VwPoint> coord);
    virtual runtime::Ref<VwPoint> getTileCoordsByIndex(int32_t index, bool midpoint = true);
    virtual bool ray(runtime::Ref<VwPoint> start, runtime::Ref<VwPoint> end, runtime::Ref<VwPoint> result = nullptr,
                     double resolution = 1);
    // Whether the object overlaps the map's colliding tiles, running the callback on each
    // (flipped: the tilemap is the second of the pair); position places the map elsewhere.
    bool overlapsWithCallback(runtime::Ref<VwObject> object, ObjectCallback callback = nullptr,
                              bool flipCallbackParams = false, runtime::Ref<VwPoint> position = nullptr) override;
    virtual void setDirty(bool dirty = true);

    // Path finding over the tiles that do not collide. diagonalPolicy 0: no diagonal steps;
    // 2: only past two open tiles; anything else: onto any open tile. Null when there is no way.
    std::optional<VwPathPoints> findPath(runtime::Ref<VwPoint> start, runtime::Ref<VwPoint> end, bool simplify = true,
                                         bool raySimplify = false, int32_t diagonalPolicy = 2);
    // Steps from the start tile (-2 blocked, -1 not reached); null when the end was not reached.
    std::optional<std::vector<int32_t>> computePathDistance(int32_t startIndex, int32_t endIndex,
                                                            int32_t diagonalPolicy, bool stopOnEnd = true);
    // Appends the tile centres from the index back down to the start tile; a diagonal step
    // under policy 2 keeps clear of blocked corners as the search did.
    void walkPath(const std::vector<int32_t>& data, int32_t start, VwPathPoints& points, int32_t diagonalPolicy = 1);
    // Drops (sets to null) the points that lie on a line between their neighbours.
    void simplifyPath(VwPathPoints& points);
    // Drops the points that a straight ray from the last kept point passes by.
    void raySimplifyPath(VwPathPoints& points);

protected:
    // The tile object of a value; null for a value without one.
    VwObject* tileObject(int32_t tile) const;
    bool tileCollides(int32_t tile) const;
    bool inData(int32_t index) const { return _data && index >= 0 && index < static_cast<int32_t>(_data->size()); }
    int32_t valueAt(int32_t index) const { return inData(index) ? (*_data)[index] : 0; }

    std::optional<std::vector<int32_t>> _randomIndices;
    std::optional<std::vector<std::vector<int32_t>>> _randomChoices;
    RandomFunction _randomLambda;
    std::vector<runtime::Ref<VwObject>> _tileObjects;
    int32_t _startingIndex = 0;
    VwTileData _data;
    int32_t _drawIndex = 0;
    int32_t _collideIndex = 0;

private:
    // Raises "A map cannot be <width> x <height> tiles" for a negative size or one beyond MAX_TILES.
    static void checkSize(int64_t width, int64_t height);
    // A map text read into values: the first line fixes the width, longer lines are cut,
    // negatives become 0. A cell that is not a number raises, naming its row and column; a
    // size of more than MAX_TILES raises before any cell is read.
    struct CSVMap {
        std::vector<int32_t> data;
        int32_t width = 0;
        int32_t height = 0;
    };
    static CSVMap parseCSV(std::string_view text);

    void setTileData(std::vector<int32_t> data, int32_t width, int32_t height);
};

}  // namespace velder
