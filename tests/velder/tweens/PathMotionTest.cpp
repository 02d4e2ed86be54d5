/*
 * Checks the linear and quadratic path tweens built by the fixture's hand-stepped manager. It
 * covers their distance, duration and private fraction tables, where they and the object they move
 * stand after a step, the errors for too few or even point counts, backward travel, and paths
 * whose points coincide. Each test builds a path with manager->linearPath or quadPath, steps it
 * with manager->update, and reads either the path's own x and y or the moved object. Private
 * tables are read by name through test::internal.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Error.h"
#include "tests/support/Internal.h"
#include "tests/velder/tweens/TweenFixture.h"
#include "velder/VwObject.h"
#include "velder/math/VwPoint.h"
#include "velder/tweens/motion/LinearPath.h"
#include "velder/tweens/motion/QuadPath.h"

namespace velder {
namespace {

using runtime::make;
using runtime::record;
using runtime::Ref;
using test::internal;
using Points = std::vector<Ref<VwPoint>>;

// Turns (x, y) pairs into freshly made VwPoint refs in the given order; an empty list gives an
// empty vector.
Points points(std::initializer_list<std::pair<double, double>> xy) {
    Points list;
    for (auto [x, y] : xy) list.push_back(make<VwPoint>(x, y));
    return list;
}

class PathMotionTest : public test::TweenFixture {
protected:
    Ref<VwObject> object = make<VwObject>(0, 0, 10, 10);
};

TEST_F(PathMotionTest, LinearPathFractionsAndPoint) {
    // Points (0,0), (3,4) and (3,10) give segments of 5 and 6. With the last argument false the 2
    // is a speed, so the 11 units take 11 / 2 = 5.5 s.
    auto path = manager->linearPath(object, points({{0, 0}, {3, 4}, {3, 10}}), 2, false);
    EXPECT_EQ(path->distance, 11);
    EXPECT_EQ(path->duration, 5.5);
    // Each entry is the distance covered up to that point over the total: 0, 5/11 and 11/11.
    EXPECT_EQ(internal<std::vector<double>>(path, "_pointT"), (std::vector<double>{0, 5.0 / 11, 1}));
    // 2.75 s is half of 5.5, so the path is 5.5 units along: the whole first segment of 5, then
    // 0.5 into the second, which rises from y 4 toward 10, giving (3, 4.5).
    manager->update(2.75);
    EXPECT_EQ(path->x, 3);
    EXPECT_EQ(path->y, 4.5);
    EXPECT_EQ(object->y(), 4.5);  // placed in the same step
}

TEST_F(PathMotionTest, PointCountErrors) {
    struct Case {
        bool quad;
        Points list;
        const char* error;
    };
    const char* linear = "A LinearPath must have at least 2 points to operate.";
    const char* quad = "A QuadPath must have at least 3 points to operate and number of points must be a odd.";
    // A linear path needs at least two points. A quad path needs at least three and an odd count,
    // so two and four points both fail.
    const Case cases[] = {
        {false, points({{0, 0}}), linear},
        {false, {}, linear},
        {true, points({{0, 0}, {1, 1}}), quad},
        {true, points({{0, 0}, {1, 1}, {2, 2}, {3, 3}}), quad},
    };
    for (const auto& c : cases) {
        try {
            if (c.quad)
                manager->quadPath(object, c.list, 1);
            else
                manager->linearPath(object, c.list, 1);
            // Reached only when the call did not throw; the case's message names the expected
            // error.
            ADD_FAILURE() << c.error;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST_F(PathMotionTest, QuadPathTablesAndLength) {
    // Five points make two quadratic pieces that meet at (20, 0). The second mirrors the first, so
    // each takes half the length.
    auto path = manager->quadPath(object, points({{0, 0}, {10, 10}, {20, 0}, {30, -10}, {40, 0}}), 1);
    const auto curveT = internal<std::vector<double>>(path, "_curveT");
    // One entry for each piece boundary: start, join and end.
    ASSERT_EQ(curveT.size(), 3u);
    EXPECT_EQ(curveT.front(), 0);
    EXPECT_NEAR(curveT[1], 0.5, 1e-12);
    EXPECT_EQ(curveT.back(), 1);
    EXPECT_NEAR(internal<double>(path, "_distance"), 45.91174298773542, 1e-6);  // summed outside
    // Half of the 1 s duration lands on the join point, because the two pieces are equally long.
    manager->update(0.5);
    EXPECT_NEAR(path->x, 20, 1e-12);
    EXPECT_NEAR(path->y, 0, 1e-12);
}

TEST_F(PathMotionTest, GetPoint) {
    auto path = make<LinearPath>(nullptr, manager);
    // A path with no points throws for index 0 instead of returning null.
    EXPECT_THROW(path->getPoint(0), runtime::Error);
    path->addPoint(1, 1)->addPoint(2, 2)->addPoint(3, 3);
    // An index past the three points does not throw; 7 gives the point at (2, 2).
    EXPECT_EQ(path->getPoint(7)->x(), 2);
    // A negative index gives null instead of throwing.
    EXPECT_FALSE(path->getPoint(-1));
    path->destroy();
}

TEST_F(PathMotionTest, APointAddedAfterSetMotionCountsAtTheNextSetMotion) {
    auto path = manager->linearPath(object, points({{0, 0}, {10, 0}}), 1);
    // The point is added after linearPath has worked out its tables, so distance and _pointT keep
    // their two-point values until setMotion runs again.
    path->addPoint(10, 10);
    path->setMotion(1);
    // 10 along x plus 10 up y makes 20, and the corner sits at half of that.
    EXPECT_EQ(path->distance, 20);
    EXPECT_EQ(internal<std::vector<double>>(path, "_pointT"), (std::vector<double>{0, 0.5, 1}));
}

TEST_F(PathMotionTest, ABackwardPathRunsFromTheLastPointToTheFirst) {
    // With the backward type, travel starts at (10, 10) and ends at (0, 0). With true, the 1 is a
    // duration in seconds over the 20 units.
    auto path = manager->linearPath(object, points({{0, 0}, {10, 0}, {10, 10}}), 1, true,
                                    record({{"type", VwTween::BACKWARD}}));
    // A quarter of 20 is 5 units from (10, 10) toward (10, 0), giving (10, 5).
    manager->update(0.25);
    EXPECT_EQ(object->x(), 10);
    EXPECT_EQ(object->y(), 5);
    manager->update(0.75);
    EXPECT_EQ(object->x(), 0);
    EXPECT_EQ(object->y(), 0);
    EXPECT_TRUE(path->finished);
}

TEST_F(PathMotionTest, PointsThatCoincideGivePositions) {
    // The repeated first point makes a zero-length segment that must not yield NaN fractions;
    // during the 0.5 s delay the path stays at the start.
    auto linear =
        manager->linearPath(object, points({{0, 0}, {0, 0}, {10, 0}}), 1, true, record({{"startDelay", 0.5}}));
    manager->update(0.25);
    EXPECT_EQ(linear->x, 0);
    EXPECT_EQ(linear->y, 0);
    // 0.75 s in all is 0.25 s past the delay, which is a quarter of the 10 units along the only
    // real segment.
    manager->update(0.5);
    EXPECT_EQ(linear->x, 2.5);

    auto other = make<VwObject>();
    // When every point is equal, the distance is 0, and at speed 10 that gives a duration of 0,
    // which is accepted.
    auto still = manager->linearPath(other, points({{5, 5}, {5, 5}, {5, 5}}), 10, false);
    EXPECT_EQ(still->distance, 0);
    // A quadratic piece of zero length still places the object on its points without NaN.
    auto curve = manager->quadPath(other, points({{5, 5}, {5, 5}, {5, 5}}), 1);
    manager->update(0.25);
    EXPECT_EQ(curve->x, 5);
    EXPECT_EQ(curve->y, 5);
    EXPECT_EQ(other->x(), 5);
    EXPECT_FALSE(std::isnan(other->y()));
}

}  // namespace
}  // namespace velder
