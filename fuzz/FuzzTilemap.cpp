/*
 * Implements a square-tile map for fuzz targets. It draws, looks up tiles, casts rays and collides
 * within the bounds of the map's tiles. cacheGraphics sets tileSize and cuts the graphic into
 * frames, and initTileObjects then makes one collision object per frame, so it must run after
 * frames exist; computeDimensions turns the tile counts into a size. draw, ray and
 * overlapsWithCallback each touch only the tiles in a camera's view, along a line or under a box.
 * The shared tile objects are moved onto each colliding tile in turn for the callback. destroy
 * drops the frames and tile objects before the base class tears down.
 */
#include "FuzzTilemap.h"

#include <algorithm>
#include <cmath>

#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/math/VwMatrix.h"

namespace fuzz {

using runtime::Ref;
using velder::VwObject;
using velder::VwPoint;

void FuzzTilemap::cacheGraphics(int32_t tileWidth, int32_t, TileGraphic tileGraphic) {
    // A width of zero or less keeps the current tileSize instead of replacing it.
    if (tileWidth > 0) tileSize = tileWidth;
    // A null graphic leaves the frames from any earlier call in place.
    if (tileGraphic.isNull()) return;
    auto size = VwPoint::get(tileSize, tileSize);
    frames = velder::VwTileFrames::fromGraphic(velder::VwG::bitmap->add(tileGraphic), size);
}

void FuzzTilemap::initTileObjects() {
    _tileObjects.clear();
    // Without frames there are no tile objects, so no value has an object to collide with.
    const int32_t count = frames ? frames->get_numFrames() : 0;
    for (int32_t value = 0; value < count; ++value) {
        auto tile = runtime::make<VwObject>(0, 0, tileSize, tileSize);
        // Values at or above _collideIndex collide; the lower ones let things through.
        tile->set_allowCollisions(value >= _collideIndex ? ANY : NONE);
        tile->set_immovable(true);
        _tileObjects.push_back(tile);
    }
}

void FuzzTilemap::computeDimensions() {
    set_width(widthInTiles * tileSize);
    set_height(heightInTiles * tileSize);
}

// Only the tiles inside each camera's view are drawn: a map may hold millions.
void FuzzTilemap::draw() {
    // Nothing to draw without frames, data or columns.
    if (!frames || !_data || widthInTiles <= 0) return;
    auto matrix = runtime::make<velder::VwMatrix>();
    for (const Ref<velder::VwCamera>& camera : *get_cameras()) {
        const double left = camera->scroll->x() - x(), top = camera->scroll->y() - y();
        // Clips to the visible tiles: with tileSize 16, a left edge of 40 and a camera 100 wide,
        // columns 2 (floor 2.5) to 9 (ceil 8.75) are drawn, with the upper bound capped at the
        // map's width.
        const int32_t c0 = std::max(0, int32_t(std::floor(left / tileSize)));
        const int32_t r0 = std::max(0, int32_t(std::floor(top / tileSize)));
        const int32_t c1 = std::min(widthInTiles, int32_t(std::ceil((left + camera->width()) / tileSize)));
        const int32_t r1 = std::min(heightInTiles, int32_t(std::ceil((top + camera->height()) / tileSize)));
        for (int32_t r = r0; r < r1; ++r)
            for (int32_t c = c0; c < c1; ++c) {
                const int32_t value = getTile(c, r);
                // Values below _drawIndex, and values with no frame, are skipped, so tile data
                // read from input never indexes past the frames.
                if (value < _drawIndex || value >= frames->get_numFrames()) continue;
                // The one matrix is reset for every tile, so translations never add up from
                // earlier tiles.
                matrix->identity();
                matrix->translate(x() + c * tileSize - camera->scroll->x(), y() + r * tileSize - camera->scroll->y());
                camera->drawPixels(frames->getByIndex(value), nullptr, matrix);
            }
    }
}

int32_t FuzzTilemap::getTileIndexByCoords(Ref<VwPoint> coord) {
    const double column = std::floor((coord->x() - x()) / tileSize);
    const double row = std::floor((coord->y() - y()) / tileSize);
    // The negated form also rejects NaN coordinates, since every comparison with NaN is false.
    // Anything off the map gives -1.
    if (!(column >= 0 && row >= 0 && column < widthInTiles && row < heightInTiles)) return -1;
    return int32_t(row) * widthInTiles + int32_t(column);
}

Ref<VwPoint> FuzzTilemap::getTileCoordsByIndex(int32_t index, bool midpoint) {
    const double half = midpoint ? tileSize / 2 : 0;
    // A map with no columns would divide by zero below, so it answers with the map's origin.
    if (widthInTiles <= 0) return VwPoint::get(x() + half, y() + half);
    return VwPoint::get(x() + (index % widthInTiles) * tileSize + half, y() + (index / widthInTiles) * tileSize + half);
}

// Samples the line every quarter of a tile: true when no sample falls on a colliding tile.
bool FuzzTilemap::ray(Ref<VwPoint> start, Ref<VwPoint> end, Ref<VwPoint>, double) {
    const double dx = end->x() - start->x(), dy = end->y() - start->y();
    // Takes one sample per quarter tile, capped at 4096 steps. For a 64-long line on 16-wide
    // tiles, 64 / 4 + 1 gives 17 steps, so 18 samples including both ends.
    const int steps = int(std::min(4096.0, std::hypot(dx, dy) / (tileSize / 4))) + 1;
    auto sample = VwPoint::get();
    bool clear = true;
    for (int i = 0; i <= steps && clear; ++i) {
        sample->set(start->x() + dx * i / steps, start->y() + dy * i / steps);
        const int32_t index = getTileIndexByCoords(sample);
        // Off-map samples count as clear; the loop stops at the first colliding tile.
        clear = index < 0 || !tileCollides(getTileByIndex(index));
    }
    sample->put();
    return clear;
}

// The colliding tiles under the object's box, from where it stood last to where it stands now,
// each standing in turn as a tile object for the callback.
bool FuzzTilemap::overlapsWithCallback(Ref<VwObject> object, ObjectCallback callback, bool flip,
                                       Ref<VwPoint> position) {
    // An empty map overlaps nothing.
    if (widthInTiles <= 0 || heightInTiles <= 0) return false;
    // A given position stands in for the map's own, so the test can be made as if the map stood
    // elsewhere.
    const double mapX = position ? position->x() : x(), mapY = position ? position->y() : y();
    const double left = std::min(object->x(), object->last->x()) - mapX;
    const double top = std::min(object->y(), object->last->y()) - mapY;
    const double right = std::max(object->x(), object->last->x()) + object->get_width() - mapX;
    const double bottom = std::max(object->y(), object->last->y()) + object->get_height() - mapY;
    // The swept box is clamped to the map in tiles, so only tiles that exist are read.
    const int32_t c0 = int32_t(std::clamp(std::floor(left / tileSize), 0.0, double(widthInTiles)));
    const int32_t r0 = int32_t(std::clamp(std::floor(top / tileSize), 0.0, double(heightInTiles)));
    const int32_t c1 = int32_t(std::clamp(std::ceil(right / tileSize), 0.0, double(widthInTiles)));
    const int32_t r1 = int32_t(std::clamp(std::ceil(bottom / tileSize), 0.0, double(heightInTiles)));
    bool result = false;
    for (int32_t r = r0; r < r1; ++r)
        for (int32_t c = c0; c < c1; ++c) {
            const int32_t value = getTile(c, r);
            if (!tileCollides(value)) continue;
            const Ref<VwObject>& tile = _tileObjects[value];
            tile->set_x(mapX + c * tileSize);
            tile->set_y(mapY + r * tileSize);
            // Setting last to the tile's position makes the tile appear not to have moved.
            tile->last->set(tile->x(), tile->y());
            // flip chooses the callback's argument order, and a missing callback makes any
            // colliding tile count. result is ORed in after the call, so every callback runs even
            // after one returns true.
            result = (callback ? (flip ? callback(object, tile) : callback(tile, object)) : true) || result;
        }
    return result;
}

void FuzzTilemap::destroy() {
    frames = nullptr;
    for (auto& tile : _tileObjects) tile->destroy();
    _tileObjects.clear();
    VwBaseTilemap::destroy();
}

// Registers the class with the runtime under its name, with a default constructor and tileSize and
// frames as fields.
RUNTIME_DEFINE_CLASS(FuzzTilemap) {
    return runtime::ClassBuilder<Self>("fuzz.FuzzTilemap", &VwBaseTilemap::staticClass())
        .constructor<>()
        .field(RT(tileSize))
        .field(RT(frames));
}

}  // namespace fuzz
