/*
 * Checks the rectangle class: pooling, overlap and intersection, one-edge setters, combining and
 * rounding, access by name, and copying to and from the platform rectangle. Each test builds held
 * rectangles with rect() and compares all four fields with expectRect. internal<bool> reads the
 * private _weak and _inPool flags to show where a rectangle is in the pool protocol. Several tests
 * expect any weak rectangle passed as an argument to be back in the pool afterwards, whatever the
 * method's outcome.
 */
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "tests/support/Internal.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"

using runtime::Ref;
using velder::VwPoint;
using velder::VwRect;
using velder::test::internal;

namespace {

struct Box {
    double x, y, w, h;
};

// Compares with exact equality, so every table below uses values that are exact in binary, such as
// integers and halves.
void expectRect(const Ref<VwRect>& r, Box b) {
    EXPECT_EQ(r->x, b.x);
    EXPECT_EQ(r->y, b.y);
    EXPECT_EQ(r->width, b.w);
    EXPECT_EQ(r->height, b.h);
}

// Builds a held rectangle with runtime::make rather than taking one from the pool.
Ref<VwRect> rect(Box b) { return runtime::make<VwRect>(b.x, b.y, b.w, b.h); }

}  // namespace

// A weak rectangle from VwRect::weak, released with putWeak and then put, must add exactly one
// spare, so the same object is never stored twice. The next get must hand back that very object,
// with the new values and the weak flag cleared.
TEST(VwRect, PoolProtocol) {
    Ref<VwRect> r = VwRect::weak(1, 2, 3, 4);
    EXPECT_TRUE(internal<bool>(r, "_weak"));
    const int32_t before = VwRect::get_pool()->get_length();
    r->putWeak();
    r->put();
    EXPECT_EQ(VwRect::get_pool()->get_length(), before + 1);
    Ref<VwRect> again = VwRect::get(5, 6, 7, 8);
    EXPECT_EQ(again, r);
    EXPECT_FALSE(internal<bool>(again, "_weak"));
    expectRect(again, {5, 6, 7, 8});
    again->putWeak();  // held, not weak
    // putWeak on a held rectangle must leave it out of the pool.
    EXPECT_FALSE(internal<bool>(again, "_inPool"));
    again->put();
}

// Sharing only the edge x 10 or y 10 is no overlap. A disjoint pair intersects to all zeros. For
// (9.5, 9.5, 1, 1), the far corner 10.5 is clipped to 10, which gives a width and height of 0.5.
TEST(VwRect, OverlapAndIntersection) {
    struct Case {
        Box a, b;
        bool overlaps;
        Box meet;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {10, 0, 5, 5}, false, {0, 0, 0, 0}},
        {{0, 0, 10, 10}, {9.5, 9.5, 1, 1}, true, {9.5, 9.5, 0.5, 0.5}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, true, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {0, 10, 10, 10}, false, {0, 0, 0, 0}},
    };
    for (const auto& c : cases) {
        auto a = rect(c.a);
        EXPECT_EQ(a->overlaps(rect(c.b)), c.overlaps);
        Ref<VwRect> meet = a->intersection(rect(c.b));
        expectRect(meet, c.meet);
        // The intersection result is put back once it has been checked.
        meet->put();
        expectRect(a, c.a);  // the receiver is not changed
    }
    // With a given result and no overlap, the result keeps its values.
    auto kept = rect({1, 2, 3, 4});
    // With a target given, intersection returns that target even when the two rectangles do not
    // meet.
    EXPECT_EQ(rect({0, 0, 1, 1})->intersection(rect({5, 5, 1, 1}), kept), kept);
    expectRect(kept, {1, 2, 3, 4});
}

// Each setter keeps the opposite edge fixed. set_left 2 gives x 2 and width 10 − 2 = 8. set_top 12
// moves the top past the bottom at 10, and the height becomes −2 with no clamping.
TEST(VwRect, EdgesMoveOneSideOnly) {
    struct Case {
        double (VwRect::*set)(double);
        double v;
        Box result;
    };
    const Case cases[] = {{&VwRect::set_left, 2, {2, 0, 8, 10}},
                          {&VwRect::set_right, 4, {0, 0, 4, 10}},
                          {&VwRect::set_top, 12, {0, 12, 10, -2}},
                          {&VwRect::set_bottom, 3, {0, 0, 10, 3}}};
    for (const auto& c : cases) {
        auto r = rect({0, 0, 10, 10});
        // Calls the setter through the member pointer; each setter must return the value it wrote.
        EXPECT_EQ(((*r).*c.set)(c.v), c.v);
        expectRect(r, c.result);
    }
    EXPECT_TRUE(rect({0, 0, 0, 5})->get_isEmpty());
    EXPECT_TRUE(rect({0, 0, 5, 0})->get_isEmpty());
    EXPECT_FALSE(rect({0, 0, -1, -1})->get_isEmpty());
    // right is x + width = 1 + 3 and bottom is y + height = 2 + 4.
    EXPECT_EQ(rect({1, 2, 3, 4})->get_right(), 4);
    EXPECT_EQ(rect({1, 2, 3, 4})->get_bottom(), 6);
}

TEST(VwRect, CombiningAndRounding) {
    // The union of the corners 0..1 and 5..6 spans 0..6. Adding the point (−2, 3) to (0, 0, 1, 1)
    // stretches x to −2..1 and y to 0..3.
    expectRect(Ref<VwRect>(rect({0, 0, 1, 1})->union_(rect({5, 5, 1, 1}))), {0, 0, 6, 6});
    expectRect(Ref<VwRect>(rect({0, 0, 1, 1})->unionWithPoint(runtime::make<VwPoint>(-2, 3))), {-2, 0, 3, 3});
    // The point order must not matter: (5, 1) and (2, 7) give the minimum corner (2, 1) and a size
    // of 3 × 6.
    expectRect(Ref<VwRect>(rect({})->fromTwoPoints(runtime::make<VwPoint>(5, 1), runtime::make<VwPoint>(2, 7))),
               {2, 1, 3, 6});
    expectRect(Ref<VwRect>(rect({})->fromTwoPoints(runtime::make<VwPoint>(2, 7), runtime::make<VwPoint>(5, 1))),
               {2, 1, 3, 6});
    // Halves round upward: 0.5 → 1, −0.5 → 0 (not −1), 2.5 → 3, and 1.49 → 1.
    expectRect(Ref<VwRect>(rect({0.5, -0.5, 2.5, 1.49})->round()), {1, 0, 3, 1});
    expectRect(Ref<VwRect>(rect({0.5, -0.5, 2.5, 1.49})->floor()), {0, -1, 2, 1});
    expectRect(Ref<VwRect>(rect({0.5, -0.5, 2.5, 1.49})->ceil()), {1, 0, 3, 2});
    expectRect(Ref<VwRect>(rect({1, 1, 1, 1})->offset(2, -3)), {3, -2, 1, 1});
}

// Every use runs once with an overlapping weak rectangle and once with a disjoint one, so both
// outcomes of each method are covered.
TEST(VwRect, WeakArgumentsGoBackInEveryOutcome) {
    auto r = rect({0, 0, 10, 10});
    using Use = void (*)(VwRect&, const Ref<VwRect>&);
    const Use uses[] = {
        [](VwRect& a, const Ref<VwRect>& b) { a.overlaps(b); },
        [](VwRect& a, const Ref<VwRect>& b) { a.equals(b); },
        [](VwRect& a, const Ref<VwRect>& b) { a.intersection(b)->put(); },
        [](VwRect& a, const Ref<VwRect>& b) { rect({})->union_(b), (void)a; },
        [](VwRect& a, const Ref<VwRect>& b) { rect({})->copyFrom(b), (void)a; },
        [](VwRect& a, const Ref<VwRect>& b) { a.copyTo(b); },
    };
    for (const Box b : {Box{1, 1, 1, 1}, Box{50, 50, 1, 1}}) {
        for (const Use use : uses) {
            Ref<VwRect> weak = VwRect::weak(b.x, b.y, b.w, b.h);
            use(*r, weak);
            EXPECT_TRUE(internal<bool>(weak, "_inPool"));
        }
    }
    // The corner (10, 10) lies on the edge and still counts as inside.
    Ref<VwPoint> p = VwPoint::weak(10, 10);
    EXPECT_TRUE(r->containsPoint(p));  // edges included
    EXPECT_TRUE(internal<bool>(p, "_inPool"));
    expectRect(r, {0, 0, 10, 10});
}

TEST(VwRect, EqualsWithinEpsilon) {
    // A difference of 1e-7 is accepted as equal and 2e-7 is not.
    EXPECT_TRUE(rect({0, 0, 1, 1})->equals(rect({1e-7, 0, 1, 1 - 1e-7})));
    EXPECT_FALSE(rect({0, 0, 1, 1})->equals(rect({0, 0, 1, 1 + 2e-7})));
}

TEST(VwRect, DebugTextAndByName) {
    EXPECT_EQ(rect({0, 0, 10, 20})->toString(), "(x: 0 | y: 0 | w: 10 | h: 20)");
    auto r = rect({0, 0, 10, 10});
    // Setting "left" by name must go through set_left and keep the right edge at 10.
    runtime::setPropertyByName(r.get(), "left", 2);
    expectRect(r, {2, 0, 8, 10});
    EXPECT_TRUE(runtime::getFieldByName(r.get(), "right").isNull());  // no storage of its own
    EXPECT_EQ(runtime::getPropertyByName(r.get(), "right").toFloat(), 10);
    EXPECT_EQ(runtime::fieldNames(r.get()), (std::vector<std::string>{"x", "y", "width", "height", "_weak", "_inPool",
                                                                      "left", "right", "top", "bottom", "isEmpty"}));
    auto other = rect({5, 5, 10, 10});
    // Calling "union" by name changes r: (2, 0, 8, 10) joined with (5, 5, 10, 10) spans x 2..15
    // and y 0..15.
    runtime::getFieldByName(r.get(), "union").call({other});
    expectRect(r, {2, 0, 13, 15});
}

TEST(VwRect, PlatformRectangles) {
    auto r = rect({1, 2, 3, 4});
    // The platform copy must carry the same box, so its right is 1 + 3 and its bottom is 2 + 4.
    Ref<platform::Rectangle> q = r->copyToFlash();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->get_right(), 4);
    EXPECT_EQ(q->get_bottom(), 6);
    q->setTo(5, 6, 7, 8);
    r->copyFromFlash(q);
    expectRect(r, {5, 6, 7, 8});
}
