// The mouse on a running headless game: events change the buttons and the wheel at once, each
// update refreshes the positions first, and state code sees the result.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "tests/support/Internal.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwG.h"
#include "velder/VwState.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/input/MouseRecord.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/input/mouse/GraphicCursor.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/input/mouse/VwMouseButton.h"
#include "velder/input/mouse/VwSwipe.h"
#include "velder/math/VwPoint.h"
#include "velder/system/frontEnds/VCRFrontEnd.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {

// What each update's state code saw: the swipes and the mouse.
struct Seen {
    // The swipes vector is a copy of VwG::swipes taken while the update runs, so it keeps the
    // swipes after VwG::swipes is emptied at the end of that update.
    std::vector<Ref<VwSwipe>> swipes;
    int32_t screenX = 0, screenY = 0, wheel = 0;
    bool justPressed = false, pressed = false, justReleased = false;
};
// Points at the running fixture's `seen` only between the fixture's constructor and destructor;
// while it is null, WatchingState records nothing.
std::vector<Seen>* gSeen = nullptr;

class WatchingState : public VwState {
public:
    RUNTIME_CLASS(WatchingState)
    void update(double elapsed) override {
        // The base update runs before anything is recorded, so each entry holds what state code
        // sees after the mouse has refreshed for this update.
        VwState::update(elapsed);
        if (!gSeen) return;
        const auto& m = VwG::mouse();
        // One entry is pushed per update, so `seen.back()` after one frame belongs to that frame.
        gSeen->push_back({VwG::swipes, m->screenX, m->screenY, m->wheel, m->get_justPressed(), m->get_pressed(),
                          m->get_justReleased()});
    }
};

// Registers WatchingState with the runtime under a base class and a no-argument constructor, so
// HeadlessGame can build it from `staticClass()`.
RUNTIME_DEFINE_CLASS(WatchingState) {
    return runtime::ClassBuilder<Self>("test.WatchingState", &VwState::staticClass()).constructor<>();
}

class MouseTest : public ::testing::Test {
protected:
    MouseTest() {
        // `gSeen` is set before the first frame, so the first state's update has somewhere to
        // record.
        gSeen = &seen;
        loop.frame(17);  // the first state runs; the game has started
        // Cleared so that `seen` holds only the updates a test drives itself.
        seen.clear();
    }
    // Nulled so that nothing records into `seen` once the fixture is gone.
    ~MouseTest() override { gSeen = nullptr; }
    // One update, after which `seen.back()` is what it saw.
    const Seen& update() {
        // Each frame advances the game's ticks by 17, which the press-time test relies on (ticks +
        // 17).
        loop.frame(17);
        // The reference stays valid only until the next push_back, which the next update() makes.
        return seen.back();
    }
    platform::HeadlessBackend& backend() { return *loop.headless; }
    const Ref<VwMouse>& mouse() { return VwG::mouse(); }

    std::vector<Seen> seen;
    // Declared after `seen`, so the game is destroyed before the vector it records into.
    velder::test::HeadlessGame loop{WatchingState::staticClass()};
};

// The white inside of the built-in arrow, relative to its top-left corner.
constexpr int kInsideX = 5, kInsideY = 10;

}  // namespace

TEST_F(MouseTest, TheFrontEndListsKeyboardMouseGamepadsInOrder) {
    ASSERT_TRUE(mouse());
    ASSERT_GE(VwG::inputs->list.size(), 2u);
    EXPECT_EQ(VwG::inputs->list[0], Ref<runtime::Object>(VwG::keys));
    EXPECT_EQ(VwG::inputs->list[1], Ref<runtime::Object>(mouse()));
    // The cursor is drawn inside the game's input container, not on a container of its own.
    EXPECT_EQ(mouse()->cursorContainer, loop.game->inputContainer());
}

TEST_F(MouseTest, PositionsAreRefreshedAtTheStartOfEachUpdate) {
    backend().mouseMove(30, 40);
    // After a move event, the mouse still reports 0 until the next update reads the pointer.
    EXPECT_EQ(mouse()->screenX, 0);  // only an update reads the pointer
    const Seen& s = update();
    EXPECT_EQ(s.screenX, 30);
    EXPECT_EQ(s.screenY, 40);
    EXPECT_EQ(mouse()->x, 30);
    VwG::camera->scroll->set(5.5, -7);
    update();
    // Scrolling by (5.5, -7) leaves the screen position at 30 and moves the world position: 30 +
    // 5.5 = 35.5 truncates to 35, and 40 - 7 = 33.
    EXPECT_EQ(mouse()->screenX, 30);
    EXPECT_EQ(mouse()->x, 35);
    EXPECT_EQ(mouse()->y, 33);
}

TEST_F(MouseTest, PositionsFollowTheScaleModeAfterAResize) {
    // Window pixels are halved: 101 / 2 = 50.5 truncates to 50, and 61 / 2 = 30.5 truncates to 30.
    backend().resize(200, 200);  // the ratio mode doubles the 100 × 100 game
    backend().mouseMove(101, 61);
    update();
    EXPECT_EQ(mouse()->screenX, 50);
    EXPECT_EQ(mouse()->screenY, 30);
    // The drawn cursor sits on the pointer in window pixels.
    EXPECT_EQ(mouse()->cursorContainer->get_x(), 101);
    EXPECT_EQ(mouse()->cursorContainer->get_y(), 61);
}

TEST_F(MouseTest, ClickCyclesOfAllThreeButtons) {
    struct Case {
        int button;
        int32_t id;
    };
    // Platform buttons 0, 1 and 2 map to the mouse button IDs -1, -2 and -3.
    for (const Case& c : {Case{0, -1}, Case{1, -2}, Case{2, -3}}) {
        auto b = VwMouseButton::getByID(c.id);
        ASSERT_TRUE(b) << c.id;
        std::vector<int32_t> states;
        backend().mouseDown(10, 10, c.button);
        // The state is read right after each event as well as after each update, which shows that
        // events change `current` at once.
        states.push_back(b->current);
        update();
        states.push_back(b->current);
        update();
        states.push_back(b->current);
        backend().mouseUp(10, 10, c.button);
        states.push_back(b->current);
        update();
        states.push_back(b->current);
        update();
        states.push_back(b->current);
        // A down sets 2 at once, which lasts through the first update and becomes 1 on the next.
        // An up sets -1, which lasts one update and then becomes 0.
        EXPECT_EQ(states, (std::vector<int32_t>{2, 2, 1, -1, -1, 0})) << c.id;
    }
    // The ID -2 resolves to the mouse's own middle button object. The IDs 0 and -4 resolve to no
    // button.
    EXPECT_EQ(VwMouseButton::getByID(-2), internal<Ref<VwMouseButton>>(mouse(), "_middleButton"));
    EXPECT_FALSE(VwMouseButton::getByID(0));
    EXPECT_FALSE(VwMouseButton::getByID(-4));
}

TEST_F(MouseTest, TheLeftButtonsPropertiesAndPressTime) {
    backend().mouseDown(10, 10);
    // Ticks are read before the update, so the press time is the tick count after that update's 17
    // ticks.
    const int32_t ticks = loop.game->ticks;
    const Seen& s = update();
    EXPECT_TRUE(s.justPressed);
    EXPECT_TRUE(s.pressed);
    EXPECT_EQ(mouse()->get_justPressedTimeInTicks(), ticks + 17);
    EXPECT_FALSE(mouse()->get_pressedRight());
    backend().mouseDown(10, 10, 2);
    update();
    // A right press leaves the left button held but no longer just pressed, because a second
    // update has passed for the left button.
    EXPECT_TRUE(mouse()->get_justPressedRight());
    EXPECT_TRUE(mouse()->get_pressed());
    EXPECT_FALSE(mouse()->get_justPressed());
}

TEST_F(MouseTest, OneSwipePerSeenReleaseGoneAfterTheUpdate) {
    backend().mouseMove(10, 20);
    backend().mouseDown(10, 20);
    update();
    const int32_t pressedAt = loop.game->ticks;
    backend().mouseMove(13, 24);
    update();
    backend().mouseUp(13, 24);
    // The swipe is made on the update that sees the release and runs from the press position (10,
    // 20) to the release position (13, 24), a distance of sqrt(9 + 16) = 5.
    const Seen& s = update();
    ASSERT_EQ(s.swipes.size(), 1u);
    const auto& swipe = s.swipes[0];
    EXPECT_EQ(swipe->ID, -1);
    EXPECT_EQ(swipe->startPosition->x(), 10);
    EXPECT_EQ(swipe->startPosition->y(), 20);
    EXPECT_EQ(swipe->endPosition->x(), 13);
    EXPECT_DOUBLE_EQ(swipe->get_distance(), 5);
    // This is the same angle that the VwSwipe test expects for a (3, 4) offset.
    EXPECT_NEAR(swipe->get_angle(), 990.0 / 7, 1e-9);
    // Duration is ticks divided by 1000, measured from the update that saw the press to the update
    // that saw the release.
    EXPECT_DOUBLE_EQ(swipe->get_duration(), (loop.game->ticks - pressedAt) / 1000.0);
    EXPECT_TRUE(VwG::swipes.empty());  // emptied at the end of the update
    EXPECT_TRUE(update().swipes.empty());

    // A kept swipe does not follow the button's next press.
    backend().mouseMove(60, 60);
    backend().mouseDown(60, 60);
    update();
    EXPECT_EQ(swipe->startPosition->x(), 10);
    // Nor is it touched when the button goes back to the pool.
    VwMouseButton::getByID(-1)->destroy();
    VwPoint::get(99, 99);
    EXPECT_EQ(swipe->startPosition->y(), 20);
}

TEST_F(MouseTest, AClickBetweenTwoUpdatesSwipesWhereAndWhenItEnds) {
    backend().mouseMove(30, 35);
    update();
    backend().mouseDown(30, 35, 2);
    backend().mouseUp(30, 35, 2);
    // Down and up arrive before a single update, so that update sees a release whose press it
    // never saw. The swipe starts and ends at the current position, with 0 distance and 0
    // duration.
    const Seen& s = update();
    ASSERT_EQ(s.swipes.size(), 1u);
    EXPECT_EQ(s.swipes[0]->ID, -3);
    EXPECT_EQ(s.swipes[0]->startPosition->x(), 30);
    EXPECT_EQ(s.swipes[0]->startPosition->y(), 35);
    EXPECT_DOUBLE_EQ(s.swipes[0]->get_distance(), 0);
    EXPECT_DOUBLE_EQ(s.swipes[0]->get_duration(), 0);
    EXPECT_EQ(mouse()->get_justPressedTimeInTicksRight(), -1);  // the press was never seen
}

TEST_F(MouseTest, TheWheelHoldsTheLastEventForOneUpdate) {
    backend().mouseWheel(3);
    backend().mouseWheel(-3);
    // Within one update the last wheel event replaces the earlier ones (3, then -3), and the
    // following update clears the value to 0.
    EXPECT_EQ(update().wheel, -3);
    EXPECT_EQ(update().wheel, 0);
    backend().mouseWheel(2);
    EXPECT_EQ(update().wheel, 2);
}

TEST_F(MouseTest, LeavingReleasesRightAndMiddleOnly) {
    for (int button : {0, 1, 2}) backend().mouseDown(5, 5, button);
    update();
    backend().mouseLeave();
    // A leave event releases the right and middle buttons at once and keeps the left button held.
    EXPECT_TRUE(mouse()->get_justReleasedRight());
    EXPECT_TRUE(mouse()->get_justReleasedMiddle());
    EXPECT_TRUE(mouse()->get_pressed());
    const Seen& s = update();
    // The two swipes are listed middle (-2) before right (-3).
    ASSERT_EQ(s.swipes.size(), 2u);
    EXPECT_EQ(s.swipes[0]->ID, -2);
    EXPECT_EQ(s.swipes[1]->ID, -3);
}

TEST_F(MouseTest, EventsAreIgnoredWhileNotEnabled) {
    // While the mouse is disabled, both button and wheel events are dropped. The later up is
    // dropped too, so the left button stays held.
    mouse()->enabled = false;
    backend().mouseDown(5, 5);
    backend().mouseWheel(4);
    const Seen& s = update();
    EXPECT_FALSE(s.pressed);
    EXPECT_EQ(s.wheel, 0);
    mouse()->enabled = true;
    backend().mouseDown(5, 5);
    update();
    mouse()->enabled = false;
    backend().mouseUp(5, 5);
    EXPECT_TRUE(update().pressed);  // held until an up event while enabled
}

TEST_F(MouseTest, RecordAndPlayback) {
    // record() returns null when there is nothing to record, including right after a record has
    // been taken.
    EXPECT_FALSE(mouse()->record());
    backend().mouseMove(20, 30);
    backend().mouseDown(20, 30);
    backend().mouseWheel(1);
    update();
    auto r = mouse()->record();
    ASSERT_TRUE(r);
    EXPECT_EQ(r->x, 20);
    EXPECT_EQ(r->y, 30);
    // On the update that saw the press, the record's button field is 2.
    EXPECT_EQ(r->button, 2);
    EXPECT_EQ(r->wheel, 1);
    EXPECT_FALSE(mouse()->record());

    int ups = 0;
    auto stage = VwG::get_stage();
    // The listener has an identity tied to `ups`, so removeEventListener at the end can match it
    // and detach it.
    auto countUp = platform::EventListener::withIdentity([&](platform::Event&) { ++ups; },
                                                         runtime::FunctionIdentity{&ups, {1, 0}});
    stage->addEventListener(platform::MouseEvent::MOUSE_UP, countUp);
    mouse()->playback(make<MouseRecord>(7, 8, 1, 0));
    // Playing back a button value of 1 twice keeps the button held and dispatches no MOUSE_UP.
    mouse()->playback(make<MouseRecord>(7, 8, 1, 0));
    EXPECT_EQ(ups, 0);
    EXPECT_EQ(mouse()->screenX, 7);
    EXPECT_TRUE(mouse()->get_pressed());
    // A button value of 0 releases the button and dispatches exactly one MOUSE_UP on the stage.
    // The same record also sets the position and the wheel.
    mouse()->playback(make<MouseRecord>(9, 3, 0, -2));
    EXPECT_EQ(ups, 1);
    EXPECT_EQ(mouse()->screenY, 3);
    EXPECT_EQ(mouse()->wheel, -2);
    EXPECT_FALSE(mouse()->get_pressed());
    stage->removeEventListener(platform::MouseEvent::MOUSE_UP, countUp);
}

TEST_F(MouseTest, TheCursorIsDrawnAtThePointerAndFollowsFocusAndVisibility) {
    auto image = make<GraphicCursor>(0, 0);
    ASSERT_EQ(image->get_width(), 24);
    ASSERT_EQ(image->get_height(), 32);
    const uint32_t inside = image->getPixel32(kInsideX, kInsideY);
    ASSERT_EQ(inside, 0xFFFFFFFFu);
    const uint32_t field = loop.pixel(60, 60);
    // The field under the pointer must differ from the arrow's white inside, or `check` could not
    // tell whether the cursor is drawn.
    ASSERT_NE(field, inside);
    backend().mouseMove(40, 30);
    update();
    // drawn: the arrow's inside at the pointer; system: the platform's cursor shown.
    struct Row {
        const char* step;
        bool drawn, system;
    };
    const auto check = [&](const Row& row) {
        EXPECT_EQ(loop.pixel(40 + kInsideX, 30 + kInsideY) == inside, row.drawn) << row.step;
        EXPECT_EQ(backend().cursorVisible(), row.system) << row.step;
    };
    check({"started", true, false});
    mouse()->set_useSystemCursor(true);
    check({"system cursor", false, true});
    mouse()->set_useSystemCursor(false);
    check({"drawn again", true, false});
    backend().focus(false);
    // Losing focus hides the drawn cursor, shows the system one and makes visible() false.
    // Regaining focus undoes all three.
    check({"focus lost", false, true});
    EXPECT_FALSE(mouse()->visible());
    backend().focus(true);
    check({"focus back", true, false});
    mouse()->set_visible(false);
    check({"not visible", false, false});
    // After set_visible(false), a focus cycle does not bring the cursor back.
    backend().focus(false);
    backend().focus(true);
    check({"focus back, not visible", false, false});
    mouse()->set_visible(true);
    check({"visible", true, false});
    mouse()->load(runtime::Dynamic("no/such/asset.png"));
    check({"an asset that is not there", false, false});
    // A missing asset draws nothing, yet it keeps exactly one child in the container.
    EXPECT_EQ(mouse()->cursorContainer->get_numChildren(), 1);
    mouse()->unload();
    check({"unloaded while shown: built-in", true, false});
    mouse()->load();
    mouse()->load();
    // Repeated loads replace the cursor bitmap rather than stacking more children.
    EXPECT_EQ(mouse()->cursorContainer->get_numChildren(), 1);
    auto red = make<platform::BitmapData>(4, 4, false, 0xFFFF0000u);
    // The 4 × 4 bitmap is scaled by 2 and offset by (-3, -2), so it covers x 37 to 44 and y 28 to
    // 35. (44, 35) is inside that area and (46, 37) is outside.
    mouse()->load(runtime::Dynamic(red), 2, -3, -2);
    EXPECT_EQ(loop.pixel(40 - 3, 30 - 2), 0xFFFF0000u);
    EXPECT_EQ(loop.pixel(40 + 4, 30 + 5), 0xFFFF0000u);  // scaled by 2
    EXPECT_NE(loop.pixel(40 + 6, 30 + 7), 0xFFFF0000u);
    mouse()->loadClass(&VwState::staticClass());
    check({"a class that makes no bitmap: built-in", true, false});
    mouse()->set_visible(false);
    mouse()->unload();
    // Unloading while hidden leaves the container with no children.
    EXPECT_EQ(mouse()->cursorContainer->get_numChildren(), 0);
}

TEST_F(MouseTest, InstallingAMouse) {
    Ref<VwMouse> first = mouse();
    // set_mouse returns the installed mouse. Passing the current mouse or nullptr keeps `first`
    // installed.
    EXPECT_EQ(VwG::set_mouse(first), first);
    EXPECT_EQ(VwG::set_mouse(nullptr), first);
    backend().mouseDown(5, 5);
    EXPECT_TRUE(first->get_justPressed());  // still listening: not destroyed
    auto container = loop.game->inputContainer();
    ASSERT_EQ(container->get_numChildren(), 1);

    // The new mouse shares the same input container. Installing it replaces the old mouse at slot
    // 1 of the inputs list and destroys the old mouse.
    auto second = make<VwMouse>(container);
    EXPECT_EQ(VwG::set_mouse(second), second);
    EXPECT_EQ(mouse(), second);
    EXPECT_EQ(VwG::inputs->list[1], Ref<runtime::Object>(second));
    // The old cursor left the shared container; the new one shows at once, the game having started.
    ASSERT_EQ(container->get_numChildren(), 1);
    EXPECT_EQ(runtime::cast<platform::Bitmap>(container->getChildAt(0)),
              internal<Ref<platform::Bitmap>>(second, "_cursor"));
    backend().mouseMove(20, 20);
    update();
    EXPECT_EQ(loop.pixel(20 + kInsideX, 20 + kInsideY), 0xFFFFFFFFu);

    // The destroyed mouse is inert.
    backend().mouseDown(5, 5, 2);
    backend().mouseWheel(3);
    // Each of these calls on the destroyed mouse must leave it unchanged, while the installed
    // mouse still receives the wheel event.
    first->update();
    first->reset();
    first->onFocus();
    first->onFocusLost();
    first->onGameStart();
    first->load();
    EXPECT_FALSE(first->get_pressedRight());
    EXPECT_EQ(first->wheel, 0);
    EXPECT_FALSE(first->record());
    EXPECT_EQ(second->wheel, 3);

    // A mouse that cannot take the place of one not listed changes nothing.
    VwG::inputs->list.erase(VwG::inputs->list.begin() + 1);
    auto third = make<VwMouse>(nullptr);
    EXPECT_EQ(VwG::set_mouse(third), second);
    // `third` was never installed, so the test destroys it itself.
    third->destroy();
}

TEST_F(MouseTest, TheVcrPauseLeavesTheSystemCursorAloneWhileTheGameUsesIt) {
    struct Case {
        bool useSystemCursor, pausedShows, resumedShows;
    };
    // A VCR pause always shows the system cursor. Resume hides it again only when the game draws
    // its own cursor.
    for (const Case& c : {Case{false, true, false}, Case{true, true, true}}) {
        mouse()->set_useSystemCursor(c.useSystemCursor);
        VwG::vcr->pause();
        EXPECT_EQ(backend().cursorVisible(), c.pausedShows) << c.useSystemCursor;
        VwG::vcr->resume();
        EXPECT_EQ(backend().cursorVisible(), c.resumedShows) << c.useSystemCursor;
    }
}
