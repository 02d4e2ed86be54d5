/*
 * Tests the text value types. VwTextAlign maps alignment strings, and VwTextBorderStyle is an enum
 * of four named values. VwTextFormat builds an inner platform format with only colour, bold and
 * italic set. The format, range and marker-pair types can be created by class name through
 * ClassInfo, taking their constructor arguments in order.
 */
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "velder/text/VwTextAlign.h"
#include "velder/text/VwTextBorderStyle.h"
#include "velder/text/VwTextFormat.h"
#include "velder/text/VwTextFormatMarkerPair.h"
#include "velder/text/VwTextFormatRange.h"

using namespace velder;
using runtime::ClassInfo;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

TEST(VwTextAlign, KnownAlignmentsStayAndEverythingElseIsLeft) {
    struct Case {
        std::optional<std::string> in;
        const char* out;
    };
    // Matching is case-sensitive: "LEFT" and "Center" fall to left just as null and empty do, and
    // both directions map alike.
    for (const Case& c :
         {Case{"center", "center"}, Case{"right", "right"}, Case{"justify", "justify"}, Case{"left", "left"},
          Case{std::nullopt, "left"}, Case{"LEFT", "left"}, Case{"Center", "left"}, Case{"", "left"}}) {
        SCOPED_TRACE(c.in.value_or("null"));
        EXPECT_EQ(VwTextAlign::fromPlatform(c.in), c.out);
        EXPECT_EQ(VwTextAlign::toPlatform(c.in), c.out);
    }
    const ClassInfo* cls = ClassInfo::find("velder.text.VwTextAlign");
    ASSERT_TRUE(cls);
    // The alignment constants also read by name as statics.
    EXPECT_EQ(cls->readStatic("CENTER"), Dynamic("center"));
    EXPECT_EQ(cls->readStatic("JUSTIFY"), Dynamic("justify"));
}

TEST(VwTextBorderStyle, FourValuesInOrderAndByName) {
    const char* names[] = {"NONE", "SHADOW", "OUTLINE", "OUTLINE_FAST"};
    const Ref<VwTextBorderStyle>* values[] = {&VwTextBorderStyle::NONE(), &VwTextBorderStyle::SHADOW(),
                                              &VwTextBorderStyle::OUTLINE(), &VwTextBorderStyle::OUTLINE_FAST()};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ((*values[i])->index(), i);
        EXPECT_EQ((*values[i])->name(), names[i]);
        // create by name returns the same instance as the accessor.
        EXPECT_EQ(VwTextBorderStyle::create(names[i]), *values[i]);
        EXPECT_EQ(ClassInfo::find("velder.text.VwTextBorderStyle")->readStatic(names[i]), Dynamic(*values[i]));
    }
    EXPECT_EQ(VwTextBorderStyle::SHADOW()->toString(), "VwTextBorderStyle.SHADOW");
    // An unknown name throws runtime::Error.
    EXPECT_THROW(VwTextBorderStyle::create("GLOW"), runtime::Error);
}

TEST(VwTextFormat, SetsOnlyColourBoldAndItalicAndKeepsTheAlpha) {
    // The colour is stored as given, top byte 0x80 included.
    auto f = make<VwTextFormat>(int32_t(0x80FF0000), true, false, VwColor(0xFF00FF00));
    EXPECT_EQ(f->format->color, 0x80FF0000u);
    EXPECT_EQ(f->format->bold, true);
    EXPECT_EQ(f->format->italic, false);
    EXPECT_FALSE(f->format->font);
    // Font, size and align stay unset because the constructor never touches them.
    EXPECT_FALSE(f->format->size);
    EXPECT_FALSE(f->format->align);
    EXPECT_EQ(f->borderColor, VwColor(0xFF00FF00));

    auto bare = make<VwTextFormat>();
    EXPECT_FALSE(bare->format->color);
    EXPECT_FALSE(bare->format->bold);
    EXPECT_FALSE(bare->format->italic);
    // With no arguments every inner field stays unset and the border colour is 0.
    EXPECT_EQ(bare->borderColor, VwColor(0));
}

TEST(VwTextFormat, ValueTypesByName) {
    struct Case {
        const char* cls;
        std::vector<std::string> fields;
        runtime::Args args;
    };
    auto format = make<VwTextFormat>(0x123456);
    for (const Case& c : {
             // The args follow the constructor parameters: for the range, the format and then
             // start and end.
             Case{"velder.text.VwTextFormat", {"borderColor", "format"}, {0xFF, true}},
             Case{"velder.text.VwTextFormatRange", {"range", "format"}, {Dynamic(format), 2, 5}},
             Case{"velder.text.VwTextFormatMarkerPair", {"format", "marker"}, {Dynamic(format), "*"}},
         }) {
        SCOPED_TRACE(c.cls);
        const ClassInfo* cls = ClassInfo::find(c.cls);
        ASSERT_TRUE(cls);
        Ref<runtime::Object> made = cls->create(c.args);
        ASSERT_TRUE(made);
        // fieldNames gives the declared fields in order.
        EXPECT_EQ(runtime::fieldNames(made.get()), c.fields);
    }
    auto range = runtime::cast<VwTextFormatRange>(
        ClassInfo::find("velder.text.VwTextFormatRange")->create({Dynamic(format), 2, 5}));
    EXPECT_EQ(range->range->start, 2);
    EXPECT_EQ(range->range->end, 5);
    EXPECT_EQ(range->format, format);
    auto byName = runtime::cast<VwTextFormat>(ClassInfo::find("velder.text.VwTextFormat")->create({0xFF, true}));
    EXPECT_EQ(byName->format->color, 0xFFu);
    EXPECT_EQ(byName->format->bold, true);
    // Arguments left off, such as italic here, stay unset.
    EXPECT_FALSE(byName->format->italic);
    auto pair = runtime::cast<VwTextFormatMarkerPair>(
        ClassInfo::find("velder.text.VwTextFormatMarkerPair")->create({Dynamic(format), "*"}));
    EXPECT_EQ(pair->marker, "*");
    EXPECT_EQ(runtime::getFieldByName(pair.get(), "marker"), Dynamic("*"));
}
