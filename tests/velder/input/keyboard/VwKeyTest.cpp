/*
 * Checks the key-name tables: lookup by name ignoring case, naming by code, the table sizes and
 * round trip, and the static functions reached through the runtime class.
 */
#include <gtest/gtest.h>

#include <set>

#include "velder/input/keyboard/VwKey.h"

using velder::VwKey;

TEST(VwKey, FromStringIgnoresLetterCase) {
    struct Case {
        const char* name;
        int32_t code;
    };
    // Only case is ignored: extra characters such as a leading space give -1, "any" gives -2 and
    // "NONE" gives -1.
    const Case cases[] = {{"numpadone", 97}, {"NumPadOne", 97},    {"NUMPADONE", 97}, {"a", 65},
                          {"f12", 123},      {"any", -2},          {"NONE", -1},      {"", -1},
                          {" A", -1},        {"printscreen", 301}, {"plus", 187},     {"NUMPADPLUS", 107}};
    for (const auto& c : cases) EXPECT_EQ(VwKey::fromString(c.name), c.code) << c.name;
}

TEST(VwKey, ToStringNamesOnlyNamedCodes) {
    EXPECT_EQ(VwKey::toString(97), "NUMPADONE");
    EXPECT_EQ(VwKey::toString(-2), "ANY");
    EXPECT_EQ(VwKey::toString(-1), std::nullopt);
    // Codes with no name, -1 included, give nullopt.
    EXPECT_EQ(VwKey::toString(300), std::nullopt);
}

// Both maps hold 94 entries while codes() holds 93, all distinct. The loop checks that every name
// comes back from toString of its code.
TEST(VwKey, TablesHoldNinetyFourDistinctNamesAndCodes) {
    EXPECT_EQ(VwKey::fromStringMap().size(), 94u);
    EXPECT_EQ(VwKey::toStringMap().size(), 94u);
    EXPECT_EQ(VwKey::codes().size(), 93u);
    const std::set<int32_t> distinct(VwKey::codes().begin(), VwKey::codes().end());
    EXPECT_EQ(distinct.size(), 93u);
    for (const auto& [name, code] : VwKey::fromStringMap()) EXPECT_EQ(VwKey::toString(code), name);
}

TEST(VwKey, StaticFunctionsByName) {
    const auto& cls = VwKey::staticClass();
    EXPECT_EQ(cls.readStatic("fromString").call({"numpadnine"}).toInt(), 105);
    EXPECT_EQ(cls.readStatic("toString").call({13}).toString(), "ENTER");
    // nullopt comes back as a null Dynamic when called by name.
    EXPECT_TRUE(cls.readStatic("toString").call({-1}).isNull());
}
