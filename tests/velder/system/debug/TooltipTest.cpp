/*
 * Drives the debugger's Tooltip registry on the headless 800 × 800 stage. Buttons are placed on
 * the stage, tooltips are attached to them with Tooltip::add, and pointer moves sent through
 * DebuggerStage decide which tooltip shows and where. The tests read the static _tooltips list and
 * _container directly and check sizes, positions, stacking order and drawn pixels. Because that
 * registry is static, TearDown destroys every tooltip and clears both statics before the stage
 * goes, so each test starts with an empty list.
 */
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/display/Bitmap.h"
#include "platform/display/BitmapData.h"
#include "tests/support/Internal.h"
#include "tests/support/PixelProbe.h"
#include "tests/velder/system/debug/DebuggerStage.h"
#include "velder/system/debug/DebuggerImages.h"
#include "velder/system/debug/Tooltip.h"
#include "velder/system/debug/TooltipOverlay.h"
#include "velder/system/ui/VwSystemButton.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {

class TooltipTest : public velder::test::DebuggerStage {
protected:
    // The container is added to the stage's root only after DebuggerStage::SetUp has created the
    // stage; most tests pass it to Tooltip::init.
    void SetUp() override {
        DebuggerStage::SetUp();
        container = make<platform::Sprite>();
        platform::Lib::current()->addChild(container);
    }
    void TearDown() override {
        // The tooltips are destroyed before the list is cleared and the container reset, since
        // these statics outlive the fixture.
        for (auto& tooltip : Tooltip::_tooltips) tooltip->destroy();
        Tooltip::_tooltips.clear();
        Tooltip::_container = nullptr;
        for (auto& b : buttons) b->destroy();
        DebuggerStage::TearDown();
    }
    Ref<VwSystemButton> button(double x, double y) {
        // Each button is added straight to the stage's root, not to container, and is recorded so
        // that TearDown can destroy it.
        auto b = make<VwSystemButton>(make<GraphicCloseButton>().get());
        b->set_x(x);
        b->set_y(y);
        platform::Lib::current()->addChild(b);
        buttons.push_back(b);
        return b;
    }
    Ref<platform::Sprite> container;
    std::vector<Ref<VwSystemButton>> buttons;
};

}  // namespace

TEST_F(TooltipTest, TheBoxFitsItsTextOrAFixedWidth) {
    Tooltip::init(container);
    auto target = button(10, 10);
    Tooltip::add(target, "Pointer");
    ASSERT_EQ(Tooltip::_tooltips.size(), 1u);
    auto tooltip = Tooltip::_tooltips[0];
    EXPECT_EQ(tooltip->get_parent(), container.get());
    EXPECT_FALSE(tooltip->get_visible());
    const auto text = internal<Ref<platform::TextField>>(tooltip, "_text");
    // _width and _height are the text's measured size, truncated to int, plus 8; the height shown
    // on screen adds 2 more for the shadow strip.
    EXPECT_EQ(internal<int32_t>(tooltip, "_width"), runtime::toInt(text->get_textWidth()) + 8);
    EXPECT_EQ(internal<int32_t>(tooltip, "_height"), runtime::toInt(text->get_textHeight()) + 8);
    EXPECT_EQ(tooltip->get_height(), internal<int32_t>(tooltip, "_height") + 2);  // the shadow strip under it
    // A width of -120 makes the box 128 wide, which is 120 plus the same 8, while the height stays
    // fitted to the text.
    tooltip->resize(-120, 0);
    EXPECT_EQ(internal<int32_t>(tooltip, "_width"), 128);
    EXPECT_EQ(internal<int32_t>(tooltip, "_height"), runtime::toInt(text->get_textHeight()) + 8);
    // A position left of and above the stage is clamped to 0, 0.
    tooltip->reposition(-5, -5);
    EXPECT_EQ(tooltip->get_x(), 0);
    EXPECT_EQ(tooltip->get_y(), 0);
}

TEST_F(TooltipTest, DrawsADarkBoxWithAShadowStripUnderIt) {
    // A white ground under the tooltip, so that the black shadow shows.
    container->addChild(make<platform::Bitmap>(make<platform::BitmapData>(300, 300, false, 0xFFFFFFFF)));
    Tooltip::init(container);
    Tooltip::add(button(100, 100), "Pointer");
    // The pointer is 3 pixels inside the button at 100, 100; the tooltip shows 10 pixels right of
    // and below the pointer, which puts it at 113, 113.
    move(103, 103);
    const auto tooltip = Tooltip::_tooltips[0];
    ASSERT_TRUE(tooltip->get_visible());
    const int x = 113, y = 113;
    const int w = internal<int32_t>(tooltip, "_width"), h = internal<int32_t>(tooltip, "_height");
    const auto& f = frame();
    EXPECT_TRUE(testsupport::boxIs(f, x + w - 3, y, 3, h, TooltipOverlay::BG_COLOR));  // beside the text
    // Below the box is a 2-pixel black strip, then white ground again under it and to its right,
    // so the shadow lies only beneath the box.
    EXPECT_TRUE(testsupport::boxIs(f, x, y + h, w, 2, 0xFF000000));
    EXPECT_TRUE(testsupport::boxIs(f, x, y + h + 2, w, 2, 0xFFFFFFFF));
    EXPECT_TRUE(testsupport::boxIs(f, x + w, y, 2, h, 0xFFFFFFFF));
}

TEST_F(TooltipTest, ShowsBesideThePointerInsideTheStage) {
    Tooltip::init(container);
    auto target = button(790, 5);
    Tooltip::add(target, "Mover (Shift)");
    auto tooltip = Tooltip::_tooltips[0];
    move(795, 10);
    EXPECT_TRUE(tooltip->get_visible());
    // The usual 10-pixel offset from x 795 would push the box past 800, so its right edge is held
    // at the stage's edge, while y still follows the pointer plus 10.
    EXPECT_DOUBLE_EQ(tooltip->get_x() + tooltip->get_width(), 800);
    EXPECT_EQ(tooltip->get_y(), 20);
    move(400, 400);
    EXPECT_FALSE(tooltip->get_visible());
}

TEST_F(TooltipTest, MovingBetweenTwoButtonsSwapsTheTooltipsOnTop) {
    Tooltip::init(container);
    auto first = button(100, 100), second = button(108, 100);
    Tooltip::add(first, "First");
    Tooltip::add(second, "Second");
    auto a = Tooltip::_tooltips[0], b = Tooltip::_tooltips[1];
    move(103, 103);
    EXPECT_TRUE(a->get_visible());
    // The tooltip being shown is raised to the top of container's children.
    EXPECT_EQ(container->getChildAt(container->get_numChildren() - 1).get(), a.get());
    // x 110 is inside the second button, so the first tooltip hides as the second shows at 110 +
    // 10.
    move(110, 103);
    EXPECT_FALSE(a->get_visible());
    EXPECT_TRUE(b->get_visible());
    EXPECT_EQ(b->get_x(), 120);
    EXPECT_EQ(container->getChildAt(container->get_numChildren() - 1).get(), b.get());
    move(111, 104);  // already shown: it stays where it is
    EXPECT_EQ(b->get_x(), 120);
}

TEST_F(TooltipTest, RemoveTakesTheFirstOfATarget) {
    Tooltip::init(container);
    auto target = button(100, 100);
    Tooltip::add(target, "one");
    Tooltip::add(target, "two");
    auto first = Tooltip::_tooltips[0];
    // With two tooltips on one target, remove drops only the one added first, clears its owner and
    // empties its children, and returns false for a button that has none.
    EXPECT_TRUE(Tooltip::remove(target));
    ASSERT_EQ(Tooltip::_tooltips.size(), 1u);
    EXPECT_EQ(first->owner, nullptr);
    EXPECT_EQ(first->get_numChildren(), 0);
    EXPECT_FALSE(Tooltip::remove(button(0, 0)));
    move(103, 103);
    // The removed tooltip no longer reacts to hover, while the remaining one does.
    EXPECT_FALSE(first->get_visible());
    EXPECT_TRUE(Tooltip::_tooltips[0]->get_visible());
}

TEST_F(TooltipTest, AddedBeforeInitItWorksShownNowhere) {
    auto target = button(100, 100);
    // Without init, add still registers the tooltip; it has no parent, yet it reacts to hover and
    // places itself at the same offset as in the other tests.
    Tooltip::add(target, "early");
    ASSERT_EQ(Tooltip::_tooltips.size(), 1u);
    auto tooltip = Tooltip::_tooltips[0];
    EXPECT_EQ(tooltip->get_parent(), nullptr);
    move(103, 103);
    EXPECT_TRUE(tooltip->get_visible());
    EXPECT_EQ(tooltip->get_x(), 113);
    move(400, 400);
    EXPECT_FALSE(tooltip->get_visible());
}
