#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "velder/text/VwTextMarkup.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

Ref<VwTextFormatMarkerPair> rule(const Ref<VwTextFormat>& format, const char* marker) {
    return make<VwTextFormatMarkerPair>(format, marker ? std::optional<std::string>(marker) : std::nullopt);
}

struct Expected {
    int32_t start, end;
    VwTextFormat* format;
};

void expectSpans(const VwTextMarkup& markup, const std::vector<Expected>& expected) {
    ASSERT_EQ(markup.spans.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(markup.spans[i].start, expected[i].start);
        EXPECT_EQ(markup.spans[i].end, expected[i].end);
        EXPECT_EQ(markup.spans[i].format.get(), expected[i].format);
    }
}

}  // namespace

TEST(VwTextMarkup, OneMarkerPairCoversTheCharactersBetween) {
    auto f = make<VwTextFormat>(0xFF0000);
    struct Case {
        const char* input;
        const char* text;
        std::vector<Expected> spans;
    };
    for (const Case& c : {
             Case{"a$b$ c", "ab c", {{1, 2, f.get()}}},
             Case{"$a$ $b$", "a b", {{0, 1, f.get()}, {2, 3, f.get()}}},
             Case{"x$ab", "xab", {{1, -1, f.get()}}},  // never closed: to the end
             Case{"plain", "plain", {}},
             Case{"$$", "", {{0, 0, f.get()}}},
         }) {
        SCOPED_TRACE(c.input);
        VwTextMarkup m = VwTextMarkup::parse(c.input, {rule(f, "$")});
        EXPECT_EQ(m.text, c.text);
        expectSpans(m, c.spans);
    }
}

TEST(VwTextMarkup, OverlappingRulesFindTheirMarkersBeforeAnyIsRemoved) {
    auto one = make<VwTextFormat>(0xFF0000);
    auto two = make<VwTextFormat>(0x00FF00);
    // "**" also matches the single-star rule at each of its positions: the single stars
    // pair up as 1-3, 5-6 and 8-9, the double stars as 5-8. Removing the single stars first
    // leaves no double star, and every span is then moved back for its own markers' lengths.
    VwTextMarkup m = VwTextMarkup::parse("a*b*c**d**e", {rule(one, "*"), rule(two, "**")});
    EXPECT_EQ(m.text, "abcde");
    expectSpans(m, {{1, 2, one.get()}, {1, 1, one.get()}, {2, 2, one.get()}, {1, 2, two.get()}});
}

TEST(VwTextMarkup, NestedRulesOfDifferentMarkers) {
    auto bold = make<VwTextFormat>(std::nullopt, true);
    auto red = make<VwTextFormat>(0xFF0000);
    VwTextMarkup m = VwTextMarkup::parse("<b>Hi <r>there</r> you</b>!", {rule(bold, "<b>"), rule(red, "<r>")});
    // Closing markers here are the opening ones written differently, so only the openers pair up.
    EXPECT_EQ(m.text, "Hi there</r> you</b>!");
    expectSpans(m, {{0, -1, bold.get()}, {3, -1, red.get()}});

    m = VwTextMarkup::parse("_Hi ^there^ you_!", {rule(bold, "_"), rule(red, "^")});
    EXPECT_EQ(m.text, "Hi there you!");
    expectSpans(m, {{0, 12, bold.get()}, {3, 8, red.get()}});
}

TEST(VwTextMarkup, PositionsCountCharactersNotBytes) {
    auto f = make<VwTextFormat>(0xFF0000);
    VwTextMarkup m = VwTextMarkup::parse("é§ü§ñ", {rule(f, "§")});
    EXPECT_EQ(m.text, "éüñ");
    expectSpans(m, {{1, 2, f.get()}});
    m = VwTextMarkup::parse("a→b→c", {rule(f, "→")});
    EXPECT_EQ(m.text, "abc");
    expectSpans(m, {{1, 2, f.get()}});
}

TEST(VwTextMarkup, RulesWithoutFormatOrMarkerTakeNoPart) {
    auto f = make<VwTextFormat>(0xFF0000);
    // The format-less rule's markers stay, so the real span is not shifted by them.
    VwTextMarkup m =
        VwTextMarkup::parse("#a# $b$", {rule(nullptr, "#"), rule(f, nullptr), rule(f, ""), nullptr, rule(f, "$")});
    EXPECT_EQ(m.text, "#a# b");
    expectSpans(m, {{4, 5, f.get()}});
}
