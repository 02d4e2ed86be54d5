/*
 * Describes the three layouts a Wii remote can present (the bare remote, the remote with a
 * nunchuk, the remote with a classic controller) as static tables that pair generic gamepad IDs
 * with raw remote IDs, and hands them to the VwGamepadMapping base. set_attachment passes all
 * three tables and the new attachment to attachWith. table() picks the table for the current
 * attachment on each call. The getID and getRaw methods skip that choice and always search one
 * named table. All three tables share kFlippedAxes.
 */
#include "velder/input/gamepad/mappings/WiiRemoteMapping.h"

#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/id/WiiRemoteID.h"

namespace velder {

namespace {

using ID = VwGamepadInputID;
using Raw = WiiRemoteID;
using M = WiiRemoteMapping;
using Pair = VwGamepadMapping::Pair;

// The remote's axis 4 is null and its values come inverted, whatever is plugged in.
constexpr int32_t kFlippedAxes[] = {4};

// Pairs for the bare remote; REMOTE_ONE and REMOTE_TWO take the generic X and Y places.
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
constexpr Pair kRemoteRawOnly[] = {
    {ID::TILT_PITCH, Raw::REMOTE_TILT_PITCH},
    {ID::TILT_ROLL, Raw::REMOTE_TILT_ROLL},
};
// The same two raw tilt IDs as kRemoteRawOnly, listed again for the motionAxes field.
constexpr int32_t kRemoteMotionAxes[] = {Raw::REMOTE_TILT_PITCH, Raw::REMOTE_TILT_ROLL};

// The remote alone holds its d-pad as its left stick.
const VwGamepadMapping::Table kRemote{
    .leftStick = &Raw::REMOTE_DPAD,
    .bothWays = kRemoteBothWays,
    .rawOnly = kRemoteRawOnly,
    .stickAxisButtons = {Raw::REMOTE_DPAD_X, Raw::REMOTE_DPAD_Y, M::RIGHT_ANALOG_STICK_FAKE_X,
                         M::RIGHT_ANALOG_STICK_FAKE_Y},
    .motionAxes = kRemoteMotionAxes,
    .flippedAxes = kFlippedAxes,
};

// The bare remote's buttons under NUNCHUK_ names, plus C as the left shoulder and Z as the left
// trigger.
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
    {ID::TILT_PITCH, Raw::NUNCHUK_TILT_PITCH},
    {ID::TILT_ROLL, Raw::NUNCHUK_TILT_ROLL},
    {ID::LEFT_TRIGGER_FAKE, Raw::NUNCHUK_Z},
};
constexpr int32_t kNunchukMotionAxes[] = {Raw::NUNCHUK_TILT_PITCH, Raw::NUNCHUK_TILT_ROLL};
// NUNCHUK_Z is listed in three places: as the left trigger in bothWays, as LEFT_TRIGGER_FAKE in
// rawOnly, and here as the left trigger's axis.
constexpr Pair kNunchukFakeAxes[] = {{ID::LEFT_TRIGGER, Raw::NUNCHUK_Z}};

// Only the nunchuk's stick is given; rightStick is left out and takes the Table default, while the
// right-stick slots of stickAxisButtons still name this class's RIGHT_ANALOG_STICK_FAKE constants.
// Designated initializers must keep Table's member order.
const VwGamepadMapping::Table kNunchuk{
    .leftStick = &Raw::LEFT_ANALOG_STICK,
    .bothWays = kNunchukBothWays,
    .rawOnly = kNunchukRawOnly,
    .rawLeftStick = &Raw::LEFT_ANALOG_STICK,
    .stickAxisButtons = {M::LEFT_ANALOG_STICK_FAKE_X, M::LEFT_ANALOG_STICK_FAKE_Y, M::RIGHT_ANALOG_STICK_FAKE_X,
                         M::RIGHT_ANALOG_STICK_FAKE_Y},
    .motionAxes = kNunchukMotionAxes,
    .flippedAxes = kFlippedAxes,
    .fakeAxes = kNunchukFakeAxes,
};

// These pairs cross the classic controller's labels: generic A takes raw B, B takes A, X takes Y
// and Y takes X. ZL and ZR fill the shoulders, and L and R fill the triggers.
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
    {ID::EXTRA_0, Raw::CLASSIC_ONE},
    {ID::EXTRA_1, Raw::CLASSIC_TWO},
    {ID::DPAD_UP, Raw::CLASSIC_DPAD_UP},
    {ID::DPAD_DOWN, Raw::CLASSIC_DPAD_DOWN},
    {ID::DPAD_LEFT, Raw::CLASSIC_DPAD_LEFT},
    {ID::DPAD_RIGHT, Raw::CLASSIC_DPAD_RIGHT},
};
// L and R are the triggers read as buttons too.
constexpr Pair kClassicRawOnly[] = {
    {ID::LEFT_TRIGGER_FAKE, Raw::CLASSIC_L},
    {ID::RIGHT_TRIGGER_FAKE, Raw::CLASSIC_R},
};

// The only table here with both sticks and stickIDs set; it lists no motionAxes and no fakeAxes.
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
    .flippedAxes = kFlippedAxes,
};

// Built by dynamic initialization from kRemote, kNunchuk and kClassic, which within this file runs
// in order of definition, so this line must stay below all three.
const VwGamepadMapping::AttachmentTables kTables{kRemote, kNunchuk, kClassic};

}  // namespace

// Set whatever the attachment, the classic controller included, although its table lists no motion
// axes.
void WiiRemoteMapping::initValues() { supportsMotion = true; }

runtime::Ref<VwGamepadAttachment> WiiRemoteMapping::set_attachment(runtime::Ref<VwGamepadAttachment> value) {
    return attachWith(kTables, std::move(value));
}

// Chosen anew on each call from the attachment held now, so the answer follows set_attachment with
// no cached table.
const VwGamepadMapping::Table* WiiRemoteMapping::table() const { return &kTables.of(attachment_.get()); }

int32_t WiiRemoteMapping::getIDNunchuk(int32_t rawID) const { return idIn(kNunchuk, rawID); }
int32_t WiiRemoteMapping::getIDClassicController(int32_t rawID) const { return idIn(kClassic, rawID); }
// Default here means the bare remote's table, kRemote.
int32_t WiiRemoteMapping::getIDDefault(int32_t rawID) const { return idIn(kRemote, rawID); }
int32_t WiiRemoteMapping::getRawNunchuk(int32_t ID) const { return rawIn(kNunchuk, ID); }
int32_t WiiRemoteMapping::getRawClassicController(int32_t ID) const { return rawIn(kClassic, ID); }
int32_t WiiRemoteMapping::getRawDefault(int32_t ID) const { return rawIn(kRemote, ID); }

RUNTIME_DEFINE_CLASS(WiiRemoteMapping) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.WiiRemoteMapping",
                                       &VwGamepadMapping::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>()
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
