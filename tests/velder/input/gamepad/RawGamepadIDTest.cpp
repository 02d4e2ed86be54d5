/*
 * Checks the raw-id descriptor tables of each controller family. A table compares each stick
 * descriptor's axis indices, raw direction ids, digital threshold and analog-to-digital mode with
 * expected values. The runtime's reflection must return the same shared descriptors by name and
 * must let a descriptor be replaced by name. Plain integer constants must be listed as statics but
 * read as null by name. The replacement test writes the original descriptor back before it ends.
 */
#include <gtest/gtest.h>

#include "runtime/Dynamic.h"
#include "velder/input/gamepad/id/LogitechID.h"
#include "velder/input/gamepad/id/MFiID.h"
#include "velder/input/gamepad/id/MayflashWiiRemoteID.h"
#include "velder/input/gamepad/id/OUYAID.h"
#include "velder/input/gamepad/id/PS4ID.h"
#include "velder/input/gamepad/id/PSVitaID.h"
#include "velder/input/gamepad/id/WiiRemoteID.h"
#include "velder/input/gamepad/id/XInputID.h"

using namespace velder;

TEST(RawGamepadIDs, StickDescriptors) {
    struct Case {
        const char* what;
        // The stick and mode are compared with EXPECT_EQ against the shared static objects, so
        // each case must name the very descriptor its family exposes.
        const runtime::Ref<VwGamepadAnalogStick>& stick;
        // x and y are axis indices; up, down, left and right are the raw ids of the stick's four
        // digital directions.
        int32_t x, y, up, down, left, right;
        double threshold;
        const runtime::Ref<VwAnalogToDigitalMode>& mode;
    };
    const auto& both = VwAnalogToDigitalMode::BOTH();
    const auto& digital = VwAnalogToDigitalMode::ONLY_DIGITAL();
    // Both d-pad descriptors use ONLY_DIGITAL and every stick uses BOTH; the PS4 right stick reads
    // axes 2 and 5 and the OUYA right stick 11 and 14, so a stick's two axes need not be
    // neighbours.
    for (const Case& c : {
             Case{"XInput left", XInputID::LEFT_ANALOG_STICK(), 0, 1, 21, 22, 23, 24, 0.5, both},
             Case{"XInput right", XInputID::RIGHT_ANALOG_STICK(), 3, 4, 25, 26, 27, 28, 0.5, both},
             Case{"Wii d-pad", WiiRemoteID::REMOTE_DPAD(), 0, 1, 14, 15, 16, 17, 0.5, digital},
             Case{"Wii left", WiiRemoteID::LEFT_ANALOG_STICK(), 0, 1, 32, 33, 34, 35, 0.5, both},
             Case{"Wii right", WiiRemoteID::RIGHT_ANALOG_STICK(), 2, 3, 36, 37, 38, 39, 0.5, both},
             Case{"PS Vita left", PSVitaID::LEFT_ANALOG_STICK(), 0, 1, 21, 22, 23, 24, 0.5, both},
             Case{"PS Vita right", PSVitaID::RIGHT_ANALOG_STICK(), 2, 3, 25, 26, 27, 28, 0.5, both},
             Case{"PS4 left", PS4ID::LEFT_ANALOG_STICK(), 0, 1, 27, 28, 29, 30, 0.5, both},
             Case{"PS4 right", PS4ID::RIGHT_ANALOG_STICK(), 2, 5, 31, 32, 33, 34, 0.5, both},
             Case{"OUYA left", OUYAID::LEFT_ANALOG_STICK(), 0, 1, 23, 24, 25, 26, 0.5, both},
             Case{"OUYA right", OUYAID::RIGHT_ANALOG_STICK(), 11, 14, 27, 28, 29, 30, 0.5, both},
             Case{"Mayflash d-pad", MayflashWiiRemoteID::REMOTE_DPAD(), 0, 1, 22, 23, 24, 25, 0.5, digital},
             Case{"Mayflash left", MayflashWiiRemoteID::LEFT_ANALOG_STICK(), 0, 1, 26, 27, 28, 29, 0.5, both},
             Case{"Mayflash right", MayflashWiiRemoteID::RIGHT_ANALOG_STICK(), 2, 3, 30, 31, 32, 33, 0.5, both},
             Case{"MFi left", MFiID::LEFT_ANALOG_STICK(), 0, 1, 21, 22, 23, 24, 0.5, both},
             Case{"MFi right", MFiID::RIGHT_ANALOG_STICK(), 2, 3, 25, 26, 27, 28, 0.5, both},
             Case{"Logitech left", LogitechID::LEFT_ANALOG_STICK(), 0, 1, 24, 25, 26, 27, 0.5, both},
             Case{"Logitech right", LogitechID::RIGHT_ANALOG_STICK(), 2, 3, 28, 29, 30, 31, 0.5, both},
         }) {
        // Every case runs in one test, so the trace names the case a failure belongs to.
        SCOPED_TRACE(c.what);
        // ASSERT ends the test on a null descriptor before the field reads below dereference it.
        ASSERT_NE(c.stick, nullptr);
        EXPECT_EQ(c.stick->x, c.x);
        EXPECT_EQ(c.stick->y, c.y);
        EXPECT_EQ(c.stick->rawUp, c.up);
        EXPECT_EQ(c.stick->rawDown, c.down);
        EXPECT_EQ(c.stick->rawLeft, c.left);
        EXPECT_EQ(c.stick->rawRight, c.right);
        // Exact comparison of a double works here because 0.5 is exactly representable.
        EXPECT_EQ(c.stick->digitalThreshold, c.threshold);
        EXPECT_EQ(c.stick->mode, c.mode);
    }
}

TEST(RawGamepadIDs, DescriptorsAreSharedAndReplaceableByName) {
    // The class is looked up by its dotted reflected name; null means it is not registered.
    const runtime::ClassInfo* cls = runtime::ClassInfo::find("velder.input.gamepad.id.WiiRemoteID");
    ASSERT_NE(cls, nullptr);
    // Reading the static by name yields the same object the C++ accessor returns, not another
    // descriptor.
    EXPECT_EQ(cls->readStatic("REMOTE_DPAD").asObject().get(), WiiRemoteID::REMOTE_DPAD().get());
    EXPECT_EQ(WiiRemoteID::REMOTE_DPAD(), WiiRemoteID::REMOTE_DPAD());

    // The original is kept so it can be written back: the static is shared by the whole process,
    // and leaving the replacement in place would change what every later reader gets.
    const runtime::Ref<VwGamepadAnalogStick> kept = WiiRemoteID::RIGHT_ANALOG_STICK();
    // Only the axes 7 and 8 are given; the other fields take the defaults checked in
    // VwGamepadAnalogStickTest.
    const auto other = runtime::make<VwGamepadAnalogStick>(7, 8);
    cls->writeStatic("RIGHT_ANALOG_STICK", runtime::Dynamic(other));
    // After a write by name, the C++ accessor returns the new object, so both paths read one
    // storage slot.
    EXPECT_EQ(WiiRemoteID::RIGHT_ANALOG_STICK(), other);
    cls->writeStatic("RIGHT_ANALOG_STICK", runtime::Dynamic(kept));
    EXPECT_EQ(WiiRemoteID::RIGHT_ANALOG_STICK(), kept);
}

TEST(RawGamepadIDs, ConstantsAreListedButNotReadByName) {
    const runtime::ClassInfo* cls = runtime::ClassInfo::find("velder.input.gamepad.id.LogitechID");
    ASSERT_NE(cls, nullptr);
    // The LOGITECH entry is found among the statics, yet reading it by name gives null while the
    // C++ constant holds -5.
    EXPECT_NE(cls->findStatic("LOGITECH"), nullptr);
    EXPECT_TRUE(cls->readStatic("LOGITECH").isNull());
    EXPECT_EQ(LogitechID::LOGITECH, -5);
    EXPECT_EQ(MayflashWiiRemoteID::CLASSIC_ONE, -1);
    EXPECT_EQ(MayflashWiiRemoteID::CLASSIC_TWO, -1);
}
