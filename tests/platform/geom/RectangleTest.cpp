/*
 * Tests Rectangle's edge accessors, overlap tests, point containment and property access by name
 * through runtime.
 */
#include "platform/geom/Rectangle.h"

#include <gtest/gtest.h>

using platform::Point;
using platform::Rectangle;

TEST(RectangleTest, EdgesMoveWithoutMovingTheOppositeEdge) {
    Rectangle r(10, 20, 30, 40);
    EXPECT_EQ(r.get_right(), 40);
    EXPECT_EQ(r.get_bottom(), 60);
    // set_left and set_top keep right at 40 and bottom at 60, so x 15 leaves width 25 and y 30
    // leaves height 30; set_right and set_bottom then change only the size.
    r.set_left(15);
    r.set_top(30);
    EXPECT_TRUE(r.equals(Rectangle(15, 30, 25, 30)));
    r.set_right(20);
    r.set_bottom(31);
    EXPECT_TRUE(r.equals(Rectangle(15, 30, 5, 1)));
}

TEST(RectangleTest, IntersectionAndUnion) {
    struct Case {
        Rectangle a, b;
        bool intersects;
        Rectangle intersection, unionOf;
    };
    // Rows without overlap expect a default-constructed rectangle as the intersection; the union
    // spans both boxes, so in the last row it runs from -5 to 6, 11 wide.
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, true, {5, 5, 5, 5}, {0, 0, 15, 15}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false, {}, {0, 0, 15, 10}},  // touching edges share no area
        {{0, 0, 10, 10}, {2, 2, 3, 3}, true, {2, 2, 3, 3}, {0, 0, 10, 10}},
        {{0, 0, 0, 10}, {0, 0, 5, 5}, false, {}, {0, 0, 5, 5}},  // an empty rectangle adds nothing
        {{-5, -5, 2, 2}, {5, 5, 1, 1}, false, {}, {-5, -5, 11, 11}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.a.intersects(c.b), c.intersects) << c.a.toString() << c.b.toString();
        EXPECT_TRUE(c.a.intersection(c.b).equals(c.intersection)) << c.a.intersection(c.b).toString();
        EXPECT_TRUE(c.a.union_(c.b).equals(c.unionOf)) << c.a.union_(c.b).toString();
    }
}

TEST(RectangleTest, ContainsIncludesTopLeftExcludesBottomRight) {
    Rectangle r(0, 0, 10, 10);
    // The area is half-open: x runs from 0 up to but not including 10, and the same for y.
    EXPECT_TRUE(r.containsPoint(Point(0, 0)));
    EXPECT_TRUE(r.contains(9.99, 9.99));
    EXPECT_FALSE(r.contains(10, 5));
    EXPECT_FALSE(r.contains(5, -0.01));
}

TEST(RectangleTest, PropertiesByName) {
    auto r = runtime::make<Rectangle>(1, 2, 3, 4);
    EXPECT_EQ(runtime::getPropertyByName(r.get(), "right").toFloat(), 4);
    // Setting bottom to 10 while y is 2 makes height 8 and leaves y alone.
    runtime::setPropertyByName(r.get(), "bottom", 10);
    EXPECT_EQ(r->height, 8);
}
