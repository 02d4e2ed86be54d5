/*
 * These tests push synthetic pointer, keyboard and joystick input through the headless backend
 * into a stage and check which object each event targets, which listeners see it in what order,
 * and what fields it carries. A separate test checks how scale modes fit the stage into a window.
 * The fixture installs the backend, creates a 100 × 100 stage and hangs a panel holding a picture
 * under the current root. `listen` appends "type:target@listener" strings to `log`, so each test
 * compares the whole sequence of dispatches at once.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"

using namespace platform;
using runtime::make;
using runtime::Ref;

namespace {

// A stage of 100 × 100 holding a panel at (10, 10) with a 20 × 20 picture in it.
class StageEventsTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The returned backend is kept for the whole test, because every input below is injected
        // through it.
        headless = HeadlessBackend::install();
        Lib::create(nullptr, 100, 100);
        stage = Lib::stage();
        panel = make<Sprite>();
        panel->name = "panel";
        panel->set_x(10);
        panel->set_y(10);
        panel->addChild(make<Bitmap>(make<BitmapData>(20, 20)));
        Lib::current()->addChild(panel);
        // The root gets a name so that a target falling back to it logs as "root" rather than as
        // an empty string.
        Lib::current()->name = "root";
    }

    // Records type, target name and current target name of every event of `type` passing `at`.
    void listen(DisplayObject* at, const std::string& type) {
        // `at` is captured rather than read from the event, so the text after "@" names the object
        // this listener was added to.
        at->addEventListener(type, [this, at](Event& e) {
            // Maps the stage to "stage", any other display object to its name, and anything else
            // to "?".
            auto name = [this](EventDispatcher* d) {
                if (d == stage) return std::string("stage");
                auto* o = dynamic_cast<DisplayObject*>(d);
                return o ? o->name : std::string("?");
            };
            log.push_back(e.type + ":" + name(e.target.get()) + "@" + name(at));
        });
    }

    Ref<HeadlessBackend> headless;
    Stage* stage = nullptr;
    Ref<Sprite> panel;
    std::vector<std::string> log;
};

}  // namespace

TEST_F(StageEventsTest, PointerEventsTargetTheObjectUnderThePointerAndBubbleToTheStage) {
    listen(panel.get(), MouseEvent::MOUSE_DOWN);
    listen(stage, MouseEvent::MOUSE_DOWN);
    Ref<MouseEvent> seen;
    panel->addEventListener(MouseEvent::MOUSE_DOWN,
                            [&](Event& e) { seen = runtime::cast<MouseEvent>(Ref<Event>(&e)); });
    // (15, 22) lies inside the picture, which covers stage pixels 10..29 in both axes because the
    // panel sits at (10, 10).
    headless->mouseDown(15, 22);
    // The picture cannot take pointer events; its container does.
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:panel@panel", "mouseDown:panel@stage"}));
    ASSERT_NE(seen, nullptr);
    // 15 − 10 = 5 and 22 − 10 = 12. The picture sits at the panel's origin, so these coordinates
    // are the same in the panel's space and the picture's.
    EXPECT_EQ(seen->localX, 5);
    EXPECT_EQ(seen->localY, 12);
    EXPECT_EQ(seen->stageX, 15);
    EXPECT_TRUE(seen->buttonDown);
    log.clear();
    headless->mouseDown(50, 50);  // nothing there: the stage itself
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:stage@stage"}));
}

TEST_F(StageEventsTest, MouseChildrenAndMouseEnabledDecideTheTarget) {
    auto inner = make<Sprite>();
    inner->name = "inner";
    inner->addChild(make<Bitmap>(make<BitmapData>(5, 5)));
    panel->addChild(inner);
    listen(stage, MouseEvent::MOUSE_UP);
    struct Case {
        bool panelChildren, innerEnabled, panelEnabled;
        const char* target;
    };
    // The pointer at (12, 12) is over inner's 5 × 5 picture, at panel-local (2, 2). Turning off
    // the panel's mouseChildren or inner's mouseEnabled leaves the panel as the target. Turning
    // off both inner and the panel leaves the root.
    for (Case c : {Case{true, true, true, "inner"}, Case{false, true, true, "panel"}, Case{true, false, true, "panel"},
                   Case{true, false, false, "root"}}) {
        panel->mouseChildren = c.panelChildren;
        inner->mouseEnabled = c.innerEnabled;
        panel->mouseEnabled = c.panelEnabled;
        log.clear();
        headless->mouseUp(12, 12);
        EXPECT_EQ(log, (std::vector<std::string>{std::string("mouseUp:") + c.target + "@stage"}))
            << c.panelChildren << c.innerEnabled << c.panelEnabled;
    }
    Lib::current()->mouseEnabled = false;  // nothing interactive left under the pointer
    log.clear();
    headless->mouseUp(12, 12);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseUp:stage@stage"}));
}

TEST_F(StageEventsTest, ButtonsWheelClickAndLeaveAreTheirOwnEvents) {
    for (const std::string* type :
         {&MouseEvent::MOUSE_DOWN, &MouseEvent::MOUSE_UP, &MouseEvent::CLICK, &MouseEvent::MIDDLE_MOUSE_DOWN,
          &MouseEvent::MIDDLE_MOUSE_UP, &MouseEvent::RIGHT_MOUSE_DOWN, &MouseEvent::RIGHT_MOUSE_UP,
          &MouseEvent::MOUSE_WHEEL, &MouseEvent::MOUSE_LEAVE})
        listen(stage, *type);
    int delta = 0;
    // Only the wheel event carries the delta, so it is read from a stage listener of its own.
    stage->addEventListener(MouseEvent::MOUSE_WHEEL, [&](Event& e) { delta = static_cast<MouseEvent&>(e).delta; });
    headless->mouseDown(15, 15);
    headless->mouseUp(15, 15);  // same target: a click
    // Button 1 gives middle events and button 2 gives right events.
    headless->mouseDown(15, 15, 1);
    headless->mouseUp(15, 15, 1);
    headless->mouseDown(15, 15, 2);
    // This up lands on empty stage, away from where the right button went down, so the stage is
    // its target. No click of any kind follows these pairs; the only click in the log is the
    // primary pair on the panel.
    headless->mouseUp(60, 60, 2);
    headless->mouseDown(15, 15, 7);  // no such button: ignored
    headless->mouseWheel(-3);
    headless->mouseLeave();
    EXPECT_EQ(log, (std::vector<std::string>{"mouseDown:panel@stage", "mouseUp:panel@stage", "click:panel@stage",
                                             "middleMouseDown:panel@stage", "middleMouseUp:panel@stage",
                                             "rightMouseDown:panel@stage", "rightMouseUp:stage@stage",
                                             "mouseWheel:stage@stage", "mouseLeave:stage@stage"}));
    EXPECT_EQ(delta, -3);
}

TEST_F(StageEventsTest, OverAndOutFollowThePointer) {
    listen(panel.get(), MouseEvent::MOUSE_OVER);
    listen(panel.get(), MouseEvent::MOUSE_OUT);
    // The first move enters the panel and fires an over. The second stays inside and fires nothing
    // new. The third leaves and fires an out.
    headless->mouseMove(15, 15);
    headless->mouseMove(16, 15);
    headless->mouseMove(80, 80);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseOver:panel@panel", "mouseOut:panel@panel"}));
}

TEST_F(StageEventsTest, DispatchingAHandMadeMouseUpOnTheStage) {
    listen(stage, MouseEvent::MOUSE_UP);
    // The event is built by hand with 7 and 9 and dispatched directly on the stage, so the stage
    // is both target and listener. Its stageX afterwards reads 7.
    auto up = make<MouseEvent>(MouseEvent::MOUSE_UP, true, false, 7, 9);
    stage->dispatchEvent(*up);
    EXPECT_EQ(log, (std::vector<std::string>{"mouseUp:stage@stage"}));
    EXPECT_EQ(up->stageX, 7);
}

TEST_F(StageEventsTest, KeysGoToTheFocusAndBubbleToTheStage) {
    std::vector<std::string> keys;
    stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
        auto& k = static_cast<KeyboardEvent&>(e);
        keys.push_back(std::to_string(k.keyCode) + "/" + std::to_string(k.charCode) + "/" +
                       std::to_string(k.keyLocation));
    });
    stage->addEventListener(KeyboardEvent::KEY_UP, [&](Event& e) {
        keys.push_back("up " + std::to_string(static_cast<KeyboardEvent&>(e).keyCode));
    });
    listen(panel.get(), KeyboardEvent::KEY_DOWN);
    // Nothing has focus yet, so the key reaches only the stage. The three numbers come back as
    // keyCode / charCode / keyLocation.
    headless->keyDown(97, 49, 3);
    headless->keyUp(97, 49, 3);
    stage->focus = panel;
    // Left-out arguments arrive as 0, as the "300/0/0" entry shows.
    headless->keyDown(300);  // a code without a name still travels; listeners decide
    EXPECT_EQ(keys, (std::vector<std::string>{"97/49/3", "up 97", "300/0/0"}));
    EXPECT_EQ(log, (std::vector<std::string>{"keyDown:panel@panel"}));
    Lib::current()->removeChild(panel);  // focus off stage: keys go to the stage again
    headless->keyDown(65, 97);
    EXPECT_EQ(keys.back(), "65/97/0");
    // The panel's listener saw only the one keyDown sent while it held focus.
    EXPECT_EQ(log.size(), 1u);
}

TEST_F(StageEventsTest, JoystickEventsReachTheStageAndUnknownOnesAreIgnored) {
    std::vector<std::string> seen;
    for (const std::string* type : {&JoystickEvent::DEVICE_ADDED, &JoystickEvent::AXIS_MOVE,
                                    &JoystickEvent::BUTTON_DOWN, &JoystickEvent::HAT_MOVE})
        stage->addEventListener(*type, [&](Event& e) {
            auto& j = static_cast<JoystickEvent&>(e);
            std::string axes;
            // `axis` is empty for every event except axis moves, so those lines end after y.
            for (double a : j.axis) axes += " " + runtime::formatFloat(a);
            seen.push_back(j.type + " " + std::to_string(j.device) + " " + std::to_string(j.id) + " " +
                           runtime::formatFloat(j.x) + " " + runtime::formatFloat(j.y) + axes);
        });
    // The arguments fill device, id, x and y in that order; here x is 2, matching "deviceAdded 0 0
    // 2 0".
    headless->joystick(JoystickEvent::DEVICE_ADDED, 0, 0, 2);
    headless->joystick(JoystickEvent::AXIS_MOVE, 0, 0, 0, 0, {0.5, -1, -1, 0, 0, -1});
    headless->joystick("wobble", 0, 3);  // not a joystick event
    headless->joystick(JoystickEvent::BUTTON_DOWN, 1, 4);
    // A hat move carries its direction in x and y: here −1 and 1.
    headless->joystick(JoystickEvent::HAT_MOVE, 1, 0, -1, 1);
    EXPECT_EQ(seen, (std::vector<std::string>{"deviceAdded 0 0 2 0", "axisMove 0 0 0 0 0.5 -1 -1 0 0 -1",
                                              "buttonDown 1 4 0 0", "hatMove 1 0 -1 1"}));
}

// A 100 × 50 stage in a 300 × 300 window. showAll scales by min(3, 6) = 3 to 300 × 150 and centres
// it at y = (300 − 150) / 2 = 75. TL pushes it to the top and B to the bottom (y = 150). noBorder
// scales by max(3, 6) = 6 to 600 × 300, centred at x = −150. exactFit stretches to the full
// window.
TEST(StageScalingTest, ScaleModesPlaceThePictureInTheWindowAndMapThePointerBack) {
    struct Case {
        const char* mode;
        const char* align;
        Rectangle expected;
    };
    // A 100 × 50 stage in a 300 × 300 window.
    const Case cases[] = {
        {"showAll", "", {0, 75, 300, 150}},
        {"showAll", "TL", {0, 0, 300, 150}},
        {"showAll", "B", {0, 150, 300, 150}},
        {"noBorder", "", {-150, 0, 600, 300}},
        {"exactFit", "", {0, 0, 300, 300}},
    };
    for (const Case& c : cases) {
        auto stage = make<Stage>(100, 50);
        stage->set_scaleMode(c.mode);
        stage->align = c.align;
        stage->windowResized(300, 300);
        EXPECT_EQ(stage->get_stageWidth(), 100) << c.mode;  // the stage keeps its size
        const Rectangle r = stage->presentationRect();
        EXPECT_TRUE(r.equals(c.expected)) << c.mode << " " << c.align << ": " << r.toString();
        // Whatever the mode, the centre of the presented rectangle must map back to the stage's
        // centre, (50, 25).
        const Point centre = stage->windowToStage(r.x + r.width / 2, r.y + r.height / 2);
        EXPECT_DOUBLE_EQ(centre.x, 50) << c.mode;
        EXPECT_DOUBLE_EQ(centre.y, 25) << c.mode;
    }
    auto stage = make<Stage>(100, 50);  // NO_SCALE: the stage takes the window's size
    stage->windowResized(300, 200);
    EXPECT_EQ(stage->get_stageWidth(), 300);
    EXPECT_TRUE(stage->presentationRect().equals(Rectangle(0, 0, 300, 200)));
    // With no scaling the window and stage coordinates coincide.
    EXPECT_DOUBLE_EQ(stage->windowToStage(7, 9).x, 7);
}
