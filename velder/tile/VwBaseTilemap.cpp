/*
 * Holds a tile map as a shared vector of tile values plus its width and height in tiles. It loads
 * that vector from CSV text or a text asset, a flat or nested array, or an image turned into CSV.
 * Every load ends in loadMapHelper, which runs auto-tiling, the custom remap, random replacement,
 * graphics caching and the post-load hooks, in that order. Drawing, coordinate conversion, rays
 * and object overlap tests are hooks that throw here until a subclass overrides them. On top of
 * these it answers tile queries and edits, per-tile collision settings, group and point overlaps,
 * and breadth-first path finding.
 */
#include "velder/tile/VwBaseTilemap.h"

#include <algorithm>
#include <array>
#include <cctype>

#include "platform/assets/Assets.h"
#include "runtime/Number.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/VwAssets.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/math/VwRandom.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwArrayUtil.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::Ref;

namespace {
// A plain object or a tilemap: what overlapsWithCallback can test.
bool isObjectKind(const VwBasic& b) {
    return b.velderType() == VwBasic::TYPE_OBJECT || b.velderType() == VwBasic::TYPE_TILEMAP;
}

// Raised by each hook below that a subclass must override.
[[noreturn]] void mustBeImplemented(const char* name) {
    throw runtime::Error(std::string(name) + " must be implemented");
}

// Any index outside the list, negatives included, reads as 0, so neighbour lookups off the map and
// remaps past the table's end give 0.
int32_t entryOr0(const std::vector<int32_t>& list, int64_t i) {
    return i >= 0 && i < static_cast<int64_t>(list.size()) ? list[i] : 0;
}
bool isBlank(char c) { return c == ' ' || c == '\t'; }
// Space, or any of tab, line feed, vertical tab, form feed and carriage return.
bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// The lines of a map text: every CR LF, CR or LF ends one, taking the blanks on both sides of
// it along; lines left empty are dropped.
std::vector<std::string_view> mapLines(std::string_view text) {
    std::vector<std::string_view> lines;
    size_t start = 0;
    bool afterBreak = false;
    // The bound includes the size, so a text ending in a break yields one more, empty, line, which
    // is then dropped.
    while (start <= text.size()) {
        size_t end = text.find_first_of("\r\n", start);
        const bool last = end == std::string_view::npos;
        if (last) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Leading blanks go only after a break and trailing ones only before one, so the text "
        // 1,2 \n 3 " gives the lines " 1,2" and "3 ".
        if (afterBreak)
            while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
        if (!last)
            while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
        if (!line.empty()) lines.push_back(line);
        if (last) break;
        start = end + (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n' ? 2 : 1);
        afterBreak = true;
    }
    return lines;
}

// A cell as a 32-bit int: unsigned hexadecimal after a leading 0x (the bare prefix is 0),
// else decimal after white space and a sign; the rest of the cell is ignored. Empty when
// no decimal digit could be read.
std::optional<int32_t> readCell(std::string_view cell) {
    uint32_t value = 0;
    size_t i = 0;
    // Hex digits are read up to the first non-hex character and wrap past 32 bits, so 0x1G reads 1
    // and 0xFFFFFFFF casts to -1. A blank before the prefix sends the cell to the decimal branch,
    // where " 0x10" reads 0.
    if (cell.size() >= 2 && cell[0] == '0' && (cell[1] == 'x' || cell[1] == 'X')) {
        for (i = 2; i < cell.size() && std::isxdigit(static_cast<unsigned char>(cell[i])); ++i) {
            const char c = static_cast<char>(std::tolower(static_cast<unsigned char>(cell[i])));
            value = value * 16 + static_cast<uint32_t>(c <= '9' ? c - '0' : c - 'a' + 10);
        }
        return static_cast<int32_t>(value);
    }
    while (i < cell.size() && isWhite(cell[i])) ++i;
    bool negative = false;
    if (i < cell.size() && (cell[i] == '+' || cell[i] == '-')) negative = cell[i++] == '-';
    const size_t firstDigit = i;
    for (; i < cell.size() && cell[i] >= '0' && cell[i] <= '9'; ++i)
        value = value * 10 + static_cast<uint32_t>(cell[i] - '0');
    if (i == firstDigit) return std::nullopt;
    // Negating in unsigned arithmetic keeps two's-complement bits: -5 becomes 4294967291, which
    // casts back to -5; values past 32 bits wrap.
    return static_cast<int32_t>(negative ? 0u - value : value);
}
}  // namespace

VwBaseTilemap::CSVMap VwBaseTilemap::parseCSV(std::string_view text) {
    CSVMap map;
    const std::vector<std::string_view> lines = mapLines(text);
    // The height counts only the lines mapLines kept, and error messages number those kept rows
    // from 0.
    map.height = static_cast<int32_t>(lines.size());
    std::vector<std::string_view> cells;
    for (size_t row = 0; row < lines.size(); ++row) {
        std::string_view line = lines[row];
        // One trailing comma per line is dropped, so 1,2, has two cells; an empty cell anywhere
        // else, as between two commas, fails to read.
        if (!line.empty() && line.back() == ',') line.remove_suffix(1);
        cells.clear();
        for (size_t start = 0;;) {
            const size_t comma = line.find(',', start);
            cells.push_back(
                line.substr(start, comma == std::string_view::npos ? std::string_view::npos : comma - start));
            if (comma == std::string_view::npos) break;
            start = comma + 1;
        }
        // The first row fixes the width, and the one size check there already knows the full
        // height. Later rows ignore extra cells and raise an error, showing null, for a missing
        // one.
        if (map.width == 0) {
            map.width = static_cast<int32_t>(cells.size());
            checkSize(map.width, map.height);
        }
        for (int32_t column = 0; column < map.width; ++column) {
            const bool present = column < static_cast<int32_t>(cells.size());
            const std::optional<int32_t> value = present ? readCell(cells[column]) : std::nullopt;
            if (!value)
                throw runtime::Error("String in row " + std::to_string(row) + ", column " + std::to_string(column) +
                                     " is not a valid integer: \"" +
                                     (present ? std::string(cells[column]) : std::string("null")) + "\"");
            // A negative value, including a hex value with the top bit set, is stored as 0.
            map.data.push_back(*value < 0 ? 0 : *value);
        }
    }
    return map;
}

VwBaseTilemap::VwBaseTilemap() : VwObject() {}

// Computed in 64 bits, so the product of two 32-bit sides cannot overflow. Each side and the
// product must be at most MAX_TILES; a negative side fails without the limit in its message.
void VwBaseTilemap::checkSize(int64_t width, int64_t height) {
    const bool tooLarge = width > MAX_TILES || height > MAX_TILES || width * height > MAX_TILES;
    if (width < 0 || height < 0 || tooLarge)
        throw runtime::Error("A map cannot be " + std::to_string(width) + " x " + std::to_string(height) + " tiles" +
                             (tooLarge ? " (at most " + std::to_string(MAX_TILES) + ")" : ""));
}

// Runs after the object's own setup; an auto-tiling mode already set is kept, and the map is made
// immovable and not moving.
void VwBaseTilemap::initVars() {
    VwObject::initVars();
    velderType_ = TYPE_TILEMAP;
    if (!auto_) auto_ = VwTilemapAutoTiling::OFF();
    set_immovable(true);
    set_moves(false);
}

// Drops this map's hold on the tile data before the object's own teardown.
void VwBaseTilemap::destroy() {
    _data = nullptr;
    VwObject::destroy();
}

// The vector's length is not compared with width times height; loadMapHelper later takes
// totalTiles from the length.
void VwBaseTilemap::setTileData(std::vector<int32_t> data, int32_t width, int32_t height) {
    _data = std::make_shared<std::vector<int32_t>>(std::move(data));
    widthInTiles = width;
    heightInTiles = height;
}

VwBaseTilemap* VwBaseTilemap::loadMapFromCSV(std::string mapData, TileGraphic tileGraphic, int32_t tileWidth,
                                             int32_t tileHeight, AutoTiling autoTile, int32_t startingIndex,
                                             int32_t drawIndex, int32_t collideIndex) {
    // An existing asset id is replaced by that asset's text; any other string is parsed as CSV
    // itself.
    const bool asset = platform::Assets::exists(mapData);
    if (asset) {
        std::optional<std::string> text = platform::Assets::getText(mapData);
        if (!text) throw runtime::Error("The asset " + mapData + " is not a text");
        mapData = std::move(*text);
    }
    // Parsed apart first, so that a bad cell leaves the map as it was.
    CSVMap csv;
    try {
        csv = parseCSV(mapData);
    } catch (const runtime::Error& e) {
        // A text of one cell that is no number is likely a misspelled asset id: say that it names none.
        if (asset || mapData.find_first_of(",\r\n") != std::string::npos) throw;
        throw runtime::Error(std::string(e.message()) + ", and no asset has the id \"" + mapData + "\"");
    }
    setTileData(std::move(csv.data), csv.width, csv.height);
    loadMapHelper(std::move(tileGraphic), tileWidth, tileHeight, std::move(autoTile), startingIndex, drawIndex,
                  collideIndex);
    return this;
}

// The size check uses the given width and height, not the array's length; the array is copied into
// new shared data.
VwBaseTilemap* VwBaseTilemap::loadMapFromArray(const std::vector<int32_t>& mapData, int32_t width, int32_t height,
                                               TileGraphic tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                               AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex,
                                               int32_t collideIndex) {
    checkSize(width, height);
    setTileData(mapData, width, height);
    loadMapHelper(std::move(tileGraphic), tileWidth, tileHeight, std::move(autoTile), startingIndex, drawIndex,
                  collideIndex);
    return this;
}

VwBaseTilemap* VwBaseTilemap::loadMapFrom2DArray(const std::vector<std::vector<int32_t>>& mapData,
                                                 TileGraphic tileGraphic, int32_t tileWidth, int32_t tileHeight,
                                                 AutoTiling autoTile, int32_t startingIndex, int32_t drawIndex,
                                                 int32_t collideIndex) {
    // The width comes from the first row alone; an empty outer array is a 0 by 0 map.
    const int32_t width = mapData.empty() ? 0 : static_cast<int32_t>(mapData[0].size());
    checkSize(width, static_cast<int64_t>(mapData.size()));
    setTileData(VwArrayUtil::flatten2DArray(mapData), width, static_cast<int32_t>(mapData.size()));
    loadMapHelper(std::move(tileGraphic), tileWidth, tileHeight, std::move(autoTile), startingIndex, drawIndex,
                  collideIndex);
    return this;
}

VwBaseTilemap* VwBaseTilemap::loadMapFromGraphic(const runtime::Dynamic& mapGraphic, bool invert, int32_t scale,
                                                 std::optional<std::vector<VwColor>> colorMap, TileGraphic tileGraphic,
                                                 int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile,
                                                 int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
    const Ref<platform::BitmapData> bitmap = VwAssets::resolveBitmapData(mapGraphic);
    if (!bitmap)
        throw runtime::Error("The map image " + (mapGraphic.isString() ? mapGraphic.asString() + " " : std::string()) +
                             "is no bitmap, bitmap class or image asset");
    // Checked before the image grows into text: a small image at a large scale is a large map.
    const int64_t factor = scale >= 2 ? scale : 1;
    checkSize(bitmap->get_width() * factor, bitmap->get_height() * factor);
    const std::string csv = VwStringUtil::bitmapToCSV(bitmap.get(), invert, scale, colorMap ? &*colorMap : nullptr);
    return loadMapFromCSV(csv, std::move(tileGraphic), tileWidth, tileHeight, std::move(autoTile), startingIndex,
                          drawIndex, collideIndex);
}

// The four settings are stored before the check, so an error leaves them in place. They act when
// loadMapHelper runs applyCustomRemap and randomizeIndices, so they must be set before a load to
// change it.
void VwBaseTilemap::setCustomTileMappings(std::optional<std::vector<int32_t>> mappings,
                                          std::optional<std::vector<int32_t>> randomIndices,
                                          std::optional<std::vector<std::vector<int32_t>>> randomChoices,
                                          RandomFunction randomLambda) {
    customTileRemap = std::move(mappings);
    _randomIndices = std::move(randomIndices);
    _randomChoices = std::move(randomChoices);
    _randomLambda = std::move(randomLambda);
    if (_randomIndices && (!_randomChoices || _randomChoices->empty()))
        throw runtime::Error(
            "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read "
            "documentation of 'setCustomTileMappings' function.");
}

void VwBaseTilemap::loadMapHelper(TileGraphic tileGraphic, int32_t tileWidth, int32_t tileHeight, AutoTiling autoTile,
                                  int32_t startingIndex, int32_t drawIndex, int32_t collideIndex) {
    if (!_data) _data = std::make_shared<std::vector<int32_t>>();
    totalTiles = static_cast<int32_t>(_data->size());
    auto_ = autoTile ? autoTile : VwTilemapAutoTiling::OFF();
    // A negative starting index becomes 0; with auto-tiling on, it and the draw and collide
    // indices are all forced to 1, whatever was passed.
    _startingIndex = startingIndex > 0 ? startingIndex : 0;
    if (auto_ != VwTilemapAutoTiling::OFF()) _startingIndex = drawIndex = collideIndex = 1;
    _drawIndex = drawIndex;
    _collideIndex = collideIndex;
    // Order matters here. Auto-tiling turns filled tiles into 1 to 16, the remap then translates
    // those values, and random replacement matches the remapped ones; only then are graphics
    // cached.
    applyAutoTile();
    applyCustomRemap();
    randomizeIndices();
    cacheGraphics(tileWidth, tileHeight, std::move(tileGraphic));
    postGraphicLoad();
}

void VwBaseTilemap::applyAutoTile() {
    if (auto_ == VwTilemapAutoTiling::OFF()) return;
    for (int32_t i = 0; i < totalTiles; ++i) autoTile(i);
}

// Replaces a non-zero tile by one plus a mask of its filled sides (1 up, 2 right, 4 down, 8 left).
// A side off the map counts as filled, and a filled neighbour is one above 0. A lone tile in the
// top-left corner of a map at least 2 by 2 has up and left off the map: 1 + 8 + 1 = 10.
void VwBaseTilemap::autoTile(int32_t index) {
    // Without a width there are no neighbours to look at.
    if (!inData(index) || (*_data)[index] == 0 || widthInTiles <= 0) return;
    std::vector<int32_t>& data = *_data;
    const int32_t w = widthInTiles;
    const int64_t i = index;
    const int32_t column = index % w;
    // For maps without negative values the sweep order does not matter: rewritten tiles stay above
    // 0 and empty ones stay 0, so each tile sees the same neighbours filled.
    auto filled = [&](int64_t n) { return entryOr0(data, n) > 0; };
    auto open = [&](int64_t n) { return entryOr0(data, n) <= 0; };
    data[index] = 0;
    int32_t mask = 0;
    if (i - w < 0 || filled(i - w)) mask += 1;
    if (column >= w - 1 || filled(i + 1)) mask += 2;
    if (i + w >= totalTiles || filled(i + w)) mask += 4;
    if (column <= 0 || filled(i - 1)) mask += 8;
    // ALT changes a fully enclosed tile by its open diagonals, checked down-left, up-left,
    // up-right, down-right, with each later match overwriting. With only down-right open, the mask
    // becomes 8 and the tile 9.
    if (auto_ == VwTilemapAutoTiling::ALT() && mask == 15) {
        const bool hasLeft = column > 0, hasRight = column < w - 1;
        const bool hasUp = i - w >= 0, hasDown = i + w < totalTiles;
        if (hasLeft && hasDown && open(i + w - 1)) mask = 1;
        if (hasLeft && hasUp && open(i - w - 1)) mask = 2;
        if (hasRight && hasUp && open(i - w + 1)) mask = 4;
        if (hasRight && hasDown && open(i + w + 1)) mask = 8;
    }
    data[index] = mask + 1;
}

// Values below the table's length take their table entry, larger ones stay, and negative ones read
// 0. With table 0, 5, 6: 1 becomes 5, 2 becomes 6, 7 stays 7 and -3 becomes 0.
void VwBaseTilemap::applyCustomRemap() {
    if (!customTileRemap || !_data) return;
    const std::vector<int32_t>& table = *customTileRemap;
    for (int32_t i = 0; i < totalTiles && i < static_cast<int32_t>(_data->size()); ++i) {
        int32_t& v = (*_data)[i];
        if (v < static_cast<int64_t>(table.size())) v = entryOr0(table, v);
    }
}

// A tile equal to an entry of the index list is replaced by a pick from the choice list at the
// same position. If the value appears more than once in the list, each match draws again and the
// last draw stands.
void VwBaseTilemap::randomizeIndices() {
    if (!_randomIndices || !_data) return;
    static const std::vector<int32_t> noChoices;
    const std::vector<int32_t>& indices = *_randomIndices;
    for (int32_t i = 0; i < totalTiles && i < static_cast<int32_t>(_data->size()); ++i) {
        const int32_t old = (*_data)[i];
        int32_t value = old;
        for (size_t j = 0; j < indices.size(); ++j) {
            if (indices[j] != old) continue;
            // A position without its list of choices draws from an empty list: 0.
            const std::vector<int32_t>& choices =
                _randomChoices && j < _randomChoices->size() ? (*_randomChoices)[j] : noChoices;
            const double r = _randomLambda ? _randomLambda() : VwG::random->float_();
            // The pick is the draw times the number of choices, made an int. With choices 4, 7, 9
            // and a draw of 0.4, 1.2 picks index 1, tile 7; an index past the list gives 0.
            value = entryOr0(choices, runtime::toInt(r * static_cast<double>(choices.size())));
        }
        (*_data)[i] = value;
    }
}

void VwBaseTilemap::postGraphicLoad() {
    initTileObjects();
    computeDimensions();
    updateMap();
}

// Tiles

int32_t VwBaseTilemap::getTile(int32_t x, int32_t y) const {
    // Multiplied in 64 bits, with x unchecked against the width, so on a map 10 tiles wide (12, 0)
    // asks for index 12, the tile at (2, 1).
    return valueAt(static_cast<int32_t>(static_cast<int64_t>(y) * widthInTiles + x));
}

int32_t VwBaseTilemap::getTileByIndex(int32_t index) const { return valueAt(index); }

bool VwBaseTilemap::setTile(int32_t x, int32_t y, int32_t tile, bool updateGraphics) {
    if (x < 0 || y < 0 || x >= widthInTiles || y >= heightInTiles) return false;
    return setTileByIndex(y * widthInTiles + x, tile, updateGraphics);
}

bool VwBaseTilemap::setTileByIndex(int32_t index, int32_t tile, bool updateGraphics) {
    if (!inData(index)) return false;
    (*_data)[index] = tile;
    // Without a graphics update, the value is stored as given, even with auto-tiling on, and
    // nothing is marked dirty.
    if (!updateGraphics) return true;
    setDirty(true);
    if (auto_ == VwTilemapAutoTiling::OFF() || widthInTiles <= 0) {
        updateTile(index);
        return true;
    }
    // With auto-tiling on, the 3 by 3 block around the tile, clipped to the map, is auto-tiled
    // again and redrawn, the edited tile included. A non-zero value written there is therefore
    // itself replaced by its mask value.
    const int32_t row = index / widthInTiles, column = index % widthInTiles;
    for (int32_t r = row - 1; r <= row + 1; ++r)
        for (int32_t c = column - 1; c <= column + 1; ++c) {
            if (r < 0 || r >= heightInTiles || c < 0 || c >= widthInTiles) continue;
            autoTile(r * widthInTiles + c);
            updateTile(r * widthInTiles + c);
        }
    return true;
}

// Scans width times height entries in index order, stopping at the first index outside the data;
// no match gives an empty optional, never an empty list.
std::optional<std::vector<int32_t>> VwBaseTilemap::getTileInstances(int32_t tile) const {
    std::vector<int32_t> found;
    const int64_t count = static_cast<int64_t>(widthInTiles) * heightInTiles;
    for (int32_t i = 0; i < count && inData(i); ++i)
        if ((*_data)[i] == tile) found.push_back(i);
    if (found.empty()) return std::nullopt;
    return found;
}

VwTileData VwBaseTilemap::getData(bool simple) const {
    // When not simple, or when there is no data, it returns _data itself; simple builds a new list
    // with 1 for each colliding tile and 0 for the rest.
    if (!simple || !_data) return _data;
    auto collisions = std::make_shared<std::vector<int32_t>>(_data->size());
    for (size_t i = 0; i < _data->size(); ++i) (*collisions)[i] = tileCollides((*_data)[i]) ? 1 : 0;
    return collisions;
}

VwObject* VwBaseTilemap::tileObject(int32_t tile) const {
    // Tile values outside the object list, negatives included, have no object, so they never
    // collide and report NONE.
    return tile >= 0 && tile < static_cast<int32_t>(_tileObjects.size()) ? _tileObjects[tile].get() : nullptr;
}

bool VwBaseTilemap::tileCollides(int32_t tile) const {
    const VwObject* object = tileObject(tile);
    return object && object->allowCollisions() > NONE;
}

int32_t VwBaseTilemap::getTileCollisions(int32_t tile) const {
    const VwObject* object = tileObject(tile);
    return object ? object->allowCollisions() : NONE;
}

void VwBaseTilemap::setTileProperties(int32_t tile, int32_t allowCollisions, runtime::DynFunction callback,
                                      const runtime::ClassInfo* callbackFilter, int32_t range) {
    // A range of 0 or less means one tile, and the end is computed in 64 bits. With 10 tile
    // objects, tile 8 and range 2 set tiles 8 and 9, while range 3 reaches 11 and raises.
    if (range <= 0) range = 1;
    const int64_t end = static_cast<int64_t>(tile) + range;
    const int32_t max = static_cast<int32_t>(_tileObjects.size());
    if (tile < 0) throw runtime::Error("Tile (" + std::to_string(tile) + ") must not be negative.");
    if (end > max)
        throw runtime::Error("Index " + std::to_string(end) + " exceeds the maximum tile index of " +
                             std::to_string(max) + ". Please verify the Tile (" + std::to_string(tile) +
                             ") and Range (" + std::to_string(range) + ") parameters.");
    // The callback and filter are converted once and written by field name into every tile object
    // in the range; empty slots are skipped.
    const runtime::Dynamic callbackValue = runtime::toDynamic(callback);
    const runtime::Dynamic filterValue = runtime::toDynamic(callbackFilter);
    for (int32_t t = tile; t < end; ++t) {
        VwObject* object = _tileObjects[t].get();
        if (!object) continue;
        object->set_allowCollisions(allowCollisions);
        runtime::setFieldByName(object, "callbackFunction", callbackValue);
        runtime::setFieldByName(object, "filter", filterValue);
    }
}

// Overlaps

bool VwBaseTilemap::overlaps(Ref<VwBasic> objectOrGroup, bool inScreenSpace, Ref<VwCamera> camera) {
    // A group is tested member by member through the callback bound to this map; anything else
    // goes straight to the callback with no offset.
    if (Ref<VwGroup> group = VwGroup::resolveGroup(objectOrGroup))
        return VwGroup::overlaps(VwGroup::OverlapCallback::bind(this, &VwBaseTilemap::tilemapOverlapsCallback), group,
                                 0, 0, inScreenSpace, camera);
    return tilemapOverlapsCallback(objectOrGroup, 0, 0, inScreenSpace, camera);
}

bool VwBaseTilemap::overlapsAt(double atX, double atY, Ref<VwBasic> objectOrGroup, bool inScreenSpace,
                               Ref<VwCamera> camera) {
    if (Ref<VwGroup> group = VwGroup::resolveGroup(objectOrGroup))
        return VwGroup::overlaps(VwGroup::OverlapCallback::bind(this, &VwBaseTilemap::tilemapOverlapsAtCallback), group,
                                 atX, atY, inScreenSpace, camera);
    return tilemapOverlapsAtCallback(objectOrGroup, atX, atY, inScreenSpace, camera);
}

// Anything that is neither a group nor an object has no rectangle to test: false.
bool VwBaseTilemap::tilemapOverlapsCallback(Ref<VwBasic> objectOrGroup, double, double, bool inScreenSpace,
                                            Ref<VwCamera> camera) {
    if (!objectOrGroup) return false;
    if (isObjectKind(*objectOrGroup)) return overlapsWithCallback(runtime::cast<VwObject>(objectOrGroup));
    // A member that is itself a group goes through overlaps again, so nested groups recurse; the
    // offsets passed in are ignored here.
    return VwGroup::resolveGroup(objectOrGroup) && overlaps(objectOrGroup, inScreenSpace, camera);
}

bool VwBaseTilemap::tilemapOverlapsAtCallback(Ref<VwBasic> objectOrGroup, double atX, double atY, bool inScreenSpace,
                                              Ref<VwCamera> camera) {
    if (!objectOrGroup) return false;
    if (isObjectKind(*objectOrGroup)) {
        // The shared _point member carries the offset and is overwritten on every call.
        _point->set(atX, atY);
        return overlapsWithCallback(runtime::cast<VwObject>(objectOrGroup), nullptr, false, _point);
    }
    return VwGroup::resolveGroup(objectOrGroup) && overlapsAt(atX, atY, objectOrGroup, inScreenSpace, camera);
}

bool VwBaseTilemap::overlapsPoint(Ref<VwPoint> point, bool inScreenSpace, Ref<VwCamera> camera) {
    if (!point) return false;
    // In world space the point is used as given. In screen space it is moved by the camera's
    // scroll, using the default camera when none is passed, and stays unmoved when there is no
    // camera at all.
    if (!inScreenSpace) return tileAtPointAllowsCollisions(point);
    if (!camera) camera = VwG::camera;
    // The scrolled point is a copy: the caller's point stays as it was.
    Ref<VwPoint> scrolled = VwPoint::get(point->x(), point->y());
    if (camera) scrolled->subtractPoint(camera->scroll);
    // In screen space the caller's point goes to putWeak once copied, and the pooled copy is
    // returned with put after the test.
    point->putWeak();
    const bool result = tileAtPointAllowsCollisions(scrolled);
    scrolled->put();
    return result;
}

bool VwBaseTilemap::tileAtPointAllowsCollisions(Ref<VwPoint> point) {
    const int32_t index = getTileIndexByCoords(point);
    // An index outside the data, as from a point off the map, counts as no collision.
    return inData(index) && tileCollides((*_data)[index]);
}

Ref<VwRect> VwBaseTilemap::getBounds(Ref<VwRect> bounds) {
    if (!bounds) bounds = VwRect::get();
    bounds->set(x(), y(), get_width(), get_height());
    return bounds;
}

// Path finding

namespace {
// The neighbours of a tile in the order the search and the walk try them: up, right, down,
// left, then up-right, down-right, down-left, up-left; -1 where the map ends.
std::array<int32_t, 8> neighbours(int32_t c, int32_t w, int32_t h) {
    // On a 3 by 3 map, the centre tile 4 gives 1, 5, 7, 3, 2, 8, 6, 0, and the corner tile 0 gives
    // -1, 1, 3, -1, -1, 4, -1, -1.
    const int32_t column = c % w;
    const bool up = c >= w, down = c / w<h - 1, left = column> 0, right = column < w - 1;
    return {up ? c - w : -1,
            right ? c + 1 : -1,
            down ? c + w : -1,
            left ? c - 1 : -1,
            up && right ? c - w + 1 : -1,
            down && right ? c + w + 1 : -1,
            down && left ? c + w - 1 : -1,
            up && left ? c - w - 1 : -1};
}

// The two orthogonal neighbours (as positions in the list above) a diagonal passes between.
constexpr std::array<std::pair<int, int>, 4> CORNERS = {{{0, 1}, {2, 1}, {2, 3}, {0, 3}}};

// A colliding tile is BLOCKED and one the search has not reached is UNREACHED; a reached tile
// holds its step count from the start, 0 or more.
constexpr int32_t BLOCKED = -2;
constexpr int32_t UNREACHED = -1;
}  // namespace

std::optional<VwPathPoints> VwBaseTilemap::findPath(Ref<VwPoint> start, Ref<VwPoint> end, bool simplify,
                                                    bool raySimplify, int32_t diagonalPolicy) {
    // There is no path for a null point, a point off the map, a start or end on a colliding tile,
    // or an end the search cannot reach.
    if (!start || !end) return std::nullopt;
    const int32_t startIndex = getTileIndexByCoords(start);
    const int32_t endIndex = getTileIndexByCoords(end);
    const int64_t tiles = static_cast<int64_t>(widthInTiles) * heightInTiles;
    if (startIndex < 0 || endIndex < 0 || startIndex >= tiles || endIndex >= tiles) return std::nullopt;
    if (tileCollides(valueAt(startIndex)) || tileCollides(valueAt(endIndex))) return std::nullopt;
    const std::optional<std::vector<int32_t>> distances =
        computePathDistance(startIndex, endIndex, diagonalPolicy, true);
    if (!distances) return std::nullopt;

    VwPathPoints points;
    // The walk runs from the end tile back to the start, so the points come end first; the two
    // ends are then overwritten with the exact start and end given.
    walkPath(*distances, endIndex, points, diagonalPolicy);
    points.back()->copyFrom(start);
    points.front()->copyFrom(end);
    // Both simplifications drop points by setting them to null, so indices stay valid; the
    // reversed copy skips the nulls and runs start to end.
    if (simplify) simplifyPath(points);
    if (raySimplify) raySimplifyPath(points);

    VwPathPoints path;
    for (auto it = points.rbegin(); it != points.rend(); ++it)
        if (*it) path.push_back(*it);
    return path;
}

// A breadth-first search in layers, where each layer gives the unreached neighbours of the
// previous one the next distance, and diagonal steps cost 1 like orthogonal ones. Policy 0 uses
// the orthogonal neighbours only. Policy 2 allows a diagonal only when neither orthogonal tile
// beside it is blocked. Any other value allows every diagonal.
std::optional<std::vector<int32_t>> VwBaseTilemap::computePathDistance(int32_t startIndex, int32_t endIndex,
                                                                       int32_t diagonalPolicy, bool stopOnEnd) {
    const int32_t w = widthInTiles, h = heightInTiles;
    const int64_t tiles = static_cast<int64_t>(w) * h;
    if (w <= 0 || h <= 0 || startIndex < 0 || endIndex < 0 || startIndex >= tiles || endIndex >= tiles)
        return std::nullopt;
    std::vector<int32_t> distances(static_cast<size_t>(tiles));
    for (int32_t i = 0; i < tiles; ++i) distances[i] = tileCollides(valueAt(i)) ? BLOCKED : UNREACHED;
    distances[startIndex] = 0;

    int32_t distance = 1;
    bool found = false;
    std::vector<int32_t> current, next{startIndex};
    while (!next.empty()) {
        current.swap(next);
        next.clear();
        for (const int32_t c : current) {
            // With stopOnEnd the search ends once the end tile is taken from a layer, and tiles
            // not yet reached stay UNREACHED; without it, every reachable tile gets a distance.
            if (c == endIndex) {
                found = true;
                if (stopOnEnd) {
                    next.clear();
                    break;
                }
            }
            const std::array<int32_t, 8> n = neighbours(c, w, h);
            const int last = diagonalPolicy == 0 ? 4 : 8;
            for (int k = 0; k < last; ++k) {
                if (n[k] < 0 || distances[n[k]] != UNREACHED) continue;
                if (k >= 4 && diagonalPolicy == 2) {
                    const auto [a, b] = CORNERS[k - 4];
                    if (distances[n[a]] == BLOCKED || distances[n[b]] == BLOCKED) continue;
                }
                distances[n[k]] = distance;
                next.push_back(n[k]);
            }
        }
        // On an open 3 by 3 map from tile 0, tiles 1, 3 and 4 get 1, and tiles 2, 5, 6, 7 and 8
        // get 2.
        ++distance;
    }
    if (!found) return std::nullopt;
    return distances;
}

// From `start`, each step takes the first neighbour, in the order of neighbours, whose distance is
// 0 or more and smaller than the current one; the walk ends at the tile of distance 0. On the open
// 3 by 3 map searched from 0, a walk from 8 steps up-left to 4, then to 0.
void VwBaseTilemap::walkPath(const std::vector<int32_t>& data, int32_t start, VwPathPoints& points,
                             int32_t diagonalPolicy) {
    const int32_t w = widthInTiles, h = heightInTiles;
    const int64_t tiles = std::min<int64_t>(static_cast<int64_t>(w) * h, static_cast<int64_t>(data.size()));
    // A distance map shorter than the map reads 0 beyond its end, and no step goes there.
    const auto at = [&](int32_t i) { return i >= 0 && i < tiles ? data[i] : 0; };
    int32_t s = start;
    while (s >= 0 && s < tiles) {
        points.push_back(getTileCoordsByIndex(s, true));
        if (data[s] == 0) return;
        const std::array<int32_t, 8> n = neighbours(s, w, h);
        // When no neighbour qualifies, step stays -1 and the loop ends after the current point.
        int32_t step = -1;
        for (int k = 0; k < 8 && step < 0; ++k) {
            if (n[k] < 0 || n[k] >= tiles || data[n[k]] < 0 || data[n[k]] >= data[s]) continue;
            // A diagonal step keeps to the search's rule: no cutting past a blocked tile.
            if (k >= 4 && diagonalPolicy == 2) {
                const auto [a, b] = CORNERS[k - 4];
                if (at(n[a]) == BLOCKED || at(n[b]) == BLOCKED) continue;
            }
            step = n[k];
        }
        s = step;
    }
}

// `last` is the latest point kept. A middle point is set to null when `last` and the next point
// share an x or a y, or when the slopes from the point to each of them are equal. Through (0, 0),
// (16, 16), (32, 32) both slopes are 1, so (16, 16) goes. A zero y difference gives an infinity,
// or NaN at 0/0, which never compares equal.
void VwBaseTilemap::simplifyPath(VwPathPoints& points) {
    if (points.size() < 3) return;
    Ref<VwPoint> last = points[0];
    for (size_t i = 1; i + 1 < points.size(); ++i) {
        const Ref<VwPoint>& node = points[i];
        const Ref<VwPoint>& next = points[i + 1];
        if (!node || !next || !last) continue;
        const double before = (node->x() - last->x()) / (node->y() - last->y());
        const double after = (node->x() - next->x()) / (node->y() - next->y());
        if (last->x() == next->x() || last->y() == next->y() || before == after)
            points[i] = nullptr;
        else
            last = node;
    }
}

// A point is dropped when the ray from the last point kept reaches the point after it
// unblocked (ray answers true for a clear line).
void VwBaseTilemap::raySimplifyPath(VwPathPoints& points) {
    if (points.empty()) return;
    Ref<VwPoint> source = points[0];
    int32_t lastIndex = -1;
    // Neither the first point nor the final non-null one is ever dropped, since only the point
    // before the current one can be nulled. A blocked ray moves the source to that point, which
    // stays.
    for (size_t i = 1; i < points.size(); ++i) {
        const Ref<VwPoint> node = points[i];
        if (!node) continue;
        if (lastIndex >= 0) {
            if (ray(source, node, nullptr, 1))
                points[lastIndex] = nullptr;
            else
                source = points[lastIndex];
        }
        lastIndex = static_cast<int32_t>(i);
    }
}

// What a concrete tilemap supplies

void VwBaseTilemap::updateTile(int32_t) { mustBeImplemented("updateTile"); }
// A map load reaches cacheGraphics and the three post-load hooks, and an edit with a graphics
// update reaches setDirty, so on the base class these raise.
void VwBaseTilemap::cacheGraphics(int32_t, int32_t, TileGraphic) { mustBeImplemented("cacheGraphics"); }
void VwBaseTilemap::initTileObjects() { mustBeImplemented("initTileObjects"); }
void VwBaseTilemap::updateMap() { mustBeImplemented("updateMap"); }
void VwBaseTilemap::computeDimensions() { mustBeImplemented("computeDimensions"); }
int32_t VwBaseTilemap::getTileIndexByCoords(Ref<VwPoint>) { mustBeImplemented("getTileIndexByCoords"); }
Ref<VwPoint> VwBaseTilemap::getTileCoordsByIndex(int32_t, bool) { mustBeImplemented("getTileCoordsByIndex"); }
bool VwBaseTilemap::ray(Ref<VwPoint>, Ref<VwPoint>, Ref<VwPoint>, double) { mustBeImplemented("ray"); }
bool VwBaseTilemap::overlapsWithCallback(Ref<VwObject>, ObjectCallback, bool, Ref<VwPoint>) {
    mustBeImplemented("overlapsWithCallback");
}
void VwBaseTilemap::setDirty(bool) { mustBeImplemented("setDirty"); }

}  // namespace velder

namespace velder {

// Registers the tilemap with the runtime, with auto_ under the name auto. Each default list has
// one entry per parameter, with none where no literal default is given. findPath defaults to
// simplifying, no ray simplification and diagonal policy 2, while walkPath called on its own
// defaults to policy 1.
RUNTIME_DEFINE_CLASS(VwBaseTilemap) {
    const runtime::Dynamic none;
    return runtime::ClassBuilder<Self>("velder.tile.VwBaseTilemap", &VwObject::staticClass())
        .constructor<>()
        .field("auto", &Self::auto_)
        .field(RT(widthInTiles))
        .field(RT(heightInTiles))
        .field(RT(totalTiles))
        .field(RT(customTileRemap))
        .field(RT(_randomIndices))
        .field(RT(_randomChoices))
        .field(RT(_randomLambda))
        .field(RT(_tileObjects))
        .field(RT(_startingIndex))
        .field(RT(_data))
        .field(RT(_drawIndex))
        .field(RT(_collideIndex))
        .method(RT(initVars))
        .method(RT(destroy))
        .method(RT(loadMapFromCSV), {none, none, 0, 0, none, 0, 1, 1})
        .method(RT(loadMapFromArray), {none, none, none, none, 0, 0, none, 0, 1, 1})
        .method(RT(loadMapFrom2DArray), {none, none, 0, 0, none, 0, 1, 1})
        .method(RT(loadMapFromGraphic), {none, false, 1, none, none, 0, 0, none, 0, 1, 1})
        .method(RT(setCustomTileMappings))
        .method(RT(loadMapHelper), {none, 0, 0, none, 0, 1, 1})
        .method(RT(applyAutoTile))
        .method(RT(autoTile))
        .method(RT(applyCustomRemap))
        .method(RT(randomizeIndices))
        .method(RT(postGraphicLoad))
        .method(RT(getTile))
        .method(RT(getTileByIndex))
        .method(RT(setTile), {none, none, none, true})
        .method(RT(setTileByIndex), {none, none, true})
        .method(RT(getTileInstances))
        .method(RT(getData))
        .method(RT(getTileCollisions))
        .method(RT(setTileProperties), {none, 0x1111, none, none, 1})
        .method(RT(overlaps))
        .method(RT(overlapsAt))
        .method(RT(overlapsPoint))
        .method(RT(tilemapOverlapsCallback))
        .method(RT(tilemapOverlapsAtCallback))
        .method(RT(tileAtPointAllowsCollisions))
        .method(RT(getBounds))
        .method(RT(updateTile))
        .method(RT(cacheGraphics))
        .method(RT(initTileObjects))
        .method(RT(updateMap))
        .method(RT(computeDimensions))
        .method(RT(getTileIndexByCoords))
        .method(RT(getTileCoordsByIndex), {none, true})
        .method(RT(ray), {none, none, none, 1})
        .method(RT(overlapsWithCallback))
        .method(RT(setDirty), {true})
        .method(RT(findPath), {none, none, true, false, 2})
        .method(RT(computePathDistance), {none, none, none, true})
        .method(RT(walkPath), {none, none, none, 1})
        .method(RT(simplifyPath))
        .method(RT(raySimplifyPath))
        .staticName("MAX_TILES");
}

}  // namespace velder
