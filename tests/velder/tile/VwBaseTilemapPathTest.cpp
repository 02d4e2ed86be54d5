/*
 * Tests the path search of the tilemap base on small test maps built from rows of '.' and '#',
 * where a '#' tile is blocked. computePathDistance fills a list with one step count per tile.
 * walkPath turns that list into points, starting at the end tile and working back to the start.
 * findPath joins both steps and can then simplify the points along a line or by ray. The helpers
 * turn points into tile indices, so each walk can be checked as a list of numbers.
 */
#include <gtest/gtest.h>

#include "tests/velder/tile/TestTilemap.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using test::mapOf;
using Values = std::vector<int32_t>;

namespace {

// The tile indices of the points of a path (tiles of 10 pixels).
Values tilesOf(const Ref<test::TestTilemap>& map, const VwPathPoints& points) {
    Values tiles;
    // Simplifying leaves a null in place of each dropped point, so -1 keeps such a point visible
    // instead of shortening the list.
    for (const auto& p : points) tiles.push_back(p ? map->getTileIndexByCoords(p) : -1);
    return tiles;
}

Values walk(const Ref<test::TestTilemap>& map, int32_t from, int32_t to, int32_t rule) {
    // With no distance list there is no path, and the empty result then differs from every
    // expected walk.
    auto distances = map->computePathDistance(from, to, rule);
    if (!distances) return {};
    VwPathPoints points;
    // walkPath traces back from `to`, so each list from walk begins with the end tile and finishes
    // at the start tile.
    map->walkPath(*distances, to, points, rule);
    return tilesOf(map, points);
}

}  // namespace

TEST(VwBaseTilemapPath, DistancesAndWalksOnAnOpenMapByDiagonalRule) {
    auto map = mapOf({"...", "...", "..."});
    struct Case {
        int32_t rule;
        int32_t distance;
        Values walk;
    };
    // Rule 0 moves only up, down, left and right, so crossing from corner 0 to corner 8 takes 4
    // steps and the walk goes 8→5→2→1→0. Rules 1 and 2 also step diagonally, so the walk goes
    // 8→4→0 in 2 steps.
    for (const Case& c : {Case{0, 4, {8, 5, 2, 1, 0}}, Case{1, 2, {8, 4, 0}}, Case{2, 2, {8, 4, 0}}}) {
        SCOPED_TRACE(c.rule);
        auto distances = map->computePathDistance(0, 8, c.rule);
        ASSERT_TRUE(distances);
        EXPECT_EQ((*distances)[8], c.distance);
        EXPECT_EQ(walk(map, 0, 8, c.rule), c.walk);
    }
}

TEST(VwBaseTilemapPath, WithoutStoppingTheWholeAreaGetsDistances) {
    auto map = mapOf({"...", ".#.", "..."});
    // With the last argument false the search does not stop at the target and fills every tile.
    // The blocked centre gets -2, and tile 8 needs 4 steps to get around it.
    auto distances = map->computePathDistance(0, 0, 0, false);
    ASSERT_TRUE(distances);
    EXPECT_EQ(*distances, (Values{0, 1, 2, 1, -2, 3, 2, 3, 4}));
}

TEST(VwBaseTilemapPath, RuleTwoKeepsClearOfBlockedCornersInTheSearchAndTheWalk) {
    auto map = mapOf({"#...", "..#.", "...."});
    // Tiles 0 and 6 are blocked. Under rule 1 the steps 5→2 and 2→7 pass diagonally beside tile 6.
    // Under rule 2 the walk instead goes down and around along the bottom row.
    EXPECT_EQ(walk(map, 7, 4, 2), (Values{4, 9, 10, 11, 7}));
    EXPECT_EQ(walk(map, 7, 4, 1), (Values{4, 5, 2, 7}));
    // one blocked tile beside a corner: rule 2 walks around it, rule 1 cuts across
    auto corner = mapOf({".#", ".."});
    // Only tile 1 is blocked, and the diagonal 0→3 passes its corner. Rule 2 takes two straight
    // steps through tile 2, while rule 1 takes the single diagonal.
    EXPECT_EQ(walk(corner, 0, 3, 2), (Values{3, 2, 0}));
    EXPECT_EQ(walk(corner, 0, 3, 1), (Values{3, 0}));
    EXPECT_EQ((*corner->computePathDistance(0, 3, 2))[3], 2);
    EXPECT_EQ((*corner->computePathDistance(0, 3, 1))[3], 1);
}

TEST(VwBaseTilemapPath, NoPathForBlockedEnclosedOrOffMapEnds) {
    // With 10-pixel tiles, (5,5) is tile 0 and (25,5) is the blocked tile 2. (25,25) is tile 12,
    // which is open but ringed by '#' tiles.
    auto map = mapOf({"..#..", ".###.", ".#.#.", ".###.", "....."});
    const auto at = [](double x, double y) { return VwPoint::get(x, y); };
    EXPECT_EQ(map->findPath(at(5, 5), at(25, 5)), std::nullopt);   // end blocked
    EXPECT_EQ(map->findPath(at(25, 5), at(5, 5)), std::nullopt);   // start blocked
    EXPECT_EQ(map->findPath(at(5, 5), at(25, 25)), std::nullopt);  // end enclosed
    EXPECT_EQ(map->computePathDistance(0, 12, 2), std::nullopt);
    EXPECT_EQ(map->findPath(at(5, 5), at(500, 5)), std::nullopt);  // end off the map
    EXPECT_EQ(map->findPath(at(-5, 5), at(5, 5)), std::nullopt);   // start off the map
    // Index -1 and index 25, one past the last tile of this 5 × 5 map, both fall outside the map.
    EXPECT_EQ(map->computePathDistance(-1, 0, 2), std::nullopt);
    EXPECT_EQ(map->computePathDistance(0, 25, 2), std::nullopt);
    VwPathPoints points;
    // An end of -1 and a distance list shorter than the map are both bad input. Together the two
    // calls leave a single point in the list.
    map->walkPath(Values(25, 0), -1, points);
    map->walkPath(Values(3, 5), 2, points);  // a distance map shorter than the map
    EXPECT_EQ(points.size(), 1u);
}

TEST(VwBaseTilemapPath, OneTileIsOnePointAtTheEnd) {
    auto map = mapOf({"...", "..."});
    // Both points lie in tile 4 (x and y between 10 and 19), so the path is just the given end
    // point and not the tile centre.
    auto path = map->findPath(VwPoint::get(11, 12), VwPoint::get(17, 18));
    ASSERT_TRUE(path);
    ASSERT_EQ(path->size(), 1u);
    EXPECT_EQ((*path)[0]->x(), 17);
    EXPECT_EQ((*path)[0]->y(), 18);
}

TEST(VwBaseTilemapPath, PointsAreTileCentresBetweenTheGivenEnds) {
    auto map = mapOf({"....", "###.", "....", ".###", "...."});
    // The third argument false turns off simplifying, so every tile of the winding route shows up
    // in the result.
    auto path = map->findPath(VwPoint::get(1, 2), VwPoint::get(3, 44), false);
    ASSERT_TRUE(path);
    EXPECT_EQ(tilesOf(map, *path), (Values{0, 1, 2, 3, 7, 11, 10, 9, 8, 12, 16}));
    EXPECT_EQ((*path)[0]->x(), 1);
    EXPECT_EQ((*path)[0]->y(), 2);
    // Inner points are tile centres: tile 1 spans x 10–19 and y 0–9, so its point is (15, 5). The
    // first and last points are the exact given ends.
    EXPECT_EQ((*path)[1]->x(), 15);
    EXPECT_EQ((*path)[1]->y(), 5);
    EXPECT_EQ(path->back()->x(), 3);
    EXPECT_EQ(path->back()->y(), 44);

    auto simplified = map->findPath(VwPoint::get(5, 5), VwPoint::get(5, 45));
    ASSERT_TRUE(simplified);
    // the straight runs lose their middle points
    EXPECT_EQ(tilesOf(map, *simplified), (Values{0, 3, 11, 8, 16}));
}

TEST(VwBaseTilemapPath, SimplifyDropsPointsOnALine) {
    auto map = mapOf({"..."});
    const auto pts = [](std::initializer_list<std::pair<double, double>> list) {
        VwPathPoints points;
        for (auto [x, y] : list) points.push_back(VwPoint::get(x, y));
        return points;
    };
    struct Case {
        VwPathPoints points;
        std::vector<bool> kept;
    };
    // The second case drops a middle point where the path turns back, so these cases also test for
    // more than a straight line. Every case keeps both ends, and a two-point path keeps both
    // points.
    Case cases[] = {
        {pts({{0, 0}, {1, 0}, {2, 0}}), {true, false, true}},
        {pts({{0, 0}, {1, 1}, {0, 2}}), {true, false, true}},
        {pts({{0, 0}, {1, 1}, {2, 2}, {3, 1}}), {true, false, true, true}},
        {pts({{0, 0}, {1, 2}, {3, 3}}), {true, true, true}},
        {pts({{0, 0}, {5, 5}}), {true, true}},
    };
    for (Case& c : cases) {
        map->simplifyPath(c.points);
        std::vector<bool> kept;
        // A dropped point is set to null in place, so the list keeps its length and the kept flags
        // line up with the input.
        for (const auto& p : c.points) kept.push_back(p != nullptr);
        EXPECT_EQ(kept, c.kept);
    }
}

TEST(VwBaseTilemapPath, RaySimplifyKeepsOnlyTheCornersThatBlockTheView) {
    auto map = mapOf({"....", "..#.", "....", "...."});
    // The fourth argument true picks ray simplifying and the third, false, turns off line
    // simplifying. Both ends lie in row 1, on tiles 4 and 7.
    auto path = map->findPath(VwPoint::get(5, 15), VwPoint::get(35, 15), false, true);
    ASSERT_TRUE(path);
    // from (5, 15) around the wall at tile 6 and on to (35, 15): every kept leg is clear
    for (size_t i = 0; i + 1 < path->size(); ++i) EXPECT_TRUE(map->ray((*path)[i], (*path)[i + 1]));
    EXPECT_LT(path->size(), 5u);
    // The straight line at y = 15 crosses the blocked tile 6, so at least one corner must stay
    // between the ends.
    EXPECT_FALSE(map->ray(path->front(), path->back()));
}

TEST(VwBaseTilemapPath, TheBaseAloneCannotTurnPointsIntoTiles) {
    auto map = make<VwBaseTilemap>();
    try {
        // The base class cannot map a point to a tile, so findPath raises this runtime::Error.
        // TestTilemap supplies that lookup for the other tests.
        map->findPath(VwPoint::get(), VwPoint::get());
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "getTileIndexByCoords must be implemented");
    }
}

// By name the list of points is the caller's array: the steps append to it and drop from it there.
TEST(VwBaseTilemapPath, TheStepsWorkOnTheCallersArrayByName) {
    auto map = mapOf({"...", "...", "..."});
    const auto distances = map->computePathDistance(0, 8, 2);
    ASSERT_TRUE(distances);
    auto points = runtime::make<runtime::Array>();
    // The distances are passed as a dynamic value and the points as a runtime Array, which
    // walkPath fills in place.
    test::callByName(map, "walkPath", {runtime::toDynamic(*distances), 8, points, 2});
    VwPathPoints walked = runtime::Convert<VwPathPoints>::from(points);
    EXPECT_EQ(tilesOf(map, walked), (Values{8, 4, 0}));

    test::callByName(map, "simplifyPath", {points});
    // Simplifying nulls the point but does not remove it, so the array still has 3 items.
    ASSERT_EQ(points->items.size(), 3u);
    EXPECT_TRUE(points->items[1].isNull());  // on the line between its neighbours
    EXPECT_EQ(points->items[0].as<VwPoint>(), walked[0]);
    EXPECT_EQ(points->items[2].as<VwPoint>(), walked[2]);

    // Points sit at the centres of tiles 0, 1 and 2 along the top row, then tile 5 below. The ray
    // test runs on the open 3 × 3 map.
    auto around = runtime::make<runtime::Array>(std::vector<runtime::Dynamic>{
        VwPoint::get(5, 5), VwPoint::get(15, 5), VwPoint::get(25, 5), VwPoint::get(25, 15)});
    test::callByName(map, "raySimplifyPath", {around});
    EXPECT_TRUE(around->items[1].isNull());  // the view from the first point reaches past it
    // The last point is always an end, so it stays.
    EXPECT_FALSE(around->items[3].isNull());

    auto base = make<VwBaseTilemap>();
    // Once the sizes are set, walkPath still fails at the tile-to-coordinate lookup, which the
    // base leaves unimplemented.
    base->widthInTiles = base->heightInTiles = 3;
    try {
        test::callByName(base, "walkPath", {runtime::toDynamic(*distances), 8, points});
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "getTileCoordsByIndex must be implemented");
    }
}
