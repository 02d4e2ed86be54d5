/*
 * Checks how tilemap data is loaded from CSV text, rows, flat lists, images and named assets, and
 * what the loaders then do with it: the cell parse rules, the MAX_TILES bound, auto-tiling, custom
 * remapping and random variants. A failing load raises a runtime::Error and leaves the map's size,
 * values and auto-tiling mode as they were; TestTilemap's log, empty after such a failure, shows
 * that no concrete step ran. A successful load does the data steps first, then cacheGraphics,
 * initTileObjects, computeDimensions and updateMap in that order. The helpers load without a tile
 * graphic, so only the data side is exercised.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "tests/support/PngBytes.h"
#include "tests/support/TraceLines.h"
#include "tests/velder/tile/TestTilemap.h"
#include "velder/VwG.h"
#include "velder/math/VwRandom.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using test::TestTilemap;
using Values = std::vector<int32_t>;

namespace {

// Copies the map's current values out for comparison.
Values valuesOf(const Ref<TestTilemap>& map) { return *map->data(); }

Ref<TestTilemap> fromCSV(const std::string& text, Ref<VwTilemapAutoTiling> mode = nullptr) {
    auto map = make<TestTilemap>();
    // No tile graphic and zero tile sizes: only the values and dimensions matter to these tests.
    map->loadMapFromCSV(text, nullptr, 0, 0, mode);
    return map;
}

Ref<TestTilemap> fromRows(const std::vector<Values>& rows, Ref<VwTilemapAutoTiling> mode = nullptr) {
    auto map = make<TestTilemap>();
    map->loadMapFrom2DArray(rows, nullptr, 0, 0, mode);
    return map;
}

}  // namespace

TEST(VwBaseTilemapLoad, CSVTextLoadsRowByRow) {
    struct Case {
        const char* text;
        int32_t width, height;
        Values values;
    };
    // The width comes from the first row, and a trailing comma adds no cell. A cell reads as a
    // leading integer after blanks, so '12abc' is 12. '0x' or '0X' switches to hex only as the
    // cell's very first characters, so ' 0x10' reads 0. Values wrap to 32 bits and negatives load
    // as 0.
    const Case cases[] = {
        {"1,2,3,\n4,5,6,\n", 3, 2, {1, 2, 3, 4, 5, 6}},
        {"1,2,3,\n4,5,6,", 3, 2, {1, 2, 3, 4, 5, 6}},
        {"1,2\r\n3,4\r5,6\n7,8", 2, 4, {1, 2, 3, 4, 5, 6, 7, 8}},  // every kind of line end
        {"1,2 \t\r\n\n   \n \t3,4\n\n", 2, 2, {1, 2, 3, 4}},       // blanks around breaks, blank lines
        {" 7,12abc,0x10,0X1f,0x,0xg", 6, 1, {7, 12, 16, 31, 0, 0}},
        {" 0x10,+5", 2, 1, {0, 5}},            // hex only at the very start of a cell
        {"1,2\n3,4,5,6", 2, 2, {1, 2, 3, 4}},  // a longer row is cut
        {"-5,3\n2,-2147483648", 2, 2, {0, 3, 2, 0}},
        {"4294967297,0xFFFFFFFF", 2, 1, {1, 0}},  // 32-bit wrap, then negatives as 0
        {"", 0, 0, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto map = fromCSV(c.text);
        EXPECT_EQ(map->widthInTiles, c.width);
        EXPECT_EQ(map->heightInTiles, c.height);
        EXPECT_EQ(map->totalTiles, static_cast<int32_t>(c.values.size()));
        EXPECT_EQ(valuesOf(map), c.values);
    }
}

// Each bad cell raises before anything changes, including a cell missing from a short row, which
// is reported as "null". The earlier 2 × 3 map of sevens keeps its size and values, and its mode
// stays OFF although AUTO was asked for.
TEST(VwBaseTilemapLoad, BadCellsRaiseAndLeaveTheMapAsItWas) {
    struct Case {
        const char* text;
        const char* message;
    };
    const Case cases[] = {
        {"1,,3", "String in row 0, column 1 is not a valid integer: \"\""},
        {"1,2,3\n4,5", "String in row 1, column 2 is not a valid integer: \"null\""},
        {"1,2\n3,x4", "String in row 1, column 1 is not a valid integer: \"x4\""},
        {"1,-", "String in row 0, column 1 is not a valid integer: \"-\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        auto map = fromRows({{7, 7}, {7, 7}, {7, 7}});
        try {
            map->loadMapFromCSV(c.text, nullptr, 0, 0, VwTilemapAutoTiling::AUTO());
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(map->widthInTiles, 2);
        EXPECT_EQ(map->heightInTiles, 3);
        EXPECT_EQ(map->totalTiles, 6);
        EXPECT_EQ(map->auto_, VwTilemapAutoTiling::OFF());
        EXPECT_EQ(valuesOf(map), Values(6, 7));
    }
}

// A library of one text asset and one image asset, under the name "maps".
class MapLibrary : public platform::AssetLibrary {
public:
    // Answers 'level' only as text and 'picture' only as an image, so each id resolves for one
    // asset type alone.
    bool exists(const std::string& id, std::optional<platform::AssetType> type) override {
        if (id == "level") return !type || *type == platform::AssetType::TEXT;
        if (id == "picture") return !type || *type == platform::AssetType::IMAGE;
        return false;
    }
    std::optional<std::string> getText(const std::string& id) override {
        // A CRLF line end, which the CSV parser accepts.
        if (id == "level") return "1,2\r\n3,4";
        return std::nullopt;
    }
    // A black pixel beside a white one.
    Ref<platform::BitmapData> getBitmapData(const std::string& id) override {
        if (id != "picture") return nullptr;
        auto bitmap = make<platform::BitmapData>(2, 1, true, 0xFFFFFFFF);
        bitmap->setPixel32(0, 0, 0xFF000000);
        return bitmap;
    }
};

class VwBaseTilemapAssets : public ::testing::Test {
protected:
    // Registered under 'maps', so ids of the form 'maps:…' reach this library; TearDown registers
    // nullptr under the same name so later tests do not see it.
    void SetUp() override { platform::Assets::registerLibrary("maps", make<MapLibrary>()); }
    void TearDown() override { platform::Assets::registerLibrary("maps", nullptr); }
};

TEST_F(VwBaseTilemapAssets, AMapTextNamingATextAssetLoadsThatAsset) {
    auto map = fromCSV("maps:level");
    EXPECT_EQ(map->widthInTiles, 2);
    EXPECT_EQ(valuesOf(map), (Values{1, 2, 3, 4}));
}

// A misspelled id is read as map text of one cell; the error says also that no asset has it.
TEST_F(VwBaseTilemapAssets, AMisspelledAssetIdRaisesSayingThatNoAssetHasIt) {
    // Neither id names a text asset, so the whole string is parsed as a single cell and fails; the
    // message then adds that no asset holds it, and the earlier map is kept.
    for (const char* id : {"maps:levle", "levels/on.csv"}) {
        SCOPED_TRACE(id);
        auto map = fromRows({{5}});
        try {
            map->loadMapFromCSV(id, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string("String in row 0, column 0 is not a valid integer: \"") + id +
                                                 "\", and no asset has the id \"" + id + "\"");
        }
        EXPECT_EQ(valuesOf(map), Values{5});
    }
}

TEST_F(VwBaseTilemapAssets, AMapTextNamingAnotherKindOfAssetRaisesAndChangesNothing) {
    auto map = fromRows({{5}});
    testsupport::TraceLines trace;
    // 'maps:picture' exists only as an image, so the text lookup warns and the load raises, again
    // leaving the map unchanged.
    EXPECT_THROW(map->loadMapFromCSV("maps:picture", nullptr), runtime::Error);
    EXPECT_EQ(valuesOf(map), Values{5});
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Warning: no text asset \"maps:picture\" in any asset library"});
}

TEST_F(VwBaseTilemapAssets, AnImageAssetLoadsOneTilePerPixel) {
    auto map = make<TestTilemap>();
    // Black reads 1 and white 0, one tile per pixel.
    map->loadMapFromGraphic(runtime::Dynamic(std::string("maps:picture")));
    EXPECT_EQ(map->widthInTiles, 2);
    EXPECT_EQ(valuesOf(map), (Values{1, 0}));
}

TEST_F(VwBaseTilemapAssets, AnImageThatDoesNotResolveRaisesAndChangesNothing) {
    // A missing image id, the id of a text asset, a number and an empty value: none of them
    // resolves to a bitmap.
    const runtime::Dynamic sources[] = {runtime::Dynamic(std::string("maps:nothing")),
                                        runtime::Dynamic(std::string("maps:level")), runtime::Dynamic(3),
                                        runtime::Dynamic()};
    testsupport::TraceLines trace;
    for (const runtime::Dynamic& source : sources) {
        SCOPED_TRACE(source.toString());
        auto map = fromRows({{5, 6}});
        map->log.clear();
        EXPECT_THROW(map->loadMapFromGraphic(source), runtime::Error);
        EXPECT_EQ(map->widthInTiles, 2);
        EXPECT_EQ(map->heightInTiles, 1);
        EXPECT_EQ(valuesOf(map), (Values{5, 6}));
        // An empty log means none of TestTilemap's concrete steps ran.
        EXPECT_TRUE(map->log.empty());
    }
    // The image identifiers that hold no image say so, once each.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"Warning: no image asset \"maps:nothing\" in any asset library",
                                                     "Warning: no image asset \"maps:level\" in any asset library"}));
    // The message names the source that could not be read as an image.
    try {
        make<TestTilemap>()->loadMapFromGraphic(runtime::Dynamic(std::string("maps:nothing")));
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "The map image maps:nothing is no bitmap, bitmap class or image asset");
    }
}

TEST(VwBaseTilemapLoad, ImagesLoadOneTilePerPixel) {
    // Black, white, red at half alpha / green, black, blue.
    auto image = make<platform::BitmapData>(3, 2, true, 0);
    const uint32_t pixels[2][3] = {{0xFF000000, 0xFFFFFFFF, 0x80FF0000}, {0xFF00FF00, 0xFF000000, 0xFF0000FF}};
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 3; ++x) image->setPixel32(x, y, pixels[y][x]);
    struct Case {
        const char* name;
        bool invert;
        int32_t scale;
        std::optional<std::vector<VwColor>> colorMap;
        Ref<VwTilemapAutoTiling> autoTile;
        int32_t width, height;
        Values values;
    };
    // Without a colour map, black loads 1 and everything else 0, swapped when inverted. For the
    // colour map case, black is entry 4, white 2, the red entry 1, green 0 and blue 3, giving 4,
    // 2, 1 / 0, 4, 3. At scale 2 each pixel becomes a 2 × 2 block, so the 3 × 2 image loads as 6 ×
    // 4.
    const Case cases[] = {
        {"black is 1", false, 1, std::nullopt, nullptr, 3, 2, {1, 0, 0, 0, 1, 0}},
        {"inverted", true, 1, std::nullopt, nullptr, 3, 2, {0, 1, 1, 1, 0, 1}},
        // Alpha ignored; a colour the map lacks reads -1, which loads as 0.
        {"colour map",
         false,
         1,
         std::vector<VwColor>{0xFF00FF00, 0x00FF0000, 0xFFFFFFFF, 0xFF0000FF, 0xFF000000},
         nullptr,
         3,
         2,
         {4, 2, 1, 0, 4, 3}},
        {"colours missing from the map",
         false,
         1,
         std::vector<VwColor>{0xFFABCDEF, 0xFF0000FF, 0xFFFFFFFF},
         nullptr,
         3,
         2,
         {0, 2, 0, 0, 0, 1}},
        {"colour map at scale 2",
         false,
         2,
         std::vector<VwColor>{0xFF000000, 0xFF00FF00, 0xFFFF0000, 0xFF0000FF, 0xFFFFFFFF},
         nullptr,
         6,
         4,
         {0, 0, 4, 4, 2, 2,  //
          0, 0, 4, 4, 2, 2,  //
          1, 1, 0, 0, 3, 3,  //
          1, 1, 0, 0, 3, 3}},
        // The remaining arguments reach the CSV load: the black tiles auto-tile as the same rows do.
        {"auto-tiled", false, 1, std::nullopt, VwTilemapAutoTiling::AUTO(), 3, 2,
         valuesOf(fromRows({{1, 0, 0}, {0, 1, 0}}, VwTilemapAutoTiling::AUTO()))},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto map = fromRows({{7}});
        // Every case loads over a 1 × 1 map of 7, so the size and values checked come from the
        // image alone.
        map->loadMapFromGraphic(runtime::Dynamic(Ref<runtime::Object>(image)), c.invert, c.scale, c.colorMap, nullptr,
                                0, 0, c.autoTile);
        EXPECT_EQ(map->widthInTiles, c.width);
        EXPECT_EQ(map->heightInTiles, c.height);
        EXPECT_EQ(map->totalTiles, c.width * c.height);
        EXPECT_EQ(valuesOf(map), c.values);
        // A load given no mode leaves auto-tiling OFF.
        EXPECT_EQ(map->auto_, c.autoTile ? c.autoTile : VwTilemapAutoTiling::OFF());
    }
    EXPECT_EQ(image->getPixel32(2, 0), 0x80FF0000u);  // the image is only read
}

TEST(VwBaseTilemapLoad, ListsAndRowsLoadAsGiven) {
    Values list{1, 2, 3};
    auto map = make<TestTilemap>();
    // A 3-value list said to be 2 × 2 loads as is: the declared size is kept, and the list is
    // neither padded nor refused.
    map->loadMapFromArray(list, 2, 2, nullptr);
    list[0] = 9;  // the map keeps its own copy
    EXPECT_EQ(valuesOf(map), (Values{1, 2, 3}));
    EXPECT_EQ(map->totalTiles, 3);  // short lists stay short
    EXPECT_EQ(map->widthInTiles, 2);
    EXPECT_EQ(map->heightInTiles, 2);

    // Rows are appended as given, short or long; the width comes from the first row and the height
    // from the row count.
    auto ragged = fromRows({{1, 2}, {3}, {4, 5, 6}});
    EXPECT_EQ(ragged->widthInTiles, 2);
    EXPECT_EQ(ragged->heightInTiles, 3);
    EXPECT_EQ(valuesOf(ragged), (Values{1, 2, 3, 4, 5, 6}));

    auto empty = fromRows({});
    EXPECT_EQ(empty->widthInTiles, 0);
    EXPECT_EQ(empty->totalTiles, 0);
}

TEST(VwBaseTilemapLoad, ANegativeSizeRaisesAndChangesNothing) {
    auto map = fromRows({{5, 6}});
    EXPECT_THROW(map->loadMapFromArray({1, 2}, -1, 2, nullptr), runtime::Error);
    EXPECT_EQ(map->widthInTiles, 2);
    EXPECT_EQ(valuesOf(map), (Values{5, 6}));
}

// Every loader refuses a map of more than MAX_TILES tiles before it grows, whatever the size of
// its source: the map keeps what it held and loads again afterwards.
TEST(VwBaseTilemapLoad, MoreTilesThanTheBoundRaiseBeforeTheMapGrows) {
    ASSERT_EQ(VwBaseTilemap::MAX_TILES, 2048 * 2048);
    // 2049 × 2048 one-bit pixels: a file of a few hundred bytes that the image reader takes.
    const std::vector<uint8_t> file = testsupport::blankPng(2049, 2048, 1, 0);
    const Ref<platform::BitmapData> wide = platform::BitmapData::fromPNG(file.data(), file.size());
    const runtime::Dynamic dot(Ref<runtime::Object>(make<platform::BitmapData>(1, 1, true, 0xFF000000)));
    std::string csv;
    // 4200 cells in the first row, the trailing comma adding none, then 1000 rows of one cell
    // each: 4200 × 1001 = 4204200 tiles, over the bound.
    for (int i = 0; i < 4200; ++i) csv += "0,";
    for (int i = 0; i < 1000; ++i) csv += "\n0";
    std::vector<Values> rows(1025);
    // Only the first row is filled; its width of 4097 times 1025 rows gives 4199425, over the
    // bound, though the rows hold only 4097 values.
    rows[0].assign(4097, 1);
    struct Case {
        const char* what;
        std::function<void(TestTilemap&)> load;
        std::string message;
    };
    const std::string bound = " tiles (at most 4194304)";
    // The declared or derived width × height is checked, not the number of values. A one-value
    // list said to be 65536 × 65536 raises, and the scale of INT32_MAX is reported as 2147483647 ×
    // 2147483647.
    const Case cases[] = {
        {"an image of 2049 x 2048",
         [&](TestTilemap& m) { m.loadMapFromGraphic(runtime::Dynamic(Ref<runtime::Object>(wide))); },
         "A map cannot be 2049 x 2048" + bound},
        {"one pixel at scale 2049", [&](TestTilemap& m) { m.loadMapFromGraphic(dot, false, 2049); },
         "A map cannot be 2049 x 2049" + bound},
        {"one pixel at the largest scale", [&](TestTilemap& m) { m.loadMapFromGraphic(dot, true, INT32_MAX); },
         "A map cannot be 2147483647 x 2147483647" + bound},
        {"a text of 4200 x 1001 cells", [&](TestTilemap& m) { m.loadMapFromCSV(csv, nullptr); },
         "A map cannot be 4200 x 1001" + bound},
        {"a list of one value said to be 65536 x 65536",
         [](TestTilemap& m) { m.loadMapFromArray({1}, 65536, 65536, nullptr); },
         "A map cannot be 65536 x 65536" + bound},
        {"a list said to be 2048 x 2049", [](TestTilemap& m) { m.loadMapFromArray({1}, 2048, 2049, nullptr); },
         "A map cannot be 2048 x 2049" + bound},
        {"a negative width",
         [](TestTilemap& m) {
             // A negative size gets its own message, without the bound.
             m.loadMapFromArray({1, 2}, -1, 2, nullptr);
         },
         "A map cannot be -1 x 2 tiles"},
        {"a long first row over 1025 rows", [&](TestTilemap& m) { m.loadMapFrom2DArray(rows, nullptr); },
         "A map cannot be 4097 x 1025" + bound},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto map = fromRows({{5, 6}});
        map->log.clear();
        try {
            c.load(*map);
            ADD_FAILURE() << "loaded";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.what()), c.message);
        }
        EXPECT_EQ(map->widthInTiles, 2);
        EXPECT_EQ(map->heightInTiles, 1);
        EXPECT_EQ(valuesOf(map), (Values{5, 6}));
        EXPECT_TRUE(map->log.empty());
        // The refused load leaves the map able to load again.
        map->loadMapFromCSV("1,0\n0,1", nullptr);
        EXPECT_EQ(valuesOf(map), (Values{1, 0, 0, 1}));
    }
    // As large as a map may be.
    auto largest = make<TestTilemap>();
    // A map exactly at the bound loads, even from a single value.
    largest->loadMapFromArray({1}, 2048, 2048, nullptr);
    EXPECT_EQ(largest->widthInTiles * largest->heightInTiles, VwBaseTilemap::MAX_TILES);
}

TEST(VwBaseTilemapLoad, LoadsRunTheDataStepsThenTheConcreteStepsInOrder) {
    auto map = make<TestTilemap>();
    // Besides the order of the log, the three indices passed after the mode are stored as given.
    map->loadMapFromCSV("1,0", nullptr, 0, 0, nullptr, 3, 4, 5);
    EXPECT_EQ(map->log,
              (std::vector<std::string>{"cacheGraphics", "initTileObjects", "computeDimensions", "updateMap"}));
    EXPECT_EQ(test::internal<int32_t>(map, "_startingIndex"), 3);
    EXPECT_EQ(test::internal<int32_t>(map, "_drawIndex"), 4);
    EXPECT_EQ(test::internal<int32_t>(map, "_collideIndex"), 5);
    // With AUTO, the starting, draw and collide indices all read 1 here, whatever was passed.
    map->loadMapFromCSV("1,0", nullptr, 0, 0, VwTilemapAutoTiling::AUTO(), -3, 4, 5);
    EXPECT_EQ(test::internal<int32_t>(map, "_startingIndex"), 1);
    EXPECT_EQ(test::internal<int32_t>(map, "_drawIndex"), 1);
    EXPECT_EQ(test::internal<int32_t>(map, "_collideIndex"), 1);
}

// The bare base has no concrete steps. It still auto-tiles and remaps before cacheGraphics raises,
// and every other abstract method raises when called by name.
TEST(VwBaseTilemapLoad, TheBaseAloneDoesTheDataStepsThenRaises) {
    auto map = make<VwBaseTilemap>();
    EXPECT_EQ(map->velderType(), VwBasic::TYPE_TILEMAP);
    EXPECT_TRUE(map->immovable());
    EXPECT_FALSE(map->moves());
    // A 17-entry remap: 0 stays 0, 1 to 15 become 7, and 16 becomes 9.
    map->setCustomTileMappings(Values{0, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 7, 9});
    try {
        map->loadMapFromCSV("1,0\n1,1", nullptr, 0, 0, VwTilemapAutoTiling::AUTO());
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "cacheGraphics must be implemented");
    }
    // auto-tiled to 14, 0, 16, 15, then remapped
    EXPECT_EQ(*map->getData(), (Values{7, 0, 9, 7}));
    EXPECT_EQ(map->totalTiles, 4);
    EXPECT_EQ(map->auto_, VwTilemapAutoTiling::AUTO());
    for (const char* name : {"updateTile", "initTileObjects", "updateMap", "computeDimensions", "setDirty"}) {
        SCOPED_TRACE(name);
        try {
            test::callByName(map, name, {1});
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.what()), std::string(name) + " must be implemented");
        }
    }
    map->destroy();
    // Destroying drops the data; a read then gives 0 and a write fails.
    EXPECT_EQ(map->getData(), nullptr);
    EXPECT_EQ(map->getTile(0, 0), 0);
    EXPECT_FALSE(map->setTileByIndex(0, 1));
}

TEST(VwBaseTilemapLoad, AutoTilingTables) {
    using Mode = Ref<VwTilemapAutoTiling>;
    struct Case {
        const char* name;
        std::vector<Values> rows;
        Mode mode;
        Values expected;
    };
    // AUTO gives 1 plus a sum of 1 for a filled cell above, 2 to the right, 4 below and 8 to the
    // left, with the map edge counting as filled. So the open centre's top middle is 1 + 2 + 8 + 1
    // = 12, and an empty cell stays 0. In these cases ALT turns a tile that AUTO makes 16 into 9,
    // 2, 5 or 3 when its empty diagonal is the lower-right, lower-left, upper-right or upper-left
    // one.
    const Case cases[] = {
        {"lone tile", {{1}}, VwTilemapAutoTiling::AUTO(), {16}},
        {"tile amid empties",
         {{0, 0, 0}, {0, 1, 0}, {0, 0, 0}},
         VwTilemapAutoTiling::AUTO(),
         {0, 0, 0, 0, 1, 0, 0, 0, 0}},
        {"open centre",
         {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}},
         VwTilemapAutoTiling::AUTO(),
         {16, 12, 16, 14, 0, 8, 16, 15, 16}},
        {"open centre alt",
         {{1, 1, 1}, {1, 0, 1}, {1, 1, 1}},
         VwTilemapAutoTiling::ALT(),
         {9, 12, 2, 14, 0, 8, 5, 15, 3}},
        {"open corner alt",
         {{1, 1, 1}, {1, 1, 1}, {1, 1, 0}},
         VwTilemapAutoTiling::ALT(),
         {16, 16, 16, 16, 9, 12, 16, 14, 0}},
        {"off", {{1, 1}, {0, 1}}, VwTilemapAutoTiling::OFF(), {1, 1, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(valuesOf(fromRows(c.rows, c.mode)), c.expected);
    }
}

TEST(VwBaseTilemapLoad, NegativeValuesCountAsEmptyBeforeAndFilledAfterTheirRewrite) {
    auto map = make<TestTilemap>();
    // The -1 cell is auto-tiled too and becomes 16, since its sides are all filled or at the map
    // edge.
    map->loadMapFromArray({1, -1, 1}, 3, 1, nullptr, 0, 0, VwTilemapAutoTiling::AUTO());
    // index 0 sees -1 to its right as empty (1+4+8), index 2 sees it rewritten (1+2+4+8)
    EXPECT_EQ(valuesOf(map), (Values{14, 16, 16}));
}

TEST(VwBaseTilemapLoad, AutoTilingWithoutAWidthLeavesTheValues) {
    auto map = make<TestTilemap>();
    map->loadMapFromArray({1, 2}, 0, 2, nullptr, 0, 0, VwTilemapAutoTiling::AUTO());
    EXPECT_EQ(valuesOf(map), (Values{1, 2}));
}

TEST(VwBaseTilemapLoad, RemapWorksOnAutoTiledValues) {
    auto map = make<TestTilemap>();
    Values table(17);
    for (int32_t i = 0; i < 17; ++i) table[i] = 100 + i;
    map->setCustomTileMappings(table);
    // Values are auto-tiled first (top row 16, 12, 16; bottom row 14, 0, 8), then each value v
    // becomes 100 + v, the empty 0 included.
    map->loadMapFrom2DArray({{1, 1, 1}, {1, 0, 1}}, nullptr, 0, 0, VwTilemapAutoTiling::AUTO());
    EXPECT_EQ(valuesOf(map), (Values{116, 112, 116, 114, 100, 108}));

    // A remap shorter than the values changes only 0 and 1; 2 and 7 pass through, and -1 loads as
    // 0.
    map->setCustomTileMappings(Values{5, 6});
    map->loadMapFromArray({0, 1, 2, 7, -1}, 5, 1, nullptr);
    EXPECT_EQ(valuesOf(map), (Values{5, 6, 2, 7, 0}));
}

TEST(VwBaseTilemapLoad, RandomVariantsDrawFromTheGivenFunction) {
    struct Case {
        double r;
        int32_t expected;
    };
    // The variant chosen is choices[floor(r × 2)]: 0 gives 7, while 0.5 and 0.99 give 8. At 1 the
    // index falls past the list and the tile loads 0.
    for (const Case& c : {Case{0.5, 8}, Case{0, 7}, Case{0.99, 8}, Case{1, 0}}) {
        SCOPED_TRACE(c.r);
        int draws = 0;
        auto map = make<TestTilemap>();
        map->setCustomTileMappings(std::nullopt, Values{5}, std::vector<Values>{{7, 8}}, [&] {
            ++draws;
            return c.r;
        });
        map->loadMapFromArray({5, 3, 5}, 3, 1, nullptr);
        EXPECT_EQ(valuesOf(map), (Values{c.expected, 3, c.expected}));
        EXPECT_EQ(draws, 2);  // none for a value without a match
    }
}

TEST(VwBaseTilemapLoad, RandomVariantsCompareWithTheOldValueAndTheLastMatchDecides) {
    auto map = make<TestTilemap>();
    // Each index is compared with the value before any rewrite, so the first 5, once rewritten to
    // 7, does not then match the second entry.
    map->setCustomTileMappings(std::nullopt, Values{5, 7, 5}, std::vector<Values>{{7}, {1}}, [] { return 0.0; });
    map->loadMapFromArray({5, 7}, 2, 1, nullptr);
    // 5: first match gives 7, the third (no list of its own) 0; 7 goes to 1
    EXPECT_EQ(valuesOf(map), (Values{0, 1}));
}

TEST(VwBaseTilemapLoad, RandomVariantsWithoutAFunctionUseVwGRandom) {
    velder::test::FreshVwG fresh;
    VwG::random->set_initialSeed(42);
    auto map = make<TestTilemap>();
    map->setCustomTileMappings(std::nullopt, Values{1}, std::vector<Values>{{2, 3, 4, 5}});
    map->loadMapFromArray(Values(50, 1), 50, 1, nullptr);
    VwG::random->set_initialSeed(42);
    // Reseeding with the same seed replays the draws the load made, so each tile is 2 +
    // floor(float × 4) from the same sequence.
    for (int32_t i = 0; i < 50; ++i) EXPECT_EQ(map->getTileByIndex(i), 2 + runtime::toInt(VwG::random->float_() * 4));
}

TEST(VwBaseTilemapLoad, SetCustomTileMappingsNeedsChoicesForRandomIndices) {
    const std::string message =
        "You must provide valid 'randomChoices' if you wish to randomize tilemap indices, please read documentation "
        "of 'setCustomTileMappings' function.";
    auto map = make<TestTilemap>();
    using Choices = std::optional<std::vector<Values>>;
    for (const Choices& choices : {Choices(), Choices(std::vector<Values>())}) {
        try {
            // Random indices given no list of choices, or an empty one, raise, but only after the
            // remap has been stored.
            map->setCustomTileMappings(Values{1}, Values{5}, choices);
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.what(), message);
        }
        EXPECT_EQ(map->customTileRemap, Values{1});  // stored all the same
    }
    // A remap alone needs no choices.
    EXPECT_NO_THROW(map->setCustomTileMappings(Values{1}));
}

TEST(VwBaseTilemapLoad, AutoTilingModesReadAsText) {
    EXPECT_EQ(VwTilemapAutoTiling::ALT()->toString(), "VwTilemapAutoTiling.ALT");
    EXPECT_EQ(VwTilemapAutoTiling::OFF()->index(), 0);
    EXPECT_EQ(VwTilemapAutoTiling::AUTO()->index(), 1);
}

TEST(VwBaseTilemapLoad, FieldsAndLoadersByName) {
    auto map = make<TestTilemap>();
    test::callByName(map, "loadMapFromCSV", {"1,1\n0,1", runtime::Dynamic(), 0, 0, VwTilemapAutoTiling::AUTO()});
    // auto_ is registered under the name 'auto'; a load by name with AUTO sets the collide index
    // to 1, as the typed call does.
    EXPECT_EQ(runtime::getFieldByName(map.get(), "auto").as<VwTilemapAutoTiling>(), VwTilemapAutoTiling::AUTO());
    EXPECT_EQ(runtime::getFieldByName(map.get(), "widthInTiles").toInt(), 2);
    EXPECT_EQ(test::internal<int32_t>(map, "_collideIndex"), 1);
    EXPECT_EQ(test::callByName(map, "getTile", {1, 1}).toInt(), map->getTile(1, 1));

    // An image by name, the arguments after it left to their defaults: black is 1.
    auto image = make<platform::BitmapData>(3, 1, true, 0xFFFFFFFF);
    image->setPixel32(1, 0, 0xFF000000);
    test::callByName(map, "loadMapFromGraphic", {runtime::Dynamic(Ref<runtime::Object>(image))});
    EXPECT_EQ(valuesOf(map), (Values{0, 1, 0}));
    // A later load given no mode turns auto-tiling back OFF.
    EXPECT_EQ(map->auto_, VwTilemapAutoTiling::OFF());
}
