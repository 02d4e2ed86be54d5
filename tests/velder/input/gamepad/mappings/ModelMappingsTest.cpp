/*
 * Checks each gamepad model's mapping against answers written out from its layout. Each builder
 * starts from the model's physical buttons, adds the eight stick directions and the model's
 * trigger and axis entries, and hands the result to expectAnswers, which asks a newly made mapping
 * about every id and axis in its range. Fields a builder leaves unset stay empty or false, so
 * those questions must answer -1 or false; no builder fills fake, so every checkForFakeAxis answer
 * must be -1. A second test makes a Logitech mapping with each attachment and checks that the
 * attachment is kept without changing the answers it samples.
 */
#include <gtest/gtest.h>

#include "tests/velder/input/gamepad/mappings/MappingAnswers.h"
#include "velder/input/gamepad/id/LogitechID.h"
#include "velder/input/gamepad/id/MFiID.h"
#include "velder/input/gamepad/id/OUYAID.h"
#include "velder/input/gamepad/id/PS4ID.h"
#include "velder/input/gamepad/id/PSVitaID.h"
#include "velder/input/gamepad/id/XInputID.h"
#include "velder/input/gamepad/mappings/LogitechMapping.h"
#include "velder/input/gamepad/mappings/MFiMapping.h"
#include "velder/input/gamepad/mappings/OUYAMapping.h"
#include "velder/input/gamepad/mappings/PS4Mapping.h"
#include "velder/input/gamepad/mappings/PSVitaMapping.h"
#include "velder/input/gamepad/mappings/XInputMapping.h"

using namespace velder;
using namespace mapping_test;
using ID = VwGamepadInputID;

namespace {

// The physical buttons of a model: logical id -> raw id, the same both ways.
using Buttons = std::map<int32_t, int32_t>;

// XInput's buttons take raw ids 0 to 14, its axis buttons take 15 to 20, and the left stick's
// directions start at 21.
const Buttons kXInputButtons = {
    {ID::A, 0},
    {ID::B, 1},
    {ID::X, 2},
    {ID::Y, 3},
    {ID::LEFT_SHOULDER, 4},
    {ID::RIGHT_SHOULDER, 5},
    {ID::BACK, 6},
    {ID::START, 7},
    {ID::LEFT_STICK_CLICK, 8},
    {ID::RIGHT_STICK_CLICK, 9},
    {ID::GUIDE, 10},
    {ID::DPAD_UP, 11},
    {ID::DPAD_DOWN, 12},
    {ID::DPAD_LEFT, 13},
    {ID::DPAD_RIGHT, 14},
};

// Mapping is the class under test and RawIDs gives its two analog sticks. leftUp and rightUp are
// the raw ids of each stick's up direction, with down, left and right on the next three numbers,
// so 21 gives up 21, down 22, left 23 and right 24; -1 leaves that stick out.
template <class Mapping, class RawIDs>
Answers model(const char* what, const Buttons& buttons, int32_t leftUp, int32_t rightUp) {
    Answers a;
    a.what = what;
    // This is a factory rather than one mapping, so each check runs on a newly made instance.
    a.make = [] { return runtime::make<Mapping>(); };
    a.leftStick = RawIDs::LEFT_ANALOG_STICK();
    a.rightStick = RawIDs::RIGHT_ANALOG_STICK();
    // No button table here holds a digital stick id, so the merge only joins the two maps and
    // drops nothing.
    const auto withSticks = merged(buttons, stickDirections(leftUp, rightUp));
    // Inverting keeps one logical id per raw id. Every raw id in these tables is used once, so no
    // entry is lost.
    a.ids = inverted(withSticks);
    a.raws = withSticks;
    return a;
}

Answers xinput() {
    Answers a = model<XInputMapping, XInputID>("XInput", kXInputButtons, 21, 25);
    // std::map::merge leaves behind any key already present. These entries land only because raw
    // ids 19 and 20 and the trigger ids are not in the tables yet.
    a.ids.merge(std::map<int32_t, int32_t>{{19, ID::LEFT_TRIGGER}, {20, ID::RIGHT_TRIGGER}});
    // The analog trigger ids answer the trigger axis index (2 and 5, as in the axis table below).
    // The fake ids answer the raw buttons those axes press.
    a.raws.merge(std::map<int32_t, int32_t>{
        {ID::LEFT_TRIGGER, 2}, {ID::RIGHT_TRIGGER, 5}, {ID::LEFT_TRIGGER_FAKE, 19}, {ID::RIGHT_TRIGGER_FAKE, 20}});
    // Axis 6 and beyond are named by nothing and press no button (6 is BACK's number).
    a.axes = {{0, 15}, {1, 16}, {3, 17}, {4, 18}, {2, 19}, {5, 20}};
    return a;
}

// The PS4 orders its face buttons X, A, B, Y and its d-pad left, right, down, up from 15. The
// stick directions start at 27, after axis buttons 21 to 26.
Answers ps4() {
    Answers a = model<PS4Mapping, PS4ID>("PS4",
                                         {{ID::A, 1},
                                          {ID::B, 2},
                                          {ID::X, 0},
                                          {ID::Y, 3},
                                          {ID::LEFT_SHOULDER, 4},
                                          {ID::RIGHT_SHOULDER, 5},
                                          {ID::BACK, 8},
                                          {ID::START, 9},
                                          {ID::LEFT_STICK_CLICK, 10},
                                          {ID::RIGHT_STICK_CLICK, 11},
                                          {ID::GUIDE, 12},
                                          {ID::DPAD_UP, 18},
                                          {ID::DPAD_DOWN, 17},
                                          {ID::DPAD_LEFT, 15},
                                          {ID::DPAD_RIGHT, 16}},
                                         27, 31);
    // The touchpad click (13) stands for nothing; the trigger axes' buttons read as the triggers.
    a.ids.merge(std::map<int32_t, int32_t>{{25, ID::LEFT_TRIGGER}, {26, ID::RIGHT_TRIGGER}});
    // As with XInput, the trigger ids give the axis index (3 and 4), and the fake ids give the
    // axis buttons 25 and 26.
    a.raws.merge(std::map<int32_t, int32_t>{
        {ID::LEFT_TRIGGER, 3}, {ID::RIGHT_TRIGGER, 4}, {ID::LEFT_TRIGGER_FAKE, 25}, {ID::RIGHT_TRIGGER_FAKE, 26}});
    // The right stick reads axes 2 and 5, the triggers 3 and 4.
    a.axes = {{0, 21}, {1, 22}, {2, 23}, {5, 24}, {3, 25}, {4, 26}};
    return a;
}

// The Vita has no triggers, stick clicks or guide, and it sets no axis entries, so each axis index
// must answer -1.
Answers psvita() {
    Answers a = model<PSVitaMapping, PSVitaID>("PS Vita",
                                               {{ID::A, 6},
                                                {ID::B, 7},
                                                {ID::X, 8},
                                                {ID::Y, 9},
                                                {ID::LEFT_SHOULDER, 15},
                                                {ID::RIGHT_SHOULDER, 16},
                                                {ID::BACK, 10},
                                                {ID::START, 12},
                                                {ID::DPAD_UP, 17},
                                                {ID::DPAD_DOWN, 18},
                                                {ID::DPAD_LEFT, 19},
                                                {ID::DPAD_RIGHT, 20}},
                                               21, 25);
    // Axis 1 is the one GamepadTest feeds 0.8 and reads back as -0.8 on a Vita. No other builder
    // sets flipped, so those models must answer false for every axis.
    a.flipped = {1, 3};  // no axis presses a button
    return a;
}

// OUYA puts GUIDE on 2, between B and X, and has trigger buttons 8 and 9.
Answers ouya() {
    Answers a = model<OUYAMapping, OUYAID>("OUYA",
                                           {{ID::A, 0},
                                            {ID::B, 1},
                                            {ID::X, 3},
                                            {ID::Y, 4},
                                            {ID::LEFT_SHOULDER, 6},
                                            {ID::RIGHT_SHOULDER, 7},
                                            {ID::LEFT_TRIGGER, 8},
                                            {ID::RIGHT_TRIGGER, 9},
                                            {ID::LEFT_STICK_CLICK, 10},
                                            {ID::RIGHT_STICK_CLICK, 11},
                                            {ID::GUIDE, 2},
                                            {ID::DPAD_UP, 16},
                                            {ID::DPAD_DOWN, 15},
                                            {ID::DPAD_LEFT, 13},
                                            {ID::DPAD_RIGHT, 14}},
                                           23, 27);
    // The trigger buttons also answer for the triggers read as buttons; BACK, START and the
    // analog trigger ids 17 and 18 have no partner.
    a.raws.merge(std::map<int32_t, int32_t>{{ID::LEFT_TRIGGER_FAKE, 8}, {ID::RIGHT_TRIGGER_FAKE, 9}});
    // Only axes 0, 1, 11 and 14 press buttons, 19 to 22. The trigger ids answer only buttons 8 and
    // 9.
    a.axes = {{0, 19}, {1, 20}, {11, 21}, {14, 22}};
    return a;
}

// MFi numbers its buttons from 6, which leaves 0 to 5 to the axes below.
Answers mfi() {
    Answers a = model<MFiMapping, MFiID>("MFi",
                                         {{ID::A, 6},
                                          {ID::B, 7},
                                          {ID::X, 8},
                                          {ID::Y, 9},
                                          {ID::LEFT_SHOULDER, 15},
                                          {ID::RIGHT_SHOULDER, 16},
                                          {ID::BACK, 10},
                                          {ID::START, 12},
                                          {ID::LEFT_STICK_CLICK, 13},
                                          {ID::RIGHT_STICK_CLICK, 14},
                                          {ID::GUIDE, 11},
                                          {ID::DPAD_UP, 17},
                                          {ID::DPAD_DOWN, 18},
                                          {ID::DPAD_LEFT, 19},
                                          {ID::DPAD_RIGHT, 20}},
                                         21, 25);
    // Each trigger id and its fake id answer 4 or 5. That is the same number as axis 4 or 5 and as
    // the button that axis presses below.
    a.raws.merge(std::map<int32_t, int32_t>{
        {ID::LEFT_TRIGGER, 4}, {ID::LEFT_TRIGGER_FAKE, 4}, {ID::RIGHT_TRIGGER, 5}, {ID::RIGHT_TRIGGER_FAKE, 5}});
    // Axes 0 to 5 are their own buttons; axis 6 and beyond would be A and on, and press nothing.
    a.axes = {{0, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {5, 5}};
    return a;
}

// Logitech's GUIDE has the negative raw id -5. That lies inside the -8 to 48 range expectAnswers
// sweeps, so getID(-5) must answer GUIDE.
Answers logitech() {
    Answers a = model<LogitechMapping, LogitechID>("Logitech",
                                                   {{ID::A, 1},
                                                    {ID::B, 2},
                                                    {ID::X, 0},
                                                    {ID::Y, 3},
                                                    {ID::LEFT_SHOULDER, 4},
                                                    {ID::RIGHT_SHOULDER, 5},
                                                    {ID::LEFT_TRIGGER, 6},
                                                    {ID::RIGHT_TRIGGER, 7},
                                                    {ID::BACK, 8},
                                                    {ID::START, 9},
                                                    {ID::LEFT_STICK_CLICK, 10},
                                                    {ID::RIGHT_STICK_CLICK, 11},
                                                    {ID::GUIDE, -5},
                                                    {ID::DPAD_UP, 16},
                                                    {ID::DPAD_DOWN, 17},
                                                    {ID::DPAD_LEFT, 18},
                                                    {ID::DPAD_RIGHT, 19}},
                                                   24, 28);
    // As on OUYA, the fake trigger ids answer the trigger buttons 6 and 7.
    a.raws.merge(std::map<int32_t, int32_t>{{ID::LEFT_TRIGGER_FAKE, 6}, {ID::RIGHT_TRIGGER_FAKE, 7}});
    // Axes 4 and 5 are named by nothing: they must not stand in for LB and RB (buttons 4 and 5).
    a.axes = {{0, 20}, {1, 21}, {2, 22}, {3, 23}};
    return a;
}

}  // namespace

// All six builders run up front inside the braced list. Each set of answers is then checked in
// turn under its own trace label.
TEST(GamepadModelMappings, EveryAnswerOfEveryModel) {
    for (const Answers& a : {xinput(), ps4(), psvita(), ouya(), mfi(), logitech()}) expectAnswers(a);
}

// A Logitech mapping made with each attachment value must hand that attachment back. Its button
// ids and left stick must stay as in the Logitech table above.
TEST(GamepadModelMappings, TheAttachmentIsOnlyKept) {
    for (const auto& attachment : VwGamepadAttachment::values()) {
        const auto m = runtime::make<LogitechMapping>(attachment);
        EXPECT_EQ(m->attachment(), attachment);
        EXPECT_EQ(m->getID(1), ID::A);
        EXPECT_EQ(m->leftStick, LogitechID::LEFT_ANALOG_STICK());
    }
}
