// The "Tools" window over a running headless game: its tool bar, the selection by click and
// rectangle, the Mover and the Eraser, driven by events injected through the backend.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/net/Storage.h"
#include "platform/text/TextField.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/VwSubState.h"
#include "velder/effects/VwSpriteUtil.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/system/debug/Tooltip.h"
#include "velder/system/debug/TooltipOverlay.h"
#include "velder/system/debug/VwDebugger.h"
#include "velder/system/debug/interaction/Interaction.h"
#include "velder/system/debug/interaction/tools/Eraser.h"
#include "velder/system/debug/interaction/tools/Mover.h"
#include "velder/system/debug/interaction/tools/Pointer.h"
#include "velder/system/frontEnds/DebuggerFrontEnd.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/system/ui/VwSystemButton.h"
#include "velder/util/VwSave.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {

// The scene the tools work on, in world pixels: a sprite alone, a group of two overlapping
// sprites, an invisible sprite and, in a sub-state, one more.
struct Scene {
    // The world coordinates of the scene's sprites are set by the state's create methods through
    // gScene.
    Ref<VwSprite> lone, packA, packB, hidden, sub;
    Ref<VwGroup> pack;
};
// This points at the running test's scene while the game builds its states, and is cleared in
// TearDown.
Scene* gScene = nullptr;

// A 20 × 20 opaque red sprite at the given world position.
Ref<VwSprite> box(double x, double y) {
    auto sprite = make<VwSprite>(x, y);
    sprite->makeGraphic(20, 20, 0xFFFF0000);
    return sprite;
}

class ToolsSubState : public VwSubState {
public:
    RUNTIME_CLASS(ToolsSubState)
    void create() override { gScene->sub = runtime::cast<VwSprite>(add(box(140, 20))); }
};

// The lone sprite covers 20–40. packA covers 60–80 × 20–40 and packB covers 70–90 × 30–50, so they
// overlap by 10 pixels both ways. The invisible sprite is at 100–120, and the sub-state is opened
// last.
class ToolsState : public VwState {
public:
    RUNTIME_CLASS(ToolsState)
    void create() override {
        gScene->lone = runtime::cast<VwSprite>(add(box(20, 20)));
        gScene->pack = make<VwGroup>();
        gScene->packA = runtime::cast<VwSprite>(gScene->pack->add(box(60, 20)));
        gScene->packB = runtime::cast<VwSprite>(gScene->pack->add(box(70, 30)));
        add(gScene->pack);
        gScene->hidden = runtime::cast<VwSprite>(add(box(100, 20)));
        gScene->hidden->set_visible(false);
        openSubState(make<ToolsSubState>());
    }
};

// The states are registered under names so that the game can build its first state from its
// ClassInfo.
RUNTIME_DEFINE_CLASS(ToolsSubState) {
    return runtime::ClassBuilder<Self>("test.ToolsSubState", &VwSubState::staticClass()).constructor<>();
}
RUNTIME_DEFINE_CLASS(ToolsState) {
    return runtime::ClassBuilder<Self>("test.ToolsState", &VwState::staticClass()).constructor<>();
}

// A 200 × 200 game on a stage of the same size, under a debugger container that holds the
// interaction window; the debugger is shown and each step is one game frame and one window update.
class InteractionTest : public testing::Test {
protected:
    // gScene is set before the game starts, because the game's first frames create ToolsState. The
    // count of windows is reset so that the Tools window takes number 0, which is its settings
    // slot.
    void SetUp() override {
        gScene = &scene;
        platform::Storage::setFolder(folder.string());
        Window::WINDOW_AMOUNT = 0;
        platform::Lib::create(
            [&] {
                game = make<VwGame>(200, 200, &ToolsState::staticClass(), 1.0, 60, 60, true);
                // The game reads time only from `now`, which the tests advance by 17 for each
                // frame.
                game->getTimer = [this] { return now; };
                platform::Lib::current()->addChild(game);
            },
            200, 200, 60, 0x000000);
        headless->advanceFrames(1);
        now += 17;
        // The sub-state opens on the second frame. The debugger is built only after that, over a
        // complete scene.
        headless->advanceFrames(1);  // the sub-state opens
        ASSERT_TRUE(scene.sub);
        debugger = make<VwDebugger>();
        platform::Lib::current()->addChild(debugger);
        interaction = make<Interaction>(debugger);
        debugger->addChild(interaction);
        // Showing the debugger through its signal lets the interaction capture the mouse settings
        // that it later restores.
        showDebugger(true);
    }
    // Tooltips live in a static list, so they are destroyed and cleared here to keep them out of
    // the next test.
    void TearDown() override {
        interaction->destroy();
        for (auto& tooltip : Tooltip::_tooltips) tooltip->destroy();
        Tooltip::_tooltips.clear();
        gScene = nullptr;
        platform::Storage::setFolder("");
        std::filesystem::remove_all(folder);
    }

    void showDebugger(bool visible) {
        VwG::debugger->set_visible(visible);
        // set_visible alone does not notify; the signal tells listeners that the visibility
        // changed.
        VwG::debugger->visibilityChanged.dispatch();
    }
    // Interaction::update is called by hand after each frame, and each call while shown advances
    // `_turn` by one.
    void step() {
        now += 17;
        headless->advanceFrames(1);
        interaction->update();
    }
    void move(double x, double y) { headless->mouseMove(x, y); }
    // The pointer is moved first so that the backend's position matches the press.
    void press(double x, double y) {
        move(x, y);
        headless->mouseDown(x, y);
    }
    void release(double x, double y) {
        move(x, y);
        headless->mouseUp(x, y);
    }
    // A click on the stage, then the update that sees it.
    void click(double x, double y) {
        press(x, y);
        step();
        release(x, y);
        step();
    }
    // A rectangle dragged over the stage, one update at each end.
    void drag(double x0, double y0, double x1, double y1) {
        press(x0, y0);
        step();
        move(x1, y1);
        step();
        release(x1, y1);
        step();
    }
    // No update runs between the down and the up, so only a release turn is recorded (see the key
    // test).
    void tapKey(int code) {
        headless->keyDown(code);
        headless->keyUp(code);
    }
    Ref<Tool> tool(const runtime::ClassInfo& c) { return interaction->getTool(&c); }
    Ref<VwSystemButton> button(const runtime::ClassInfo& c) { return tool(c)->button; }
    // Null slots are skipped, because removing an item leaves its slot empty.
    std::vector<VwBasic*> selection() {
        std::vector<VwBasic*> found;
        for (const auto& member : *interaction->selectedItems->members)
            if (member) found.push_back(member.get());
        return found;
    }
    int32_t turn() { return internal<int32_t>(interaction, "_turn"); }

    // Button centres on the stage: the window sits at (2, 100), its buttons at x 10 and 30, y 20.
    static constexpr double kPointerX = 17, kMoverX = 37, kButtonY = 125;

    Scene scene;
    velder::test::FreshVwG fresh;
    // The process id and the test name keep saved data apart across processes and tests.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velder-interaction-" + std::to_string(::getpid()) + "-" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
    // The backend is installed when the fixture is built, before SetUp calls Lib::create.
    Ref<platform::HeadlessBackend> headless = platform::HeadlessBackend::install();
    Ref<VwGame> game;
    int32_t now = 1000;
    Ref<VwDebugger> debugger;
    Ref<Interaction> interaction;
};

}  // namespace

// Three tools are listed, but the Eraser has no button. The two buttons start toggled, meaning
// inactive, at alpha 0.3, and each owns exactly one tooltip. The Mover's tooltip names its
// shortcut.
TEST_F(InteractionTest, TheToolsWindowShowsTwoButtonsWithTheirTooltips) {
    EXPECT_EQ(internal<Ref<platform::TextField>>(interaction, "_title")->get_text(), "Tools");
    EXPECT_EQ(internal<int32_t>(interaction, "_width"), 55);
    EXPECT_EQ(internal<int32_t>(interaction, "_height"), 35);
    EXPECT_EQ(interaction->get_x(), 2);
    EXPECT_EQ(interaction->get_y(), 100);
    ASSERT_EQ(internal<std::vector<Ref<Tool>>>(interaction, "_tools").size(), 3u);
    EXPECT_EQ(button(Eraser::staticClass()), nullptr);
    struct Case {
        const runtime::ClassInfo& tool;
        double x;
        const char* tooltip;
    };
    for (const Case& c : {Case{Pointer::staticClass(), 10, "Pointer"}, Case{Mover::staticClass(), 30, "Mover (Shift)"}}) {
        const auto b = button(c.tool);
        ASSERT_TRUE(b) << c.tooltip;
        EXPECT_EQ(b->get_parent(), interaction.get());
        EXPECT_EQ(b->get_x(), c.x);
        EXPECT_EQ(b->get_y(), 20);
        EXPECT_TRUE(b->toggled());
        EXPECT_DOUBLE_EQ(b->get_alpha(), 0.3);
        int owned = 0;
        for (const auto& tooltip : Tooltip::_tooltips) {
            if (tooltip->owner != b) continue;
            ++owned;
            EXPECT_EQ(internal<Ref<platform::TextField>>(tooltip, "_text")->get_text(), c.tooltip);
        }
        EXPECT_EQ(owned, 1) << c.tooltip;
    }
    // Tooltip.init was never called: the tooltips still follow the pointer, shown nowhere.
    move(kMoverX, kButtonY);
    // The tooltip follows the pointer at 10 pixels to its right even though it has no parent.
    const auto& mover = Tooltip::_tooltips[1];
    EXPECT_TRUE(mover->get_visible());
    EXPECT_EQ(mover->get_parent(), nullptr);
    EXPECT_EQ(mover->get_x(), kMoverX + 10);
    // The tools draw nothing with tiles.
    EXPECT_EQ(interaction->getDebugGraphics(), nullptr);
}

// Clicking a button activates its tool and clears that button's toggle. The custom-cursor
// container shows, but while the pointer is over the debugger the system cursor is used.
TEST_F(InteractionTest, AButtonClickActivatesItsToolAndASecondLeavesNone) {
    const auto pointerButton = button(Pointer::staticClass());
    const auto cursors = internal<Ref<platform::Sprite>>(interaction, "_customCursor");
    click(kPointerX, kButtonY);
    EXPECT_EQ(interaction->activeTool, tool(Pointer::staticClass()));
    EXPECT_FALSE(pointerButton->toggled());
    EXPECT_TRUE(cursors->get_visible());
    EXPECT_TRUE(VwG::mouse()->useSystemCursor()) << "the system cursor while over the debugger";
    ASSERT_EQ(cursors->get_numChildren(), 2);  // the Pointer's and the Mover's
    EXPECT_FALSE(cursors->getChildAt(0)->get_visible());
    // One update off the debugger shows the active tool's own cursor and hides the other tool's.
    move(150, 150);  // off the debugger: the tool's own cursor shows
    step();
    EXPECT_EQ(cursors->getChildAt(0)->name, "Pointer");
    EXPECT_TRUE(cursors->getChildAt(0)->get_visible());
    EXPECT_FALSE(cursors->getChildAt(1)->get_visible());

    click(kMoverX, kButtonY);  // another tool takes over
    move(150, 150);
    step();
    EXPECT_EQ(interaction->activeTool, tool(Mover::staticClass()));
    EXPECT_TRUE(pointerButton->toggled());
    EXPECT_FALSE(cursors->getChildAt(0)->get_visible());
    EXPECT_TRUE(cursors->getChildAt(1)->get_visible());

    // Clicking the active tool's button again leaves no tool. The system cursor returns and the
    // cursor container hides.
    click(kMoverX, kButtonY);
    EXPECT_EQ(interaction->activeTool, nullptr);
    EXPECT_TRUE(button(Mover::staticClass())->toggled());
    EXPECT_TRUE(VwG::mouse()->useSystemCursor());
    EXPECT_FALSE(cursors->get_visible());
}

TEST_F(InteractionTest, TheActiveToolsButtonIsDrawnBrighter) {
    // The blue of the icon's pixels over the window's body, summed over each button.
    const auto ink = [&](int left) {
        const auto& f = headless->frameBuffer();
        int sum = 0;
        for (int y = 120; y < 131; ++y)
            for (int x = left; x < left + 11; ++x) sum += f.getPixel32(x, y) & 0xFF;
        return sum;
    };
    const int pointerToggled = ink(12), moverToggled = ink(32);
    EXPECT_GT(pointerToggled, 11 * 11 * 0x52) << "an icon shows over the body";
    interaction->setActiveTool(tool(Pointer::staticClass()));
    // The active button must gain more than 8 of blue per pixel on average, while the other
    // button's sum stays the same.
    EXPECT_GT(ink(12), pointerToggled + 11 * 11 * 8);
    EXPECT_EQ(ink(32), moverToggled);
}

TEST_F(InteractionTest, WhenBlittingTheSelectionIsOutlinedOnTheSharedSurface) {
    // This call only makes VwSpriteUtil create flashGfxSprite, which postDraw then draws the
    // outline into.
    VwSpriteUtil::drawRect(scene.hidden, 0, 0, 1, 1);  // the sprite utilities make their surface
    VwG::renderBlit = true;
    // With renderBlit on, postDraw draws into the shared sprite, shifted by the camera scroll. The
    // lone sprite's left edge at world x 20 lands at 10.
    VwG::camera->scroll->set(10, 0);
    interaction->selectedItems->add(scene.lone);
    interaction->postDraw();
    // renderBlit is cleared before the shared sprite is copied into a transparent 60 × 60 bitmap
    // for the checks.
    VwG::renderBlit = false;
    platform::BitmapData drawn(60, 60, true, 0);
    drawn.draw(*VwSpriteUtil::flashGfxSprite);
    // The lone sprite's 20 × 20 box, 10 pixels left of its place in the world: a thin red line
    // over the pixels on either side of each edge.
    struct Case {
        const char* what;
        int x, y;
        bool red;
    };
    for (const Case& c : {Case{"left edge", 10, 30, true}, Case{"top edge", 20, 20, true},
                          Case{"right edge", 30, 30, true}, Case{"bottom edge", 20, 40, true},
                          Case{"inside, not filled", 20, 30, false}, Case{"outside", 45, 30, false}}) {
        const uint32_t pixel = drawn.getPixel32(c.x, c.y);
        // A pixel counts as red when its alpha is not 0 and its colour is exactly 0xFF0000.
        EXPECT_EQ((pixel >> 24) > 0 && (pixel & 0xFFFFFF) == 0xFF0000, c.red) << c.what;
    }
}

// The press is at (100, 80) and the move goes up and left to (40, 20). The area keeps its corner
// at the smaller pointer coordinates, and its size is the distance, 60 × 60.
TEST_F(InteractionTest, TheRectangleKeepsItsCornerAtTheSmallerCoordinates) {
    interaction->setActiveTool(tool(Pointer::staticClass()));
    press(100, 80);
    step();
    move(40, 20);
    step();
    const auto area = internal<Ref<VwRect>>(tool(Pointer::staticClass()), "_selectionArea");
    EXPECT_EQ(area->x, 40 + 5.5);  // the pointer acts at the centre of the 11-pixel cursor
    EXPECT_EQ(area->y, 20 + 5.5);
    EXPECT_EQ(area->width, 60);
    EXPECT_EQ(area->height, 60);
    release(40, 20);
    // The release ends the selection and resets the area's width to 0.
    step();
    EXPECT_EQ(area->width, 0);
}

TEST_F(InteractionTest, ClicksAndRectanglesSelectTopmostFirst) {
    interaction->setActiveTool(tool(Pointer::staticClass()));
    // Positions are where the system pointer is; the tools act 5.5 pixels right of and below it.
    struct Case {
        const char* what;
        double x0, y0, x1, y1;
        std::vector<VwBasic*> selected;
    };
    // The offset of 5.5 puts the first click at (30.5, 30.5), inside the lone sprite. The
    // rectangle from (55.5, 15.5) to (85.5, 35.5) meets both group sprites, listed with packB
    // first. A click at (75.5, 35.5) lies in both group sprites and selects both. The drag over
    // the invisible sprite replaces the selection with nothing.
    const std::vector<Case> cases{
        {"a click on a sprite", 25, 25, 25, 25, {scene.lone.get()}},
        {"a rectangle over a group", 50, 10, 80, 30, {scene.packB.get(), scene.packA.get()}},
        {"a sprite in the sub-state", 140, 20, 140, 20, {scene.sub.get()}},
        {"an invisible sprite is never found; the selection is emptied", 100, 20, 110, 30, {}},
        {"one click over two sprites of the group", 70, 30, 70, 30, {scene.packB.get(), scene.packA.get()}},
    };
    for (const Case& c : cases) {
        drag(c.x0, c.y0, c.x1, c.y1);
        EXPECT_EQ(selection(), c.selected) << c.what;
    }
    // Hiding the group hides its members from the search, though each member is still visible
    // itself.
    scene.pack->set_visible(false);
    drag(50, 10, 80, 30);
    EXPECT_TRUE(selection().empty()) << "the members of an invisible group";
}

// The search is called directly, with no cursor offset. An area is found only when it overlaps the
// 20–40 square by more than its edge.
TEST_F(InteractionTest, AnAreaFindsOnlyWhatItOverlapsStrictly) {
    // The lone sprite covers (20, 20) to (40, 40).
    struct Case {
        const char* what;
        double x, y, width, height;
        bool found;
    };
    for (const Case& c : {Case{"touching its right edge", 40, 25, 10, 5, false},
                          Case{"touching its bottom edge", 25, 40, 5, 10, false},
                          Case{"touching its left edge from outside", 10, 25, 10, 5, false},
                          Case{"half a pixel over its right edge", 39.5, 25, 10, 5, true},
                          Case{"a click inside", 30, 30, 0, 0, true},
                          Case{"a click on its top-left corner", 20, 20, 0, 0, false}}) {
        Interaction::Items items;
        interaction->findItemsWithinState(items, VwG::get_state(), make<VwRect>(c.x, c.y, c.width, c.height));
        EXPECT_EQ(std::find(items.begin(), items.end(), scene.lone) != items.end(), c.found) << c.what;
    }
    // By name the items arrive in a list of the caller's.
    auto items = make<runtime::Array>();
    runtime::getPropertyByName(interaction.get(), "findItemsWithinState")
        .call({items, VwG::get_state(), make<VwRect>(0, 0, 200, 200)});
    ASSERT_EQ(items->items.size(), 4u);
    EXPECT_EQ(items->items[0].as<VwSprite>(), scene.packB);
    EXPECT_EQ(items->items[3].as<VwSprite>(), scene.sub);
}

TEST_F(InteractionTest, ControlTogglesObjectsInAndOutOfTheSelection) {
    interaction->setActiveTool(tool(Pointer::staticClass()));
    click(25, 25);
    headless->keyDown(VwKey::CONTROL);
    // Control+click adds the sub-state's sprite to the selection. A Control+click on empty space
    // leaves the selection as it is.
    click(145, 25);
    EXPECT_EQ(selection(), (std::vector<VwBasic*>{scene.lone.get(), scene.sub.get()}));
    click(190, 5);  // empty space with Control held
    EXPECT_EQ(selection(), (std::vector<VwBasic*>{scene.lone.get(), scene.sub.get()}));
    // A Control+click on a selected item removes it.
    click(25, 25);
    EXPECT_EQ(selection(), std::vector<VwBasic*>{scene.sub.get()});
    EXPECT_EQ(interaction->selectedItems->members->at(0), nullptr);  // removed, its slot left empty
    headless->keyUp(VwKey::CONTROL);
    click(190, 5);
    EXPECT_TRUE(selection().empty());
}

// The rectangle replaces the first selection, so only packA and packB are selected.
TEST_F(InteractionTest, ShiftDragsTheSelectionInsteadOfARectangle) {
    interaction->setActiveTool(tool(Pointer::staticClass()));
    click(25, 25);
    drag(50, 10, 80, 30);
    ASSERT_EQ(selection().size(), 2u);
    headless->keyDown(VwKey::SHIFT);
    // With Shift held, a press away from the selected sprites starts no rectangle, and the moves
    // that follow shift every selected item by the pointer's delta.
    press(30, 40);
    step();
    EXPECT_FALSE(internal<bool>(tool(Pointer::staticClass()), "_selectionHappening"));
    move(35, 40);
    step();
    EXPECT_EQ(scene.packA->x(), 65);
    EXPECT_EQ(scene.packB->x(), 75);
    move(38, 44);
    step();
    release(38, 44);
    step();
    // The total delta is (+8, +4): packA goes from 60, 20 to 68, 24. The lone sprite was no longer
    // selected and stays where it was.
    EXPECT_EQ(scene.packA->x(), 68);
    EXPECT_EQ(scene.packA->y(), 24);
    EXPECT_EQ(scene.lone->x(), 20);
    EXPECT_EQ(selection(), (std::vector<VwBasic*>{scene.packB.get(), scene.packA.get()}));
    headless->keyUp(VwKey::SHIFT);

    // The Mover itself drags without Shift, from the second update of a press on.
    interaction->setActiveTool(tool(Mover::staticClass()));
    press(100, 100);
    step();
    // The Mover moves the pair by −10: 68 → 58 and 78 → 68.
    move(90, 100);
    step();
    release(90, 100);
    step();
    EXPECT_EQ(scene.packA->x(), 58);
    EXPECT_EQ(scene.packB->x(), 68);
}

TEST_F(InteractionTest, DeleteKillsTheSelectionAndShiftAlsoEmptiesTheSlots) {
    // The second pass revives what the first pass killed.
    for (const bool shift : {false, true}) {
        SCOPED_TRACE(shift ? "with Shift" : "without Shift");
        for (const auto& s : {scene.lone, scene.packA})
            if (!s->alive()) s->revive();
        interaction->setActiveTool(tool(Mover::staticClass()));  // whichever tool is active
        interaction->selectedItems->add(scene.lone);
        interaction->selectedItems->add(scene.packA);
        // The cast uses VwGroup's add so that the group itself, not only its sprites, goes into
        // the selection.
        static_cast<VwGroup&>(*interaction->selectedItems).add(scene.pack);
        if (shift) headless->keyDown(VwKey::SHIFT);
        tapKey(VwKey::DELETE);
        step();
        EXPECT_TRUE(scene.lone->alive()) << "the update after the release";
        step();
        EXPECT_FALSE(scene.lone->alive());
        EXPECT_FALSE(scene.packA->alive());
        EXPECT_TRUE(scene.pack->alive()) << "a selected group is not killed";
        EXPECT_TRUE(scene.packB->alive());
        EXPECT_TRUE(selection().empty());
        const auto& state = *VwG::get_state()->members;
        // Only with Shift is the killed sprite also removed from its container. The state loses
        // `lone`, and the group's slot 0, which held packA, becomes null.
        EXPECT_EQ(std::find(state.begin(), state.end(), scene.lone) == state.end(), shift);
        const auto& pack = *scene.pack->members;
        EXPECT_EQ(pack[0] == nullptr, shift);
        EXPECT_EQ(pack[1], scene.packB);
        if (shift) headless->keyUp(VwKey::SHIFT);
        interaction->setActiveTool(nullptr);
    }
    // Out of every group, nothing owns them any more.
    scene.lone->destroy();
    scene.packA->destroy();
}

// The Pointer is active first, so the test also shows that the Eraser's activation turns the
// Pointer's button and cursor back off.
TEST_F(InteractionTest, ActivatingTheEraserDeletesTheSelectionAndLeavesNoTool) {
    click(kPointerX, kButtonY);
    interaction->selectedItems->add(scene.sub);
    interaction->setActiveTool(tool(Eraser::staticClass()));
    // The deletion happens at activation, with no update needed.
    EXPECT_FALSE(scene.sub->alive());
    EXPECT_TRUE(selection().empty());
    EXPECT_EQ(interaction->activeTool, nullptr);
    EXPECT_TRUE(button(Pointer::staticClass())->toggled());
    EXPECT_TRUE(VwG::mouse()->useSystemCursor());
    EXPECT_FALSE(internal<Ref<platform::Sprite>>(interaction, "_customCursor")->get_visible());
}

TEST_F(InteractionTest, NothingRunsWhileTheDebuggerOrTheWindowIsHidden) {
    interaction->setActiveTool(tool(Pointer::staticClass()));
    struct Case {
        const char* what;
        bool debuggerShown, windowShown;
    };
    // In each case the window's update must not advance `_turn`, and the key and the click must
    // have no effect on the selection.
    for (const Case& c : {Case{"debugger hidden", false, true}, Case{"window hidden", true, false}}) {
        showDebugger(c.debuggerShown);
        interaction->set_visible(c.windowShown);
        interaction->selectedItems->add(scene.lone);
        const int32_t before = turn();
        tapKey(VwKey::DELETE);
        click(145, 25);
        step();
        step();
        EXPECT_EQ(turn(), before) << c.what;
        EXPECT_TRUE(scene.lone->alive()) << c.what;
        EXPECT_EQ(selection(), std::vector<VwBasic*>{scene.lone.get()}) << c.what;
        // The selection is emptied so that the next case starts from just `lone`.
        interaction->clearSelection();
    }
    showDebugger(true);
    interaction->set_visible(true);
    const int32_t before = turn();
    step();
    EXPECT_EQ(turn(), before + 1);
}

// Three steps bring `_turn` from 2, its value after SetUp, to 5.
TEST_F(InteractionTest, KeyJustPressedHoldsForOneTurnAfterTheRelease) {
    step();
    step();
    step();
    ASSERT_EQ(turn(), 5);
    EXPECT_FALSE(interaction->keyJustPressed(VwKey::DELETE)) << "never released";
    headless->keyDown(VwKey::DELETE);
    // keyPressed follows the backend's key state at once, with no update.
    EXPECT_TRUE(interaction->keyPressed(VwKey::DELETE));
    headless->keyUp(VwKey::DELETE);
    EXPECT_FALSE(interaction->keyPressed(VwKey::DELETE));
    std::vector<bool> seen;
    for (int i = 0; i < 3; ++i) {
        seen.push_back(interaction->keyJustPressed(VwKey::DELETE));
        step();
    }
    // The release happens on turn 5, and keyJustPressed is true only on the next turn.
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false}));  // turns 5, 6, 7
}

TEST_F(InteractionTest, APressOverTheDebuggerIsIgnoredItsReleaseCounted) {
    // (30, 130) is on the Tools window, so a press there does not count.
    press(30, 130);  // on the window's body
    EXPECT_FALSE(interaction->pointerJustPressed);
    EXPECT_FALSE(interaction->pointerPressed);
    press(150, 150);
    EXPECT_TRUE(interaction->pointerJustPressed);
    EXPECT_TRUE(interaction->pointerPressed);
    // A release over the debugger still counts, and it clears both press flags. The next update
    // clears pointerJustReleased.
    release(30, 130);
    EXPECT_TRUE(interaction->pointerJustReleased);
    EXPECT_FALSE(interaction->pointerJustPressed);
    EXPECT_FALSE(interaction->pointerPressed);
    step();
    EXPECT_FALSE(interaction->pointerJustReleased);
}

// With no tool active, the world pointer is the screen position plus the scroll: (50 + 10, 60 +
// 5).
TEST_F(InteractionTest, ThePointerActsAtTheCursorCentreInTheWorld) {
    VwG::camera->scroll->set(10, 5);
    move(50, 60);
    EXPECT_EQ(interaction->velderPointer->x(), 60);
    EXPECT_EQ(interaction->velderPointer->y(), 65);
    interaction->setActiveTool(tool(Mover::staticClass()));
    move(50, 60);
    // An active tool adds the 5.5 cursor offset in the world. The cursor sprite gets the same
    // offset in screen coordinates, with no scroll.
    EXPECT_EQ(interaction->velderPointer->x(), 65.5);
    EXPECT_EQ(interaction->velderPointer->y(), 70.5);
    const auto cursors = internal<Ref<platform::Sprite>>(interaction, "_customCursor");
    EXPECT_EQ(cursors->get_x(), 55.5);
    EXPECT_EQ(cursors->get_y(), 65.5);
}

TEST_F(InteractionTest, CursorSettingsAreSavedWhenTheDebuggerShowsAndRestoredOnHiding) {
    // The settings in place when the debugger is shown, the system cursor on and the mouse hidden,
    // are the ones that get restored.
    showDebugger(false);
    VwG::mouse()->set_useSystemCursor(true);
    VwG::mouse()->set_visible(false);
    showDebugger(true);
    interaction->setActiveTool(tool(Mover::staticClass()));
    VwG::mouse()->set_visible(true);
    EXPECT_FALSE(VwG::mouse()->useSystemCursor());
    // Hiding the Tools window also writes false into settings slot 0, the slot of the window
    // numbered 0.
    interaction->toggleVisible();  // hiding the window returns to no tool and the saved settings
    EXPECT_EQ(interaction->activeTool, nullptr);
    EXPECT_TRUE(VwG::mouse()->useSystemCursor());
    EXPECT_FALSE(VwG::mouse()->visible());
    EXPECT_FALSE(internal<Ref<platform::Sprite>>(interaction, "_customCursor")->get_visible());
    EXPECT_FALSE(VwG::save->data->get("windowSettings").asArray()->items[0].toBool());

    interaction->toggleVisible();
    VwG::mouse()->set_useSystemCursor(false);
    VwG::mouse()->set_visible(true);
    showDebugger(false);  // hiding the debugger restores them too
    EXPECT_TRUE(VwG::mouse()->useSystemCursor());
    EXPECT_FALSE(VwG::mouse()->visible());
}

// The Pointer's button is untoggled by the click. After destroy, that state must stay as it is,
// because the button no longer calls back.
TEST_F(InteractionTest, DestroyStopsEveryReaction) {
    click(kPointerX, kButtonY);
    const auto pointerButton = button(Pointer::staticClass());
    interaction->destroy();
    EXPECT_TRUE(Tooltip::_tooltips.empty());
    EXPECT_FALSE(VwG::signals->postDraw.has(runtime::bindMethod<void()>(interaction.get(), &Interaction::postDraw)));
    EXPECT_FALSE(platform::Lib::stage()->hasEventListener("mouseMove"));
    EXPECT_FALSE(debugger->hasEventListener("mouseOver"));
    // The header no longer drags, the old button no longer calls back, keys and presses count no more.
    press(30, 105);
    move(100, 150);
    release(100, 150);
    EXPECT_EQ(interaction->get_x(), 2);
    click(kPointerX, kButtonY);
    EXPECT_FALSE(pointerButton->toggled());
    press(150, 150);
    headless->keyDown(VwKey::SHIFT);
    EXPECT_FALSE(interaction->pointerPressed);
    EXPECT_FALSE(interaction->keyPressed(VwKey::SHIFT));
}

// Each tool class is found by name, gives its name through reflection, has the expected shortcut
// and can be built with no arguments.
TEST_F(InteractionTest, TheWindowAndItsToolsAreReachableByName) {
    struct Case {
        const char* className;
        const char* name;
        const char* shortcut;
    };
    for (const Case& c : {Case{"velder.system.debug.interaction.tools.Pointer", "Pointer", ""},
                          Case{"velder.system.debug.interaction.tools.Mover", "Mover", "Shift"},
                          Case{"velder.system.debug.interaction.tools.Eraser", "Eraser", ""}}) {
        const runtime::ClassInfo* info = runtime::ClassInfo::find(c.className);
        ASSERT_TRUE(info) << c.className;
        const auto found = interaction->getTool(info);
        ASSERT_TRUE(found) << c.className;
        EXPECT_EQ(runtime::getPropertyByName(found.get(), "getName").call({}).asString(), c.name);
        EXPECT_EQ(internal<std::string>(found, "_shortcut"), c.shortcut);
        EXPECT_TRUE(runtime::cast<Tool>(info->create()));
    }
    headless->keyDown(VwKey::SHIFT);
    headless->keyUp(VwKey::DELETE);
    // The keys are stored as records keyed by key-code strings: Shift (16) is held down, and the
    // Delete release (46) records turn 2, since no update has run since SetUp.
    const auto keysDown = runtime::getFieldByName(interaction.get(), "_keysDown").asRecord();
    const auto keysUp = runtime::getFieldByName(interaction.get(), "_keysUp").asRecord();
    ASSERT_TRUE(keysDown && keysUp);
    EXPECT_TRUE(keysDown->get("16").toBool());
    EXPECT_EQ(keysUp->get("46").toInt(), 2);
    // The Interaction can be built by name with a null debugger and still has its 55-pixel width.
    const auto made = runtime::cast<Interaction>(
        runtime::ClassInfo::find("velder.system.debug.interaction.Interaction")->create({runtime::Dynamic()}));
    ASSERT_TRUE(made);
    EXPECT_EQ(internal<int32_t>(made, "_width"), 55);
    made->destroy();
}
