#include <gtest/gtest.h>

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
    EXPECT_EQ(calls.log, (std::vector<std::string>{"x(1,0)", "x(1,2)", "x(3,2)", "x(3,4)", "x(3,4)"}));
}

TEST(VwCallbackPoint, MissingCallbacksDefaultOnlyWhenThereIsAnXCallback) {
    Calls calls;
    auto xAndBoth = make<VwCallbackPoint>(calls.callback("x"), nullptr, calls.callback("xy"));
    xAndBoth->set_y(5);
    xAndBoth->set(1, 1);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"x(0,5)", "x(1,5)", "x(1,1)", "xy(1,1)"}));
    calls.log.clear();
    auto noX = make<VwCallbackPoint>(nullptr, calls.callback("y"), calls.callback("xy"));
    noX->set_x(7);
    noX->set(7, 8);
    EXPECT_EQ(calls.log, (std::vector<std::string>{"y(7,8)", "xy(7,8)"}));
}

TEST(VwCallbackPoint, OperationsOnThePointCallBackAndPutKeepsItOutOfThePool) {
    Calls calls;
    auto point = make<VwCallbackPoint>(calls.callback("x"));
    point->scale(2);
    point->addPoint(VwPoint::get(1, 1));
    EXPECT_EQ(calls.log.size(), 6u);
    const int32_t before = VwPoint::get_pool()->get_length();
    point->put();
    EXPECT_EQ(VwPoint::get_pool()->get_length(), before);
}

TEST(VwCallbackPoint, DestroyDropsTheCallbacks) {
    Calls calls;
    auto point = make<VwCallbackPoint>(calls.callback("x"));
    point->destroy();
    point->set(4, 5);
    EXPECT_TRUE(calls.log.empty());
    EXPECT_EQ(point->x(), 4);
    EXPECT_EQ(point->y(), 5);
}
