/*
 * Tests reading and writing tiles on the tilemap base through TestTilemap, which records in `log`
 * the graphics calls it receives, such as setDirty and updateTile. The tests check the bounds
 * rules for reads and writes, and the order of updates during auto-tiling. They also cover the
 * data list shared with the map, tile properties over ranges, pooled bounds, and point overlap in
 * world and screen space. A last test checks that calls on a map with nothing loaded do no harm.
 */
#include <gtest/gtest.h>

#include "tests/support/FreshVwG.h"
#include "tests/velder/tile/TestTilemap.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/util/RuntimeConverts.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using test::mapOf;
using test::TestTilemap;
using Values = std::vector<int32_t>;
using Log = std::vector<std::string>;

namespace {

// A 3 × 2 map holding 1 to 6.
Ref<TestTilemap> threeByTwo() {
    auto map = make<TestTilemap>();
    // Loading fills the log, so it is cleared here and each test sees only the calls it makes
    // itself.
    map->loadMapFromArray({1, 2, 3, 4, 5, 6}, 3, 2, nullptr);
    map->log.clear();
    return map;
}

}  // namespace

TEST(VwBaseTilemapQuery, ReadsAtTheEdgesOfTheMap) {
    auto map = threeByTwo();
    struct Case {
        int32_t x, y, value;
    };
    // Reads only check the flat index y * 3 + x. So (3, 0) wraps to index 3 and reads 4, while
    // (-1, 0), (0, 2) and (2, -1) fall outside 0–5 and read 0.
    for (const Case& c : {Case{2, 1, 6}, Case{3, 0, 4}, Case{0, 0, 1}, Case{-1, 0, 0}, Case{0, 2, 0}, Case{2, -1, 0}}) {
        SCOPED_TRACE(testing::Message() << c.x << ", " << c.y);
        EXPECT_EQ(map->getTile(c.x, c.y), c.value);
    }
    EXPECT_EQ(map->getTileByIndex(5), 6);
    EXPECT_EQ(map->getTileByIndex(6), 0);
    EXPECT_EQ(map->getTileByIndex(-1), 0);
}

TEST(VwBaseTilemapQuery, WritesOutsideTheMapReturnFalseAndChangeNothing) {
    auto map = threeByTwo();
    struct Case {
        int32_t x, y;
    };
    // Writes check x and y separately, so (3, 0) is refused even though the read of (3, 0) above
    // finds a tile.
    for (const Case& c : {Case{3, 0}, Case{0, 2}, Case{-1, 1}, Case{1, -1}}) EXPECT_FALSE(map->setTile(c.x, c.y, 9));
    EXPECT_FALSE(map->setTileByIndex(6, 9));
    EXPECT_FALSE(map->setTileByIndex(-1, 9));
    EXPECT_EQ(*map->getData(), (Values{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(map->log.empty());
}

TEST(VwBaseTilemapQuery, WritingATileUpdatesItsGraphicsOnlyWhenAsked) {
    auto map = threeByTwo();
    // The third argument false stores the value without touching the graphics, so nothing is
    // logged.
    EXPECT_TRUE(map->setTileByIndex(4, 9, false));
    EXPECT_TRUE(map->log.empty());
    // (2, 1) is index 5. The write marks the map dirty first and then updates just that tile.
    EXPECT_TRUE(map->setTile(2, 1, 8));
    EXPECT_EQ(map->log, (Log{"setDirty true", "updateTile 5"}));
    EXPECT_EQ(*map->getData(), (Values{1, 2, 3, 4, 9, 8}));
}

TEST(VwBaseTilemapQuery, WritingAnAutoTiledMapReTilesTheBlockAroundInOrder) {
    auto map = make<TestTilemap>();
    map->loadMapFrom2DArray({{0, 0, 0}, {0, 0, 0}, {0, 0, 0}}, nullptr, 0, 0, VwTilemapAutoTiling::AUTO());
    map->log.clear();
    EXPECT_TRUE(map->setTileByIndex(0, 1));
    // Writing tile 0 re-tiles it and each neighbour inside the map, in index order: 0, 1, 3 and 4.
    EXPECT_EQ(map->log, (Log{"setDirty true", "updateTile 0", "updateTile 1", "updateTile 3", "updateTile 4"}));
    EXPECT_EQ(map->getTileByIndex(0), 10);  // up and left outside
    map->log.clear();
    EXPECT_TRUE(map->setTile(1, 1, 1));
    // The centre tile touches the whole 3 × 3 map, which gives one setDirty plus nine updateTile
    // entries, 10 in total.
    EXPECT_EQ(map->log.size(), 10u);
    EXPECT_EQ(map->getTileByIndex(4), 1);  // neighbours all empty
    EXPECT_EQ(map->getTileByIndex(0), 10);
}

TEST(VwBaseTilemapQuery, InstancesAndData) {
    auto map = mapOf({"#.#", "..."});
    EXPECT_EQ(map->getTileInstances(1), (Values{0, 2}));
    EXPECT_EQ(map->getTileInstances(7), std::nullopt);
    // getData(true) gives one collision value per tile, 1 for '#' and 0 for '.', instead of the
    // stored tile values.
    EXPECT_EQ(*map->getData(true), (Values{1, 0, 1, 0, 0, 0}));
    // not a copy: a write through the list is a write to the map
    (*map->getData())[1] = 1;
    EXPECT_EQ(map->getTile(1, 0), 1);
    // a value without a tile object collides nowhere
    map->setTileByIndex(3, 99, false);
    map->setTileByIndex(4, -5, false);
    // 99 and -5 have no tile object, so their collision values come out as 0.
    EXPECT_EQ((*map->getData(true))[3], 0);
    EXPECT_EQ((*map->getData(true))[4], 0);
    EXPECT_EQ(map->getTileCollisions(99), VwObject::NONE);
    EXPECT_EQ(map->getTileCollisions(1), VwObject::ANY);
    // (5, 15) is tile 3, which now holds 99, so nothing is hit there.
    EXPECT_FALSE(map->overlapsPoint(VwPoint::get(5, 15)));
}

TEST(VwBaseTilemapQuery, TilePropertiesCoverARangeOfValues) {
    auto map = mapOf({"#."});
    // The range 3 applies UP to values 2, 3 and 4, and leaves 5 as it was.
    map->setTileProperties(2, VwObject::UP, nullptr, nullptr, 3);
    for (int32_t v = 2; v < 5; ++v) EXPECT_EQ(map->getTileCollisions(v), VwObject::UP);
    EXPECT_EQ(map->getTileCollisions(5), VwObject::ANY);
    // A range of 0 still sets the one given tile.
    map->setTileProperties(5, VwObject::LEFT, nullptr, nullptr, 0);
    EXPECT_EQ(map->getTileCollisions(5), VwObject::LEFT);
    EXPECT_EQ(map->getTileCollisions(6), VwObject::ANY);
    EXPECT_EQ(map->tile(5)->filter, nullptr);
}

TEST(VwBaseTilemapQuery, TilePropertiesPastTheLastTileObjectRaiseAndChangeNothing) {
    auto map = mapOf({"#."});  // 16 tile objects
    try {
        map->setTileProperties(14, VwObject::NONE, nullptr, nullptr, 3);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(),
                     "Index 17 exceeds the maximum tile index of 16. Please verify the Tile (14) and Range (3) "
                     "parameters.");
    }
    // The range is checked before any tile is changed, so tile 14 keeps ANY.
    EXPECT_EQ(map->getTileCollisions(14), VwObject::ANY);
    EXPECT_THROW(map->setTileProperties(-1, VwObject::NONE), runtime::Error);
    // Tile 0, the value of '.', collides with nothing.
    EXPECT_EQ(map->getTileCollisions(0), VwObject::NONE);
}

TEST(VwBaseTilemapQuery, BoundsArePooledWhenNoRectangleIsGiven) {
    auto map = mapOf({"#..", "..."});
    map->setPosition(5, 7);
    Ref<VwRect> bounds = map->getBounds();
    EXPECT_EQ(bounds->x, 5);
    EXPECT_EQ(bounds->y, 7);
    // Three 10-pixel tiles across and two down give 30 × 20, placed at the map position (5, 7).
    EXPECT_EQ(bounds->width, 30);
    EXPECT_EQ(bounds->height, 20);
    auto mine = VwRect::get();
    // When a rectangle is given, it is filled and returned instead of a pooled one.
    EXPECT_EQ(map->getBounds(mine), mine);
}

TEST(VwBaseTilemapQuery, PointsInWorldAndScreenSpace) {
    velder::test::FreshVwG fresh;
    auto map = mapOf({"#..", "..#"});
    auto camera = make<VwCamera>(0, 0, 100, 100);
    camera->scroll->set(10, 0);
    auto point = VwPoint::get(25, 15);
    EXPECT_TRUE(map->overlapsPoint(point));
    EXPECT_FALSE(map->overlapsPoint(point, true, camera));  // (15, 15): open
    EXPECT_EQ(point->x(), 25);                              // the caller's point is left as it was
    EXPECT_EQ(point->y(), 15);
    point->set(35, 15);
    EXPECT_FALSE(map->overlapsPoint(point));               // off the map
    EXPECT_TRUE(map->overlapsPoint(point, true, camera));  // (25, 15)
    point->put();
}

TEST(VwBaseTilemapQuery, WithoutACameraAScreenPointIsAWorldPoint) {
    velder::test::FreshVwG fresh;
    // The screen flag below runs with no global camera.
    ASSERT_FALSE(VwG::camera);
    auto map = mapOf({"#..", "..#"});
    EXPECT_TRUE(map->overlapsPoint(VwPoint::get(25, 15), true));
    EXPECT_FALSE(map->overlapsPoint(VwPoint::get(15, 15), true));
}

TEST(VwBaseTilemapQuery, CallsOnAnUnloadedMapAreHarmless) {
    auto map = make<TestTilemap>();
    EXPECT_EQ(map->getTile(0, 0), 0);
    EXPECT_FALSE(map->setTile(0, 0, 1));
    EXPECT_EQ(map->getTileInstances(0), std::nullopt);
    EXPECT_EQ(map->getData(true), nullptr);
    EXPECT_FALSE(map->overlapsPoint(VwPoint::get(1, 1)));
    EXPECT_EQ(map->findPath(VwPoint::get(1, 1), VwPoint::get(2, 2)), std::nullopt);
    // These calls must return quietly on a map with no data. The test passes if none of them
    // throws or crashes.
    map->autoTile(0);
    map->applyCustomRemap();
    map->randomizeIndices();
}
