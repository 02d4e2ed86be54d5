/*
 * Drives tilemaps through the engine. The fixture builds a 10 × 5 map of 10-pixel tiles, with a
 * wall in column 6 over rows 1 to 3 and a floor along row 4, and run() alternates each update of
 * an object with VwG::collide against that map. The tests cover landing and stopping, one-way tile
 * sides, per-tile callbacks with a class filter, and overlaps reached from objects, nested groups
 * and shifted positions. Through MapState, run in a headless game loop, they also check which tile
 * values get drawn.
 */
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "tests/support/FreshVwG.h"
#include "tests/velder/HeadlessGame.h"
#include "tests/velder/tile/TestTilemap.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/util/RuntimeConverts.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using test::mapOf;

namespace {

// Tiles of 10 pixels; the world bounds take in the whole map.
class TilemapEngine : public ::testing::Test {
protected:
    // The map is 100 × 50 pixels; bounds from −50 to 250 on each axis hold it and every object
    // these tests place.
    void SetUp() override { VwG::worldBounds->set(-50, -50, 300, 300); }

    // Runs updates of 1/60 s, colliding the object with the map after each.
    void run(const Ref<VwObject>& object, int updates) {
        for (int i = 0; i < updates; ++i) {
            object->update(1.0 / 60);
            // Colliding after every update, not once at the end, stops the object before it can
            // travel far into or through a tile.
            VwG::collide(map, object);
        }
    }

    velder::test::FreshVwG fresh;
    Ref<test::TestTilemap> map = mapOf({
        "..........",
        "......#...",
        "......#...",
        "......#...",
        "##########",
    });
};

}  // namespace

TEST_F(TilemapEngine, AFallingObjectLandsOnTheFloor) {
    auto faller = make<VwObject>(20, 0, 8, 8);
    faller->acceleration->set_y(600);
    run(faller, 60);
    // The floor row starts at y 40, so the 8-pixel object rests with its top at 40 − 8 = 32;
    // falling at x 20 to 28 keeps it clear of the wall.
    EXPECT_DOUBLE_EQ(faller->y(), 32);
    EXPECT_EQ(faller->velocity->y(), 0);
    EXPECT_TRUE(faller->isTouching(VwObject::FLOOR));
}

TEST_F(TilemapEngine, ARunnerStopsAtAWall) {
    auto runner = make<VwObject>(10, 20, 8, 8);
    runner->acceleration->set_x(600);  // keeps pushing against the wall
    run(runner, 60);
    // The runner spans y 20 to 28, where the wall stands; the wall column starts at x 60, so the
    // 8-pixel runner stops at 60 − 8 = 52.
    EXPECT_DOUBLE_EQ(runner->x(), 52);
    EXPECT_TRUE(runner->isTouching(VwObject::RIGHT));
}

TEST_F(TilemapEngine, ATileThatCollidesOnlyUpwardsHoldsFromAboveAndLetsThroughFromBelow) {
    // Replaces the fixture map with a row of four value-1 tiles covering x 0 to 40 and y 20 to 30.
    map = mapOf({"..........", "..........", "####......", "..........", ".........."});
    map->setTileProperties(1, VwObject::UP);
    auto faller = make<VwObject>(10, 0, 8, 8);
    faller->acceleration->set_y(600);
    run(faller, 60);
    // Held from above, the faller rests at 20 − 8 = 12.
    EXPECT_DOUBLE_EQ(faller->y(), 12);
    auto jumper = make<VwObject>(20, 40, 8, 8);
    jumper->velocity->set_y(-120);
    run(jumper, 30);
    // At 120 px/s upwards for 30 updates (half a second), y 40 heads towards −20; ending above 10
    // means it passed up through the tile row.
    EXPECT_LT(jumper->y(), 10);
}

TEST_F(TilemapEngine, TileCallbacksRunForTheirFilter) {
    struct Case {
        const runtime::ClassInfo* filter;
        bool spriteHeard, objectHeard;
    };
    // Without a filter every overlapping object runs the callback; with VwSprite only the sprite
    // does. Each object sits inside a single wall tile (the sprite in row 1, the plain object in
    // row 2), so a heard object is heard once.
    for (const Case& c : {Case{nullptr, true, true}, Case{&VwSprite::staticClass(), true, false}}) {
        SCOPED_TRACE(c.filter ? c.filter->name() : "no filter");
        std::vector<Ref<runtime::Object>> heard;
        map->setTileProperties(1, VwObject::ANY, runtime::DynFunction([&](const runtime::Args& args) {
                                   // The overlapping object arrives as the second argument of the
                                   // callback.
                                   heard.push_back(args[1].as<runtime::Object>());
                                   return runtime::Dynamic();
                               }),
                               c.filter);
        auto sprite = make<VwSprite>(62, 12);
        sprite->setSize(4, 4);
        auto object = make<VwObject>(62, 22, 4, 4);
        EXPECT_TRUE(map->overlaps(sprite));
        EXPECT_TRUE(map->overlaps(object));
        EXPECT_EQ(std::count(heard.begin(), heard.end(), Ref<runtime::Object>(sprite)), c.spriteHeard ? 1 : 0);
        EXPECT_EQ(std::count(heard.begin(), heard.end(), Ref<runtime::Object>(object)), c.objectHeard ? 1 : 0);
    }
}

TEST_F(TilemapEngine, OverlapsReachTheMapFromObjectsAndGroups) {
    auto clear = make<VwObject>(12, 12, 4, 4);
    auto onWall = make<VwObject>(62, 12, 4, 4);
    EXPECT_FALSE(map->overlaps(clear));
    EXPECT_TRUE(map->overlaps(onWall));
    EXPECT_TRUE(onWall->overlaps(map));
    EXPECT_FALSE(clear->overlaps(map));

    auto group = make<VwGroup>();
    auto inner = make<VwGroup>();
    group->add(clear);
    EXPECT_FALSE(map->overlaps(group));
    inner->add(onWall);
    group->add(inner);
    EXPECT_TRUE(map->overlaps(group));

    // the map moved 50 to the left brings its wall over the clear object
    EXPECT_TRUE(map->overlapsAt(-50, 0, clear));
    // Shifted, the map spans x −50 to 50, so the object at x 62 lies off it.
    EXPECT_FALSE(map->overlapsAt(-50, 0, onWall));
    // overlapsAt tests the shifted place without moving the map.
    EXPECT_EQ(map->x(), 0);
    // A bare VwBasic, neither an object nor a group, gives false.
    EXPECT_FALSE(map->overlaps(make<VwBasic>()));
}

namespace {

constexpr uint32_t WHITE = 0xFFFFFFFF, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, YELLOW = 0xFFFFFF00;

// A 4 × 1 map of 10-pixel tiles cut from a sheet of 20 frames: frame 1 green, 2 blue, 16 on yellow.
class MapState : public VwState {
public:
    RUNTIME_CLASS(MapState)
    static inline test::TestTilemap* map = nullptr;
    // The sheet is red, with frames 1, 2 and 16 to 19 recoloured, so the values 0, 1, 2 and 17
    // draw as red, green, blue and yellow.
    void create() override {
        VwG::camera->bgColor = WHITE;
        auto sheet = make<platform::BitmapData>(200, 10, true, 0xFFFF0000);
        sheet->fillRect(platform::Rectangle(10, 0, 10, 10), GREEN);
        sheet->fillRect(platform::Rectangle(20, 0, 10, 10), BLUE);
        sheet->fillRect(platform::Rectangle(160, 0, 40, 10), YELLOW);
        auto m = make<test::TestTilemap>();
        m->loadMapFromCSV("0,1,2,17", runtime::Dynamic(sheet), 10, 10);
        m->setPosition(0, 20);
        // A raw pointer for the test to reach the map; the state owns the map through add, and
        // destroy clears the pointer.
        map = m.get();
        add(m);
    }
    void destroy() override {
        map = nullptr;
        VwState::destroy();
    }
};

// Registers MapState with a default constructor and VwState as its parent, so the headless game
// can build it from its class info.
RUNTIME_DEFINE_CLASS(MapState) {
    return runtime::ClassBuilder<Self>("test.MapState", &VwState::staticClass()).constructor<>();
}

}  // namespace

TEST(TilemapOnScreen, TilesFromTheDrawIndexWithATileObjectAreDrawn) {
    velder::test::HeadlessGame loop(MapState::staticClass());
    // Keeps the drawn cursor off every pixel the test reads.
    loop.headless->mouseMove(99, 99);  // the drawn cursor, off the tiles
    loop.frame(0);
    ASSERT_NE(MapState::map, nullptr);
    EXPECT_EQ(loop.pixel(5, 25), WHITE);  // below the draw index
    EXPECT_EQ(loop.pixel(15, 25), GREEN);
    EXPECT_EQ(loop.pixel(25, 29), BLUE);
    // The map's top edge is at y 20: row 20 shows the tile, row 19 the background.
    EXPECT_EQ(loop.pixel(35, 20), YELLOW);
    EXPECT_EQ(loop.pixel(35, 19), WHITE);

    MapState::map->setTileByIndex(3, 18, false);  // a frame but no tile object (0 to 17)
    loop.frame(17);
    EXPECT_EQ(loop.pixel(35, 25), WHITE);
    EXPECT_EQ(MapState::map->getData(true)->at(3), 0);
}
