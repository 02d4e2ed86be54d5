#include "tests/velder/tile/TestTilemap.h"

#include <algorithm>
#include <cmath>

#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/math/VwMatrix.h"
#include "velder/util/RuntimeConverts.h"

namespace velder::test {

using runtime::Ref;

namespace {

// The columns (or rows) from `first` to one before `end` of a map `count` tiles across.
struct TileSpan {
    int32_t first, end;
};

// A place in tiles held to 0 .. count before it becomes an integer: a hostile object or camera
// may stand at any distance, and one whose place is not a number stands nowhere.
int32_t tileWithin(double tiles, int32_t count) {
    if (!(tiles > 0)) return 0;
    return tiles < count ? static_cast<int32_t>(tiles) : count;
}

// The tiles a stretch of `from` to `to` pixels from the map's edge touches.
TileSpan tilesUnder(double from, double to, double tileSize, int32_t count) {
    return {tileWithin(std::floor(from / tileSize), count), tileWithin(std::ceil(to / tileSize), count)};
}

}  // namespace

void TestTilemap::updateTile(int32_t tile) { log.push_back("updateTile " + std::to_string(tile)); }

void TestTilemap::cacheGraphics(int32_t tileWidth, int32_t, TileGraphic tileGraphic) {
    log.push_back("cacheGraphics");
    if (tileWidth > 0) tileSize = tileWidth;
    if (tileGraphic.isNull()) return;
    frames = VwTileFrames::fromGraphic(VwG::bitmap->add(tileGraphic), VwPoint::get(tileSize, tileSize));
}

// Only the tiles inside each camera's view are drawn: a map may hold millions.
void TestTilemap::draw() {
    if (!frames || !_data) return;
    auto matrix = runtime::make<VwMatrix>();
    for (const Ref<VwCamera>& camera : *get_cameras()) {
        const double left = camera->scroll->x() - x(), top = camera->scroll->y() - y();
        const TileSpan columns =
            tilesUnder(left + camera->viewOffsetX, left + camera->viewOffsetWidth, tileSize, widthInTiles);
        const TileSpan rows =
            tilesUnder(top + camera->viewOffsetY, top + camera->viewOffsetHeight, tileSize, heightInTiles);
        for (int32_t r = rows.first; r < rows.end; ++r)
            for (int32_t c = columns.first; c < columns.end; ++c) {
                const int32_t value = getTile(c, r);
                if (value < _drawIndex || !tileObject(value) || value >= frames->get_numFrames()) continue;
                matrix->identity();
                matrix->translate(x() + c * tileSize - camera->scroll->x(), y() + r * tileSize - camera->scroll->y());
                camera->drawPixels(frames->getByIndex(value), *matrix);
            }
    }
}

void TestTilemap::initTileObjects() {
    log.push_back("initTileObjects");
    int32_t largest = 15;
    for (const int32_t v : *_data) largest = std::max(largest, v);
    _tileObjects.clear();
    for (int32_t v = 0; v <= largest; ++v) {
        auto t = runtime::make<TestTile>(0, 0, tileSize, tileSize);
        t->set_allowCollisions(v >= _collideIndex ? ANY : NONE);
        t->set_immovable(true);
        _tileObjects.push_back(t);
    }
}

void TestTilemap::updateMap() { log.push_back("updateMap"); }

void TestTilemap::computeDimensions() {
    log.push_back("computeDimensions");
    set_width(widthInTiles * tileSize);
    set_height(heightInTiles * tileSize);
}

// Asked as "inside" rather than "outside", so that a point that is not a number is outside.
int32_t TestTilemap::getTileIndexByCoords(Ref<VwPoint> coord) {
    const double column = std::floor((coord->x() - x()) / tileSize);
    const double row = std::floor((coord->y() - y()) / tileSize);
    if (!(column >= 0 && row >= 0 && column < widthInTiles && row < heightInTiles)) return -1;
    return static_cast<int32_t>(row) * widthInTiles + static_cast<int32_t>(column);
}

// A map without columns has no rows to count: every index stands where its first tile would.
Ref<VwPoint> TestTilemap::getTileCoordsByIndex(int32_t index, bool midpoint) {
    const double half = midpoint ? tileSize / 2 : 0;
    if (widthInTiles <= 0) return VwPoint::get(x() + half, y() + half);
    return VwPoint::get(x() + (index % widthInTiles) * tileSize + half, y() + (index / widthInTiles) * tileSize + half);
}

// Samples the line every tenth of a tile, but in no more than MAX_RAY_STEPS steps however long
// it is (or when its length is not a number): true when no sample falls on a colliding tile.
bool TestTilemap::ray(Ref<VwPoint> start, Ref<VwPoint> end, Ref<VwPoint>, double) {
    const double dx = end->x() - start->x(), dy = end->y() - start->y();
    const double wanted = std::hypot(dx, dy) / (tileSize / 10);
    const int steps = std::max(1, static_cast<int>(std::min(double(MAX_RAY_STEPS), wanted)));
    auto sample = VwPoint::get();
    bool clear = true;
    for (int i = 0; i <= steps && clear; ++i) {
        sample->set(start->x() + dx * i / steps, start->y() + dy * i / steps);
        const int32_t index = getTileIndexByCoords(sample);
        clear = index < 0 || !tileCollides(getTileByIndex(index));
    }
    sample->put();
    return clear;
}

// The tiles under the object's box, from where it stood last to where it stands now; a tile
// object stands in for each colliding tile in turn.
bool TestTilemap::overlapsWithCallback(Ref<VwObject> object, ObjectCallback callback, bool flip,
                                       Ref<VwPoint> position) {
    const double mapX = position ? position->x() : x(), mapY = position ? position->y() : y();
    const double left = std::min(object->x(), object->last->x()) - mapX;
    const double top = std::min(object->y(), object->last->y()) - mapY;
    const double right = std::max(object->x(), object->last->x()) + object->get_width() - mapX;
    const double bottom = std::max(object->y(), object->last->y()) + object->get_height() - mapY;
    const TileSpan columns = tilesUnder(left, right, tileSize, widthInTiles);
    const TileSpan rows = tilesUnder(top, bottom, tileSize, heightInTiles);
    bool result = false;
    for (int32_t r = rows.first; r < rows.end; ++r)
        for (int32_t c = columns.first; c < columns.end; ++c) {
            const int32_t value = getTile(c, r);
            if (!tileCollides(value)) continue;
            const Ref<VwObject>& tileObject = _tileObjects[value];
            tileObject->set_x(mapX + c * tileSize);
            tileObject->set_y(mapY + r * tileSize);
            tileObject->last->set(tileObject->x(), tileObject->y());
            bool hit;
            if (callback)
                hit = flip ? callback(object, tileObject) : callback(tileObject, object);
            else
                hit = object->x() + object->get_width() > tileObject->x() && object->x() < tileObject->x() + tileSize &&
                      object->y() + object->get_height() > tileObject->y() && object->y() < tileObject->y() + tileSize;
            if (!hit) continue;
            result = true;
            auto* t = static_cast<TestTile*>(tileObject.get());
            if (t->callbackFunction && (!t->filter || object->classInfo().isSubclassOf(*t->filter)))
                t->callbackFunction({runtime::Dynamic(tileObject), runtime::Dynamic(object)});
        }
    return result;
}

void TestTilemap::setDirty(bool dirty) { log.push_back(dirty ? "setDirty true" : "setDirty false"); }

Ref<TestTilemap> mapOf(const std::vector<std::string>& rows, double tileSize) {
    auto map = runtime::make<TestTilemap>();
    map->tileSize = tileSize;
    std::vector<std::vector<int32_t>> values;
    for (const auto& row : rows) {
        values.emplace_back();
        for (const char c : row) values.back().push_back(c == '#' ? 1 : 0);
    }
    map->loadMapFrom2DArray(values, nullptr);
    map->log.clear();
    return map;
}

RUNTIME_DEFINE_CLASS(TestTile) {
    return runtime::ClassBuilder<Self>("test.TestTile", &VwObject::staticClass())
        .constructor<double, double, double, double>()
        .field(RT(callbackFunction))
        .field(RT(filter));
}

RUNTIME_DEFINE_CLASS(TestTilemap) {
    return runtime::ClassBuilder<Self>("test.TestTilemap", &VwBaseTilemap::staticClass()).constructor<>();
}

}  // namespace velder::test
