/*
 * Tests for the debugger's Window on a headless stage: its drawing, its size limits and bounds,
 * dragging and resizing, visibility stored in the save's "windowSettings" list, the toggle button,
 * closing and destroying, and Watch and Tracker windows built by class name. The DebuggerStage
 * fixture supplies the stage, frame() and the pointer helpers. `internal` reads private fields
 * such as `_width`, `_id` and `_title` so that state can be checked without drawing. Several tests
 * assign `Window::WINDOW_AMOUNT` or `VwG::save` directly, because a window's number picks its slot
 * in the settings list.
 */
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/geom/Rectangle.h"
#include "platform/net/Storage.h"
#include "platform/text/TextField.h"
#include "tests/support/Internal.h"
#include "tests/support/PixelProbe.h"
#include "tests/velder/system/debug/DebuggerStage.h"
#include "velder/system/debug/DebuggerImages.h"
#include "velder/system/debug/Window.h"
#include "velder/system/debug/watch/Tracker.h"
#include "velder/system/ui/VwSystemButton.h"

using namespace velder;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {

// The helpers build and attach a window, read its private size and read the settings list from the
// current save.
class WindowTest : public velder::test::DebuggerStage {
protected:
    // The window is moved before it is added to the root, so it is on the stage at its place. A
    // shown window does not react to the pointer until a frame has passed (see the drag test).
    Ref<Window> shown(double x, double y, double w, double h, bool resizable = true, bool closable = false) {
        auto window = make<Window>("Title", nullptr, w, h, resizable, nullptr, closable);
        window->reposition(x, y);
        platform::Lib::current()->addChild(window);
        return window;
    }
    // These read the stored size fields, not the display size, so the shadow and the handle do not
    // count.
    static int32_t width(const Ref<Window>& w) { return internal<int32_t>(w, "_width"); }
    static int32_t height(const Ref<Window>& w) { return internal<int32_t>(w, "_height"); }
    // This returns the "windowSettings" entry of the save as an array. The tests assert it is set
    // before they index it.
    Ref<runtime::Array> settings() { return VwG::save->data->get("windowSettings").asArray(); }
};

}  // namespace

// Window at (20, 30), size 100 × 60, on a black stage; the second argument gives the icon that the
// ink count at x 25–35 looks for.
TEST_F(WindowTest, DrawsHeaderBodyShadowTitleAndHandle) {
    auto window = make<Window>("Tools", make<GraphicInteractive>().get(), 100, 60);
    window->reposition(20, 30);
    platform::Lib::current()->addChild(window);
    const auto& f = frame();
    // Header: 0xBB000000 over the black stage stays black; body: 0xDD5F5F5F over black.
    const uint32_t body = 0xFF000000 | (0x52 << 16) | (0x52 << 8) | 0x52;
    EXPECT_TRUE(testsupport::boxIs(f, 60, 31, 30, 2, 0xFF000000));   // the header behind the title's line
    EXPECT_TRUE(testsupport::boxIs(f, 22, 46, 80, 30, body));        // the body from y 15 to _height
    // The stage is black, so these rows only show that nothing brighter than black is drawn at and
    // just below the window's bottom edge, 30 + 60 = 90.
    EXPECT_TRUE(testsupport::boxIs(f, 20, 90, 100, 2, 0xFF000000));  // the shadow at _height
    EXPECT_TRUE(testsupport::boxIs(f, 20, 92, 100, 2, 0xFF000000));
    // Each count is the number of pixels whose blue channel passes a threshold. They cover the
    // title, the icon at window x 5 and the 10 × 10 handle in the bottom-right corner (110–119,
    // 80–89).
    int titleInk = 0, iconInk = 0, handleInk = 0;
    for (int y = 31; y < 44; ++y)
        for (int x = 40; x < 80; ++x) titleInk += (f.getPixel32(x, y) & 0xFF) > 0x60;
    for (int y = 32; y < 43; ++y)
        for (int x = 25; x < 36; ++x) iconInk += (f.getPixel32(x, y) & 0xFF) > 0x60;
    for (int y = 80; y < 90; ++y)
        for (int x = 110; x < 120; ++x) handleInk += (f.getPixel32(x, y) & 0xFF) > 0x80;
    EXPECT_GT(titleInk, 10);
    EXPECT_GT(iconInk, 5);
    EXPECT_GT(handleInk, 5);
    // The title's x is 18: a margin of 5, the 11-pixel icon and a gap of 2.
    EXPECT_EQ(internal<Ref<platform::TextField>>(window, "_title")->get_x(), 5 + 11 + 2);
}

// A requested 40 × 25 is raised to the minimum of 50 × 30. A resize to negative values comes out
// as their magnitudes, 120 × 80.
TEST_F(WindowTest, SizeLimitsResizeAndBounds) {
    auto small = make<Window>("", nullptr, 40, 25);
    EXPECT_EQ(width(small), 50);
    EXPECT_EQ(height(small), 30);
    small->resize(-120, -80);
    EXPECT_EQ(width(small), 120);
    EXPECT_EQ(height(small), 80);
    auto bounded = make<Window>("", nullptr, 50, 30, true, make<platform::Rectangle>(0, 0, 200, 100));
    // With bounds 200 × 100, x 190 is clamped to 200 − 50 = 150 and y −5 to 0.
    bounded->reposition(190, -5);
    EXPECT_EQ(bounded->get_x(), 150);
    EXPECT_EQ(bounded->get_y(), 0);
    bounded->resize(500, 500);  // the bounds cap the size
    EXPECT_EQ(width(bounded), 200);
    EXPECT_EQ(height(bounded), 100);
    auto big = make<Window>("", nullptr, 100, 60);
    // Bounds smaller than the window: the right and bottom edges are pinned to the bounds, so x =
    // 40 − 100 = −60 and y = 20 − 60 = −40.
    big->updateBounds(make<platform::Rectangle>(0, 0, 40, 20));
    big->reposition(10, 10);  // larger than its bounds: it sticks out on the left and top
    EXPECT_EQ(big->get_x(), -60);
    EXPECT_EQ(big->get_y(), -40);
}

// The window is at (100, 100), size 100 × 60. The press at (110, 105) grips the header at an
// offset of (10, 5).
TEST_F(WindowTest, DragsByTheHeaderAndResizesByTheHandleAfterOneFrame) {
    auto window = shown(100, 100, 100, 60);
    move(110, 105);
    press(110, 105);
    move(150, 145);
    EXPECT_EQ(window->get_x(), 100);  // not listening before its first frame
    release(150, 145);
    frame();
    move(110, 105);
    press(110, 105);
    move(300, 10);  // far outside the window: the stage still moves it
    release(300, 10);
    // The offset is kept: 300 − 10 = 290 and 10 − 5 = 5. After the release, further moves change
    // nothing.
    EXPECT_EQ(window->get_x(), 290);
    EXPECT_EQ(window->get_y(), 5);
    move(700, 700);
    EXPECT_EQ(window->get_x(), 290);

    window->reposition(100, 100);
    // The corner is at (200, 160), so (196, 156) is 4 pixels inside it, on the handle.
    move(196, 156);  // on the handle
    press(196, 156);
    // A press and release without movement leaves the size unchanged.
    release(196, 156);
    EXPECT_EQ(width(window), 100);
    EXPECT_EQ(height(window), 60);
    move(196, 156);
    press(196, 156);
    move(206, 161);
    // The size follows the pointer's delta: +10 and +5 give 110 × 65.
    EXPECT_EQ(width(window), 110);
    EXPECT_EQ(height(window), 65);
    move(500, 500);
    release(500, 500);
    // The width is 500 − 100 + 4 = 404. The size then stays fixed once the handle is released.
    EXPECT_EQ(width(window), 404);  // the corner keeps its distance of 4 to the pointer
    EXPECT_EQ(height(window), 404);
    move(600, 600);
    EXPECT_EQ(width(window), 404);
}

// The two non-closable windows take numbers 0 and 1. The closable one takes no number, so the
// count is 2. A settings list of 10 entries is created.
TEST_F(WindowTest, NumbersNonClosableWindowsAndKeepsTheirVisibility) {
    auto first = make<Window>("a");
    auto second = make<Window>("b");
    auto closable = make<Window>("c", nullptr, 0, 0, true, nullptr, true);
    EXPECT_EQ(internal<int32_t>(first, "_id"), 0);
    EXPECT_EQ(internal<int32_t>(second, "_id"), 1);
    EXPECT_EQ(Window::WINDOW_AMOUNT, 2);
    ASSERT_TRUE(settings());
    EXPECT_EQ(settings()->items.size(), 10u);
    EXPECT_TRUE(first->get_visible());

    second->setVisible(false);
    // A fresh store over the same folder, as the next run sees it.
    VwG::save = make<VwSave>();
    ASSERT_TRUE(VwG::save->bind("velder"));
    Window::WINDOW_AMOUNT = 0;
    EXPECT_TRUE(make<Window>("a")->get_visible());
    EXPECT_FALSE(make<Window>("b")->get_visible());

    // Number 10 is past the 10 stored slots, so the window starts hidden. Making it visible grows
    // the list to 11 and stores true in the new slot.
    Window::WINDOW_AMOUNT = 10;
    auto eleventh = make<Window>("k");
    EXPECT_FALSE(eleventh->get_visible());
    eleventh->setVisible(true);
    EXPECT_EQ(settings()->items.size(), 11u);
    EXPECT_TRUE(settings()->items[10].toBool());
}

// A value that is not a list is replaced by a new 10-entry list, and the window is visible.
TEST_F(WindowTest, AnUnboundSlotOrSettingsThatAreNoListGiveAVisibleWindow) {
    VwG::save->data->set("windowSettings", "garbage");
    auto window = make<Window>("a");
    EXPECT_TRUE(window->get_visible());
    EXPECT_EQ(settings()->items.size(), 10u);
    // An unbound save still gives a visible window, and setVisible still hides it.
    VwG::save = make<VwSave>();  // unbound
    auto unbound = make<Window>("b");
    EXPECT_TRUE(unbound->get_visible());
    unbound->setVisible(false);
    EXPECT_FALSE(unbound->get_visible());
}

TEST_F(WindowTest, MirrorsItsVisibilityInTheToggleButton) {
    auto below = shown(0, 0, 60, 40);
    auto window = shown(0, 0, 60, 40);
    // Adding `below` again puts it on top of `window`, so the later check shows that toggleVisible
    // brings the window back to the front.
    platform::Lib::current()->addChild(below);
    window->toggleButton = make<VwSystemButton>(nullptr, nullptr, true);
    // Hiding the window shows as a toggled button at alpha 0.3. Showing it again clears the toggle
    // and sets alpha 1.
    window->setVisible(false);
    EXPECT_TRUE(window->toggleButton->toggled());
    EXPECT_NEAR(window->toggleButton->get_alpha(), 0.3, 1e-9);
    window->toggleVisible();
    EXPECT_FALSE(window->toggleButton->toggled());
    EXPECT_NEAR(window->toggleButton->get_alpha(), 1.0, 1e-9);
    auto* root = platform::Lib::current().get();
    EXPECT_EQ(root->getChildAt(root->get_numChildren() - 1).get(), window.get());
}

// A closable window has its close button at x = 100 − 8 − 3 = 89. The click lands 2 pixels into
// the button, in the header row.
TEST_F(WindowTest, CloseStopsAllReaction) {
    auto window = shown(100, 100, 100, 60, true, true);
    frame();
    auto button = internal<Ref<VwSystemButton>>(window, "_closeButton");
    ASSERT_TRUE(button);
    EXPECT_EQ(button->get_x(), 100 - 8 - 3);
    click(100 + button->get_x() + 2, 100 + 5);
    // After the close, the button field is cleared, the header no longer drags, the stage's
    // mouseMove listener is gone and the count is 0.
    EXPECT_EQ(internal<Ref<VwSystemButton>>(window, "_closeButton"), nullptr);
    move(110, 105);
    press(110, 105);
    move(300, 300);
    release(300, 300);
    EXPECT_EQ(window->get_x(), 100);
    EXPECT_FALSE(platform::Lib::stage()->hasEventListener("mouseMove"));
    EXPECT_EQ(Window::WINDOW_AMOUNT, 0);
}

// A window destroyed before it reaches the stage must not register its stage listener at its first
// frame.
TEST_F(WindowTest, AWindowDestroyedBeforeTheStageOrOutsideAContainerNeverMoves) {
    auto early = make<Window>("", nullptr, 100, 60);
    early->destroy();
    platform::Lib::current()->addChild(early);
    frame();
    EXPECT_FALSE(platform::Lib::stage()->hasEventListener("mouseMove"));

    auto window = shown(100, 100, 100, 60);
    frame();
    // Once the window has left its container, a press on its old place and a move must not drag
    // it. It is destroyed at the end so it leaves no listener behind.
    platform::Lib::current()->removeChild(window);
    move(110, 105);
    headless->mouseDown(110, 105);
    move(200, 200);
    EXPECT_EQ(window->get_x(), 100);
    window->destroy();
}

// Both classes are found by name and built with the seven Window constructor arguments, using
// Dynamic() for the two null ones. The result must be a Window with the size, the resize flag and
// the title that were passed.
TEST_F(WindowTest, WatchWindowsAreWindowsBuiltWithTheSameArguments) {
    for (const char* name : {"velder.system.debug.watch.Watch", "velder.system.debug.watch.Tracker"}) {
        const auto made = runtime::cast<Window>(
            runtime::ClassInfo::find(name)->create({"Watch", Dynamic(), 200, 100, true, Dynamic(), false}));
        ASSERT_TRUE(made) << name;
        EXPECT_EQ(width(made), 200);
        EXPECT_EQ(height(made), 100);
        EXPECT_TRUE(internal<bool>(made, "_resizable"));
        EXPECT_EQ(internal<Ref<platform::TextField>>(made, "_title")->get_text(), "Watch");
    }
}
