/*
 * Checks the two-way name table of logical gamepad input ids. fromString ignores letter case but
 * not surrounding spaces, and it gives -1 for NONE, for unknown names and for the empty name.
 * toString gives an empty result for -1 and for ids outside -2..41. Every named id round-trips,
 * and both functions can also be called by name through reflection.
 */
#include <gtest/gtest.h>

#include "velder/input/gamepad/VwGamepadInputID.h"

using velder::VwGamepadInputID;

TEST(VwGamepadInputID, NamesToIds) {
    struct Case {
        const char* name;
        int32_t id;
    };
    for (const Case& c :
         {Case{"DPAD_UP", 11}, Case{"dpad_up", 11}, Case{"Dpad_Up", 11}, Case{"right_stick_digital_left", 41},
          Case{"ANY", -2}, Case{"any", -2}, Case{"A", 0}, Case{"NONE", -1}, Case{"none", -1}, Case{"", -1},
          Case{" A", -1}, Case{"A ", -1}, Case{"LEFT_TRIGGER", 17}})
        EXPECT_EQ(VwGamepadInputID::fromString(c.name), c.id) << '"' << c.name << '"';
}

TEST(VwGamepadInputID, IdsToNamesAndBack) {
    EXPECT_EQ(VwGamepadInputID::toString(-2), "ANY");
    EXPECT_EQ(VwGamepadInputID::toString(17), "LEFT_TRIGGER");
    EXPECT_EQ(VwGamepadInputID::toString(0), "A");
    EXPECT_EQ(VwGamepadInputID::toString(VwGamepadInputID::RIGHT_STICK_DIGITAL_LEFT), "RIGHT_STICK_DIGITAL_LEFT");
    EXPECT_FALSE(VwGamepadInputID::toString(-1));
    EXPECT_FALSE(VwGamepadInputID::toString(42));
    EXPECT_FALSE(VwGamepadInputID::toString(-3));
    EXPECT_EQ(VwGamepadInputID::fromStringMap.size(), 43u);
    EXPECT_EQ(VwGamepadInputID::toStringMap.size(), 43u);
    // The ids -2..41 are 44 values; without -1 that leaves 43, the size of both maps checked
    // above.
    for (int32_t id = -2; id <= 41; ++id) {
        if (id == -1) continue;
        auto name = VwGamepadInputID::toString(id);
        ASSERT_TRUE(name) << id;
        EXPECT_EQ(VwGamepadInputID::fromString(*name), id) << *name;
    }
}

TEST(VwGamepadInputID, ByName) {
    const auto& cls = VwGamepadInputID::staticClass();
    EXPECT_EQ(cls.readStatic("fromString").call({"guide"}).toInt(), 10);
    EXPECT_EQ(cls.readStatic("toString").call({10}).asString(), "GUIDE");
    // The id -1 has no name, so the call made by name returns null.
    EXPECT_TRUE(cls.readStatic("toString").call({-1}).isNull());
}
