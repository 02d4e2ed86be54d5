/*
 * Tests the utf8 helpers. Text round-trips through decode and encode, length counts code points,
 * and offsetOf maps a code point index to a byte offset. In the bad cases each byte that cannot be
 * used decodes to one replacement, and isValid is false.
 */
#include <gtest/gtest.h>

#include "runtime/Utf8.h"

using namespace runtime;

TEST(Utf8, DecodesAndEncodesRoundTrip) {
    const std::string text = "a\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80";  // a é € 😀
    const std::u32string cps = utf8::decode(text);
    EXPECT_EQ(cps, (std::u32string{U'a', U'é', U'€', U'\U0001F600'}));
    EXPECT_EQ(utf8::encode(cps), text);
    EXPECT_EQ(utf8::length(text), 4u);
    // 'a' takes one byte and é two, so index 2 starts at byte 3; an index past the end gives
    // text.size().
    EXPECT_EQ(utf8::offsetOf(text, 2), 3u);
    EXPECT_EQ(utf8::offsetOf(text, 9), text.size());
}

TEST(Utf8, InvalidBytesBecomeReplacementCharacters) {
    struct Case {
        std::string text;
        std::u32string decoded;
    };
    const Case cases[] = {
        {"\xFF" "a", {0xFFFD, U'a'}},
        {"\xC3", {0xFFFD}},                       // truncated
        {"\xE2\x82", {0xFFFD, 0xFFFD}},           // truncated, lead then lone continuation
        {"\xC0\xAF", {0xFFFD, 0xFFFD}},           // overlong
        {"\xED\xA0\x80", {0xFFFD, 0xFFFD, 0xFFFD}}  // surrogate
    };
    for (const auto& c : cases) {
        EXPECT_EQ(utf8::decode(c.text), c.decoded);
        EXPECT_FALSE(utf8::isValid(c.text));
    }
    EXPECT_TRUE(utf8::isValid("plain \xEF\xBF\xBD ok"));
}
