/*
 * Unit checks for small debugger helpers that need no running game: DebuggerUtil's text fields and
 * how they split a colour, the six VwDebuggerLayout values, the LogStyle presets and constructor
 * defaults, and TrackerProfile's text with its use of the LabelValuePair pool. Each test builds
 * its objects directly and reads fields back, some through runtime reflection by field name.
 */
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "runtime/ClassInfo.h"
#include "velder/system/debug/DebuggerUtil.h"
#include "velder/system/debug/VwDebuggerLayout.h"
#include "velder/system/debug/log/LogStyle.h"
#include "velder/system/debug/watch/TrackerProfile.h"
#include "velder/util/LabelValuePair.h"

using namespace velder;
using runtime::make;

TEST(DebuggerUtil, TextFieldsSplitTheColourIntoTextAndAlpha) {
    struct Case {
        VwColor color;
        uint32_t rgb;
        double alpha;
    };
    // The colour's top byte becomes the field's alpha and its low 24 bits the text colour:
    // 0x80FF0000 gives red at 128 / 255, about 0.502, and an alpha byte of 0 gives a fully
    // transparent field that still keeps its green.
    for (const Case& c : {Case{VwColor::WHITE, 0xFFFFFF, 1.0}, Case{0x80FF0000, 0xFF0000, 128 / 255.0},
                          Case{0x0000FF00, 0x00FF00, 0.0}}) {
        const auto field = DebuggerUtil::createTextField(3, 4, c.color, 9);
        EXPECT_EQ(field->get_x(), 3);
        EXPECT_EQ(field->get_y(), 4);
        EXPECT_DOUBLE_EQ(field->get_alpha(), c.alpha);
        const auto format = field->get_defaultTextFormat();
        EXPECT_EQ(format->color, c.rgb);
        EXPECT_EQ(format->size, 9);
        EXPECT_EQ(format->font, "Monsterrat");
        EXPECT_TRUE(field->embedFonts);
        EXPECT_FALSE(field->selectable);
        EXPECT_FALSE(field->multiline);
        EXPECT_FALSE(field->get_wordWrap());
        EXPECT_EQ(field->get_autoSize(), platform::TextFieldAutoSize::LEFT);
    }
    // With no arguments the field sits at x 0 and uses size 12 text.
    const auto defaults = DebuggerUtil::createTextField();
    EXPECT_EQ(defaults->get_defaultTextFormat()->size, 12);
    EXPECT_EQ(defaults->get_x(), 0);
    const auto own = make<platform::TextField>();
    // initTextField hands back the very field it was given, so the call can be chained.
    EXPECT_EQ(DebuggerUtil::initTextField(own), own);
    auto bitmap = make<platform::BitmapData>(3, 2);
    // fixSize returns its argument, and a 3 × 2 bitmap keeps its width of 3.
    EXPECT_EQ(DebuggerUtil::fixSize(bitmap.get()), bitmap.get());
    EXPECT_EQ(bitmap->get_width(), 3);
}

TEST(DebuggerUtil, RedTextAtHalfAlphaShowsOnTheStage) {
    auto field = DebuggerUtil::createTextField(0, 0, 0x80FF0000, 12);
    field->set_text("MMMM");
    // An opaque black canvas makes the field's alpha show up as dimmer red rather than as
    // transparency.
    platform::BitmapData canvas(60, 20, false, 0xFF000000);
    canvas.draw(*field);
    uint32_t brightest = 0;
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) brightest = std::max(brightest, (canvas.getPixel32(x, y) >> 16) & 0xFF);
    EXPECT_GT(brightest, 100u);  // red ink, at about half strength over black
    EXPECT_LT(brightest, 140u);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 60; ++x) ASSERT_EQ(canvas.getPixel32(x, y) & 0xFFFF, 0u);  // no green or blue
}

TEST(DebuggerLayouts, SixValuesInOrder) {
    const char* names[] = {"STANDARD", "MICRO", "BIG", "TOP", "LEFT", "RIGHT"};
    for (int i = 0; i < 6; ++i) {
        // values() lists the layouts in this order, and each layout's index() equals its position
        // in that list.
        EXPECT_EQ(VwDebuggerLayout::values()[i]->name(), names[i]);
        EXPECT_EQ(VwDebuggerLayout::values()[i]->index(), i);
    }
    // Looking a layout up by name gives the same instance as its accessor.
    EXPECT_EQ(VwDebuggerLayout::byName("BIG"), VwDebuggerLayout::BIG());
}

TEST(LogStyle, TheFiveStylesAndTheDefaults) {
    const auto plain = make<LogStyle>();
    // A LogStyle made with no arguments must print every listed field exactly as NORMAL does;
    // comparing through toString lets fields of different types share one loop.
    for (const char* field : {"prefix", "color", "size", "bold", "italic", "underlined", "errorSound", "openConsole"})
        EXPECT_EQ(runtime::getFieldByName(plain.get(), field).toString(),
                  runtime::getFieldByName(LogStyle::NORMAL.get(), field).toString())
            << field;
    struct Case {
        const runtime::Ref<LogStyle>& style;
        size_t prefixLength;
        const char* color;
        bool sound;
        bool console;
    };
    // The prefix is checked by its length only; colours are six hex digits with no leading marker;
    // only WARNING and ERROR have an error sound and open the console.
    for (const Case& c :
         {Case{LogStyle::WARNING, 10, "D9F85C", true, true}, Case{LogStyle::ERROR, 8, "FF8888", true, true},
          Case{LogStyle::NOTICE, 9, "5CF878", false, false}, Case{LogStyle::CONSOLE, 6, "5A96FA", false, false}}) {
        EXPECT_EQ(c.style->prefix.size(), c.prefixLength) << c.style->prefix;
        EXPECT_EQ(c.style->color, c.color);
        EXPECT_EQ(c.style->errorSound.has_value(), c.sound);
        EXPECT_EQ(c.style->openConsole, c.console);
        EXPECT_EQ(c.style->size, 12);
    }
    EXPECT_EQ(LogStyle::ERROR->errorSound, "velder/sounds/beep");
    // Creating through the class registry with an unset Dynamic for the colour gives the fallback
    // FFFFFF, while the given size of 9 is kept.
    const auto byName =
        runtime::ClassInfo::find("velder.system.debug.log.LogStyle")->create({"> ", runtime::Dynamic(), 9});
    EXPECT_EQ(runtime::getFieldByName(byName.get(), "color").toString(), "FFFFFF");
    EXPECT_EQ(runtime::getFieldByName(byName.get(), "size").toInt(), 9);
}

TEST(TrackerProfile, TextListsItsVariablesAndExtensionsWithPooledPairs) {
    const auto empty = make<TrackerProfile>(&LogStyle::staticClass());
    // Lists that were never given print as null.
    EXPECT_EQ(empty->toString(), "(variables: null | extensions: null)");
    const auto full = make<TrackerProfile>(&LogStyle::staticClass(), std::vector<std::string>{"x", "y"},
                                           std::vector<const runtime::ClassInfo*>{&TrackerProfile::staticClass()});
    EXPECT_EQ(full->toString(), "(variables: [x,y] | extensions: [velder.system.debug.watch.TrackerProfile])");
    // Reading the pool's length before and after shows that toString returns the pairs it borrows:
    // the pool ends with at least two spares and never fewer than it had before.
    const int32_t spares = LabelValuePair::get_pool()->get_length();
    full->toString();
    EXPECT_EQ(LabelValuePair::get_pool()->get_length(), std::max(spares, 2));
}
