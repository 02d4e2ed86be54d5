/*
 * Checks VwPoint's pool protocol alongside its geometry. get and weak draw points from a shared
 * pool, and put returns them at most once. Weak points passed to a method go back to the pool
 * after that single use. A point that belongs to another object through runtime::Part never enters
 * the pool, however it is put. The tests inspect the private `_pool`, `_count`, `_weak` and
 * `_inPool` state through the internal helper. TracedPoint records every coordinate write to prove
 * that arithmetic and construction go through the overridable setters.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ClassInfo.h"
#include "runtime/Part.h"
#include "tests/support/Internal.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/util/VwDestroyUtil.h"

using runtime::Ref;
using velder::VwPoint;
using velder::VwRect;
using velder::test::internal;

namespace {

// Whether the point is among the pool's spares.
bool pooled(const Ref<VwPoint>& p) {
    // Only the first `_count` entries of `_pool` are live spares, so the scan stops there.
    const auto& pool = VwPoint::get_pool();
    const auto spares = internal<std::vector<Ref<VwPoint>>>(pool, "_pool");
    for (int32_t i = 0; i < internal<int32_t>(pool, "_count"); ++i)
        if (spares[i] == p) return true;
    return false;
}

// Counts the coordinate writes that reach the most-derived setters, in order.
class TracedPoint : public VwPoint {
public:
    using VwPoint::VwPoint;
    // `fromX` captures x as it stood before the first recorded write, so a test can see what
    // construction started from.
    double set_x(double v) override {
        if (trace.empty()) fromX = x();
        trace += "x";
        return VwPoint::set_x(v);
    }
    double set_y(double v) override {
        trace += "y";
        return VwPoint::set_y(v);
    }
    std::string trace;
    double fromX = -1;
};

}  // namespace

TEST(VwPoint, GetAfterPutHandsBackTheSamePoint) {
    Ref<VwPoint> p = VwPoint::weak(1, 2);
    // Putting marks the point as pooled and clears its weak flag.
    p->put();
    EXPECT_TRUE(internal<bool>(p, "_inPool"));
    EXPECT_FALSE(internal<bool>(p, "_weak"));
    // The next get hands back that same object with the new coordinates, no longer marked pooled
    // or weak.
    Ref<VwPoint> q = VwPoint::get(5, 6);
    EXPECT_EQ(q, p);
    EXPECT_EQ(q->x(), 5);
    EXPECT_EQ(q->y(), 6);
    EXPECT_FALSE(internal<bool>(q, "_inPool"));
    EXPECT_FALSE(internal<bool>(q, "_weak"));
    q->put();
}

TEST(VwPoint, ASecondPutAddsNothing) {
    Ref<VwPoint> p = VwPoint::weak();
    // The length counts spares. Repeated puts, and a putWeak of an already pooled point, add the
    // point only once.
    const int32_t before = VwPoint::get_pool()->get_length();
    p->put();
    p->put();
    p->putWeak();
    EXPECT_EQ(VwPoint::get_pool()->get_length(), before + 1);

    Ref<VwPoint> held = VwPoint::get();
    held->putWeak();  // not weak: stays with its holder
    EXPECT_FALSE(internal<bool>(held, "_inPool"));
    held->put();
}

namespace {
// An object with a point of its own.
struct Holder : runtime::Object {
    // Constructed as a part of its holder with coordinates (1, 2). This ownership is what keeps it
    // out of the pool below.
    runtime::Part<VwPoint> point{*this, 1, 2};
};
}  // namespace

// Points that callers make go back to the pool by name as directly, once; an object's own
// point never reaches the pool, whichever way it is put back.
TEST(VwPoint, CallerPointsKeepThePoolProtocolAndPartsStayOut) {
    const auto& util = *runtime::ClassInfo::find("velder.util.VwDestroyUtil");
    const auto put = util.readStatic("put").asFunction();
    const auto putArray = util.readStatic("putArray").asFunction();
    const auto& pool = VwPoint::get_pool();

    Ref<VwPoint> p = VwPoint::get(1, 2);
    EXPECT_TRUE(runtime::instanceOf(p.get(), velder::IVwPooled::staticClass()));
    EXPECT_TRUE(runtime::instanceOf(p.get(), velder::IVwDestroyable::staticClass()));
    const int32_t before = pool->get_length();
    // Putting through VwDestroyUtil twice still adds a single spare.
    put({runtime::Dynamic(p)});
    put({runtime::Dynamic(p)});
    EXPECT_TRUE(pooled(p));
    EXPECT_EQ(pool->get_length(), before + 1);
    // The pooled point is the next one handed out, now as a weak point at (3, 4).
    Ref<VwPoint> again = VwPoint::weak(3, 4);
    EXPECT_EQ(again, p);
    auto array = runtime::make<runtime::Array>();
    array->items.push_back(runtime::Dynamic(again));
    // putArray puts each element of the array the same way.
    putArray({runtime::Dynamic(array)});
    EXPECT_TRUE(pooled(again));
    EXPECT_EQ(pool->get_length(), before + 1);

    auto holder = runtime::make<Holder>();
    Ref<VwPoint> part = holder->point;
    const int32_t spares = pool->get_length();
    // Five routes to the pool, including the pool's own put, all leave the part unpooled and its
    // coordinates untouched.
    part->put();
    part->putWeak();
    put({runtime::Dynamic(part)});
    velder::VwDestroyUtil::put(part);
    pool->put(part);
    EXPECT_EQ(pool->get_length(), spares);
    EXPECT_FALSE(pooled(part));
    EXPECT_FALSE(internal<bool>(part, "_inPool"));
    EXPECT_EQ(part->x(), 1);
    EXPECT_EQ(part->y(), 2);
}

TEST(VwPoint, WeakArgumentsGoBackAfterOneUse) {
    using Use = void (*)(VwPoint&, const Ref<VwPoint>&);
    struct Case {
        const char* name;
        Use use;
    };
    const Case cases[] = {
        {"addPoint", [](VwPoint& a, const Ref<VwPoint>& p) { a.addPoint(p); }},
        {"subtractPoint", [](VwPoint& a, const Ref<VwPoint>& p) { a.subtractPoint(p); }},
        {"copyFrom", [](VwPoint& a, const Ref<VwPoint>& p) { a.copyFrom(p); }},
        {"distanceTo", [](VwPoint& a, const Ref<VwPoint>& p) { a.distanceTo(p); }},
        {"equals", [](VwPoint& a, const Ref<VwPoint>& p) { a.equals(p); }},
        {"angleBetween", [](VwPoint& a, const Ref<VwPoint>& p) { a.angleBetween(p); }},
        {"rotate", [](VwPoint& a, const Ref<VwPoint>& p) { a.rotate(p, 30); }},
    };
    // For every case, a weak argument must come back pooled after one call, while a point from get
    // stays with its caller.
    auto a = runtime::make<VwPoint>(1, 1);
    for (const auto& c : cases) {
        Ref<VwPoint> weak = VwPoint::weak(3, 4);
        c.use(*a, weak);
        EXPECT_TRUE(pooled(weak)) << c.name;
        Ref<VwPoint> held = VwPoint::get(3, 4);
        c.use(*a, held);
        EXPECT_FALSE(internal<bool>(held, "_inPool")) << c.name;
        held->put();
    }
}

TEST(VwPoint, DistanceAndCopyTo) {
    auto origin = runtime::make<VwPoint>();
    Ref<VwPoint> weak = VwPoint::weak(3, 4);
    EXPECT_EQ(origin->distanceTo(weak), 5);
    EXPECT_TRUE(pooled(weak));

    Ref<VwPoint> target = VwPoint::weak();
    auto source = runtime::make<VwPoint>(7, 8);
    // copyTo fills and returns the given target without consuming it, even when the target is
    // weak.
    EXPECT_EQ(source->copyTo(target), target);
    EXPECT_FALSE(internal<bool>(target, "_inPool"));  // the target of copyTo is not consumed
    EXPECT_EQ(target->x(), 7);
    EXPECT_EQ(target->y(), 8);

    // With no target, copyTo takes a fresh non-weak point, which the test returns to the pool.
    Ref<VwPoint> made = source->copyTo();
    EXPECT_FALSE(internal<bool>(made, "_weak"));
    EXPECT_EQ(made->x(), 7);
    made->put();
}

TEST(VwPoint, EqualsWithinEpsilon) {
    auto p = runtime::make<VwPoint>();
    // Each coordinate may differ by up to EPSILON inclusive: 1e-7 passes and 2e-7 fails. NaN never
    // matches.
    EXPECT_TRUE(p->equals(runtime::make<VwPoint>(1e-7, -1e-7)));
    EXPECT_FALSE(p->equals(runtime::make<VwPoint>(2e-7, 0)));
    EXPECT_FALSE(p->equals(runtime::make<VwPoint>(NAN, 0)));
}

TEST(VwPoint, AngleBetweenIsMeasuredFromStraightUp) {
    struct Case {
        double x, y, degrees;
    };
    // Angles are in degrees, clockwise from straight up, which is negative y on screen: right is
    // 90, down is 180 and left is -90. A zero offset counts as straight up, giving 0.
    const Case cases[] = {{0, 0, 0}, {1, 0, 90}, {0, 1, 180}, {-1, 0, -90}, {0, -1, 0}, {-1, 1, -135}, {1, -1, 45}};
    auto p = runtime::make<VwPoint>(10, 10);
    for (const auto& c : cases)
        EXPECT_NEAR(p->angleBetween(runtime::make<VwPoint>(10 + c.x, 10 + c.y)), c.degrees, 1e-9) << c.x << "," << c.y;
    // Between the axes it is the arctangent approximation, not the exact angle (60 here).
    EXPECT_NEAR(p->angleBetween(runtime::make<VwPoint>(10 + std::sqrt(3.0), 9)), 57.0577, 1e-4);
}

TEST(VwPoint, RoundingPassesThroughInt) {
    struct Case {
        VwPoint* (VwPoint::*op)();
        double x, y, rx, ry;
    };
    // Values are rounded through a 32-bit integer. Halves go up, so -2.5 becomes -2. 4294967303.5
    // floors to 4294967303, whose low 32 bits are 7.
    const Case cases[] = {{&VwPoint::round, 2.5, -2.5, 3, -2},
                          {&VwPoint::floor, -0.5, 1.9, -1, 1},
                          {&VwPoint::ceil, -0.5, 1.1, 0, 2},
                          {&VwPoint::floor, 4294967296.0 + 7.5, 0, 7, 0}};
    for (const auto& c : cases) {
        auto p = runtime::make<VwPoint>(c.x, c.y);
        ((*p).*c.op)();
        EXPECT_EQ(p->x(), c.rx);
        EXPECT_EQ(p->y(), c.ry);
    }
}

TEST(VwPoint, ArithmeticWritesThroughTheSetters) {
    auto p = runtime::make<TracedPoint>(1, 2);
    // Construction writes x and then y through the most-derived setters, starting from x = 0.
    EXPECT_EQ(p->trace, "xy");  // construction sets through the most-derived setters, from 0
    EXPECT_EQ(p->fromX, 0);
    // (1, 2) + (1, 1) = (2, 3), minus (0.5, 0.5) gives (1.5, 2.5), and scaling by 2 gives (3, 5).
    p->add(1, 1)->subtract(0.5, 0.5)->scale(2);
    EXPECT_EQ(p->x(), 3);
    EXPECT_EQ(p->y(), 5);
    p->rotate(runtime::make<VwPoint>(), 0);
    // Construction, add, subtract, scale and rotate each write x and then y, making ten writes in
    // all.
    EXPECT_EQ(p->trace, "xyxyxyxyxy");
    EXPECT_NEAR(p->x(), 3, 1e-8);  // a turn by 0 with the fast sine
    EXPECT_NEAR(p->y(), 5, 1e-8);
}

TEST(VwPoint, RotateTurnsClockwiseOnScreen) {
    auto p = runtime::make<VwPoint>(2, 0);
    // Turning (2, 0) by 90 degrees about (1, 0) moves it to (1, 1), below the centre on screen.
    // The loose tolerance covers the fast sine.
    p->rotate(VwPoint::weak(1, 0), 90);
    EXPECT_NEAR(p->x(), 1, 1e-3);
    EXPECT_NEAR(p->y(), 1, 1e-3);
}

TEST(VwPoint, InCoordsAndInRect) {
    auto p = runtime::make<VwPoint>(10, 5);
    // The coordinates are x, y, width, height with inclusive edges, so a point at x = 10 sits on
    // the edge of width 10 but outside width 9.9.
    EXPECT_TRUE(p->inCoords(0, 0, 10, 5));
    EXPECT_FALSE(p->inCoords(0, 0, 9.9, 5));
    Ref<VwRect> r = VwRect::weak(0, 0, 10, 10);
    EXPECT_TRUE(p->inRect(r));
    EXPECT_FALSE(internal<bool>(r, "_inPool"));  // a rectangle argument is not consumed
    r->put();
}

TEST(VwPoint, DebugText) {
    EXPECT_EQ(runtime::make<VwPoint>(1, 2)->toString(), "(x: 1 | y: 2)");
    // Coordinates print with at most three decimals: 1.23456 becomes 1.235.
    EXPECT_EQ(runtime::make<VwPoint>(1.23456, -0.5)->toString(), "(x: 1.235 | y: -0.5)");
}

TEST(VwPoint, ByName) {
    auto p = runtime::make<TracedPoint>();
    p->trace.clear();
    // A property write goes through set_x, while a field write stores y directly, so only "x" is
    // traced.
    runtime::setPropertyByName(p.get(), "x", 4);
    runtime::setFieldByName(p.get(), "y", 6);
    EXPECT_EQ(p->trace, "x");  // only the PROPERTY write goes through the setter
    EXPECT_EQ(runtime::getFieldByName(p.get(), "y").toFloat(), 6);
    EXPECT_EQ(runtime::fieldNames(p.get()), (std::vector<std::string>{"x", "y", "_weak", "_inPool"}));
    // Missing by-name arguments count as 0, so only x moves: 4 + 1 = 5.
    runtime::getFieldByName(p.get(), "add").call({1});  // missing dy counts as 0
    EXPECT_EQ(p->x(), 5);
    EXPECT_EQ(p->y(), 6);

    const auto& cls = VwPoint::staticClass();
    Ref<VwPoint> got = cls.readStatic("get").call({3}).as<VwPoint>();
    ASSERT_TRUE(got);
    EXPECT_EQ(got->x(), 3);
    EXPECT_EQ(got->y(), 0);
    EXPECT_EQ(cls.readStatic("pool").as<runtime::Object>(), VwPoint::get_pool());
    // The pool's class name is the generic pool with the point's dotted class name joined by
    // underscores.
    EXPECT_EQ(VwPoint::get_pool()->classInfo().name(), "velder.util.VwPool_velder_math_VwPoint");
    got->put();
}

TEST(VwPoint, PlatformPointsAndMatrices) {
    auto p = runtime::make<VwPoint>(3, 4);
    Ref<platform::Point> q = p->copyToFlash();
    ASSERT_TRUE(q);
    EXPECT_EQ(q->x, 3);
    EXPECT_EQ(q->y, 4);
    // addToFlash changes the platform point in place and returns it.
    EXPECT_EQ(p->addToFlash(q), q);
    EXPECT_EQ(q->x, 6);
    p->subtractFromFlash(q);
    EXPECT_EQ(q->x, 3);
    EXPECT_EQ(q->y, 4);
    q->setTo(-1, -2);
    p->copyFromFlash(q);
    EXPECT_EQ(p->x(), -1);
    EXPECT_EQ(p->y(), -2);

    auto m = runtime::make<platform::Matrix>();
    p->transform(m);
    EXPECT_EQ(p->x(), -1);
    m->translate(10, 20);
    // A translation of (10, 20) moves (-1, -2) to (9, 18).
    p->transform(m);
    EXPECT_EQ(p->x(), 9);
    EXPECT_EQ(p->y(), 18);
    m->setTo(0, 1, -1, 0, 0, 0);  // a quarter turn, from the old coordinates
    // Both new coordinates come from the old ones: x = -18 (from -1 * 18) and y = 9 (from 1 * 9).
    p->transform(m);
    EXPECT_EQ(p->x(), -18);
    EXPECT_EQ(p->y(), 9);
}
