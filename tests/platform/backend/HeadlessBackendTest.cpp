/*
 * Drives the headless backend on its manual clock. Each test installs it, builds a 64 × 48 stage
 * at 60 frames a second through Lib::create, then moves time with advance or advanceFrames and
 * checks what ran. The fixture's ENTER_FRAME listener records Lib::getTimer at every frame, so
 * frameTimes is the timeline each test reads. Focus changes, input and event pumps go through the
 * same backend object. FramePacer's grid and restart rule are checked on their own at the end.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/FramePacer.h"
#include "platform/events/EventLoop.h"
#include "platform/events/FocusEvent.h"

using namespace platform;
using runtime::make;
using runtime::Ref;

namespace {

class HeadlessBackendTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is installed before Lib::create; a backend installed with no create after it
        // has no stage, and it raises on input and on advance, as InputWithoutAStageIsAnError
        // shows.
        headless = HeadlessBackend::install();
        Lib::create([this] { readyCalls++; }, 64, 48, 60, 0xFFFFFF);
        Lib::stage()->addEventListener(Event::ENTER_FRAME, [this](Event&) { frameTimes.push_back(Lib::getTimer()); });
    }

    Ref<HeadlessBackend> headless;
    int readyCalls = 0;
    std::vector<int> frameTimes;
};

}  // namespace

TEST_F(HeadlessBackendTest, CreateBuildsTheStageAndCallsReadyOnce) {
    EXPECT_EQ(readyCalls, 1);
    Stage* stage = Lib::stage();
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->get_stageWidth(), 64);
    EXPECT_EQ(stage->get_stageHeight(), 48);
    EXPECT_EQ(stage->get_frameRate(), 60);
    EXPECT_EQ(Lib::current()->get_stage(), stage);
    EXPECT_EQ(Lib::current()->get_parent(), stage);
    EXPECT_TRUE(frameTimes.empty());  // the clock has not moved
}

TEST_F(HeadlessBackendTest, EnterFrameRunsSixtyTimesASecondOnTheManualClock) {
    // At 60 frames a second, frames fall due every 16.67 ms, and the recorded times are those due
    // times rounded up to whole milliseconds: 16.67 → 17, 33.33 → 34, 50 → 50; 1000 ms hold
    // exactly 60 frames.
    headless->advance(1000);
    ASSERT_EQ(frameTimes.size(), 60u);
    EXPECT_EQ(frameTimes.front(), 17);  // the first frame falls due one interval after start
    EXPECT_EQ(frameTimes[1], 34);
    EXPECT_EQ(frameTimes.back(), 1000);
    EXPECT_EQ(Lib::getTimer(), 1000);
    headless->advance(16);  // not yet due: 1016.67
    EXPECT_EQ(frameTimes.size(), 60u);
    // 1016 + 1 = 1017 reaches the 61st due time, 1016.67, so exactly one more frame runs.
    headless->advance(1);
    EXPECT_EQ(frameTimes.size(), 61u);
}

TEST_F(HeadlessBackendTest, FrameRateTenAndLostFocusBothGiveTenFrames) {
    // At 10 frames a second the interval is 100 ms, so the first frame is due at 100 and a second
    // holds ten.
    Lib::stage()->set_frameRate(10);
    headless->advance(1000);
    EXPECT_EQ(frameTimes.size(), 10u);
    EXPECT_EQ(frameTimes.front(), 100);

    Lib::stage()->set_frameRate(60);
    headless->focus(false);
    frameTimes.clear();
    headless->advance(1000);
    EXPECT_EQ(frameTimes.size(), 10u);  // at most 10 while the window lacks focus

    headless->focus(true);
    frameTimes.clear();
    headless->advance(1000);
    EXPECT_EQ(frameTimes.size(), 60u);
}

TEST_F(HeadlessBackendTest, AdvanceFramesStepsExactlyThatMany) {
    // The three frames land on the 60-per-second grid at 16.67, 33.33 and 50 ms, read as 17, 34
    // and 50.
    headless->advanceFrames(3);
    EXPECT_EQ(frameTimes, (std::vector<int>{17, 34, 50}));
    EXPECT_EQ(headless->framesRun(), 3);
    headless->advance(-5);  // the clock never runs backwards
    EXPECT_EQ(Lib::getTimer(), 50);
}

TEST_F(HeadlessBackendTest, PumpsRunBeforeEnterFrame) {
    std::vector<std::string> order;
    const int pump = EventLoop::addPump([&] { order.push_back("pump"); });
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("frame"); });
    // The fixture's own listener also runs each frame but does not write to order, so only these
    // entries appear: pump before frame, every frame.
    headless->advanceFrames(2);
    EventLoop::removePump(pump);
    EXPECT_EQ(order, (std::vector<std::string>{"pump", "frame", "pump", "frame"}));
}

TEST_F(HeadlessBackendTest, EnterFrameReachesListeningObjectsOnAndOffTheStage) {
    auto onStage = make<Sprite>(), offStage = make<Sprite>();
    Lib::current()->addChild(onStage);
    std::vector<std::string> heard;
    // The handler also checks that the event's target is the listening sprite itself.
    onStage->addEventListener(Event::ENTER_FRAME,
                              [&](Event& e) { heard.push_back(e.target.get() == onStage.get() ? "on" : "?"); });
    offStage->addEventListener(Event::ENTER_FRAME, [&](Event&) { heard.push_back("off"); });
    headless->advanceFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"on", "off"}));
    heard.clear();
    offStage = nullptr;  // gone: no longer heard from, nothing dangles
    headless->advanceFrames(1);
    EXPECT_EQ(heard, (std::vector<std::string>{"on"}));
}

TEST_F(HeadlessBackendTest, WindowReportsFocusOnceAfterReadyAndRepeatsAreDropped) {
    auto fresh = HeadlessBackend::install();
    std::vector<std::string> events;
    Lib::create(
        [&] {
            for (const std::string* type : {&FocusEvent::FOCUS_IN, &FocusEvent::FOCUS_OUT})
                Lib::stage()->addEventListener(*type, [&](Event& e) { events.push_back(e.type); });
        },
        10, 10);
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn"}));
    // Only changes of focus are dispatched: the second focus(false) repeats the current state and
    // adds nothing.
    fresh->focus(true);
    fresh->focus(false);
    fresh->focus(false);
    fresh->focus(true);
    EXPECT_EQ(events, (std::vector<std::string>{"focusIn", "focusOut", "focusIn"}));
    EXPECT_TRUE(Lib::stage()->get_focused());
}

TEST_F(HeadlessBackendTest, InputWithoutAStageIsAnError) {
    auto unused = HeadlessBackend::install();
    EXPECT_THROW(unused->keyDown(65), runtime::Error);
    EXPECT_THROW(unused->advance(10), runtime::Error);
}

TEST(FramePacerTest, FallingFarBehindStartsAfreshInsteadOfCatchingUp) {
    FramePacer pacer;
    pacer.start(0, 50);
    EXPECT_DOUBLE_EQ(pacer.nextDue(50), 20);
    pacer.frameRan(20);
    EXPECT_DOUBLE_EQ(pacer.nextDue(50), 40);
    pacer.frameRan(45);  // a little late: the next stays on the grid
    EXPECT_DOUBLE_EQ(pacer.nextDue(50), 60);
    pacer.frameRan(1000);  // far behind
    EXPECT_DOUBLE_EQ(pacer.nextDue(50), 1020);
    EXPECT_DOUBLE_EQ(pacer.nextDue(10), 1100);  // a new rate counts from the last frame
}
