/*
 * Translates a Mayflash Wii remote adapter's ids with one of three tables chosen by the current
 * attachment: the remote alone, with a nunchuk, or with a classic controller. Setting the
 * attachment takes that table's sticks before storing it, and table() picks the matching table on
 * each query. The six per-attachment getters translate with a fixed table, whatever is attached.
 */
#include "velder/input/gamepad/mappings/MayflashWiiRemoteMapping.h"

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/id/MayflashWiiRemoteID.h"

namespace velder {

namespace {

using ID = VwGamepadInputID;
using Raw = MayflashWiiRemoteID;
using M = MayflashWiiRemoteMapping;
using Pair = VwGamepadMapping::Pair;

constexpr Pair kRemoteBothWays[] = {
    {ID::A, Raw::REMOTE_A},
    {ID::B, Raw::REMOTE_B},
    {ID::X, Raw::REMOTE_ONE},
    {ID::Y, Raw::REMOTE_TWO},
    {ID::BACK, Raw::REMOTE_MINUS},
    {ID::START, Raw::REMOTE_PLUS},
    {ID::GUIDE, Raw::REMOTE_HOME},
    {ID::DPAD_UP, Raw::REMOTE_DPAD_UP},
    {ID::DPAD_DOWN, Raw::REMOTE_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::REMOTE_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::REMOTE_DPAD_RIGHT},
};

// The remote alone holds its d-pad as its left stick.
const VwGamepadMapping::Table kRemote{
    .leftStick = &Raw::REMOTE_DPAD,
    .bothWays = kRemoteBothWays,
    .stickAxisButtons = {M::REMOTE_DPAD_X, M::REMOTE_DPAD_Y, M::RIGHT_ANALOG_STICK_FAKE_X,
                         M::RIGHT_ANALOG_STICK_FAKE_Y},
};

constexpr Pair kNunchukBothWays[] = {
    {ID::A, Raw::NUNCHUK_A},
    {ID::B, Raw::NUNCHUK_B},
    {ID::X, Raw::NUNCHUK_ONE},
    {ID::Y, Raw::NUNCHUK_TWO},
    {ID::LEFT_SHOULDER, Raw::NUNCHUK_C},
    {ID::LEFT_TRIGGER, Raw::NUNCHUK_Z},
    {ID::BACK, Raw::NUNCHUK_MINUS},
    {ID::START, Raw::NUNCHUK_PLUS},
    {ID::GUIDE, Raw::NUNCHUK_HOME},
    {ID::DPAD_UP, Raw::NUNCHUK_DPAD_UP},
    {ID::DPAD_DOWN, Raw::NUNCHUK_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::NUNCHUK_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::NUNCHUK_DPAD_RIGHT},
};
// Z is the nunchuk's only trigger: it is the left trigger read as a button too.
constexpr Pair kNunchukRawOnly[] = {
    {ID::POINTER_X, Raw::NUNCHUK_POINTER_X},
    {ID::POINTER_Y, Raw::NUNCHUK_POINTER_Y},
    {ID::LEFT_TRIGGER_FAKE, Raw::NUNCHUK_Z},
};
// checkForFakeAxis(LEFT_TRIGGER) gives NUNCHUK_Z, so the trigger's value is that button's 0 or 1.
constexpr Pair kNunchukFakeAxes[] = {{ID::LEFT_TRIGGER, Raw::NUNCHUK_Z}};

// No stickIDs: getID leaves the stick's direction raws unnamed, while getRawID still gives them
// for the left digital ids through rawLeftStick. Without a right stick, axisIndexToRawID skips the
// two right stickAxisButtons slots.
const VwGamepadMapping::Table kNunchuk{
    .leftStick = &Raw::LEFT_ANALOG_STICK,
    .bothWays = kNunchukBothWays,
    .rawOnly = kNunchukRawOnly,
    .rawLeftStick = &Raw::LEFT_ANALOG_STICK,
    .stickAxisButtons = {M::LEFT_ANALOG_STICK_FAKE_X, M::LEFT_ANALOG_STICK_FAKE_Y, M::RIGHT_ANALOG_STICK_FAKE_X,
                         M::RIGHT_ANALOG_STICK_FAKE_Y},
    .fakeAxes = kNunchukFakeAxes,
};

// A and B, X and Y take the classic controller's buttons crosswise: getID(CLASSIC_B) answers A.
constexpr Pair kClassicBothWays[] = {
    {ID::A, Raw::CLASSIC_B},
    {ID::B, Raw::CLASSIC_A},
    {ID::X, Raw::CLASSIC_Y},
    {ID::Y, Raw::CLASSIC_X},
    {ID::LEFT_SHOULDER, Raw::CLASSIC_ZL},
    {ID::RIGHT_SHOULDER, Raw::CLASSIC_ZR},
    {ID::LEFT_TRIGGER, Raw::CLASSIC_L},
    {ID::RIGHT_TRIGGER, Raw::CLASSIC_R},
    {ID::BACK, Raw::CLASSIC_SELECT},
    {ID::START, Raw::CLASSIC_START},
    {ID::GUIDE, Raw::CLASSIC_HOME},
    {ID::DPAD_UP, Raw::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, Raw::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::CLASSIC_DPAD_RIGHT},
};
// The adapter has no one and two buttons; L and R are the triggers read as buttons too.
constexpr Pair kClassicRawOnly[] = {
    {ID::EXTRA_0, Raw::CLASSIC_ONE},
    {ID::EXTRA_1, Raw::CLASSIC_TWO},
    {ID::LEFT_TRIGGER_FAKE, Raw::CLASSIC_L},
    {ID::RIGHT_TRIGGER_FAKE, Raw::CLASSIC_R},
};
// The triggers' values are the L and R buttons, which the classic controller does press.
constexpr Pair kClassicFakeAxes[] = {
    {ID::LEFT_TRIGGER, Raw::CLASSIC_L},
    {ID::RIGHT_TRIGGER, Raw::CLASSIC_R},
};

// The only one of the three tables with both sticks and stickIDs, so getID names the direction
// raws of both.
const VwGamepadMapping::Table kClassic{
    .leftStick = &Raw::LEFT_ANALOG_STICK,
    .rightStick = &Raw::RIGHT_ANALOG_STICK,
    .bothWays = kClassicBothWays,
    .rawOnly = kClassicRawOnly,
    .stickIDs = true,
    .rawLeftStick = &Raw::LEFT_ANALOG_STICK,
    .rawRightStick = &Raw::RIGHT_ANALOG_STICK,
    .stickAxisButtons = {M::LEFT_ANALOG_STICK_FAKE_X, M::LEFT_ANALOG_STICK_FAKE_Y, M::RIGHT_ANALOG_STICK_FAKE_X,
                         M::RIGHT_ANALOG_STICK_FAKE_Y},
    .fakeAxes = kClassicFakeAxes,
};

// Bound by position to remote, nunchuk and classic; reordering this list swaps the tables of()
// returns.
const VwGamepadMapping::AttachmentTables kTables{kRemote, kNunchuk, kClassic};

}  // namespace

// Replaces the base initValues, so init takes no sticks here; only set_attachment, through
// attachWith, sets leftStick and rightStick.
void MayflashWiiRemoteMapping::initValues() { supportsPointer = true; }

// attachWith takes the new attachment's sticks, then the base stores it, so table() and the held
// sticks follow the same attachment.
runtime::Ref<VwGamepadAttachment> MayflashWiiRemoteMapping::set_attachment(runtime::Ref<VwGamepadAttachment> value) {
    return attachWith(kTables, std::move(value));
}

// of() returns remote for NONE or any attachment that is neither the nunchuk nor the classic
// controller.
const VwGamepadMapping::Table* MayflashWiiRemoteMapping::table() const { return &kTables.of(attachment_.get()); }

// These answer with a fixed table whatever is attached, but idIn still reads the held leftStick
// and rightStick, which are the current attachment's; the getRaw forms take sticks from the
// table's own sources.
int32_t MayflashWiiRemoteMapping::getIDNunchuk(int32_t rawID) const { return idIn(kNunchuk, rawID); }
int32_t MayflashWiiRemoteMapping::getIDClassicController(int32_t rawID) const { return idIn(kClassic, rawID); }
int32_t MayflashWiiRemoteMapping::getIDDefault(int32_t rawID) const { return idIn(kRemote, rawID); }
int32_t MayflashWiiRemoteMapping::getRawNunchuk(int32_t ID) const { return rawIn(kNunchuk, ID); }
int32_t MayflashWiiRemoteMapping::getRawClassicController(int32_t ID) const { return rawIn(kClassic, ID); }
int32_t MayflashWiiRemoteMapping::getRawDefault(int32_t ID) const { return rawIn(kRemote, ID); }

// Exposes the remote d-pad and fake stick names and the six per-attachment lookups to the runtime.
RUNTIME_DEFINE_CLASS(MayflashWiiRemoteMapping) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.MayflashWiiRemoteMapping",
                                       &VwGamepadMapping::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>()
        .staticName("REMOTE_DPAD_X")
        .staticName("REMOTE_DPAD_Y")
        .staticName("LEFT_ANALOG_STICK_FAKE_X")
        .staticName("LEFT_ANALOG_STICK_FAKE_Y")
        .staticName("RIGHT_ANALOG_STICK_FAKE_X")
        .staticName("RIGHT_ANALOG_STICK_FAKE_Y")
        .method(RT(getIDNunchuk))
        .method(RT(getIDClassicController))
        .method(RT(getIDDefault))
        .method(RT(getRawNunchuk))
        .method(RT(getRawClassicController))
        .method(RT(getRawDefault));
}

}  // namespace velder
