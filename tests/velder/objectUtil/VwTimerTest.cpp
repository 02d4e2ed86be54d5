/*
 * Drives VwTimer through a VwTimerManager's update and checks its counting, callbacks and listing.
 * Timers are made on the fixture's manager and are listed only once started. Each update advances
 * every listed timer, counts whole periods into elapsedLoops, calls back at most once, and unlists
 * a timer whose loops are done. runCounting plays one Counting case and returns the time left on
 * the counter. Other tests cover argument checks, derived properties, reset, completeAll, clear
 * and a released manager.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "runtime/Weak.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/objectUtil/VwTimer.h"
#include "velder/objectUtil/VwTimerManager.h"

namespace velder {
namespace {

using runtime::make;
using runtime::Ref;

class VwTimerTest : public ::testing::Test {
protected:
    ~VwTimerTest() override { manager->clear(); }

    Ref<VwTimer> timer() { return make<VwTimer>(manager); }
    // The callback records the name, so tests can compare the order in which timers called back.
    VwTimerCallback logs(const std::string& name) {
        return [this, name](VwTimer*) { log.push_back(name); };
    }
    // Counts the timers the manager lists, through its forEach.
    size_t listed() {
        size_t n = 0;
        manager->forEach([&n](VwTimer*) { ++n; });
        return n;
    }

    // A timer started with the time and loops of a case, then updated by its steps.
    struct Counting {
        const char* name;
        double time;
        int32_t loops;
        std::vector<double> steps;
        // Expected elapsedLoops, callback count and finished flag after all the steps.
        int32_t elapsedLoops;
        int calls;
        bool finished;
    };
    // Checks the count, the calls and the end of the case; returns the time left on the counter.
    double runCounting(const Counting& c) {
        auto t = timer();
        int calls = 0;
        t->start(
            c.time, [&calls](VwTimer*) { ++calls; }, c.loops);
        for (double step : c.steps) manager->update(step);
        EXPECT_EQ(t->get_elapsedLoops(), c.elapsedLoops) << c.name;
        EXPECT_EQ(calls, c.calls) << c.name;
        EXPECT_EQ(t->finished, c.finished) << c.name;
        // Read before cancel, so the value is the one the steps left.
        const double left = t->get_elapsedTime();
        t->cancel();
        return left;
    }

    test::FreshVwG fresh;
    Ref<VwTimerManager> manager = make<VwTimerManager>();
    std::vector<std::string> log;
};

// start with no arguments means a 1 s period and one loop. Negative time and loops are taken by
// size, so -2 becomes 2 and -3 becomes 3.
TEST_F(VwTimerTest, StartDefaultsAndNegativeArguments) {
    auto t = timer();
    t->start();
    EXPECT_EQ(t->time, 1);
    EXPECT_EQ(t->loops, 1);
    t->start(-2, nullptr, -3);
    EXPECT_EQ(t->time, 2);
    EXPECT_EQ(t->loops, 3);
    EXPECT_EQ(listed(), 1u);  // started twice, listed once
}

// Callbacks land on updates 60, 120 and 180. finished turns true only inside the third call, and
// the ended timer leaves the list.
TEST_F(VwTimerTest, ThreeLoopsOfOneSecondAtSixtyUpdatesASecond) {
    auto t = timer();
    std::vector<int> at;
    std::vector<bool> finishedAt;
    t->start(
        1,
        [&](VwTimer* self) {
            at.push_back(self->get_elapsedLoops());
            finishedAt.push_back(self->finished);
        },
        3);
    std::vector<int> steps;
    for (int step = 1; step <= 200; ++step) {
        const size_t before = at.size();
        manager->update(1.0 / 60);
        if (at.size() != before) steps.push_back(step);
    }
    EXPECT_EQ(steps, (std::vector<int>{60, 120, 180}));
    EXPECT_EQ(finishedAt, (std::vector<bool>{false, false, true}));
    EXPECT_FALSE(t->active);
    EXPECT_EQ(listed(), 0u);
}

TEST_F(VwTimerTest, CountingTable) {
    struct Case {
        Counting run;
        double counter;
    };
    // An endless 1 s timer given 2.5 s in one update counts 2 loops but calls back once and keeps
    // 0.5. A zero period counts one loop per update while the counter keeps adding, so 3 × 0.25
    // leaves 0.75; with three loops set, it counts all three in one update. After the last loop
    // the rest stays: 2.5 − 1 = 1.5.
    const Case cases[] = {
        {{"endless", 1, 0, {0.5, 0.5, 0.5, 0.5}, 2, 2, false}, 0},
        {{"several periods in one update", 1, 0, {2.5}, 2, 1, false}, 0.5},
        {{"zero period, three loops", 0, 3, {0.25}, 3, 1, true}, 0.25},
        {{"leftover after the last loop", 1, 1, {2.5}, 1, 1, true}, 1.5},
        {{"zero period, endless", 0, 0, {0.25, 0.25, 0.25}, 3, 3, false}, 0.75},
    };
    for (const auto& c : cases) EXPECT_EQ(runCounting(c.run), c.counter) << c.run.name;
}

TEST_F(VwTimerTest, TinyPeriodsAreCountedInOneStepPerUpdate) {
    // No count is set when the time left must hold only part of a period.
    struct Case {
        Counting run;
        std::optional<double> counter;
    };
    // elapsedLoops stops at INT32_MAX, though a picosecond period in 1/60 s would count about 1.7
    // × 10^10 loops.
    constexpr int32_t most = INT32_MAX;
    // With a loop count set, the counter is the update less loops × period, for example 1/60 − 3 ×
    // 10^-12 for three loops. Endless cases only need the counter within [0, period).
    const Case cases[] = {
        {{"a microsecond, endless", 1e-6, 0, {0.25}, 250000, 1, false}, {}},
        {{"a picosecond, endless", 1e-12, 0, {1.0 / 60, 1.0 / 60}, most, 2, false}, {}},
        {{"a femtosecond, endless", 1e-15, 0, {1.0 / 60}, most, 1, false}, {}},
        {{"below the counter's rounding, endless", 1e-20, 0, {1, 1}, most, 2, false}, {}},
        {{"a picosecond, the most loops", 1e-12, most, {1.0 / 60}, most, 1, true}, 1.0 / 60 - most * 1e-12},
        {{"a picosecond, three loops", 1e-12, 3, {1.0 / 60}, 3, 1, true}, 1.0 / 60 - 3e-12},
    };
    for (const auto& c : cases) {
        const double left = runCounting(c.run);
        if (c.counter) {
            EXPECT_NEAR(left, *c.counter, 1e-15) << c.run.name;
        } else {
            EXPECT_GE(left, 0) << c.run.name;
            EXPECT_LT(left, c.run.time) << c.run.name;
        }
    }
}

TEST_F(VwTimerTest, ATimeThatIsNoNumberOrEndlessIsRefusedAndChangesNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* name;
        std::function<void(VwTimer&)> call;
        const char* error;
    };
    const Case cases[] = {
        {"start NaN", [&](VwTimer& t) { t.start(nan, logs("other"), 5); },
         "VwTimer.start needs a finite time in seconds, not NaN"},
        {"start Infinity", [&](VwTimer& t) { t.start(inf); },
         "VwTimer.start needs a finite time in seconds, not Infinity"},
        {"start -Infinity", [&](VwTimer& t) { t.start(-inf, nullptr, 0); },
         "VwTimer.start needs a finite time in seconds, not -Infinity"},
        {"start NaN by name", [&](VwTimer& t) { runtime::getFieldByName(&t, "start").call({nan}); },
         "VwTimer.start needs a finite time in seconds, not NaN"},
        {"reset NaN", [&](VwTimer& t) { t.reset(nan); }, "VwTimer.reset needs a finite time in seconds, not NaN"},
        {"reset Infinity", [&](VwTimer& t) { t.reset(inf); },
         "VwTimer.reset needs a finite time in seconds, not Infinity"},
    };
    // A running timer and an idle one must both raise the message naming the method and the value,
    // and must keep their state. The running timer still fires once, with its own callback, after
    // 0.5 + 1.5 = 2 s; the idle one stays unlisted at time 0.
    for (const auto& c : cases) {
        log.clear();
        auto running = timer();
        running->start(2, logs("running"), 3);
        manager->update(0.5);
        auto idle = timer();
        for (VwTimer* t : {running.get(), idle.get()}) {
            try {
                c.call(*t);
                ADD_FAILURE() << c.name << ": no error";
            } catch (const runtime::Error& e) {
                EXPECT_STREQ(e.what(), c.error) << c.name;
            }
        }
        EXPECT_EQ(running->time, 2) << c.name;
        EXPECT_EQ(running->loops, 3) << c.name;
        EXPECT_EQ(running->get_elapsedTime(), 0.5) << c.name;
        EXPECT_TRUE(running->active) << c.name;
        EXPECT_FALSE(idle->active) << c.name;
        EXPECT_EQ(idle->time, 0) << c.name;
        EXPECT_EQ(listed(), 1u) << c.name;
        manager->update(1.5);
        EXPECT_EQ(log, (std::vector<std::string>{"running"})) << c.name;
        running->cancel();
    }
}

// After 2.5 s on a 1 s one-loop timer the counter holds 1.5. So timeLeft is 1 − 1.5 = −0.5,
// progress is 1.5 / 1 = 1.5 and no loops are left. A zero period reports progress 0.
TEST_F(VwTimerTest, ReadOnlyProperties) {
    auto t = timer();
    t->start(1, nullptr, 1);
    manager->update(2.5);
    EXPECT_EQ(t->get_timeLeft(), -0.5);
    EXPECT_EQ(t->get_progress(), 1.5);
    EXPECT_EQ(t->get_loopsLeft(), 0);
    auto zero = timer();
    zero->start(0, nullptr, 0);
    manager->update(0.5);
    EXPECT_EQ(zero->get_progress(), 0);
}

// With a negative time written straight into the field, update leaves the timer alone: no time is
// counted and no callback runs.
TEST_F(VwTimerTest, ANegativeTimeWrittenIntoTheFieldIsSkipped) {
    auto t = timer();
    t->start(1, logs("t"), 0);
    t->time = -1;
    manager->update(5);
    EXPECT_EQ(t->get_elapsedTime(), 0);
    EXPECT_TRUE(log.empty());
}

// first's callback already sees second at one loop, so both timers advance before either calls
// back.
TEST_F(VwTimerTest, BothTimersAdvanceBeforeEitherCallbackAndACancelledOneStillCallsBack) {
    auto first = timer();
    auto second = timer();
    first->start(0.5, [&](VwTimer*) {
        log.push_back("first:" + std::to_string(second->get_elapsedLoops()));
        second->cancel();
    });
    second->start(0.5, logs("second"));
    manager->update(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"first:1", "second"}));
}

// reset() restarts the count at the same time, and reset(0.5) at a new one. The callback and both
// loops stay, so after 0.5 s one call leaves the timer still listed.
TEST_F(VwTimerTest, ResetKeepsTheCallbackAndTheLoops) {
    auto t = timer();
    t->start(2, logs("t"), 2);
    manager->update(1);
    t->reset();
    EXPECT_EQ(t->time, 2);
    EXPECT_EQ(t->get_elapsedTime(), 0);
    t->reset(0.5);
    manager->update(0.5);
    EXPECT_EQ(log, (std::vector<std::string>{"t"}));
    EXPECT_EQ(t->loops, 2);
    EXPECT_EQ(listed(), 1u);
}

// One of three loops has run, so completeAll makes the two remaining calls and finishes the timer.
// The endless one gets no call.
TEST_F(VwTimerTest, CompleteAllRunsTheRemainingLoopsAndLeavesEndlessOnesAlone) {
    auto counted = timer();
    auto endless = timer();
    counted->start(1, logs("counted"), 3);
    endless->start(1, logs("endless"), 0);
    manager->update(1);
    log.clear();
    manager->completeAll();
    EXPECT_EQ(log, (std::vector<std::string>{"counted", "counted"}));
    EXPECT_TRUE(counted->finished);
    EXPECT_FALSE(endless->finished);
}

TEST_F(VwTimerTest, CompleteAllEndsWhenACallbackRestartsOrPausesItsTimer) {
    auto restarting = timer();
    int restarts = 0;
    // completeAll must end here: the restarting callback runs twice, and the pausing one, which
    // clears active, runs once of its three loops.
    restarting->start(
        1,
        [&](VwTimer* self) {
            ++restarts;
            self->start(1, self->onComplete, 2);
        },
        2);
    auto pausing = timer();
    int pauses = 0;
    pausing->start(
        1,
        [&](VwTimer* self) {
            ++pauses;
            self->active = false;
        },
        3);
    manager->completeAll();
    EXPECT_EQ(restarts, 2);
    EXPECT_EQ(pauses, 1);
}

// clear unlists the timer, so the next update calls nothing, and start lists it again.
TEST_F(VwTimerTest, AfterAClearStartListsTheTimerAgain) {
    auto t = timer();
    t->start(1, logs("t"), 1);
    manager->clear();
    manager->update(1);
    EXPECT_TRUE(log.empty());
    t->start(1, logs("t"), 1);
    EXPECT_EQ(listed(), 1u);
    manager->update(1);
    EXPECT_EQ(log, (std::vector<std::string>{"t"}));
}

TEST_F(VwTimerTest, AManagerLetGoTakesItsRunningTimers) {
    runtime::Weak<VwTimerManager> gone;
    runtime::Weak<VwTimer> running;
    Ref<VwTimer> idle;
    {
        auto own = make<VwTimerManager>();
        auto t = make<VwTimer>(own);
        t->start(1, logs("t"), 0);
        idle = make<VwTimer>(own);
        gone = own;
        running = t;
    }
    EXPECT_FALSE(gone);
    EXPECT_FALSE(running);
    // A timer kept past its manager has none, and runs nowhere.
    EXPECT_FALSE(idle->manager);
    idle->start(1, logs("idle"));
    idle->cancel();
    EXPECT_TRUE(log.empty());
}

}  // namespace
}  // namespace velder
