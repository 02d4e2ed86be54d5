#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "platform/display/BitmapData.h"
#include "tests/support/Internal.h"
#include "tests/velder/CameraFixture.h"
#include "tests/velder/tile/TestTilemap.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/tile/VwDrawBaseItem.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"

using namespace velder;
using namespace velder::test;
using runtime::make;
using runtime::Ref;
using Values = std::vector<int32_t>;

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF;
constexpr double NOT_A_NUMBER = std::numeric_limits<double>::quiet_NaN();
constexpr int32_t LARGEST_SIDE = 2048;  // of a map at the tile bound

// Counts the places a ray samples.
class SampleCountingTilemap : public TestTilemap {
public:
    int32_t getTileIndexByCoords(Ref<VwPoint> coord) override {
        ++samples;
        return TestTilemap::getTileIndexByCoords(coord);
    }
    int32_t samples = 0;
};

// Maps of 10-pixel tiles drawn from a sheet of three frames (red, green, blue) by a camera
// on a white background.
class HostileTilemap : public CameraFixture {
protected:
    runtime::Dynamic sheet() {
        auto bitmap = make<platform::BitmapData>(30, 10, true, RED);
        bitmap->fillRect(platform::Rectangle(10, 0, 10, 10), GREEN);
        bitmap->fillRect(platform::Rectangle(20, 0, 10, 10), BLUE);
        return runtime::Dynamic(Ref<runtime::Object>(bitmap));
    }
    Ref<VwCamera> camera(double zoom = 1) {
        auto c = show(make<VwCamera>(0, 0, 100, 100, 1));
        c->set_zoom(zoom);  // about the centre of a view made at zoom 1
        c->bgColor = WHITE;
        return c;
    }
    // The tiles the camera was given to draw.
    static int32_t quadsOn(const Ref<VwCamera>& c) {
        int32_t quads = 0;
        for (auto item = internal<Ref<VwDrawBaseItem>>(c, "_headOfDrawStack"); item; item = item->next)
            quads += runtime::cast<VwDrawTilesItem>(item)->get_numTiles();
        return quads;
    }
};

}  // namespace

TEST_F(HostileTilemap, AnEmptyMapAnswersEveryQueryWithoutATile) {
    struct Empty {
        int32_t width, height;
        Values data;  // a list longer than the map is not refused
    };
    const Empty maps[] = {{0, 0, {}}, {0, 2, {1, 1}}, {2, 0, {1, 1}}};
    auto c = camera();
    for (const Empty& k : maps) {
        SCOPED_TRACE(testing::Message() << k.width << " x " << k.height);
        auto map = make<TestTilemap>();
        map->loadMapFromArray(k.data, k.width, k.height, sheet(), 10, 10);
        map->setPosition(30, 40);
        map->set_camera(c);

        EXPECT_EQ(map->getTileIndexByCoords(VwPoint::get(35, 45)), -1);
        auto place = map->getTileCoordsByIndex(0);
        EXPECT_EQ(place->x(), 35);
        EXPECT_EQ(place->y(), 45);
        EXPECT_FALSE(map->overlaps(make<VwObject>(30, 40, 20, 20)));
        EXPECT_TRUE(map->ray(VwPoint::get(30, 40), VwPoint::get(60, 60)));
        drawFrame(*c, [&] { map->draw(); });
        EXPECT_EQ(quadsOn(c), 0);
        EXPECT_EQ(pixel(35, 45), WHITE);
    }
}

TEST_F(HostileTilemap, ARaySamplesEveryTenthOfATileUpToItsBound) {
    // A map at the tile bound, open but for a wall down column 1024 (x 10240 to 10250).
    auto map = make<SampleCountingTilemap>();
    Values values(LARGEST_SIDE * LARGEST_SIDE, 0);
    for (int32_t row = 0; row < LARGEST_SIDE; ++row) values[row * LARGEST_SIDE + 1024] = 1;
    map->loadMapFromArray(values, LARGEST_SIDE, LARGEST_SIDE, nullptr);
    const double side = LARGEST_SIDE * 10.0;

    struct Case {
        const char* name;
        double x0, y0, x1, y1;
        bool clear;
        int32_t samples;
    };
    const Case cases[] = {
        {"a short ray", 0, 5, 100, 5, true, 101},
        {"a short ray onto the wall", 10200, 5, 10300, 5, false, 41},
        {"down the map beside the wall", 5, 0, 5, side, true, TestTilemap::MAX_RAY_STEPS + 1},
        // every 5 pixels: still no gap in a wall of 10
        {"across the map through the wall", 0, 0, side, side, false, 2049},
        {"to a point a trillion pixels away", 5, 5, 5, 1e12, true, TestTilemap::MAX_RAY_STEPS + 1},
        {"to a point that is not a number", 5, 5, NOT_A_NUMBER, NOT_A_NUMBER, true, TestTilemap::MAX_RAY_STEPS + 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        map->samples = 0;
        EXPECT_EQ(map->ray(VwPoint::get(k.x0, k.y0), VwPoint::get(k.x1, k.y1)), k.clear);
        EXPECT_EQ(map->samples, k.samples);
    }
}

TEST_F(HostileTilemap, AnObjectFarOutsideTheMapMeetsOnlyTheTilesOnIt) {
    auto map = mapOf({
        "..........",
        "......#...",
        "..........",
    });
    struct Case {
        const char* name;
        double lastX, lastY, x, y;
        bool overlaps;
    };
    const Case cases[] = {
        {"far to the right", 1e12, 12, 1e12, 12, false},
        {"far to the left", -1e12, 12, -1e12, 12, false},
        {"far below", 12, 1e12, 12, 1e12, false},
        {"nowhere", NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, NOT_A_NUMBER, false},
        {"in from far away onto the wall", -1e12, 12, 62, 12, true},
        {"past the whole map", -1e12, 12, 1e12, 12, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.name);
        auto object = make<VwObject>(k.x, k.y, 4, 4);
        object->last->set(k.lastX, k.lastY);
        EXPECT_EQ(map->overlaps(object), k.overlaps);
    }
}

TEST_F(HostileTilemap, AMapAtTheTileBoundIsDrawnWhereEachCameraSeesIt) {
    // A checkerboard of green (1) and blue (2) tiles, blue where column + row is odd.
    Values values(LARGEST_SIDE * LARGEST_SIDE);
    for (int32_t i = 0; i < LARGEST_SIDE * LARGEST_SIDE; ++i) values[i] = 1 + (i % LARGEST_SIDE + i / LARGEST_SIDE) % 2;
    auto map = make<TestTilemap>();
    map->loadMapFromArray(values, LARGEST_SIDE, LARGEST_SIDE, sheet(), 10, 10);

    struct Seen {
        int x, y;
        uint32_t color;
    };
    struct Case {
        double zoom;
        int32_t quads;  // the tiles inside the view, whole or in part
        std::vector<Seen> pixels;
    };
    // The camera looks from (15, 25); zoomed, its view grows or shrinks about its centre.
    const Case cases[] = {
        // world (15, 25) to (115, 125): tiles 1..11 × 2..12
        {1, 11 * 11, {{0, 0, BLUE}, {4, 0, BLUE}, {5, 0, GREEN}, {99, 99, BLUE}}},
        // world (40, 50) to (90, 100): tiles 4..8 × 5..9
        {2, 5 * 5, {{0, 0, BLUE}, {19, 0, BLUE}, {20, 0, GREEN}, {99, 99, BLUE}}},
        // world (-35, -25) to (165, 175): tiles 0..16 × 0..17, the map's corner at (17.5, 12.5)
        {0.5, 17 * 18, {{16, 60, WHITE}, {18, 60, BLUE}, {60, 11, WHITE}, {60, 13, GREEN}, {99, 99, BLUE}}},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(testing::Message() << "zoom " << k.zoom);
        auto c = camera(k.zoom);
        c->scroll->set(15, 25);
        map->set_camera(c);
        drawFrame(*c, [&] { map->draw(); });
        EXPECT_EQ(quadsOn(c), k.quads);
        for (const Seen& s : k.pixels) EXPECT_EQ(pixel(s.x, s.y), s.color) << s.x << ", " << s.y;
    }
}
