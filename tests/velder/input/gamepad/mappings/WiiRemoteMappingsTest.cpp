/*
 * Builds the expected answers of both Wii remote mappings for each attachment, including none
 * given at all, and checks each set with the shared expectAnswers helper. Each Answers holds a
 * factory for the mapping together with its expected tables: getID and getRawID, sticks, motion
 * and pointer support, motion, flipped and fake axes, and axis-to-button numbers. Further tests
 * show four things. getID and getRawID follow the table of whichever attachment is current. Every
 * per-attachment table stays callable directly and by name. Changing the attachment swaps sticks
 * and tables together. The remote's dpad stick shares axes with the left analog stick but not its
 * buttons.
 */
#include <gtest/gtest.h>

#include "runtime/Dynamic.h"
#include "tests/velder/input/gamepad/mappings/MappingAnswers.h"
#include "velder/input/gamepad/id/MayflashWiiRemoteID.h"
#include "velder/input/gamepad/id/WiiRemoteID.h"
#include "velder/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "velder/input/gamepad/mappings/WiiRemoteMapping.h"

using namespace velder;
using namespace mapping_test;
using ID = VwGamepadInputID;
using Attachment = VwGamepadAttachment;
using Pairs = std::map<int32_t, int32_t>;

namespace {

// Fills the part common to every case: a label, and a factory that captures the attachment by
// value so each make() builds a fresh mapping. getRawID answers are the pairs as given, and getID
// answers are the same pairs passed through inverted. Callers set everything else.
template <class Mapping>
Answers wii(const char* what, const runtime::Ref<Attachment>& attachment, const Pairs& buttons) {
    Answers a;
    a.what = what;
    a.make = [attachment] { return runtime::make<Mapping>(attachment); };
    a.ids = inverted(buttons);
    a.raws = buttons;
    return a;
}

// The remote's own buttons, shared by the null and NONE cases.
const Pairs kWiiRemote = {{ID::A, 2},          {ID::B, 3},          {ID::X, 0},          {ID::Y, 1},
                          {ID::BACK, 5},       {ID::START, 4},      {ID::GUIDE, 6},      {ID::DPAD_UP, 14},
                          {ID::DPAD_DOWN, 15}, {ID::DPAD_LEFT, 16}, {ID::DPAD_RIGHT, 17}};

// No attachment at all: the remote's buttons plus the tilt raws, motion on axes 2 and 3, axis 4
// flipped, and no sticks or axis table.
Answers wiiUnset() {
    Answers a = wii<WiiRemoteMapping>("Wii, no attachment given", nullptr, kWiiRemote);
    // merge only adds keys not already present; both tilt ids are new here, so both go in.
    a.raws.merge(Pairs{{ID::TILT_PITCH, 2}, {ID::TILT_ROLL, 3}});
    a.supportsMotion = true;
    a.motion = {2, 3};
    a.flipped = {4};
    return a;  // no sticks yet, so no axis presses a button
}

// An explicit NONE copies the null-attachment answers, then adds the remote dpad as left stick and
// button numbers for axes 0 and 1.
Answers wiiRemote() {
    Answers a = wiiUnset();
    a.what = "Wii remote alone";
    a.make = [] { return runtime::make<WiiRemoteMapping>(Attachment::NONE()); };
    a.leftStick = WiiRemoteID::REMOTE_DPAD();
    // The tilt axes 2 and 3 press nothing (they would otherwise stand for A and B), nor does null axis 4.
    a.axes = {{0, 18}, {1, 19}};
    return a;
}

// The nunchuk's dpad order differs from the remote's: DOWN is 28 and UP is 29.
Answers wiiNunchuk() {
    Answers a = wii<WiiRemoteMapping>("Wii nunchuk", Attachment::WII_NUNCHUCK(),
                                      {{ID::A, 0},
                                       {ID::B, 1},
                                       {ID::X, 4},
                                       {ID::Y, 5},
                                       {ID::LEFT_SHOULDER, 2},
                                       {ID::LEFT_TRIGGER, 3},
                                       {ID::BACK, 7},
                                       {ID::START, 6},
                                       {ID::GUIDE, 8},
                                       {ID::DPAD_UP, 29},
                                       {ID::DPAD_DOWN, 28},
                                       {ID::DPAD_LEFT, 30},
                                       {ID::DPAD_RIGHT, 31}});
    // The stick's direction ids are given but not named back.
    a.raws.merge(
        merged(stickDirections(32, -1), {{ID::TILT_PITCH, 3}, {ID::TILT_ROLL, 2}, {ID::LEFT_TRIGGER_FAKE, 3}}));
    // The stick directions start at 32. The -1 passed as the second start leaves no right-stick
    // directions.
    a.leftStick = WiiRemoteID::LEFT_ANALOG_STICK();
    a.supportsMotion = true;
    a.motion = {2, 3};
    a.flipped = {4};
    // LEFT_TRIGGER reads its value from axis 3, the same axis TILT_PITCH and LEFT_TRIGGER_FAKE
    // name in raws.
    a.fake = {{ID::LEFT_TRIGGER, 3}};
    // With the nunchuk, axes 0 and 1 press 20 and 21 rather than the remote-alone 18 and 19.
    a.axes = {{0, 20}, {1, 21}};
    return a;
}

// The classic controller has two sticks whose direction ids start at 32 and 36. Motion is still
// supported, but unlike the nunchuk no motion axes are listed.
Answers wiiClassic() {
    const Pairs buttons = {{ID::A, 1},
                           {ID::B, 0},
                           {ID::X, 2},
                           {ID::Y, 3},
                           {ID::LEFT_SHOULDER, 6},
                           {ID::RIGHT_SHOULDER, 7},
                           {ID::LEFT_TRIGGER, 4},
                           {ID::RIGHT_TRIGGER, 5},
                           {ID::BACK, 9},
                           {ID::START, 8},
                           {ID::GUIDE, 10},
                           {ID::EXTRA_0, 11},
                           {ID::EXTRA_1, 12},
                           {ID::DPAD_UP, 25},
                           {ID::DPAD_DOWN, 24},
                           {ID::DPAD_LEFT, 26},
                           {ID::DPAD_RIGHT, 27}};
    Answers a = wii<WiiRemoteMapping>("Wii classic controller", Attachment::WII_CLASSIC_CONTROLLER(),
                                      merged(buttons, stickDirections(32, 36)));
    // The fake trigger ids are merged into raws only, so getID does not name raws 4 and 5 as fake
    // triggers.
    a.raws.merge(Pairs{{ID::LEFT_TRIGGER_FAKE, 4}, {ID::RIGHT_TRIGGER_FAKE, 5}});
    a.leftStick = WiiRemoteID::LEFT_ANALOG_STICK();
    a.rightStick = WiiRemoteID::RIGHT_ANALOG_STICK();
    a.supportsMotion = true;
    a.flipped = {4};
    a.axes = {{0, 20}, {1, 21}, {2, 22}, {3, 23}};  // not 4 and 5, which are L and R
    return a;
}

// Against the Wii remote, BACK and START swap numbers, GUIDE is 11 and the dpad runs 22 to 25.
const Pairs kMayflashRemote = {{ID::A, 2},          {ID::B, 3},          {ID::X, 0},          {ID::Y, 1},
                               {ID::BACK, 4},       {ID::START, 5},      {ID::GUIDE, 11},     {ID::DPAD_UP, 22},
                               {ID::DPAD_DOWN, 23}, {ID::DPAD_LEFT, 24}, {ID::DPAD_RIGHT, 25}};

// Mayflash with no attachment: pointer support instead of motion, and no flipped axes or sticks.
Answers mayflashUnset() {
    Answers a = wii<MayflashWiiRemoteMapping>("Mayflash, no attachment given", nullptr, kMayflashRemote);
    a.supportsPointer = true;
    return a;
}

// An explicit NONE adds the remote dpad stick, with axes 0 and 1 pressing 16 and 17.
Answers mayflashRemote() {
    Answers a = mayflashUnset();
    a.what = "Mayflash remote alone";
    a.make = [] { return runtime::make<MayflashWiiRemoteMapping>(Attachment::NONE()); };
    a.leftStick = MayflashWiiRemoteID::REMOTE_DPAD();
    a.axes = {{0, 16}, {1, 17}};
    return a;
}

// LEFT_TRIGGER's fake axis, 6, is the same number as its button raw.
Answers mayflashNunchuk() {
    Answers a = wii<MayflashWiiRemoteMapping>("Mayflash nunchuk", Attachment::WII_NUNCHUCK(),
                                              {{ID::A, 2},
                                               {ID::B, 3},
                                               {ID::X, 0},
                                               {ID::Y, 1},
                                               {ID::LEFT_SHOULDER, 7},
                                               {ID::LEFT_TRIGGER, 6},
                                               {ID::BACK, 4},
                                               {ID::START, 5},
                                               {ID::GUIDE, 11},
                                               {ID::DPAD_UP, 13},
                                               {ID::DPAD_DOWN, 12},
                                               {ID::DPAD_LEFT, 14},
                                               {ID::DPAD_RIGHT, 15}});
    // The nunchuk stick starts at 26 with no right stick. The pointer axes sit on raws 2 and 3,
    // where the Wii remote's nunchuk has its tilt.
    a.raws.merge(merged(stickDirections(26, -1), {{ID::POINTER_X, 2}, {ID::POINTER_Y, 3}, {ID::LEFT_TRIGGER_FAKE, 6}}));
    a.leftStick = MayflashWiiRemoteID::LEFT_ANALOG_STICK();
    a.supportsPointer = true;
    a.fake = {{ID::LEFT_TRIGGER, 6}};
    a.axes = {{0, 18}, {1, 19}};
    return a;
}

Answers mayflashClassic() {
    const Pairs buttons = {{ID::A, 2},
                           {ID::B, 3},
                           {ID::X, 0},
                           {ID::Y, 1},
                           {ID::LEFT_SHOULDER, 6},
                           {ID::RIGHT_SHOULDER, 7},
                           {ID::LEFT_TRIGGER, 4},
                           {ID::RIGHT_TRIGGER, 5},
                           {ID::BACK, 8},
                           {ID::START, 9},
                           {ID::GUIDE, 11},
                           {ID::DPAD_UP, 13},
                           {ID::DPAD_DOWN, 12},
                           {ID::DPAD_LEFT, 14},
                           {ID::DPAD_RIGHT, 15}};
    Answers a = wii<MayflashWiiRemoteMapping>("Mayflash classic controller", Attachment::WII_CLASSIC_CONTROLLER(),
                                              merged(buttons, stickDirections(26, 30)));
    // EXTRA_0 and EXTRA_1 stay -1: the adapter has no one and two buttons.
    a.raws.merge(Pairs{{ID::LEFT_TRIGGER_FAKE, 4}, {ID::RIGHT_TRIGGER_FAKE, 5}});
    // Both sticks follow the directions from stickDirections(26, 30) given above.
    a.leftStick = MayflashWiiRemoteID::LEFT_ANALOG_STICK();
    a.rightStick = MayflashWiiRemoteID::RIGHT_ANALOG_STICK();
    a.supportsPointer = true;
    // The triggers' values are read from the L and R buttons the controller presses.
    a.fake = {{ID::LEFT_TRIGGER, 4}, {ID::RIGHT_TRIGGER, 5}};
    // Axes 0 to 3 press 18 to 21.
    a.axes = {{0, 18}, {1, 19}, {2, 20}, {3, 21}};
    return a;
}

}  // namespace

// Each builder is called afresh, so every case gets its own Answers.
TEST(WiiRemoteMappings, EveryAnswerOfEveryAttachment) {
    for (const Answers& a : {wiiUnset(), wiiRemote(), wiiNunchuk(), wiiClassic(), mayflashUnset(), mayflashRemote(),
                             mayflashNunchuk(), mayflashClassic()})
        expectAnswers(a);
}

// Sets each attachment in turn on one mapping and checks that getID and getRawID over -8..48 equal
// that attachment's own table. This holds after switching away from the attachment the mapping was
// built with, and NONE uses the Default tables.
template <class Mapping>
void expectTablesByAttachment() {
    // The same template runs for two mappings, so failures are labelled with the class name.
    SCOPED_TRACE(Mapping::staticClass().name());
    const auto m = runtime::make<Mapping>(Attachment::WII_CLASSIC_CONTROLLER());
    struct Tables {
        runtime::Ref<Attachment> attachment;
        // Pointers to the const per-attachment table members, called on the mapping below.
        int32_t (Mapping::*id)(int32_t) const;
        int32_t (Mapping::*raw)(int32_t) const;
    };
    for (const Tables& t : {Tables{Attachment::WII_NUNCHUCK(), &Mapping::getIDNunchuk, &Mapping::getRawNunchuk},
                            Tables{Attachment::WII_CLASSIC_CONTROLLER(), &Mapping::getIDClassicController,
                                   &Mapping::getRawClassicController},
                            Tables{Attachment::NONE(), &Mapping::getIDDefault, &Mapping::getRawDefault}}) {
        // The same object is reused, so it is the switching itself that is checked.
        m->set_attachment(t.attachment);
        for (int32_t n = -8; n <= 48; ++n) {
            EXPECT_EQ(m->getID(n), (m.get()->*t.id)(n)) << t.attachment->name() << " getID " << n;
            EXPECT_EQ(m->getRawID(n), (m.get()->*t.raw)(n)) << t.attachment->name() << " getRawID " << n;
        }
    }
}

TEST(WiiRemoteMappings, GetIDAndGetRawIDRunTheAttachmentsTable) {
    expectTablesByAttachment<WiiRemoteMapping>();
    expectTablesByAttachment<MayflashWiiRemoteMapping>();
}

// With NONE attached, the nunchuk and classic tables still answer. Their numbers match the
// builders above: classic raw 0 is B, and the nunchuk's stick up is 32, the start given to
// stickDirections.
TEST(WiiRemoteMappings, EachTableIsReachableWhateverTheAttachment) {
    const auto m = runtime::make<WiiRemoteMapping>(Attachment::NONE());
    EXPECT_EQ(m->getIDNunchuk(3), ID::LEFT_TRIGGER);
    EXPECT_EQ(m->getIDClassicController(0), ID::B);
    EXPECT_EQ(m->getRawClassicController(ID::EXTRA_1), 12);
    EXPECT_EQ(m->getRawNunchuk(ID::LEFT_STICK_DIGITAL_UP), 32);
    runtime::Object* o = m.get();
    EXPECT_EQ(runtime::getPropertyByName(o, "getIDDefault").call({0}).toInt(), ID::X);
    // TILT_PITCH is raw 3 in the nunchuk table, as in wiiNunchuk's raws.
    EXPECT_EQ(runtime::getPropertyByName(o, "getRawNunchuk").call({ID::TILT_PITCH}).toInt(), 3);
    for (const char* name : {"getIDNunchuk", "getIDClassicController", "getRawClassicController", "getRawDefault"})
        EXPECT_TRUE(runtime::getPropertyByName(o, name).isFunction()) << name;
}

// Going from classic to NONE by property clears rightStick, makes the dpad the left stick and
// switches getID(0) from B to X. Axis 2 then presses nothing and counts as motion. Moving on to
// the nunchuk puts the analog stick back and fakes LEFT_TRIGGER on axis 3.
TEST(WiiRemoteMappings, ChangingTheAttachmentChangesSticksAndTablesAtOnce) {
    const auto m = runtime::make<WiiRemoteMapping>(Attachment::WII_CLASSIC_CONTROLLER());
    EXPECT_EQ(m->getID(0), ID::B);
    EXPECT_EQ(m->getAnalogStick(ID::RIGHT_ANALOG_STICK), WiiRemoteID::RIGHT_ANALOG_STICK());

    runtime::setPropertyByName(m.get(), "attachment", runtime::Dynamic(Attachment::NONE()));
    EXPECT_EQ(m->attachment(), Attachment::NONE());
    EXPECT_EQ(m->rightStick, nullptr);
    EXPECT_EQ(m->leftStick, WiiRemoteID::REMOTE_DPAD());
    EXPECT_EQ(m->getID(0), ID::X);
    EXPECT_EQ(m->axisIndexToRawID(2), -1);
    EXPECT_TRUE(m->isAxisForMotion(2));

    m->set_attachment(Attachment::WII_NUNCHUCK());
    EXPECT_EQ(m->leftStick, WiiRemoteID::LEFT_ANALOG_STICK());
    EXPECT_EQ(m->checkForFakeAxis(ID::LEFT_TRIGGER), 3);
}

// x and y compare equal between the two sticks, while their up and right raws differ. The dpad
// uses the REMOTE_DPAD constants and the left stick starts at 32; the Mayflash dpad uses its own
// constants.
TEST(WiiRemoteMappings, TheDpadStickAndTheLeftStickShareAxesNotButtons) {
    const auto& dpad = WiiRemoteID::REMOTE_DPAD();
    const auto& left = WiiRemoteID::LEFT_ANALOG_STICK();
    EXPECT_EQ(dpad->x, left->x);
    EXPECT_EQ(dpad->y, left->y);
    EXPECT_EQ(dpad->rawUp, WiiRemoteID::REMOTE_DPAD_UP);
    EXPECT_EQ(dpad->rawRight, WiiRemoteID::REMOTE_DPAD_RIGHT);
    EXPECT_EQ(left->rawUp, 32);
    EXPECT_EQ(MayflashWiiRemoteID::REMOTE_DPAD()->rawUp, MayflashWiiRemoteID::REMOTE_DPAD_UP);
    EXPECT_EQ(MayflashWiiRemoteID::REMOTE_DPAD()->rawRight, MayflashWiiRemoteID::REMOTE_DPAD_RIGHT);
}
