/*
 * Drives VwGame's loop on the headless backend with a clock moved by hand. The fixture builds the
 * game inside Lib::create and makes getTimer read `now`; frame() adds milliseconds to `now` and
 * advances the backend one frame. CountingState adds a Counter whose update and draw counts show
 * how many fixed steps and draws reached the running state. It also writes create, destroy and
 * resize lines to the log gLog points at. Cases cover step accumulation and its cap, frame-rate
 * setters, state switches with their signals and refusals, focus and VCR pausing, resizing and
 * painting.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Stage.h"
#include "platform/ui/Mouse.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwSubState.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/system/VwSplash.h"
#include "velder/system/VwVersion.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/system/frontEnds/VCRFrontEnd.h"
#include "velder/system/scaleModes/BaseScaleMode.h"
#include "velder/util/VwTypedSignal.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

using Log = std::vector<std::string>;
using velder::test::internal;
// Null outside the cases that log, so note does nothing. TearDown clears it because the Log it
// points at is a local of one case.
Log* gLog = nullptr;  // where the test states write
void note(const std::string& s) {
    if (gLog) gLog->push_back(s);
}

// Counts the steps and draws that reach a state's members.
class Counter : public VwBasic {
public:
    int updates = 0, draws = 0;
    void update(double) override { ++updates; }
    void draw() override { ++draws; }
};

class CountingState : public VwState {
public:
    RUNTIME_CLASS(CountingState)
    Ref<Counter> counter = make<Counter>();
    // create logs the class name and then adds the counter, so the game's steps and draws reach
    // it.
    void create() override {
        note("create:" + classInfo().name());
        add(counter);
    }
    // Logs first, then lets the base destroy the state and its members.
    void destroy() override {
        note("destroy:" + classInfo().name());
        VwState::destroy();
    }
    void onResize(int32_t w, int32_t h) override { note("resize:" + std::to_string(w) + "x" + std::to_string(h)); }
};

// Same behaviour under another class name, so a switch shows in classInfo().name().
class OtherState : public CountingState {
public:
    RUNTIME_CLASS(OtherState)
};

// Registers the name test.CountingState, with VwState as parent and a no-argument constructor.
// This class info is what VwGame receives as its initial state.
RUNTIME_DEFINE_CLASS(CountingState) {
    return runtime::ClassBuilder<Self>("test.CountingState", &VwState::staticClass()).constructor<>();
}
RUNTIME_DEFINE_CLASS(OtherState) {
    return runtime::ClassBuilder<Self>("test.OtherState", &CountingState::staticClass()).constructor<>();
}

// A game on the headless stage whose loop clock the test moves by hand, in the test's own VwG.
class GameTest : public ::testing::Test {
protected:
    // Each call installs a fresh backend and builds a w × h game with CountingState as the initial
    // state. With skipSplash false, the game starts with the splash instead.
    void start(int32_t updateRate = 60, int32_t drawRate = 60, bool skipSplash = true, int32_t w = 800,
               int32_t h = 800) {
        backend = platform::HeadlessBackend::install();
        platform::Lib::create(
            [&] {
                game = make<VwGame>(w, h, &CountingState::staticClass(), 1.0, updateRate, drawRate, skipSplash);
                // The loop reads its time from `now`, so only frame() moves the game's clock.
                game->getTimer = [this] { return now; };
                platform::Lib::current()->addChild(game);
            },
            w, h, 60, 0x000000);
    }
    // Only clears gLog. Looped cases call it between runs and rely on start to install a new
    // backend and game.
    void TearDown() override { gLog = nullptr; }
    // One platform frame after `ms` milliseconds of the loop clock.
    void frame(int32_t ms) {
        now += ms;
        backend->advanceFrames(1);
    }
    Counter& counter() {
        // Reads the private _state. The cast holds only while the running state is a CountingState
        // or OtherState, so after a switch this reads the new state's counter.
        return *runtime::cast<CountingState>(internal<runtime::Ref<VwState>>(game, "_state"))->counter;
    }

    velder::test::FreshVwG fresh;
    Ref<platform::HeadlessBackend> backend;
    Ref<VwGame> game;
    int32_t now = 1000;
};

}  // namespace

TEST_F(GameTest, FixedStepTiming) {
    struct Case {
        const char* name;
        int32_t updateRate, drawRate;
        std::vector<int32_t> frames;  // milliseconds of each frame after the first, which takes 0
        std::vector<int> steps;       // steps run by each frame, the first included
        double accumulatorAfter;      // milliseconds left after the last frame
    };
    // Step = 1000 / updateRate; cap = 2000 / drawRate - 1, raised to one step if lower. At 60/60
    // the step is 16.667 ms and the cap 32.333: three 17 ms frames leave 51 - 50 = 1, and a 50 ms
    // frame is cut to 32.333, runs one step and leaves 15.667. At update 120, three 8.333 ms steps
    // leave 7.333. At draw 120 the cap of 15.667 is raised to 16.667, so one step leaves 0. 5 ms
    // is below a step and only draws.
    const std::vector<Case> cases = {
        {"first frame at 60/60", 60, 60, {}, {1}, 0},
        {"16.7 ms frames", 60, 60, {17, 17, 17}, {1, 1, 1, 1}, 51 - 3 * 1000.0 / 60},
        {"50 ms frame is capped", 60, 60, {50}, {1, 1}, 2000.0 / 60 - 1 - 1000.0 / 60},
        {"update 120 draw 60", 120, 60, {50}, {1, 3}, 2000.0 / 60 - 1 - 3 * 1000.0 / 120},
        {"update 60 draw 120: cap raised to one step", 60, 120, {50}, {1, 1}, 0},
        {"below one step only draws", 60, 60, {5}, {1, 0}, 5},
    };
    for (const auto& k : cases) {
        // Each case starts a new game, and TearDown at the end clears the log pointer, so cases
        // share no counts.
        start(k.updateRate, k.drawRate);
        std::vector<int> steps;
        int before = 0;
        for (size_t i = 0; i <= k.frames.size(); ++i) {
            frame(i == 0 ? 0 : k.frames[i - 1]);
            steps.push_back(counter().updates - before);
            before = counter().updates;
            EXPECT_EQ(counter().draws, static_cast<int>(i) + 1) << k.name;  // every frame draws once
        }
        EXPECT_EQ(steps, k.steps) << k.name;
        EXPECT_NEAR(internal<double>(game, "_accumulator"), k.accumulatorAfter, 1e-9) << k.name;
        // With a fixed step, elapsed is one step in seconds.
        EXPECT_NEAR(VwG::elapsed, 1.0 / k.updateRate, 1e-12) << k.name;
        TearDown();
    }
}

TEST_F(GameTest, FrameRateSettersComputeStepAndCap) {
    start(60, 120);
    // Draw 120 would give a cap of 2000/120 - 1 = 15.667 ms, below the 16.667 ms step, so the step
    // is used as the cap.
    EXPECT_NEAR(internal<double>(game, "_stepMS"), 1000.0 / 60, 1e-12);
    EXPECT_NEAR(internal<double>(game, "_maxAccumulation"), 1000.0 / 60, 1e-12);  // not 15.667
    // A negative rate counts by its size: the setter returns -30, the game and stage use 30, and
    // the cap becomes 2000/30 - 1.
    EXPECT_EQ(VwG::set_drawFramerate(-30), -30);
    EXPECT_EQ(VwG::drawFramerate(), 30);
    EXPECT_EQ(platform::Lib::stage()->get_frameRate(), 30);
    EXPECT_NEAR(internal<double>(game, "_maxAccumulation"), 2000.0 / 30 - 1, 1e-12);
    VwG::set_drawFramerate(1000);  // cap below the step: raised to it
    // Update 200 makes the step 5 ms, but the cap of 16.667 set by draw 1000 (2000/1000 - 1 = 1,
    // raised) stays.
    VwG::set_updateFramerate(200);
    EXPECT_NEAR(internal<double>(game, "_maxAccumulation"), 1000.0 / 60, 1e-12);  // never lowered by the update rate
}

TEST_F(GameTest, VariableStepIsCappedByMaxElapsed) {
    start();
    frame(0);
    // Turned off after the first fixed frame, a 250 ms frame gives one update, with elapsed capped
    // at maxElapsed, 0.1 s.
    VwG::fixedTimestep = false;
    frame(250);
    EXPECT_DOUBLE_EQ(VwG::elapsed, 0.1);
    EXPECT_EQ(counter().updates, 2);
    // Elapsed is scaled by timeScale: 40 ms × 0.5 = 0.02 s.
    VwG::timeScale = 0.5;
    frame(40);
    EXPECT_DOUBLE_EQ(VwG::elapsed, 0.02);
}

TEST_F(GameTest, StateSwitchOrderAndCameras) {
    Log log;
    gLog = &log;
    // Each listener appends its name, so the log records the signal order alongside the state's
    // own lines.
    auto listen = [&](VwTypedSignal<void()>& s, const char* name) { s.add([&log, name] { log.push_back(name); }); };
    listen(VwG::signals->stateSwitched, "stateSwitched");
    listen(VwG::signals->gameStarted, "gameStarted");
    listen(VwG::signals->preGameReset, "preGameReset");
    listen(VwG::signals->postGameReset, "postGameReset");
    VwG::signals->preStateCreate.add([&](Ref<VwState> s) { log.push_back("preStateCreate:" + s->classInfo().name()); });
    start(60, 60, true, 640, 480);
    EXPECT_EQ(log, (Log{"preGameReset", "postGameReset", "stateSwitched", "preStateCreate:test.CountingState",
                        "create:test.CountingState", "gameStarted", "resize:640x480"}));
    ASSERT_EQ(VwG::cameras->list->size(), 1u);
    EXPECT_EQ(VwG::camera, VwG::cameras->list->front());
    EXPECT_EQ(VwG::camera->width(), 640);
    EXPECT_EQ(VwG::camera->height(), 480);
    EXPECT_EQ(VwG::camera->ID, 0);
    // The camera's sprite sits directly below _inputContainer, so the input container is drawn
    // over it.
    EXPECT_EQ(game->getChildIndex(VwG::camera->flashSprite) + 1,
              game->getChildIndex(internal<runtime::Ref<platform::Sprite>>(game, "_inputContainer")));

    log.clear();
    auto old = internal<runtime::Ref<VwState>>(game, "_state");
    // An extra camera, to show that the switch clears the camera list down to a new default one.
    auto extra = VwG::cameras->add(make<VwCamera>(0, 0, 10, 10));
    VwG::switchState(make<OtherState>());
    VwG::switchState(make<CountingState>());                          // the last request wins
    EXPECT_EQ(internal<runtime::Ref<VwState>>(game, "_state"), old);  // nothing until the next update
    // The switch happens in this frame's step. The old state and every camera are destroyed, then
    // the new state is created and takes part in the same step.
    frame(0);
    EXPECT_EQ(log, (Log{"stateSwitched", "destroy:test.CountingState", "preStateCreate:test.CountingState",
                        "create:test.CountingState"}));
    EXPECT_NE(internal<runtime::Ref<VwState>>(game, "_state"), old);
    EXPECT_EQ(old->members, nullptr);  // destroyed with its members
    EXPECT_FALSE(extra->exists());     // every camera was destroyed
    EXPECT_EQ(VwG::cameras->list->size(), 1u);
    EXPECT_EQ(counter().updates, 1);  // the new state updates in the step that made it

    // A game reset starts over with the initial state and signals gameStarted again.
    log.clear();
    // resetGame also waits for the next frame. It replays the start-up signals and the state's
    // destruction and creation, with no resize line.
    VwG::resetGame();
    frame(17);
    EXPECT_EQ(log, (Log{"preGameReset", "postGameReset", "stateSwitched", "destroy:test.CountingState",
                        "preStateCreate:test.CountingState", "create:test.CountingState", "gameStarted"}));
}

TEST_F(GameTest, InactiveStateFreezesUpdateInvisibleSkipsDraw) {
    start();
    frame(0);
    int preUpdates = 0;
    VwG::signals->preUpdate.add([&] { ++preUpdates; });
    // An inactive state gets no update step: preUpdate does not fire and the pending switch is not
    // carried out, yet the state is still drawn.
    internal<runtime::Ref<VwState>>(game, "_state")->set_active(false);
    VwG::switchState(make<OtherState>());
    frame(17);
    EXPECT_EQ(preUpdates, 0);
    EXPECT_NE(internal<runtime::Ref<VwState>>(game, "_state")->classInfo().name(),
              "test.OtherState");  // the switch waits
    EXPECT_EQ(counter().draws, 2);
    // An invisible state is not drawn, so the draw count stays at 2.
    internal<runtime::Ref<VwState>>(game, "_state")->set_visible(false);
    frame(17);
    EXPECT_EQ(counter().draws, 2);
    // Once reactivated, the next step fires preUpdate once and carries out the waiting switch.
    internal<runtime::Ref<VwState>>(game, "_state")->set_active(true);
    frame(17);
    EXPECT_EQ(internal<runtime::Ref<VwState>>(game, "_state")->classInfo().name(), "test.OtherState");
    EXPECT_EQ(preUpdates, 1);
}

TEST_F(GameTest, SplashIsShownOnceThenTheInitialState) {
    // With skipSplash false the game starts in VwSplash, which holds the initial state's class as
    // nextState to switch to later.
    start(60, 60, false);
    EXPECT_EQ(internal<runtime::Ref<VwState>>(game, "_state")->classInfo().name(), "velder.system.VwSplash");
    EXPECT_EQ(VwSplash::nextState, &CountingState::staticClass());
    frame(0);
    EXPECT_EQ(internal<runtime::Ref<VwState>>(game, "_state")->classInfo().name(), "velder.system.VwSplash");
    for (int i = 0; i < 45; ++i) frame(100);  // past the splash's 3.64 seconds and the switch after them
    EXPECT_EQ(internal<runtime::Ref<VwState>>(game, "_state")->classInfo().name(), "test.CountingState");
    EXPECT_TRUE(internal<bool>(game, "_skipSplash"));
}

TEST_F(GameTest, FocusPausesWithAutoPause) {
    start();
    frame(0);
    // The backend reported the window focused once: that first focus-in only set the flag.
    EXPECT_TRUE(internal<bool>(game, "_onFocusFiredOnce"));
    int lost = 0, gained = 0;
    VwG::signals->focusLost.add([&] { ++lost; });
    VwG::signals->focusGained.add([&] { ++gained; });

    // With autoPause on, losing focus fires focusLost, shows the focus-lost screen and drops the
    // stage to 10 frames per second.
    backend->focus(false);
    EXPECT_EQ(lost, 1);
    EXPECT_TRUE(internal<runtime::Ref<VwFocusLostScreen>>(game, "_focusLostScreen")->get_visible());
    EXPECT_EQ(platform::Lib::stage()->get_frameRate(), 10);
    const int updates = counter().updates, draws = counter().draws;
    // Paused frames neither update nor draw, but ticks still follows the clock: now minus the
    // start time.
    frame(100);
    frame(100);
    EXPECT_EQ(counter().updates, updates);
    EXPECT_EQ(counter().draws, draws);
    EXPECT_EQ(game->ticks, now - internal<int32_t>(game, "_startTime"));  // the tick counter still moves

    // Regaining focus hides the screen, restores 60 frames per second and lets the next 17 ms
    // frame run one step.
    backend->focus(true);
    EXPECT_EQ(gained, 1);
    EXPECT_FALSE(internal<runtime::Ref<VwFocusLostScreen>>(game, "_focusLostScreen")->get_visible());
    EXPECT_EQ(platform::Lib::stage()->get_frameRate(), 60);
    frame(17);
    EXPECT_EQ(counter().updates, updates + 1);

    // Without autoPause the loop keeps running through a focus loss.
    VwG::autoPause = false;
    backend->focus(false);
    // The loss is still recorded in _lostFocus, but no screen shows and a 17 ms frame still steps.
    EXPECT_TRUE(internal<bool>(game, "_lostFocus"));
    EXPECT_FALSE(internal<runtime::Ref<VwFocusLostScreen>>(game, "_focusLostScreen")->get_visible());
    frame(17);
    EXPECT_EQ(counter().updates, updates + 2);
}

TEST_F(GameTest, FocusLostBeforeTheFirstFocusInStaysPaused) {
    backend = platform::HeadlessBackend::install();
    platform::Lib::create(
        [&] {
            game = make<VwGame>(100, 100, &CountingState::staticClass(), 1.0, 60, 60, true);
            game->getTimer = [this] { return now; };
            platform::Lib::current()->addChild(game);
            platform::Lib::stage()->focusChanged(false);  // lost before the window reports focus
        },
        100, 100);
    // The backend's focus-in after start-up is the first one: ignored, still paused.
    EXPECT_TRUE(internal<bool>(game, "_lostFocus"));
    // Still paused: a frame draws nothing.
    frame(17);
    EXPECT_EQ(counter().draws, 0);
    // A loss followed by a gain is a real focus-in, which resumes the loop for one draw per frame.
    backend->focus(false);
    backend->focus(true);
    frame(17);
    EXPECT_EQ(counter().draws, 1);
}

TEST_F(GameTest, VcrPauseRunsOnlyRequestedFrames) {
    start();
    frame(0);
    // The system cursor is hidden first, so pausing can be seen to show it.
    platform::Mouse::hide();
    VwG::vcr->pause();
    EXPECT_TRUE(backend->cursorVisible());  // the system cursor shows while paused
    // While paused, a frame runs no step, and the count stays at the one from frame(0).
    frame(17);
    EXPECT_EQ(counter().updates, 1);
    // stepRequested lets exactly one frame step and is then cleared.
    VwG::vcr->stepRequested = true;
    frame(17);
    EXPECT_EQ(counter().updates, 2);
    EXPECT_FALSE(VwG::vcr->stepRequested);
    frame(17);
    EXPECT_EQ(counter().updates, 2);
    VwG::switchState(make<OtherState>());  // a pending switch lets the frame run
    frame(17);
    EXPECT_EQ(internal<runtime::Ref<VwState>>(game, "_state")->classInfo().name(), "test.OtherState");
    // Resuming hides the system cursor again, as Mouse::hide had it.
    VwG::vcr->resume();
    EXPECT_FALSE(backend->cursorVisible());
    platform::Mouse::show();
    VwG::vcr->resume();  // not paused: nothing
    EXPECT_TRUE(backend->cursorVisible());
}

TEST_F(GameTest, ResizeReachesTheStateAndTheCameras) {
    Log log;
    gLog = &log;
    start(60, 60, true, 400, 300);
    std::vector<std::pair<int, int>> resized;
    VwG::signals->gameResized.add([&](int32_t w, int32_t h) { resized.emplace_back(w, h); });
    log.clear();
    // Going from 400 × 300 to 800 × 300, the state's onResize and gameResized both receive the
    // window size.
    backend->resize(800, 300);
    EXPECT_EQ(log, (Log{"resize:800x300"}));
    EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{800, 300}}));
    // The game keeps its aspect ratio, centred in the wider window.
    EXPECT_EQ(VwG::width, 400);
    // The height is unchanged, so the scale stays 1 and the 400-wide game is centred at x = (800 -
    // 400) / 2 = 200.
    EXPECT_DOUBLE_EQ(VwG::scaleMode()->scale->x(), 1.0);
    EXPECT_DOUBLE_EQ(game->get_x(), 200);
}

TEST_F(GameTest, BackgroundIsPaintedThroughTheDefaultCamera) {
    start(60, 60, true, 40, 40);
    // The state's bgColor is painted by the default camera, so the 40 × 40 game shows it at its
    // centre.
    internal<runtime::Ref<VwState>>(game, "_state")->set_bgColor(0xFF0000FF);
    frame(0);
    EXPECT_EQ(backend->frameBuffer().getPixel32(20, 20), 0xFF0000FFu);

    // A sub-state without a colour lets the parent show through; a coloured one blends over it.
    auto sub = make<VwSubState>(0x80FF0000);
    // The sub-state's half-opaque red over the parent's blue gives about 128 red and 127 blue.
    internal<runtime::Ref<VwState>>(game, "_state")->openSubState(sub);
    frame(17);
    const uint32_t p = backend->frameBuffer().getPixel32(20, 20);
    EXPECT_NEAR(static_cast<int>((p >> 16) & 0xFF), 128, 2);
    EXPECT_NEAR(static_cast<int>(p & 0xFF), 127, 2);
}

TEST_F(GameTest, TheStageShowsWhereTheCameraLeavesItAndNowhereElse) {
    constexpr uint32_t STAGE = 0xFF0000FF, BACKGROUND = 0xFFFF0000;
    start(60, 60, true, 40, 40);
    // The stage colour takes only the RGB part, without the alpha byte.
    platform::Lib::stage()->set_color(STAGE & 0xFFFFFF);
    internal<runtime::Ref<VwState>>(game, "_state")->set_bgColor(BACKGROUND);
    VwG::mouse()->hideCursor();  // drawn at the pointer, over the left edge
    // Reads the pixels of one row, left to right, at the given columns.
    auto row = [&](std::initializer_list<int> columns) {
        std::vector<uint32_t> seen;
        for (int x : columns) seen.push_back(backend->frameBuffer().getPixel32(x, 20));
        return seen;
    };
    using Row = std::vector<uint32_t>;
    frame(0);
    // At first the camera covers the whole 40-wide game, so every sampled column shows the
    // background, as do the top and bottom rows.
    EXPECT_EQ(row({0, 20, 39}), (Row{BACKGROUND, BACKGROUND, BACKGROUND}));
    EXPECT_EQ(backend->frameBuffer().getPixel32(20, 0), BACKGROUND);
    EXPECT_EQ(backend->frameBuffer().getPixel32(20, 39), BACKGROUND);

    // The camera moved off the left edge, the frame the same size.
    VwG::camera->set_x(10);
    frame(17);
    // With the camera at x = 10, columns 0..9 are left uncovered and show the stage; moving it
    // back to 0 covers them again.
    EXPECT_EQ(row({0, 9, 10, 39}), (Row{STAGE, STAGE, BACKGROUND, BACKGROUND}));
    VwG::camera->set_x(0);
    frame(17);
    EXPECT_EQ(row({0, 9, 10, 39}), (Row{BACKGROUND, BACKGROUND, BACKGROUND, BACKGROUND}));

    // A wider window: the game keeps its ratio between two bars.
    backend->resize(80, 40);
    // An 80 × 40 window fits the 40 × 40 game at scale 1 between 20-pixel bars: 20..59 is the
    // game, while 0..19 and 60..79 show the stage.
    frame(17);
    EXPECT_EQ(row({0, 19, 20, 59, 60, 79}), (Row{STAGE, STAGE, BACKGROUND, BACKGROUND, STAGE, STAGE}));
    // The bars stay the same on a later frame too.
    frame(17);
    EXPECT_EQ(row({0, 19, 20, 59, 60, 79}), (Row{STAGE, STAGE, BACKGROUND, BACKGROUND, STAGE, STAGE}));
}

TEST(VwGStatic, RequestsBeforeStartUpDoNotCrash) {
    ASSERT_EQ(VwG::game, nullptr);
    // With no game, switch and reset requests are ignored, rate setters still check and store
    // their values, and the draw rate reads back by its size.
    VwG::switchState(make<VwState>());
    VwG::resetState();
    VwG::resetGame();
    EXPECT_EQ(VwG::set_updateFramerate(30), 30);
    EXPECT_EQ(VwG::set_drawFramerate(-30), -30);
    EXPECT_EQ(VwG::drawFramerate(), 30);
    EXPECT_EQ(VwG::get_state(), nullptr);
    EXPECT_FALSE(VwG::get_onMobile());
}

TEST(VwGStatic, ResetAndVersion) {
    velder::test::FreshVwG fresh;
    VwG::width = 800;
    VwG::height = 800;
    VwG::timeScale = 3;
    VwG::worldDivisions = 2;
    // reset puts back timeScale and worldDivisions, and makes worldBounds the 800 × 800 game area
    // grown by 10 on each side: x = -10, width 820.
    VwG::reset();
    EXPECT_EQ(VwG::timeScale, 1);
    EXPECT_EQ(VwG::worldDivisions, 6);
    EXPECT_EQ(VwG::worldBounds->x, -10);
    EXPECT_EQ(VwG::worldBounds->width, 820);
    EXPECT_EQ(VwG::worldBounds->height, 820);
    EXPECT_EQ(VwG::VERSION->toString(), "Velderwick 4.3.0");
    // A sha adds '@' and its first seven characters to the version string. Clearing it afterwards
    // keeps the suffix out of later cases.
    VwVersion::sha = "0123456789abcdef";
    EXPECT_EQ(VwG::VERSION->toString(), "Velderwick 4.3.0@0123456");
    VwVersion::sha.clear();
    // VwG's statics can also be read by name through its class info.
    auto g = runtime::ClassInfo::find("velder.VwG");
    ASSERT_NE(g, nullptr);
    EXPECT_DOUBLE_EQ(g->readStatic("maxElapsed").toFloat(), 0.1);
}

TEST(VwGStatic, OpenUrlAddsTheSchemeWhenMissing) {
    auto backend = platform::HeadlessBackend::install();
    platform::Lib::create([] {}, 10, 10);
    for (const char* url : {"example.com", "http://a.org", "https://b.org", "HTTP://c.org"}) VwG::openURL(url);
    EXPECT_EQ(backend->openedURLs(),
              (std::vector<std::string>{"http://example.com", "http://a.org", "https://b.org", "http://HTTP://c.org"}));
}

TEST_F(GameTest, ClockReplacedByNameAndANullReadingCountsAsZero) {
    start();
    // getTimer is replaced through the reflective field. A null reading counts as 0, so ticks are
    // 0 minus the start time; a reading of 5000 gives 5000 minus it.
    runtime::setFieldByName(game.get(), "getTimer",
                            runtime::DynFunction([](const runtime::Args&) { return runtime::Dynamic(); }));
    EXPECT_EQ(game->getTicks(), -internal<int32_t>(game, "_startTime"));
    runtime::setFieldByName(game.get(), "getTimer",
                            runtime::DynFunction([](const runtime::Args&) { return runtime::Dynamic(5000); }));
    EXPECT_EQ(game->getTicks(), 5000 - internal<int32_t>(game, "_startTime"));
    // By name, focusLostFramerate is the game's first field.
    auto names = runtime::fieldNames(game.get());
    EXPECT_EQ(names.front(), "focusLostFramerate");
}

namespace {

// A member that runs an action in its next update.
class Action : public VwBasic {
public:
    std::function<void()> run;
    void update(double) override {
        // run is emptied before it is called, so the action runs once and may set run again from
        // inside.
        if (run) std::exchange(run, nullptr)();
    }
};

}  // namespace

TEST_F(GameTest, SwitchRequestsThatCannotBeCarriedOutAreRefused) {
    start();
    frame(0);
    // This state has already been used: switching away from it destroys it and leaves members
    // null.
    const auto used = internal<Ref<VwState>>(game, "_state");
    VwG::switchState(make<OtherState>());
    frame(17);
    ASSERT_TRUE(used->members == nullptr);  // left and destroyed
    struct Case {
        const char* name;
        Ref<VwState> next;
    };
    // Null and a destroyed state are each refused at once with a runtime::Error naming
    // VwG.switchState. The request stays on the current state, and the next frame simply steps.
    for (const Case& k : {Case{"null", nullptr}, Case{"a state already used and destroyed", used}}) {
        const auto current = internal<Ref<VwState>>(game, "_state");
        const int updates = counter().updates;
        try {
            VwG::switchState(k.next);
            ADD_FAILURE() << k.name << ": accepted";
        } catch (const runtime::Error& e) {
            EXPECT_NE(std::string(e.what()).find("VwG.switchState:"), std::string::npos) << e.what();
        }
        EXPECT_EQ(internal<Ref<VwState>>(game, "_requestedState"), current) << k.name;
        frame(17);
        EXPECT_EQ(internal<Ref<VwState>>(game, "_state"), current) << k.name;
        EXPECT_EQ(counter().updates, updates + 1) << k.name;  // the game runs on
    }
}

TEST_F(GameTest, AStateRequestedAndDestroyedBeforeTheSwitchIsRefusedAtTheSwitch) {
    start();
    frame(0);
    const auto current = internal<Ref<VwState>>(game, "_state");
    auto next = make<OtherState>();
    VwG::switchState(next);
    // A state destroyed after it was requested is refused only at the switch: that frame throws,
    // the running state keeps its members, and the next frame steps it again.
    next->destroy();
    EXPECT_THROW(frame(17), runtime::Error);
    EXPECT_EQ(internal<Ref<VwState>>(game, "_state"), current);
    EXPECT_TRUE(current->members != nullptr);  // the running state was not given up for it
    const int updates = counter().updates;
    frame(17);
    EXPECT_EQ(counter().updates, updates + 1);
}

TEST_F(GameTest, TheGamesOwnSwitchCalledInAnUpdateNeverStopsTheGame) {
    // With no state requested there is nothing to switch to; with one, it comes at the next step,
    // and the state whose update asked is not destroyed under it.
    start();
    frame(0);
    auto action = make<Action>();
    auto first = internal<Ref<VwState>>(game, "_state");
    first->add(action);
    // Called from an update with no state requested, the game's own switchState throws. The state
    // that asked stays alive, and the next frame steps.
    action->run = [&] { game->switchState(); };
    EXPECT_THROW(frame(17), runtime::Error);
    EXPECT_TRUE(first->exists() && first->members != nullptr);
    int updates = counter().updates;
    frame(17);
    EXPECT_EQ(counter().updates, updates + 1);

    bool aliveAfterTheCall = false;
    // With a request made, the direct call leaves the asking state alive for the rest of its
    // update and current until the next frame, which then switches and destroys it.
    action->run = [&] {
        VwG::switchState(make<OtherState>());
        game->switchState();
        aliveAfterTheCall = first->members != nullptr;
    };
    frame(17);
    EXPECT_TRUE(aliveAfterTheCall);
    EXPECT_EQ(internal<Ref<VwState>>(game, "_state"), first);
    frame(17);
    EXPECT_EQ(internal<Ref<VwState>>(game, "_state")->classInfo().name(), "test.OtherState");
    EXPECT_EQ(first->members, nullptr);
    updates = counter().updates;
    frame(17);
    EXPECT_EQ(counter().updates, updates + 1);
}

TEST_F(GameTest, AStateThatNoLongerExistsIsStillLeftForTheStateItAskedFor) {
    struct Case {
        const char* name;
        std::function<void(VwState&)> leave;
    };
    // In each case the running state stops existing and OtherState is requested from within its
    // update, in a different order each time.
    const Case cases[] = {
        {"kill, then switch",
         [](VwState& s) {
             s.kill();
             VwG::switchState(make<OtherState>());
         }},
        {"switch, then kill",
         [](VwState& s) {
             VwG::switchState(make<OtherState>());
             s.kill();
         }},
        {"not existing, then switch",
         [](VwState& s) {
             s.set_exists(false);
             VwG::switchState(make<OtherState>());
         }},
    };
    for (const Case& k : cases) {
        start();
        frame(0);
        auto action = make<Action>();
        auto first = internal<Ref<VwState>>(game, "_state");
        first->add(action);
        action->run = [&] { k.leave(*first); };
        // The first frame runs the action, and the second carries out the switch, in which the new
        // state updates once.
        frame(17);
        frame(17);
        EXPECT_EQ(internal<Ref<VwState>>(game, "_state")->classInfo().name(), "test.OtherState") << k.name;
        EXPECT_EQ(counter().updates, 1) << k.name;  // the new state runs
        TearDown();
    }
}

TEST_F(GameTest, FrameRatesOutsideTheirRangeAreRefused) {
    start();
    frame(0);
    struct Case {
        const char* name;
        std::function<void()> set;
        // What the error names: the range, or for NaN by name the conversion to an integer.
        const char* error = "from 1 to 1000";
    };
    // Rates are accepted only from 1 to 1000 by size. A NaN passed by name to the setter fails
    // earlier, when it is converted to an integer.
    const Case cases[] = {
        {"update 0", [] { VwG::set_updateFramerate(0); }},
        {"update 1001", [] { VwG::set_updateFramerate(1001); }},
        {"update 2147483647", [] { VwG::set_updateFramerate(INT32_MAX); }},
        {"update -1001", [] { VwG::set_updateFramerate(-1001); }},
        {"update -2147483648", [] { VwG::set_updateFramerate(INT32_MIN); }},
        {"update NaN by name",
         [] { runtime::ClassInfo::find("velder.VwG")->readStatic("set_updateFramerate").call({std::nan("")}); },
         "expected Int, got Float NaN"},
        {"draw 0", [] { VwG::set_drawFramerate(0); }},
        {"draw 1001", [] { VwG::set_drawFramerate(1001); }},
        {"draw 2147483647", [] { VwG::set_drawFramerate(INT32_MAX); }},
        {"draw -2147483648", [] { VwG::set_drawFramerate(INT32_MIN); }},
        {"draw NaN by name",
         [] { runtime::ClassInfo::find("velder.VwG")->readStatic("set_drawFramerate").call({std::nan("")}); },
         "expected Int, got Float NaN"},
    };
    for (const Case& k : cases) {
        try {
            k.set();
            ADD_FAILURE() << k.name << ": accepted";
        } catch (const runtime::Error& e) {
            EXPECT_NE(std::string(e.what()).find(k.error), std::string::npos) << e.what();
        }
        // A refused rate changes nothing: both rates and the stage rate stay 60, and the step and
        // cap keep 1000/60 and 2000/60 - 1.
        EXPECT_EQ(VwG::updateFramerate(), 60) << k.name;
        EXPECT_EQ(VwG::drawFramerate(), 60) << k.name;
        EXPECT_EQ(platform::Lib::stage()->get_frameRate(), 60) << k.name;
        EXPECT_NEAR(internal<double>(game, "_stepMS"), 1000.0 / 60, 1e-12) << k.name;
        EXPECT_NEAR(internal<double>(game, "_maxAccumulation"), 2000.0 / 60 - 1, 1e-12) << k.name;
    }
    if (HasFailure()) return;  // a rate let through may hang the frame below
    // With the rates intact, a 17 ms frame still runs one step.
    const int updates = counter().updates;
    frame(17);
    EXPECT_EQ(counter().updates, updates + 1);

    // The ends of the range hold, negative rates by their size.
    for (int32_t rate : {1, 1000, -1000, -1}) {
        EXPECT_EQ(VwG::set_updateFramerate(rate), rate);
        // The step follows the size of the rate: 1 or -1 gives 1000 ms, and 1000 or -1000 gives 1
        // ms.
        EXPECT_NEAR(internal<double>(game, "_stepMS"), 1000.0 / std::abs(rate), 1e-12);
        EXPECT_EQ(VwG::set_drawFramerate(rate), rate);
        EXPECT_EQ(VwG::drawFramerate(), std::abs(rate));
    }
}
