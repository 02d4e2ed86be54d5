/*
 * Runs the timer and tween managers inside a headless game loop. The tests check how the plugin
 * front end installs the two managers, that timers fire before tweens within one frame, and that a
 * state switch destroys every tween and stops every pending timer.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/velder/HeadlessGame.h"
#include "velder/VwState.h"
#include "velder/objectUtil/VwTimer.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/system/frontEnds/PluginFrontEnd.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/NumTween.h"

namespace velder {
namespace {

using runtime::make;
using runtime::record;
using runtime::Ref;

class TweenGameTest : public ::testing::Test {
protected:
    // The first frame, at time 0, runs before each test body.
    TweenGameTest() { loop.frame(0); }
    test::HeadlessGame loop{VwState::staticClass()};
    std::vector<std::string> log;
};

TEST_F(TweenGameTest, ThePluginFrontEndMakesTheTimerThenTheTweenManager) {
    ASSERT_GE(VwG::plugins->list.size(), 2u);
    EXPECT_EQ(VwG::plugins->list[0], VwTimer::globalManager);
    EXPECT_EQ(VwG::plugins->list[1], VwTween::globalManager);
    EXPECT_FALSE(VwTween::globalManager->visible());
}

TEST_F(TweenGameTest, TimersRunBeforeTweensInAStep) {
    VwTween::num(
        0, 1, 0.001,
        record({{"onComplete", runtime::toDynamic(VwTweenCallback([&](VwTween*) { log.push_back("tween"); }))}}));
    make<VwTimer>()->start(0.001, [&](VwTimer*) { log.push_back("timer"); });
    // One frame of 17 covers both 0.001 s durations, so both callbacks fire in this frame and the
    // log records their order.
    loop.frame(17);
    EXPECT_EQ(log, (std::vector<std::string>{"timer", "tween"}));
}

TEST_F(TweenGameTest, AStateSwitchDestroysEveryTweenAndDropsEveryTimer) {
    auto tween = VwTween::num(0, 1, 5);
    auto timer = make<VwTimer>();
    timer->start(1, [&](VwTimer*) { log.push_back("timer"); });
    VwG::switchState(make<VwState>());
    loop.frame(17);
    // A destroyed tween has no manager and is inactive.
    EXPECT_FALSE(tween->manager);
    EXPECT_FALSE(tween->active());
    size_t tweens = 0;
    VwTween::globalManager->forEach([&](VwTween*) { ++tweens; });
    EXPECT_EQ(tweens, 0u);
    // Seventy frames of 17 add up to 1190, which is past the timer's 1 s if frames count
    // milliseconds, yet its callback never runs.
    for (int i = 0; i < 70; ++i) loop.frame(17);
    EXPECT_TRUE(log.empty());  // no longer advanced
    timer->start(0.5, [&](VwTimer*) { log.push_back("timer"); });
    // The same timer can be started again: 31 × 17 = 527 passes the new 0.5 s once.
    for (int i = 0; i < 31; ++i) loop.frame(17);
    EXPECT_EQ(log, (std::vector<std::string>{"timer"}));
}

}  // namespace
}  // namespace velder
