/*
 * Tests Regex. The options "i" and "g" are accepted, and an unknown letter raises Error. Groups
 * and position can be read after a match, and matchWhole needs the whole text while match searches
 * anywhere. split and replace take "$n" group references, and text is matched as UTF-8 characters.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "runtime/Regex.h"

using namespace runtime;

TEST(Regex, MatchesAndReportsGroups) {
    Regex r("^(?:0x|#)?([0-9a-f]{6})$", "i");
    ASSERT_TRUE(r.match("#FFa500"));
    EXPECT_EQ(r.matched(0), "#FFa500");
    EXPECT_EQ(r.matched(1), "FFa500");
    // Index 2 is past the pattern's single group and reads as an empty string.
    EXPECT_EQ(r.matched(2), "");
    EXPECT_FALSE(r.match("#FFa50"));
    EXPECT_FALSE(Regex("^[a-z]+$").match("ABC"));
}

TEST(Regex, PositionLeftAndRight) {
    Regex r("b+");
    ASSERT_TRUE(r.match("aabbbcc"));
    // The pair is start and length: "bbb" starts at byte 2 and is 3 long.
    EXPECT_EQ(r.matchedPos(), (std::pair<size_t, size_t>{2, 3}));
    EXPECT_EQ(r.matchedLeft(), "aa");
    EXPECT_EQ(r.matchedRight(), "cc");
}

TEST(Regex, MatchWholeNeedsTheEntireText) {
    Regex r("[0-9]+");
    EXPECT_TRUE(r.matchWhole("123"));
    EXPECT_FALSE(r.matchWhole("123a"));
    EXPECT_TRUE(r.match("a123"));
}

TEST(Regex, SplitAndReplace) {
    struct Case {
        const char* pattern;
        const char* options;
        const char* text;
        std::vector<std::string> parts;
    };
    // Without "g" only the first separator splits, and an empty text gives one empty part.
    const Case splits[] = {
        {",", "g", "a,b,,c", {"a", "b", "", "c"}},
        {",", "", "a,b,c", {"a", "b,c"}},
        {"\\s*;\\s*", "g", "x ; y;z", {"x", "y", "z"}},
        {",", "g", "", {""}},
    };
    for (const auto& c : splits) EXPECT_EQ(Regex(c.pattern, c.options).split(c.text), c.parts) << c.text;

    EXPECT_EQ(Regex("(\\w+)@(\\w+)", "g").replace("a@b c@d", "$2@$1"), "b@a d@c");
    EXPECT_EQ(Regex("o").replace("foo", "0"), "f0o");
    // "$$" stands for one literal "$", so each "o" becomes "$".
    EXPECT_EQ(Regex("o", "g").replace("foo", "$$"), "f$$");
    // "x*" matches empty at positions 0, 1 and 2, so "-" lands before each letter and at the end.
    EXPECT_EQ(Regex("x*", "g").replace("ab", "-"), "-a-b-");
}

TEST(Regex, Utf8Text) {
    Regex r("é+", "i");
    ASSERT_TRUE(r.match("caféÉ!"));
    EXPECT_EQ(r.matched(0), "éÉ");
}

TEST(Regex, BadPatternRaises) {
    EXPECT_THROW(Regex("(unclosed"), Error);
    EXPECT_THROW(Regex("a", "q"), Error);
}
