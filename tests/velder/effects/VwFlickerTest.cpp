/*
 * Tests VwFlicker's static flicker, isFlickering and stopFlickering on one object driven by a
 * headless game loop. They check toggle and completion callback counts, the visibility a run ends
 * with, the loop count derived from duration and interval, when a second call restarts a run, and
 * that a state switch ends runs. The fixture's constructor runs a zero-length frame before any
 * flicker starts. frames() then advances 17 ms a frame, which is one or two 1/60 s updates.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwObject.h"
#include "velder/VwState.h"
#include "velder/effects/VwFlicker.h"
#include "velder/objectUtil/VwTimerManager.h"

namespace velder {
namespace {

using runtime::make;
using runtime::Ref;

// Flickers in a running game at 60 updates a second.
class VwFlickerTest : public ::testing::Test {
protected:
    VwFlickerTest() { loop.frame(0); }
    void frames(int n) {
        for (int i = 0; i < n; ++i) loop.frame(17);
    }
    VwFlickerCallback counts(int& counter) {
        // The lambda captures counter by reference, so the counter must outlive the flicker;
        // fixture members do.
        return [&counter](VwFlicker*) { ++counter; };
    }

    test::HeadlessGame loop{VwState::staticClass()};
    Ref<VwObject> object = make<VwObject>(0, 0, 10, 10);
    int toggles = 0, completions = 0;
};

// A duration of 1 over an interval of 0.04 gives 25 toggles. 70 frames of 17 ms is about 1.19 s,
// past the end. The completion callback still sees the flicker bound and the object visible.
TEST_F(VwFlickerTest, DefaultsToggleTwentyFiveTimesAndEndVisible) {
    bool boundAtCompletion = false;
    VwFlicker::flicker(
        object, 1, 0.04, true, true,
        [&](VwFlicker*) {
            ++completions;
            boundAtCompletion = VwFlicker::isFlickering(object) && object->visible();
        },
        counts(toggles));
    frames(70);
    EXPECT_EQ(toggles, 25);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(boundAtCompletion);
    EXPECT_TRUE(object->visible());
    EXPECT_FALSE(VwFlicker::isFlickering(object));
}

// 0.5 / 0.04 = 12.5 becomes 12 loops. Twelve toggles from visible would leave the object visible,
// so the invisible end comes from the false fourth argument.
TEST_F(VwFlickerTest, HalfASecondGivesTwelveLoopsAndCanEndInvisible) {
    auto f = VwFlicker::flicker(object, 0.5, 0.04, false, true, counts(completions), counts(toggles));
    EXPECT_EQ(f->timer->loops, 12);
    frames(40);
    EXPECT_EQ(toggles, 12);
    EXPECT_FALSE(object->visible());
}

// 0.03 / 0.04 gives no whole loop, and such a run goes on until stopped; 100 frames give over 30
// toggles.
TEST_F(VwFlickerTest, ADurationBelowOneIntervalRunsUntilStopped) {
    VwFlicker::flicker(object, 0.03, 0.04, true, true, nullptr, counts(toggles));
    frames(100);
    EXPECT_TRUE(VwFlicker::isFlickering(object));
    EXPECT_GT(toggles, 30);
    // The object is hidden on purpose, so the check after stopFlickering shows that stopping makes
    // it visible.
    object->set_visible(false);
    VwFlicker::stopFlickering(object);
    EXPECT_TRUE(object->visible());
    EXPECT_FALSE(VwFlicker::isFlickering(object));
}

// With a false fifth argument, the running flicker is returned unchanged and keeps duration 1.
// With the default, the old run is stopped, which shows the object, and a new run starts.
TEST_F(VwFlickerTest, ForceRestartBothWays) {
    auto first = VwFlicker::flicker(object, 1);
    frames(3);
    EXPECT_EQ(VwFlicker::flicker(object, 5, 0.1, true, false), first);
    EXPECT_EQ(first->duration, 1);
    object->set_visible(false);
    auto second = VwFlicker::flicker(object, 2, 0.1);
    EXPECT_TRUE(VwFlicker::isFlickering(object));
    EXPECT_EQ(second->duration, 2);
    EXPECT_TRUE(object->visible());  // the old run was stopped
}

// An interval of zero or below is replaced by the length of one step, 1/60 s here.
TEST_F(VwFlickerTest, IntervalZeroTakesTheStepLength) {
    auto f = VwFlicker::flicker(object, 1, 0);
    EXPECT_DOUBLE_EQ(f->interval, 1.0 / 60);
    VwFlicker::stopFlickering(object);
    VwG::elapsed = 0;  // as before the first step
    auto g = VwFlicker::flicker(object, 1, -1);
    EXPECT_DOUBLE_EQ(g->interval, 1.0 / 60);
}

// A duration of 0 never ends on its own. The switch stops it, and the object ends visible even
// though the fourth argument asked for invisible.
TEST_F(VwFlickerTest, AStateSwitchStopsRunningFlickers) {
    VwFlicker::flicker(object, 0, 0.04, false);
    frames(2);
    VwG::switchState(make<VwState>());
    frames(1);
    EXPECT_FALSE(VwFlicker::isFlickering(object));
    EXPECT_TRUE(object->visible());
}

// The first toggle starts a new run from inside the old run's callback. The new run must keep its
// own active timer and complete exactly once.
TEST_F(VwFlickerTest, ACallbackThatRestartsTheFlickerLeavesTheNewRunIntact) {
    Ref<VwFlicker> restarted;
    VwFlicker::flicker(object, 1, 0.04, true, true, nullptr, [&](VwFlicker*) {
        if (!restarted) restarted = VwFlicker::flicker(object, 0.5, 0.04, true, true, counts(completions));
    });
    frames(5);
    ASSERT_TRUE(restarted);
    EXPECT_TRUE(VwFlicker::isFlickering(object));
    ASSERT_TRUE(restarted->timer);
    EXPECT_TRUE(restarted->timer->active);
    frames(40);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(VwFlicker::isFlickering(object));
}

// A timer that is not the flicker's own is ignored, so visibility stays as it was.
TEST_F(VwFlickerTest, AStaleTimerChangesNothing) {
    auto f = VwFlicker::flicker(object, 1);
    auto stale = make<VwTimer>();
    f->flickerProgress(stale.get());
    EXPECT_TRUE(object->visible());
    VwFlicker::stopFlickering(object);
}

// A null object is refused with runtime::Error.
TEST_F(VwFlickerTest, ANullObjectIsRefused) { EXPECT_THROW(VwFlicker::flicker(nullptr), runtime::Error); }

}  // namespace
}  // namespace velder
