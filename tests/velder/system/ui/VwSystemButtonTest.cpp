/*
 * Tests VwSystemButton by playing scripts of one-letter pointer and state steps on a debugger
 * stage. placed puts a button at (100, 100) whose callback counts into calls. play acts at (105,
 * 105), inside the button, or at (400, 400), outside it. The expected alphas show the states:
 * hovering takes 0.2 off, leaving adds 0.2 back, and a toggle-mode click sets 0.3.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/Lib.h"
#include "platform/display/Bitmap.h"
#include "tests/support/Internal.h"
#include "tests/velder/system/debug/DebuggerStage.h"
#include "velder/system/debug/DebuggerImages.h"
#include "velder/system/ui/VwSystemButton.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

class VwSystemButtonTest : public velder::test::DebuggerStage {
protected:
    // i/o: pointer in and out; c: click on it; p/r: press/release on it; P/R: elsewhere;
    // e/E: disable/enable; d: destroy.
    void play(VwSystemButton& button, const std::string& script) {
        // Any character not listed does nothing.
        for (char step : script) switch (step) {
                case 'i':
                    move(105, 105);
                    break;
                case 'o':
                    move(400, 400);
                    break;
                case 'c':
                    click(105, 105);
                    break;
                case 'p':
                    // The move comes first so the stage sees the pointer over the point it then
                    // presses.
                    move(105, 105), press(105, 105);
                    break;
                case 'r':
                    move(105, 105), release(105, 105);
                    break;
                case 'P':
                    move(400, 400), press(400, 400);
                    break;
                case 'R':
                    move(400, 400), release(400, 400);
                    break;
                case 'e':
                    button.enabled = false;
                    break;
                case 'E':
                    button.enabled = true;
                    break;
                case 'd':
                    button.destroy();
                    break;
            }
    }
    Ref<VwSystemButton> placed(bool toggleMode) {
        // The callback counts into the fixture's calls; the third argument selects toggle mode.
        auto button = make<VwSystemButton>(
            make<GraphicInteractive>().get(), [this] { ++calls; }, toggleMode);
        button->set_x(100);
        button->set_y(100);
        platform::Lib::current()->addChild(button);
        return button;
    }
    int calls = 0;
};

}  // namespace

TEST_F(VwSystemButtonTest, AlphaToggledStateAndCallsFollowThePointer) {
    struct Case {
        bool toggleMode;
        const char* script;
        double alpha;
        bool toggled;
        int calls;
    };
    // In toggle mode "ico" goes 1 → 0.8 → 0.3 → 0.5. Without toggle mode the click leaves alpha at
    // 0.8, and leaving brings it back to 1.
    const Case cases[] = {
        {true, "", 1.0, false, 0},      {true, "c", 0.3, true, 1},     {true, "cc", 1.0, false, 2},
        {true, "i", 0.8, false, 0},     {true, "ico", 0.5, true, 1},   // the click sets 0.3 whatever the hover gave
        {false, "ico", 1.0, true, 1},   {false, "cc", 0.8, false, 2},  // still hovered
        {true, "eicor", 1.0, false, 0},                                // disabled: no hover, no release
        {true, "epEr", 0.3, true, 1},                                  // the press while disabled still counts
        {true, "Pr", 0.8, false, 0},                                   // pressed elsewhere, released over it
        {true, "pRPr", 0.3, true, 1},   {true, "dico", 1.0, false, 0}, {true, "cdc", 0.3, true, 1},
        {true, "iiio", 1.0, false, 0},  // one over per entry
    };
    for (const Case& c : cases) {
        calls = 0;
        auto button = placed(c.toggleMode);
        // Starting outside makes the first 'i' a real entry.
        move(400, 400);
        play(*button, c.script);
        EXPECT_NEAR(button->get_alpha(), c.alpha, 1e-9) << c.script;
        EXPECT_EQ(button->toggled(), c.toggled) << c.script;
        EXPECT_EQ(calls, c.calls) << c.script;
        // Each button is destroyed and removed, so later cases' events reach only their own
        // button.
        button->destroy();
        platform::Lib::current()->removeChild(button);
    }
}

TEST_F(VwSystemButtonTest, HoverIsNotClamped) {
    auto button = placed(true);
    move(400, 400);
    button->set_alpha(0.1);
    play(*button, "i");
    // 0.1 - 0.2 = -0.1.
    EXPECT_NEAR(button->get_alpha(), -0.1, 1e-9);
    button->destroy();
}

TEST_F(VwSystemButtonTest, ChangeIconTwiceKeepsOnlyTheLast) {
    auto button = make<VwSystemButton>(make<GraphicCloseButton>().get());
    auto second = make<GraphicLog>();
    button->changeIcon(make<GraphicWatch>().get());
    button->changeIcon(second.get());
    ASSERT_EQ(button->get_numChildren(), 1);
    auto icon = runtime::cast<platform::Bitmap>(button->getChildAt(0));
    ASSERT_TRUE(icon);
    EXPECT_EQ(icon->bitmapData.get(), second.get());
    EXPECT_EQ(button->get_width(), 11);
    // A button made without an icon has no children.
    EXPECT_EQ(make<VwSystemButton>()->get_numChildren(), 0);
    button->destroy();
}

TEST_F(VwSystemButtonTest, ToggledByNameGoesThroughItsSetter) {
    auto button = placed(true);
    // By property name the toggled setter runs and sets alpha 0.3.
    runtime::setPropertyByName(button.get(), "toggled", true);
    EXPECT_NEAR(button->get_alpha(), 0.3, 1e-9);
    // By field name only the stored value changes, so alpha stays at 0.3 while toggled() reads
    // false.
    runtime::setFieldByName(button.get(), "toggled", false);
    EXPECT_NEAR(button->get_alpha(), 0.3, 1e-9);
    EXPECT_FALSE(button->toggled());
    EXPECT_FALSE(velder::test::internal<bool>(button, "_mouseDown"));
    button->destroy();
}
