/*
 * Holds the translation every model shares: each query fetches the model's table() and answers
 * NONE, -1 or false when it is null. getID searches bothWays, then idOnly, then the held sticks'
 * direction raws; getRawID searches bothWays, then rawOnly, then the table's raw stick sources.
 * leftStick and rightStick are copied from a table by holdSticksOf, either in the base initValues
 * or when an attachment is set through attachWith. init sets the attachment before initValues, so
 * the sticks taken match the table in force.
 */
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"

#include <algorithm>
#include <utility>

#include "velder/input/gamepad/VwGamepadInputID.h"

namespace velder {

namespace {

using Pair = VwGamepadMapping::Pair;

// The first pair whose raw matches, or null, which an empty span always gives.
const Pair* byRaw(std::span<const Pair> pairs, int32_t raw) {
    const auto it = std::ranges::find(pairs, raw, &Pair::raw);
    return it == pairs.end() ? nullptr : &*it;
}

const Pair* byID(std::span<const Pair> pairs, int32_t id) {
    const auto it = std::ranges::find(pairs, id, &Pair::id);
    return it == pairs.end() ? nullptr : &*it;
}

// The digital ids of one stick's directions, in the descriptor's order up, down, left, right.
constexpr int32_t kLeftDirections[] = {
    VwGamepadInputID::LEFT_STICK_DIGITAL_UP, VwGamepadInputID::LEFT_STICK_DIGITAL_DOWN,
    VwGamepadInputID::LEFT_STICK_DIGITAL_LEFT, VwGamepadInputID::LEFT_STICK_DIGITAL_RIGHT};
constexpr int32_t kRightDirections[] = {
    VwGamepadInputID::RIGHT_STICK_DIGITAL_UP, VwGamepadInputID::RIGHT_STICK_DIGITAL_DOWN,
    VwGamepadInputID::RIGHT_STICK_DIGITAL_LEFT, VwGamepadInputID::RIGHT_STICK_DIGITAL_RIGHT};

// index must be 0 to 3; both callers loop over exactly that range.
int32_t direction(const VwGamepadAnalogStick& stick, int32_t index) {
    const int32_t raws[] = {stick.rawUp, stick.rawDown, stick.rawLeft, stick.rawRight};
    return raws[index];
}

// The digital id whose direction id on the stick is raw; NONE when none is, or without a stick.
int32_t directionID(const VwGamepadAnalogStick* stick, const int32_t (&ids)[4], int32_t raw) {
    if (!stick) return VwGamepadInputID::NONE;
    // Checked up, down, left, right, so if two directions shared a raw the earlier one's id wins.
    for (int32_t i = 0; i < 4; ++i)
        if (direction(*stick, i) == raw) return ids[i];
    return VwGamepadInputID::NONE;
}

// The stick's direction id for the digital id; -1 when the id is not one of the stick's.
int32_t directionRaw(VwGamepadMapping::StickSource source, const int32_t (&ids)[4], int32_t id) {
    // A null source means the table names no stick; a source whose descriptor is null also answers
    // -1.
    if (!source || !source()) return -1;
    for (int32_t i = 0; i < 4; ++i)
        if (ids[i] == id) return direction(*source(), i);
    return -1;
}

}  // namespace

VwGamepadMapping::VwGamepadMapping(runtime::Ref<VwGamepadAttachment> attachment) : attachment_(std::move(attachment)) {}

void VwGamepadMapping::init() {
    // Resets the field to NONE first, so a null argument leaves NONE in place.
    runtime::Ref<VwGamepadAttachment> given = std::exchange(attachment_, VwGamepadAttachment::NONE());
    if (given) set_attachment(given);
    // After set_attachment, so the base initValues takes the sticks of the table the new
    // attachment chose.
    initValues();
}

void VwGamepadMapping::initValues() {
    if (const Table* t = table()) holdSticksOf(*t);
}

void VwGamepadMapping::holdSticksOf(const Table& table) {
    // A table without a stick source clears the held stick rather than keeping the previous one.
    leftStick = table.leftStick ? table.leftStick() : nullptr;
    rightStick = table.rightStick ? table.rightStick() : nullptr;
}

const VwGamepadMapping::Table& VwGamepadMapping::AttachmentTables::of(const VwGamepadAttachment* attachment) const {
    // Compares object identity with the attachment singletons; a null pointer falls to remote.
    if (attachment == VwGamepadAttachment::WII_NUNCHUCK().get()) return nunchuk;
    if (attachment == VwGamepadAttachment::WII_CLASSIC_CONTROLLER().get()) return classic;
    return remote;
}

runtime::Ref<VwGamepadAttachment> VwGamepadMapping::attachWith(const AttachmentTables& tables,
                                                               runtime::Ref<VwGamepadAttachment> value) {
    // Sticks first: table() keeps reporting the old attachment's table until the base
    // set_attachment stores value.
    holdSticksOf(tables.of(value.get()));
    return VwGamepadMapping::set_attachment(std::move(value));
}

const VwGamepadMapping::Table* VwGamepadMapping::table() const { return nullptr; }

int32_t VwGamepadMapping::getID(int32_t rawID) {
    const Table* t = table();
    return t ? idIn(*t, rawID) : VwGamepadInputID::NONE;
}

int32_t VwGamepadMapping::getRawID(int32_t ID) {
    const Table* t = table();
    return t ? rawIn(*t, ID) : -1;
}

bool VwGamepadMapping::isAxisForMotion(int32_t axisIndex) {
    const Table* t = table();
    // Linear search; an empty motionAxes answers false for every axis.
    return t && std::ranges::find(t->motionAxes, axisIndex) != t->motionAxes.end();
}

bool VwGamepadMapping::isAxisFlipped(int32_t axisID) {
    const Table* t = table();
    return t && std::ranges::find(t->flippedAxes, axisID) != t->flippedAxes.end();
}

int32_t VwGamepadMapping::axisIndexToRawID(int32_t axisIndex) {
    const Table* t = table();
    if (!t) return -1;
    // Slots 0 and 1 read leftStick's x and y, slots 2 and 3 rightStick's; with Logitech's table,
    // an axisIndex equal to leftStick->y returns 21.
    const VwGamepadAnalogStick* sticks[] = {leftStick.get(), leftStick.get(), rightStick.get(), rightStick.get()};
    for (int32_t i = 0; i < 4; ++i) {
        // A missing stick or a -1 slot is skipped, so the Mayflash remote's two right slots never
        // match.
        if (!sticks[i] || t->stickAxisButtons[i] == -1) continue;
        if ((i % 2 == 0 ? sticks[i]->x : sticks[i]->y) == axisIndex) return t->stickAxisButtons[i];
    }
    // Consulted only after no stick axis matched, so a stick slot wins over an axisButtons pair
    // for the same index.
    const Pair* pair = byID(t->axisButtons, axisIndex);
    return pair ? pair->raw : -1;
}

int32_t VwGamepadMapping::checkForFakeAxis(int32_t ID) {
    const Table* t = table();
    const Pair* pair = t ? byID(t->fakeAxes, ID) : nullptr;
    return pair ? pair->raw : -1;
}

runtime::Ref<VwGamepadAttachment> VwGamepadMapping::set_attachment(runtime::Ref<VwGamepadAttachment> value) {
    // Only stores the value; the Mayflash override adds the stick choice before calling this.
    attachment_ = std::move(value);
    return attachment_;
}

runtime::Ref<VwGamepadAnalogStick> VwGamepadMapping::getAnalogStick(int32_t ID) const {
    if (ID == VwGamepadInputID::LEFT_ANALOG_STICK) return leftStick;
    if (ID == VwGamepadInputID::RIGHT_ANALOG_STICK) return rightStick;
    return nullptr;
}

int32_t VwGamepadMapping::idIn(const Table& table, int32_t rawID) const {
    // -1 is no button on every side, whatever a table pairs with it.
    if (rawID == -1) return VwGamepadInputID::NONE;
    // bothWays before idOnly, so a raw listed in both answers with the bothWays id.
    if (const Pair* pair = byRaw(table.bothWays, rawID)) return pair->id;
    if (const Pair* pair = byRaw(table.idOnly, rawID)) return pair->id;
    // Without stickIDs a direction raw gets NONE even when the held stick has it.
    if (!table.stickIDs) return VwGamepadInputID::NONE;
    const int32_t left = directionID(leftStick.get(), kLeftDirections, rawID);
    // The left stick is searched first, and both searches use the held sticks, not the table's
    // sources.
    return left != VwGamepadInputID::NONE ? left : directionID(rightStick.get(), kRightDirections, rawID);
}

int32_t VwGamepadMapping::rawIn(const Table& table, int32_t ID) const {
    // An id absent from both lists falls to the stick searches, which give -1 when it is no
    // digital stick id.
    if (const Pair* pair = byID(table.bothWays, ID)) return pair->raw;
    if (const Pair* pair = byID(table.rawOnly, ID)) return pair->raw;
    const int32_t left = directionRaw(table.rawLeftStick, kLeftDirections, ID);
    return left != -1 ? left : directionRaw(table.rawRightStick, kRightDirections, ID);
}

RUNTIME_DEFINE_CLASS(VwGamepadMapping) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.mappings.VwGamepadMapping",
                                       &runtime::Object::staticClass())
        .constructor<runtime::Ref<VwGamepadAttachment>>()
        .field(RT(supportsMotion))
        .field(RT(supportsPointer))
        .field(RT(leftStick))
        .field(RT(rightStick))
        .property(RT_PROP(attachment))
        .field(RT(manufacturer))
        .method(RT(initValues))
        .method(RT(getID))
        .method(RT(getRawID))
        .method(RT(isAxisForMotion))
        .method(RT(isAxisFlipped))
        .method(RT(axisIndexToRawID))
        .method(RT(checkForFakeAxis))
        .method(RT(getAnalogStick));
}

}  // namespace velder
