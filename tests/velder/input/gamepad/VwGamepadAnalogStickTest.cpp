/*
 * Checks that a VwGamepadAnalogStick built from two axis indices and optional Settings takes each
 * setting it is given and keeps defaults for the rest. The defaults are -1 for each raw direction
 * id, 0.5 for the threshold and BOTH for the mode. The tests also check its text form and the
 * three-valued VwAnalogToDigitalMode enum.
 */
#include <gtest/gtest.h>

#include "velder/input/gamepad/VwGamepadAnalogStick.h"

using namespace velder;
using Settings = VwGamepadAnalogStick::Settings;

TEST(VwGamepadAnalogStick, SettingsReplaceOnlyWhatTheyGive) {
    struct Case {
        const char* what;
        std::optional<Settings> settings;
        int32_t up, down, left, right;
        double threshold;
        runtime::Ref<VwAnalogToDigitalMode> mode;
    };
    const auto both = VwAnalogToDigitalMode::BOTH(), digital = VwAnalogToDigitalMode::ONLY_DIGITAL();
    // An empty optional field or a null mode keeps the default. In the "mode" case only rawUp 5
    // and ONLY_DIGITAL are given, so down, left and right stay -1 and the threshold stays 0.5.
    for (const Case& c : {
             Case{"none", std::nullopt, -1, -1, -1, -1, 0.5, both},
             Case{"directions", Settings{21, 22, 23, 24, {}, nullptr}, 21, 22, 23, 24, 0.5, both},
             Case{"threshold", Settings{{}, {}, {}, {}, 0.25, nullptr}, -1, -1, -1, -1, 0.25, both},
             Case{"mode", Settings{5, {}, {}, {}, {}, digital}, 5, -1, -1, -1, 0.5, digital},
         }) {
        VwGamepadAnalogStick stick(0, 1, c.settings);
        EXPECT_EQ(stick.x, 0) << c.what;
        EXPECT_EQ(stick.y, 1) << c.what;
        EXPECT_EQ(stick.rawUp, c.up) << c.what;
        EXPECT_EQ(stick.rawDown, c.down) << c.what;
        EXPECT_EQ(stick.rawLeft, c.left) << c.what;
        EXPECT_EQ(stick.rawRight, c.right) << c.what;
        EXPECT_EQ(stick.digitalThreshold, c.threshold) << c.what;
        EXPECT_EQ(stick.mode, c.mode) << c.what;
    }
}

TEST(VwGamepadAnalogStick, TextListsTheEightFieldsInOrder) {
    // The null mode in Settings leaves BOTH, which the text prints as VwAnalogToDigitalMode.BOTH
    // after the other seven fields.
    VwGamepadAnalogStick stick(2, 3, Settings{4, 5, 6, 7, 0.25, nullptr});
    EXPECT_EQ(stick.toString(),
              "(x: 2 | y: 3 | rawUp: 4 | rawDown: 5 | rawLeft: 6 | rawRight: 7 | digitalThreshold: 0.25 | mode: "
              "VwAnalogToDigitalMode.BOTH)");
}

TEST(VwAnalogToDigitalMode, ThreeValuesInOrder) {
    EXPECT_EQ(VwAnalogToDigitalMode::values().size(), 3u);
    // ONLY_ANALOG is the third of the three values, so its index is 2.
    EXPECT_EQ(VwAnalogToDigitalMode::ONLY_ANALOG()->index(), 2);
    EXPECT_EQ(VwAnalogToDigitalMode::byName("ONLY_DIGITAL"), VwAnalogToDigitalMode::ONLY_DIGITAL());
}
