/*
 * Checks a single tween's life under the fixture's manager. It covers the options record and its
 * defaults, the type flags, delays, and the order of onStart, onUpdate and onComplete across
 * steps. It also covers looping and ping-pong, percent and restart, chaining with then, wait and
 * cancel, and what happens when a callback removes or cancels its own tween or drops its manager
 * within a pass. Private fields such as _secondsSinceStart and _nextTweenInChain are read by name
 * through test::internal. Finished one-shot tweens are removed and destroyed, while persisting
 * ones stay listed.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "runtime/Error.h"
#include "runtime/Weak.h"
#include "tests/support/Internal.h"
#include "tests/velder/tweens/TweenFixture.h"
#include "velder/tweens/misc/NumTween.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"

namespace velder {
namespace {

using runtime::make;
using runtime::record;
using runtime::Ref;
using test::internal;

class VwTweenTest : public test::TweenFixture {};

TEST_F(VwTweenTest, DefaultOptionsAreWrittenIntoTheCallersRecord) {
    auto options = record({{"startDelay", 0.5}});
    // The caller's record gains the keys it lacked, such as type, set to their defaults.
    auto t = manager->num(0, 10, 1, options);
    EXPECT_EQ(options->get("type").toInt(), VwTween::ONESHOT);
    EXPECT_EQ(t->startDelay(), 0.5);

    auto bare = manager->num(0, 10);
    EXPECT_EQ(bare->type(), VwTween::ONESHOT);
    EXPECT_FALSE(bare->ease);
    EXPECT_FALSE(bare->onComplete);
    EXPECT_EQ(bare->startDelay(), 0);
    EXPECT_EQ(bare->loopDelay(), 0);
    EXPECT_EQ(bare->duration, 1);
    EXPECT_TRUE(bare->active());
}

TEST_F(VwTweenTest, TypeFlags) {
    struct Case {
        int32_t given, stored;
        bool backward;
    };
    // BACKWARD alone gains PERSIST as its completion flag. The backward field follows the BACKWARD
    // bit, so PINGPONG alone leaves it false.
    const Case cases[] = {
        {0, VwTween::ONESHOT, false},
        {VwTween::BACKWARD, VwTween::BACKWARD | VwTween::PERSIST, true},
        {VwTween::LOOPING | VwTween::BACKWARD, 18, true},
        {VwTween::PINGPONG, VwTween::PINGPONG, false},
    };
    for (const auto& c : cases) {
        auto t = manager->num(0, 1, 1, record({{"type", c.given}}));
        EXPECT_EQ(t->type(), c.stored) << c.given;
        EXPECT_EQ(t->backward, c.backward) << c.given;
    }
}

TEST_F(VwTweenTest, TypeWithoutExactlyOneCompletionFlagIsRefused) {
    for (int32_t type : {VwTween::PERSIST | VwTween::LOOPING, 32, VwTween::ONESHOT | VwTween::PINGPONG, 48})
        EXPECT_THROW(manager->num(0, 1, 1, record({{"type", type}})), runtime::Error) << type;
    try {
        manager->num(0, 1, 1, record({{"type", 3}}));
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "VwTween type 3 needs exactly one of PERSIST, LOOPING, PINGPONG or ONESHOT");
    }
    // Refused types leave no tween listed.
    EXPECT_EQ(listed(), 0u);
}

TEST_F(VwTweenTest, BackwardAloneRunsOnceFromOneToZeroAndStays) {
    // Backward, with the PERSIST it gains, runs scale from 1 to 0 over 0.5 s.
    auto t = manager->num(0, 10, 0.5, record({{"type", VwTween::BACKWARD}}));
    manager->update(0.25);
    EXPECT_EQ(t->scale, 0.5);
    manager->update(0.25);
    EXPECT_EQ(t->scale, 0);
    EXPECT_EQ(t->value, 0);
    EXPECT_FALSE(t->active());
    EXPECT_TRUE(t->finished);
    // A persisting tween stays listed with its manager after it finishes, unlike a one-shot.
    EXPECT_EQ(listed(), 1u);
    EXPECT_EQ(t->manager, manager);
}

TEST_F(VwTweenTest, NegativeDelaysCountAsTheirAbsoluteValues) {
    auto t = manager->num(0, 1, 1, record({{"startDelay", -0.5}, {"loopDelay", -0.25}}));
    EXPECT_EQ(t->startDelay(), 0.5);
    EXPECT_EQ(t->loopDelay(), 0.25);
    // setDelays also takes absolute values.
    t->setDelays(-1, -2);
    EXPECT_EQ(t->startDelay(), 1);
    EXPECT_EQ(t->loopDelay(), 2);
}

TEST_F(VwTweenTest, StepsThroughADelayThatEndsExactlyOnAStep) {
    auto t = manager->num(0, 10, 1,
                          record({{"startDelay", 0.5},
                                  {"onStart", logs("start")},
                                  {"onUpdate", logs("update")},
                                  {"onComplete", logs("complete")}}));
    struct Row {
        double scale;
        int starts, updates, completes;
    };
    // 0.5 s of delay, then a run of 1 s, in steps of 0.25 s.
    const Row rows[] = {{0, 0, 0, 0}, {0, 0, 1, 0}, {0.25, 1, 2, 0}, {0.5, 1, 3, 0}, {0.75, 1, 4, 0}, {1, 1, 4, 1}};
    int step = 0;
    for (const auto& row : rows) {
        manager->update(0.25);
        ++step;
        EXPECT_EQ(t->scale, row.scale) << "step " << step;
        EXPECT_EQ(count("start"), row.starts) << "step " << step;
        EXPECT_EQ(count("update"), row.updates) << "step " << step;
        EXPECT_EQ(count("complete"), row.completes) << "step " << step;
    }
    EXPECT_EQ(t->value, 10);
    // The tween leaves the list in the same pass it completes in.
    EXPECT_EQ(listed(), 0u);
    EXPECT_FALSE(t->manager);  // a finished one-shot is destroyed
}

TEST_F(VwTweenTest, OneLongStepStartsAndCompletesWithoutAnUpdate) {
    auto t = manager->num(0, 10, 1,
                          record({{"startDelay", 0.5},
                                  {"ease", runtime::toDynamic(VwEaseFunction(&VwEase::backOut))},
                                  {"onStart", logs("start")},
                                  {"onUpdate", logs("update")},
                                  {"onComplete", logs("complete")}}));
    // A 5 s step covers the delay and the whole run, so onStart and onComplete are called but
    // onUpdate never is.
    manager->update(5);
    EXPECT_EQ(log, (std::vector<std::string>{"start", "complete"}));
    // backOut would overshoot in the middle of the run, but the completing step sets scale to
    // exactly 1.
    EXPECT_EQ(t->scale, 1);
    EXPECT_EQ(t->value, 10);
}

TEST_F(VwTweenTest, AnOvershootingEaseNeverShowsInTheCompletingStep) {
    auto t = manager->num(0, 10, 1, record({{"ease", runtime::toDynamic(VwEaseFunction(&VwEase::backOut))}}));
    manager->update(0.25);
    manager->update(0.25);
    manager->update(0.25);
    EXPECT_NEAR(t->scale, 1.0641365625, 1e-12);  // backOut(0.75), worked by hand
    manager->update(0.25);
    // The completing step drops the overshoot and pins scale to 1.
    EXPECT_EQ(t->scale, 1);
    EXPECT_EQ(t->value, 10);
}

TEST_F(VwTweenTest, LoopingWaitsItsLoopDelayAndCountsExecutions) {
    auto t = manager->num(0, 1, 0.5, record({{"type", VwTween::LOOPING}, {"loopDelay", 0.25}}));
    struct Row {
        double scale;
        int executions;
    };
    // Steps of 0.25 s on a 0.5 s run with a 0.25 s loop delay go: halfway; the end, where a new
    // execution is counted and scale goes back to 0; the delay; halfway; and the end again.
    const Row rows[] = {{0.5, 0}, {0, 1}, {0, 1}, {0.5, 1}, {0, 2}};
    for (size_t i = 0; i < std::size(rows); ++i) {
        manager->update(0.25);
        EXPECT_EQ(t->scale, rows[i].scale) << "step " << i + 1;
        EXPECT_EQ(t->executions, rows[i].executions) << "step " << i + 1;
        // A looping tween stays active through its loop delay.
        EXPECT_TRUE(t->active());
    }
}

TEST_F(VwTweenTest, LoopingDropsTheTimePastTheEnd) {
    auto t = manager->num(0, 1, 0.5, record({{"type", VwTween::LOOPING}}));
    manager->update(0.375);
    manager->update(0.375);  // 0.25 s past the end
    EXPECT_EQ(t->executions, 1);
    // 0.375 / 0.5 = 0.75. If the extra 0.25 s had been kept, the run would stand at 1.25, past its
    // end.
    manager->update(0.375);
    EXPECT_EQ(t->scale, 0.75);  // counted from the new start, not from 0.25 s in
}

TEST_F(VwTweenTest, PingPongAlternatesDirections) {
    auto t = manager->num(0, 1, 0.5, record({{"type", VwTween::PINGPONG}}));
    // Steps of 0.125 s on a 0.5 s run. The fourth step reaches 1 and turns backward in the same
    // step; the eighth reaches 0 and turns forward. Each turn counts one execution.
    const double scales[] = {0.25, 0.5, 0.75, 1, 0.75, 0.5, 0.25, 0, 0.25};
    const bool backward[] = {false, false, false, true, true, true, true, false, false};
    for (size_t i = 0; i < std::size(scales); ++i) {
        manager->update(0.125);
        EXPECT_EQ(t->scale, scales[i]) << "step " << i + 1;
        EXPECT_EQ(t->backward, backward[i]) << "step " << i + 1;
    }
    EXPECT_EQ(t->executions, 2);
}

TEST_F(VwTweenTest, PercentReadsAndMovesTheRun) {
    auto t = manager->num(0, 10, 2);
    // 0.5 s of a 2 s run is 0.25.
    manager->update(0.5);
    EXPECT_EQ(t->get_percent(), 0.25);
    // Setting percent to 0.5 moves the run to 1 s in. The next 0.5 s brings it to 0.75 of the way
    // from 0 to 10.
    t->set_percent(0.5);
    EXPECT_EQ(t->get_percent(), 0.5);
    manager->update(0.5);
    EXPECT_EQ(t->value, 7.5);
}

TEST_F(VwTweenTest, RestartWhileInactiveWaitsForActivation) {
    auto t = manager->num(0, 10, 1);
    manager->update(0.5);
    t->set_active(false);
    // After restart, the inactive tween is not stepped, so its value stays at 5 from the earlier
    // run.
    t->restart();
    manager->update(0.25);
    EXPECT_EQ(t->value, 5);  // not advanced while inactive
    t->set_active(true);
    EXPECT_EQ(internal<double>(t, "_secondsSinceStart"), 0);
    manager->update(0.25);
    // A quarter of the way from 0 to 10, counted from the restart.
    EXPECT_EQ(t->value, 2.5);
}

TEST_F(VwTweenTest, ThenRunsTheQueueInTurn) {
    auto a = manager->num(0, 1, 0.25, record({{"onComplete", logs("a")}}));
    auto b = manager->num(0, 1, 0.25, record({{"onComplete", logs("b")}}));
    auto c = manager->num(0, 1, 0.25, record({{"onComplete", logs("c")}}));
    // then returns the tween it queued, so calls can be chained. Queued tweens leave the list and
    // stay inactive until their turn comes.
    a->then(b)->then(c);
    EXPECT_EQ(listed(), 1u);
    EXPECT_FALSE(b->active());
    manager->update(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a"}));
    EXPECT_TRUE(b->active());
    EXPECT_EQ(b->scale, 0);  // its first update comes in the next pass
    // b ends in the second pass and c in the third.
    manager->update(0.25);
    manager->update(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(listed(), 0u);
}

TEST_F(VwTweenTest, WaitQueuesAPause) {
    auto a = manager->num(0, 1, 0.25, record({{"onComplete", logs("a")}}));
    auto b = manager->num(0, 1, 0.25, record({{"onComplete", logs("b")}}));
    // wait returns a link that then can be called on, so the pause sits between a and b in the
    // queue.
    a->wait(0.5)->then(b);
    // a ends in pass 1; the pause runs in passes 2 and 3; b runs and ends in pass 4.
    for (int step = 1; step <= 3; ++step) {
        manager->update(0.25);
        EXPECT_EQ(count("b"), 0) << step;
    }
    manager->update(0.25);
    EXPECT_EQ(log, (std::vector<std::string>{"a", "b"}));
}

TEST_F(VwTweenTest, CancelHandsOverAndCancelChainStartsNone) {
    auto a = manager->num(0, 1, 1, record({{"onComplete", logs("a")}}));
    auto b = manager->num(0, 1, 1);
    a->then(b);
    // cancel skips onComplete but still starts the next tween in the chain, and then destroys a.
    a->cancel();
    EXPECT_EQ(count("a"), 0);
    EXPECT_TRUE(b->active());
    EXPECT_FALSE(a->manager);
    EXPECT_EQ(listed(), 1u);

    auto p = manager->num(0, 1, 0.25, record({{"type", VwTween::PERSIST}}));
    auto q = manager->num(0, 1, 1);
    auto r = manager->num(0, 1, 1);
    // p persists, so after it ends it is still there to cancel its chain.
    p->then(q)->then(r);
    manager->update(0.25);  // p ends and starts q
    EXPECT_TRUE(q->active());
    // cancelChain destroys q, which had already started, and takes r off the queue without
    // destroying it.
    p->cancelChain();
    EXPECT_FALSE(q->active());
    EXPECT_FALSE(r->active());
    EXPECT_FALSE(q->manager);
    EXPECT_TRUE(r->manager);  // dropped from the queue, not destroyed
}

TEST_F(VwTweenTest, CancelChainEndsOnARingOfReusedTweens) {
    auto a = manager->num(0, 1, 0.25, record({{"type", VwTween::PERSIST}}));
    auto b = manager->num(0, 1, 0.25, record({{"type", VwTween::PERSIST}}));
    a->then(b);
    manager->update(0.25);  // a ends, b starts
    // b queues a, which had already queued b, so the two refer to each other once a starts again.
    b->then(a);
    manager->update(0.25);  // b ends, a starts again: a → b → a
    ASSERT_EQ(internal<Ref<VwTween>>(a, "_nextTweenInChain"), b);
    ASSERT_EQ(internal<Ref<VwTween>>(b, "_nextTweenInChain"), a);
    // cancelChain has to come to an end even though the chain leads back to a.
    a->cancelChain();
    EXPECT_FALSE(a->active());
    EXPECT_FALSE(b->active());
    EXPECT_EQ(listed(), 0u);
}

TEST_F(VwTweenTest, ThenAndWaitRefuseNullAndDestroyedTweens) {
    auto a = manager->num(0, 1, 1);
    auto gone = manager->num(0, 1, 1);
    gone->cancel();
    struct Case {
        Ref<VwTween> tween;
        const char* error;
    };
    const Case cases[] = {{nullptr, "VwTween.then needs a tween, not null"},
                          {gone, "VwTween.then cannot queue a destroyed tween"}};
    for (const auto& c : cases) {
        try {
            a->then(c.tween);
            ADD_FAILURE() << c.error;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
}

TEST_F(VwTweenTest, ZeroDurationCompletesInItsFirstUpdatePastTheDelay) {
    auto next = manager->num(0, 1, 1);
    // Duration 0 after a 0.25 s delay; the zero duration must not make the clock NaN.
    auto t = manager->num(3, 10, 0, record({{"startDelay", 0.25}, {"onComplete", logs("complete")}}));
    t->then(next);
    EXPECT_TRUE(t->active());
    EXPECT_FALSE(std::isnan(internal<double>(t, "_secondsSinceStart")));
    manager->update(0.125);
    EXPECT_EQ(t->value, 3);
    // The step that ends the delay also completes the run: value 10, onComplete called once, and
    // next started.
    manager->update(0.125);
    EXPECT_EQ(t->value, 10);
    EXPECT_EQ(t->scale, 1);
    EXPECT_EQ(count("complete"), 1);
    EXPECT_TRUE(next->active());
    // get_percent gives 0 for this zero-duration tween, not NaN or infinity.
    EXPECT_EQ(t->get_percent(), 0);
}

TEST_F(VwTweenTest, CompletionsRunAfterThePassInListOrder) {
    auto first = manager->num(0, 1, 0.25, record({{"onComplete", logs("first")}}));
    auto second = manager->num(0, 1, 0.25, record({{"onComplete", logs("second")}}));
    bool sawFinishedBeforeComplete = false;
    // This third tween's onUpdate runs in the same pass, after first and second have finished.
    // Because it sees first finished with the log still empty, onComplete calls must come after
    // the pass.
    manager->num(0, 1, 1, record({{"onUpdate", runtime::toDynamic(VwTweenCallback([&](VwTween*) {
                                       sawFinishedBeforeComplete = first->finished && log.empty();
                                   }))}}));
    manager->update(0.25);
    EXPECT_TRUE(sawFinishedBeforeComplete);
    // The completions then run in list order.
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(VwTweenTest, ATweenMadeInOnUpdateGetsTheWholeStepInTheSamePass) {
    Ref<NumTween> made;
    manager->num(0, 1, 1, record({{"onUpdate", runtime::toDynamic(VwTweenCallback([&](VwTween*) {
                                       // Made once, during the first pass; it is added to the list
                                       // during that pass and still stepped in it.
                                       if (!made) made = manager->num(0, 1, 1);
                                   }))}}));
    manager->update(0.25);
    ASSERT_TRUE(made);
    // It received the full 0.25 s step of the pass it was made in.
    EXPECT_EQ(made->scale, 0.25);
}

TEST_F(VwTweenTest, CompleteAllEndsNonLoopingTweensAndCompletesThemInTheNextPass) {
    auto once = manager->num(0, 10, 5, record({{"onComplete", logs("once")}}));
    auto loop = manager->num(0, 10, 5, record({{"type", VwTween::LOOPING}}));
    auto paused = manager->num(0, 10, 5);
    paused->set_active(false);
    manager->completeAll();
    EXPECT_TRUE(once->finished);
    EXPECT_EQ(once->value, 10);
    EXPECT_EQ(count("once"), 0);
    EXPECT_EQ(loop->value, 0);
    EXPECT_FALSE(paused->finished);
    manager->update(0.25);
    EXPECT_EQ(count("once"), 1);
}

TEST_F(VwTweenTest, ARemovalInThePassSkipsTheTweenMovedIntoItsPlace) {
    Ref<NumTween> self;
    // The first tween removes itself from its own onUpdate, so the last tween moves into index 0,
    // which the pass has already passed.
    self = manager->num(
        0, 1, 1, record({{"onUpdate", runtime::toDynamic(VwTweenCallback([&](VwTween*) { manager->remove(self); }))}}));
    auto middle = manager->num(0, 1, 1);
    auto last = manager->num(0, 1, 1);
    manager->update(0.25);
    // middle, at index 1, is still stepped.
    EXPECT_EQ(middle->scale, 0.25);
    EXPECT_EQ(last->scale, 0);  // moved into the freed place behind the pass
}

TEST_F(VwTweenTest, ACallbackMayCancelItsOwnTween) {
    auto t = manager->num(0, 1, 1, record({{"onUpdate", runtime::toDynamic(VwTweenCallback([](VwTween* self) {
                                                self->cancel();  // clears the callback it runs from
                                            }))}}));
    // After the pass the tween is destroyed and off the list, even though its callback was cleared
    // while it ran.
    manager->update(0.25);
    EXPECT_FALSE(t->manager);
    EXPECT_EQ(listed(), 0u);
}

TEST_F(VwTweenTest, AManagerLetGoTakesItsTweensAndLeavesTheStateSwitch) {
    runtime::Weak<VwTweenManager> gone;
    runtime::Weak<VwTween> running, ringA, ringB;
    Ref<VwTween> kept;
    runtime::Function<void()> listener;
    {
        auto own = make<VwTweenManager>();
        // A weak binding of the manager's clear; has() finding it shows that the manager
        // registered this same listener on stateSwitched.
        listener = runtime::bindWeakMethod<void()>(own.get(), &VwTweenManager::clear);
        ASSERT_TRUE(VwG::signals->stateSwitched.has(listener));
        running = own->num(0, 1, 1);
        kept = own->num(0, 1, 1);
        // Reused tweens that started each other.
        auto a = own->num(0, 1, 0.25, record({{"type", VwTween::PERSIST}}));
        auto b = own->num(0, 1, 0.25, record({{"type", VwTween::PERSIST}}));
        a->then(b);
        own->update(0.25);
        // b queues a after a has started b, so each tween now refers to the other.
        b->then(a);
        own->update(0.25);
        ringA = a;
        ringB = b;
        // Apart from kept, only weak handles leave the block.
        gone = own;
    }
    // Once own is gone, the manager, its running tween and both ring members are freed; their
    // references to each other do not keep them alive.
    EXPECT_FALSE(gone);
    EXPECT_FALSE(running);
    EXPECT_FALSE(ringA);
    EXPECT_FALSE(ringB);
    // Its state-switch listener is unregistered along with it.
    EXPECT_FALSE(VwG::signals->stateSwitched.has(listener));
    // A tween kept past its manager has none, as after destroy.
    EXPECT_FALSE(kept->manager);
    // cancel on a tween that has no manager still runs and leaves it inactive.
    kept->cancel();
    EXPECT_FALSE(kept->active());
}

TEST_F(VwTweenTest, AManagerACallbackLetsGoFinishesItsPass) {
    Ref<VwTweenManager> own = make<VwTweenManager>();
    auto first = own->num(
        0, 1, 1, record({{"onUpdate", runtime::toDynamic(VwTweenCallback([&own](VwTween*) { own = nullptr; }))}}));
    auto second = own->num(0, 1, 1);
    // A raw pointer is taken first, so that the call does not go through own, which the callback
    // empties.
    VwTweenManager* stepping = own.get();
    stepping->update(0.25);
    // The pass goes on after the drop, so second is still stepped.
    EXPECT_EQ(second->scale, 0.25);
    EXPECT_FALSE(first->manager);  // gone once the pass ended
}

TEST(VwTweenShortcutTest, RefuseToRunBeforeVwGInit) {
    // A fresh VwG without the fixture, so no global tween manager is set.
    test::FreshVwG fresh;
    ASSERT_FALSE(VwTween::globalManager);
    try {
        // The static shortcut needs VwTween::globalManager and throws without it.
        VwTween::num(0, 1);
        FAIL();
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "VwTween.num needs VwG.init first: there is no global tween manager");
    }
}

}  // namespace
}  // namespace velder
