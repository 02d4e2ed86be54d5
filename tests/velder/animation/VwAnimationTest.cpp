#include "velder/animation/VwAnimation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/Error.h"
#include "tests/velder/animation/AnimationFixture.h"
#include "velder/animation/VwPrerotatedAnimation.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;

class VwAnimationTest : public AnimationTest {
protected:
    // A sprite of four frames playing "run" over frame indices 0..3.
    Ref<VwAnimation> run(int32_t frameRate, bool looped, bool reversed = false) {
        s = strip(4);
        s->get_animation()->add("run", {0, 1, 2, 3}, frameRate, looped);
        listen(s);
        s->get_animation()->play("run", false, reversed);
        return s->get_animation()->get_curAnim();
    }
    // The log of each of `count` updates of `elapsed` seconds.
    std::vector<Log> updates(int count, double elapsed) {
        std::vector<Log> logs;
        take();
        for (int i = 0; i < count; ++i) {
            s->update(elapsed);
            logs.push_back(take());
        }
        return logs;
    }
    Ref<VwSprite> s;
};

TEST_F(VwAnimationTest, AForwardRunStepsOncePerWholeDelayAndFinishesOnce) {
    auto anim = run(4, false);
    EXPECT_EQ(take(), (Log{"f run 0 0"}));
    EXPECT_FALSE(anim->finished);
    // 0.125 s per update at 4 frames a second: a step every second update, the timer having
    // to pass the delay strictly.
    const std::vector<Log> expected = {
        {},
        {},  // the timer is exactly 0.25: no step yet
        {"f run 1 1"},
        {},
        {"f run 2 2"},
        {},
        {"f run 3 3"},
        {},
        {"f run 3 3", "F run"},  // stepping past the end: the last frame again, then the finish
        {},
        {},
    };
    EXPECT_EQ(updates(int(expected.size()), 0.125), expected);
    EXPECT_TRUE(anim->finished);
    EXPECT_EQ(anim->curFrame(), 3);
    EXPECT_EQ(s->get_animation()->frameIndex(), 3);
    EXPECT_EQ(s->frame(), s->frames()->frames[3]);
}

TEST_F(VwAnimationTest, ALongUpdateTakesSeveralSteps) {
    run(10, true);
    EXPECT_EQ(updates(1, 0.35), (std::vector<Log>{{"f run 1 1", "f run 2 2", "f run 3 3"}}));
    EXPECT_EQ(updates(1, 0.1), (std::vector<Log>{{"f run 0 0"}}));  // looped: back to the start
}

TEST_F(VwAnimationTest, ReversedRunsEndOnTheFirstFrameOrWrap) {
    auto once = run(10, false, true);
    EXPECT_EQ(take(), (Log{"f run 3 3"}));
    EXPECT_EQ(updates(4, 0.11),
              (std::vector<Log>{{"f run 2 2"}, {"f run 1 1"}, {"f run 0 0"}, {"f run 0 0", "F run"}}));
    EXPECT_TRUE(once->finished);

    auto looped = run(10, true, true);
    looped->set_curFrame(0);
    take();
    EXPECT_EQ(updates(1, 0.11), (std::vector<Log>{{"f run 3 3"}}));
}

TEST_F(VwAnimationTest, PlayKeepsARunningAnimationUnlessForcedOrTurned) {
    auto anim = run(10, true);
    s->update(0.25);  // position 2
    ASSERT_EQ(anim->curFrame(), 2);
    anim->pause();
    anim->play();
    EXPECT_EQ(anim->curFrame(), 2);
    EXPECT_FALSE(anim->paused);
    anim->play(true);
    EXPECT_EQ(anim->curFrame(), 0);
    anim->play(false, true);  // the other way: starts over from the last position
    EXPECT_EQ(anim->curFrame(), 3);
    EXPECT_TRUE(anim->reversed);
    anim->restart();
    EXPECT_EQ(anim->curFrame(), 3);  // the first frame of the current direction
}

TEST_F(VwAnimationTest, PlayStartsAtAClampedOrRandomPosition) {
    auto anim = run(10, false);
    anim->stop();
    anim->play(false, false, 10);
    EXPECT_EQ(anim->curFrame(), 3);
    anim->stop();
    anim->play(false, true, 1);  // reversed: one from the end
    EXPECT_EQ(anim->curFrame(), 2);
    for (int i = 0; i < 20; ++i) {
        anim->play(true, false, -1);
        EXPECT_GE(anim->curFrame(), 0);
        EXPECT_LE(anim->curFrame(), 3);
    }
}

TEST_F(VwAnimationTest, ACurFramePastTheEndStaysInRange) {
    auto anim = run(10, true);
    anim->set_curFrame(10);  // looped: wraps onto the frames
    EXPECT_EQ(anim->curFrame(), 2);
    EXPECT_EQ(s->get_animation()->frameIndex(), 2);
    s->update(0.11);
    EXPECT_EQ(anim->curFrame(), 3);
    s->update(0.1);
    EXPECT_EQ(anim->curFrame(), 0);

    anim->set_curFrame(-1);  // a negative position picks any frame
    EXPECT_GE(anim->curFrame(), 0);
    EXPECT_LE(anim->curFrame(), 3);

    auto once = run(10, false);
    once->set_curFrame(7);  // not looped: the run ends on its last frame
    EXPECT_EQ(once->curFrame(), 3);
    EXPECT_TRUE(once->finished);
}

TEST_F(VwAnimationTest, StopPauseResumeResetFinish) {
    auto anim = run(10, true);
    take();
    anim->pause();
    EXPECT_EQ(updates(1, 0.5), (std::vector<Log>{{}}));
    anim->resume();
    EXPECT_EQ(updates(1, 0.11), (std::vector<Log>{{"f run 1 1"}}));
    anim->stop();
    EXPECT_TRUE(anim->finished);
    EXPECT_TRUE(anim->paused);
    EXPECT_EQ(anim->curFrame(), 1);
    EXPECT_EQ(take(), Log{});  // stop sends no finish
    anim->resume();            // only unpauses: a stopped animation stays finished
    EXPECT_EQ(updates(1, 0.5), (std::vector<Log>{{}}));
    anim->finish();
    EXPECT_EQ(take(), (Log{"f run 3 3", "F run"}));
    anim->reset();
    EXPECT_EQ(take(), (Log{"f run 0 0", "F run"}));
}

TEST_F(VwAnimationTest, ReverseTurnsARunningAnimationAndRestartsAFinishedOne) {
    auto anim = run(10, true);
    s->update(0.11);  // position 1
    anim->reverse();
    EXPECT_TRUE(anim->reversed);
    s->update(0.11);
    EXPECT_EQ(anim->curFrame(), 0);
    anim->stop();
    anim->reverse();  // finished: plays forwards from the start
    EXPECT_FALSE(anim->reversed);
    EXPECT_FALSE(anim->finished);
    EXPECT_EQ(anim->curFrame(), 0);
}

TEST_F(VwAnimationTest, FrameRateZeroFinishesOnceAndNeverSteps) {
    auto anim = run(0, true);
    EXPECT_EQ(take(), (Log{"f run 0 0", "F run"}));  // one finish, not two
    EXPECT_TRUE(anim->finished);
    EXPECT_EQ(updates(2, 1.0), (std::vector<Log>{{}, {}}));
}

TEST_F(VwAnimationTest, FrameRateChangesFreezeAndContinue) {
    auto anim = run(10, true);
    s->update(0.11);
    anim->set_frameRate(0);
    EXPECT_EQ(anim->delay, 0);
    EXPECT_EQ(updates(1, 1.0), (std::vector<Log>{{}}));
    EXPECT_EQ(anim->curFrame(), 1);
    anim->set_frameRate(2);
    EXPECT_DOUBLE_EQ(anim->delay, 0.5);
    EXPECT_EQ(updates(2, 0.3), (std::vector<Log>{{}, {"f run 2 2"}}));
}

// A rate of 2147483647 frames a second used to step one frame at a time through millions of
// steps in each update. Now a looped run skips its whole turns and lands where stepping would
// have; a rate that is not positive, which is what a rate that is not a number reads as by
// name, holds the animation on its frame.
TEST_F(VwAnimationTest, NoFrameRateMakesAnUpdateStepWithoutEnd) {
    struct Case {
        runtime::Dynamic rate;  // written by name
        bool looped;
        double elapsed;
        int32_t position;  // afterwards
        size_t shown;      // frames shown during the update
        bool finished;
    };
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {
        // 2147483.6 steps' worth: 536870 turns of 4 frames skipped, then 7 steps from position 0.
        {2147483647, true, 0.001, 3, 7, false},
        // Not looped: three steps to the end and the one that finishes, whatever the rate.
        {2147483647, false, 0.001, 3, 4, true},
        // 100.5 steps' worth: 24 turns skipped, then 4 steps back to where 100 steps land.
        {1000, true, 0.1005, 0, 4, false},
        {0, true, 1.0, 0, 0, false},
        {-1, true, 1.0, 0, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate.toString() + (c.looped ? " looped" : " once"));
        auto anim = run(1, c.looped);
        runtime::setPropertyByName(anim.get(), "frameRate", c.rate);
        take();
        s->update(c.elapsed);
        const Log log = take();
        EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::string& e) { return e[0] == 'f'; }),
                  ptrdiff_t(c.shown));
        EXPECT_EQ(anim->curFrame(), c.position);
        EXPECT_EQ(anim->finished, c.finished);
    }
    // A rate that is no integer is refused by name, and the animation keeps its own.
    for (const double rate : {std::nan(""), inf, -inf}) {
        auto anim = run(10, true);
        EXPECT_THROW(runtime::setPropertyByName(anim.get(), "frameRate", rate), runtime::Error);
        EXPECT_EQ(anim->frameRate(), 10);
    }
}

TEST_F(VwAnimationTest, ClonesShareTheFrameListAndStartAnew) {
    auto anim = run(10, false);
    anim->flipX = true;
    auto copy = runtime::cast<VwAnimation>(anim->clone(nullptr));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->frames, anim->frames);
    EXPECT_EQ(copy->name, "run");
    EXPECT_EQ(copy->frameRate(), 10);
    EXPECT_FALSE(copy->looped);
    EXPECT_TRUE(copy->flipX);
    EXPECT_TRUE(copy->finished);
    EXPECT_TRUE(copy->paused);
    EXPECT_EQ(copy->curFrame(), 0);
    copy->play();  // no parent: nothing is shown, nothing is sent
    EXPECT_EQ(take(), (Log{"f run 0 0"}));
}

TEST_F(VwAnimationTest, PrerotatedAnimationsPickTheFrameForAnAngle) {
    auto owner = strip(36);
    listen(owner);
    auto prerotated = make<VwPrerotatedAnimation>(owner->get_animation().get(), 10);
    EXPECT_EQ(prerotated->rotations, 36);
    EXPECT_EQ(prerotated->name, VwPrerotatedAnimation::PREROTATED);
    struct Case {
        double angle;
        int32_t frame;
    };
    for (const Case& c : {Case{-90, 27}, Case{25, 3}, Case{355, 0}, Case{359.6, 0}, Case{-0.5, 0}, Case{720 + 40, 4},
                          Case{44.9, 4}, Case{45, 5}}) {
        prerotated->set_angle(c.angle);
        EXPECT_EQ(prerotated->curIndex(), c.frame) << c.angle;
        EXPECT_EQ(prerotated->angle(), c.angle);
    }
    take();
    prerotated->set_angle(46);  // the same frame: the parent is not called
    EXPECT_EQ(take(), Log{});
    prerotated->set_angle(100);
    EXPECT_EQ(take(), (Log{"f - 10 10"}));
    EXPECT_EQ(owner->frame(), owner->frames()->frames[10]);
}

TEST_F(VwAnimationTest, ABakedStepOfZeroDoesNotDivideByZero) {
    for (double baked : {0.0, -5.0, 1000.0}) {
        auto prerotated = make<VwPrerotatedAnimation>(nullptr, baked);
        EXPECT_EQ(prerotated->rotations, 1) << baked;
        prerotated->set_angle(123);
        EXPECT_EQ(prerotated->curIndex(), 0) << baked;
    }
}

TEST_F(VwAnimationTest, AnAnimationRemovedByItsFrameCallbackStopsWhereItWas) {
    auto anim = run(10, true);
    s->get_animation()->callback = [this](const std::optional<std::string>&, int32_t position, int32_t) {
        if (position == 1) s->get_animation()->remove("run");
    };
    s->update(0.35);  // three steps' worth
    EXPECT_EQ(anim->curFrame(), 1);
    EXPECT_TRUE(anim->finished);
    EXPECT_TRUE(anim->paused);
}

}  // namespace
}  // namespace velder::test
