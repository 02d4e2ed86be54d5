/*
 * Tests that VwCallbackPoint runs its x, y and xy callbacks on writes. The tests cover the order
 * of calls for each point operation, how missing callbacks fall back, that put() keeps the point
 * out of the shared pool, and that destroy() stops the callbacks. Calls logs each callback's name
 * with the point's coordinates, truncated to integers, at the moment of the call, so the log shows
 * the order of the writes.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "velder/math/VwCallbackPoint.h"
#include "velder/util/VwPool.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// Counts the calls of each of three callbacks and the point's coordinates at each call.
struct Calls {
    std::vector<std::string> log;
    VwCallbackPoint::Callback callback(const std::string& name) {
        return [this, name](Ref<VwPoint> p) {
            log.push_back(name + "(" + std::to_string(int(p->x())) + "," + std::to_string(int(p->y())) + ")");
        };
    }
};

}  // namespace

TEST(VwCallbackPoint, OneCallbackServesXYAndBoth) {
    Calls calls;
    auto point = make<VwCallbackPoint>(calls.callback("x"));
    EXPECT_TRUE(calls.log.empty());  // construction calls nothing
    point->set_x(1);
    point->set_y(2);
    point->set(3, 4);
    // With only an x callback, it also serves as the y and xy callbacks. set(3, 4) then calls it
    // three times: after x, after y and after both.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"x(1,0)", "x(1,2)", "x(3,2)", "x(3,4)", "x(3,4)"}));
}

TEST(VwCallbackPoint, MissingCallbacksDefaultOnlyWhenThereIsAnXCallback) {
    Calls calls;
    auto xAndBoth = make<VwCallbackPoint>(calls.callback("x"), nullptr, calls.callback("xy"));
    xAndBoth->set_y(5);
    xAndBoth->set(1, 1);
    // The missing y callback falls back to the x callback.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"x(0,5)", "x(1,5)", "x(1,1)", "xy(1,1)"}));
    calls.log.clear();
    auto noX = make<VwCallbackPoint>(nullptr, calls.callback("y"), calls.callback("xy"));
    noX->set_x(7);
    noX->set(7, 8);
    // Without an x callback nothing falls back: set_x calls nothing, and only the given y and xy
    // callbacks run.
    EXPECT_EQ(calls.log, (std::vector<std::string>{"y(7,8)", "xy(7,8)"}));
}

// The arithmetic writes x and then y through their setters; only set (and transform, which is a
// set) calls the XY callback as well.
TEST(VwCallbackPoint, OperationsCallTheXAndYCallbacksOnceEachAndOnlySetCallsXY) {
    using Log = std::vector<std::string>;
    struct Case {
        const char* what;
        double x, y;
        std::function<void(VwPoint&)> change;
        Log expected;
    };
    const Case cases[] = {
        {"add", 1, 2, [](VwPoint& p) { p.add(1, 1); }, {"x(2,2)", "y(2,3)"}},
        {"addPoint", 1, 2, [](VwPoint& p) { p.addPoint(VwPoint::weak(1, 1)); }, {"x(2,2)", "y(2,3)"}},
        {"subtract", 1, 2, [](VwPoint& p) { p.subtract(1, 1); }, {"x(0,2)", "y(0,1)"}},
        {"subtractPoint", 1, 2, [](VwPoint& p) { p.subtractPoint(VwPoint::weak(1, 1)); }, {"x(0,2)", "y(0,1)"}},
        {"scale", 1, 2, [](VwPoint& p) { p.scale(3); }, {"x(3,2)", "y(3,6)"}},
        {"copyFrom", 1, 2, [](VwPoint& p) { p.copyFrom(VwPoint::weak(5, 6)); }, {"x(5,2)", "y(5,6)"}},
        {"copyFromFlash", 1, 2, [](VwPoint& p) { p.copyFromFlash(make<platform::Point>(5, 6)); }, {"x(5,2)", "y(5,6)"}},
        {"floor", 1.5, 2.5, [](VwPoint& p) { p.floor(); }, {"x(1,2)", "y(1,2)"}},
        {"ceil", 1.5, 2.5, [](VwPoint& p) { p.ceil(); }, {"x(2,2)", "y(2,3)"}},
        {"round", 1.5, 2.5, [](VwPoint& p) { p.round(); }, {"x(2,2)", "y(2,3)"}},
        {"set", 1, 2, [](VwPoint& p) { p.set(3, 4); }, {"x(3,2)", "y(3,4)", "xy(3,4)"}},
        {"transform",
         1,
         2,
         [](VwPoint& p) { p.transform(make<platform::Matrix>(1, 0, 0, 1, 2, 2)); },
         {"x(3,2)", "y(3,4)", "xy(3,4)"}},
    };
    for (const Case& c : cases) {
        Calls calls;
        auto point = make<VwCallbackPoint>(calls.callback("x"), calls.callback("y"), calls.callback("xy"));
        // The start values are set through the point and the log is then cleared, so only the
        // operation under test is logged.
        point->set(c.x, c.y);
        calls.log.clear();
        c.change(*point);
        EXPECT_EQ(calls.log, c.expected) << c.what;
    }
}

TEST(VwCallbackPoint, PutKeepsItOutOfThePool) {
    Calls calls;
    auto point = make<VwCallbackPoint>(calls.callback("x"));
    const int32_t before = VwPoint::get_pool()->get_length();
    point->put();
    // put() must not add the point to the pool, so a later get() hands out a different point.
    EXPECT_EQ(VwPoint::get_pool()->get_length(), before);
    const auto spare = VwPoint::get();
    EXPECT_NE(spare.get(), static_cast<VwPoint*>(point.get()));
    spare->put();
}

TEST(VwCallbackPoint, DestroyDropsTheCallbacks) {
    Calls calls;
    auto point = make<VwCallbackPoint>(calls.callback("x"));
    point->destroy();
    // After destroy() the setters still store the values but call no callback.
    point->set(4, 5);
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(point->x(), 4);
    EXPECT_EQ(point->y(), 5);
}
