/*
 * Holds one device's state and answers queries about it: buttons are made on first use by raw id
 * in two tables, one for ids from 0 up and one for negative ids, and every logical-id query goes
 * through the mapping built from the model and the attachment. Axis values pass the mapping's flip
 * and then the dead zone, tested per axis or over the stick's length. handleAxisMove emulates a
 * stick's direction buttons from axis events, and update then presses axis-mapped buttons and ages
 * every button, so a frame's events come before its update. After destroy, connected is false and
 * the tables and axes are empty, so lookups find nothing.
 */
#include "velder/input/gamepad/VwGamepad.h"

#include <cmath>

#include "velder/input/gamepad/VwGamepadAnalogStick.h"
#include "velder/input/gamepad/VwGamepadAttachment.h"
#include "velder/input/gamepad/VwGamepadButton.h"
#include "velder/input/gamepad/VwGamepadDeadZoneMode.h"
#include "velder/input/gamepad/VwGamepadManager.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogStateList.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogValueList.h"
#include "velder/input/gamepad/lists/VwGamepadButtonList.h"
#include "velder/input/gamepad/lists/VwGamepadMotionValueList.h"
#include "velder/input/gamepad/lists/VwGamepadPointerValueList.h"
#include "velder/input/gamepad/mappings/LogitechMapping.h"
#include "velder/input/gamepad/mappings/MFiMapping.h"
#include "velder/input/gamepad/mappings/MayflashWiiRemoteMapping.h"
#include "velder/input/gamepad/mappings/OUYAMapping.h"
#include "velder/input/gamepad/mappings/PS4Mapping.h"
#include "velder/input/gamepad/mappings/PSVitaMapping.h"
#include "velder/input/gamepad/mappings/WiiRemoteMapping.h"
#include "velder/input/gamepad/mappings/XInputMapping.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwVector.h"
#include "velder/util/VwDestroyUtil.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::make;
using runtime::Ref;

namespace {

// Button state tests passed as plain function pointers to anyOf, anyOfLogical and firstRawID; each
// reads one of the button's own state flags.
bool isPressed(const VwGamepadButton& b) { return b.get_pressed(); }
bool isJustPressed(const VwGamepadButton& b) { return b.get_justPressed(); }
bool isJustReleased(const VwGamepadButton& b) { return b.get_justReleased(); }

// Where the button of a negative raw id (-2, -3, …) is kept.
size_t negativeSlot(int32_t rawID) { return static_cast<size_t>(-(static_cast<int64_t>(rawID) + 2)); }

// Raw ids are small: a device's buttons (the platform numbers them below 256) and the mappings'
// fake ids. The button tables are as long as the largest id used, so an id this far from 0 either
// way (from a replay, game code or another event source) has no button, as -1 has none.
constexpr int32_t RAW_ID_LIMIT = 1024;

// Accepts -1023 to 1023 except -1, so negativeSlot yields at most 1021 and the positive table
// grows to at most 1024 entries.
bool hasButton(int32_t rawID) { return rawID != -1 && rawID > -RAW_ID_LIMIT && rawID < RAW_ID_LIMIT; }

}  // namespace

// Six axes start at 0, and the hat and ball are taken from the VwPoint pool, to which destroy
// returns them.
VwGamepad::VwGamepad(int32_t id, VwGamepadManager* manager, Ref<VwGamepadModel> model,
                     Ref<VwGamepadAttachment> attachment)
    : axis(6, 0.0), manager(manager) {
    ball = VwPoint::get();
    hat = VwPoint::get();
    deadZoneMode = VwGamepadDeadZoneMode::INDEPENDENT_AXES();
    this->id = id;
    // Each list gets this gamepad as its back-pointer, which the destructor clears.
    pressed = make<VwGamepadButtonList>(VwInputState::PRESSED, this);
    justPressed = make<VwGamepadButtonList>(VwInputState::JUST_PRESSED, this);
    justReleased = make<VwGamepadButtonList>(VwInputState::JUST_RELEASED, this);
    analog = make<VwGamepadAnalogList>(this);
    motion = make<VwGamepadMotionValueList>(this);
    pointer = make<VwGamepadPointerValueList>(this);
    // The mapping starts from the gamepad's attachment, so a Wii remote alone has its d-pad stick.
    attachment_ = attachment ? std::move(attachment) : VwGamepadAttachment::NONE();
    // attachment_ is assigned before the mapping is built because createMappingForModel hands
    // attachment_ to the new mapping; built earlier, it would get an empty attachment.
    model_ = model ? std::move(model) : VwGamepadModel::XINPUT();
    mapping = createMappingForModel(model_);
    // detectedModel keeps the model given here; set_model does not change it.
    detectedModel = model_;
}

// The lists may outlive the gamepad in game code: they must not reach it afterwards.
VwGamepad::~VwGamepad() {
    for (const auto& list : {pressed, justPressed, justReleased}) list->gamepad = nullptr;
    // The analog list's three sub-lists each hold their own back-pointer.
    analog->value->gamepad = nullptr;
    analog->justMoved->gamepad = nullptr;
    analog->justReleased->gamepad = nullptr;
    motion->gamepad = nullptr;
    pointer->gamepad = nullptr;
}

// The model is compared with the shared enum values in turn and the first match picks the mapping;
// the current attachment_ goes to whichever mapping is made.
Ref<VwGamepadMapping> VwGamepad::createMappingForModel(const Ref<VwGamepadModel>& model) const {
    if (model == VwGamepadModel::LOGITECH()) return make<LogitechMapping>(attachment_);
    if (model == VwGamepadModel::OUYA()) return make<OUYAMapping>(attachment_);
    if (model == VwGamepadModel::PS4()) return make<PS4Mapping>(attachment_);
    if (model == VwGamepadModel::PSVITA()) return make<PSVitaMapping>(attachment_);
    if (model == VwGamepadModel::MAYFLASH_WII_REMOTE()) return make<MayflashWiiRemoteMapping>(attachment_);
    if (model == VwGamepadModel::WII_REMOTE()) return make<WiiRemoteMapping>(attachment_);
    if (model == VwGamepadModel::MFI()) return make<MFiMapping>(attachment_);
    return make<XInputMapping>(attachment_);  // XINPUT, and UNKNOWN pads read in its layout
}

// detectedModel is left as it was, so after this call it can differ from model().
Ref<VwGamepadModel> VwGamepad::set_model(const Ref<VwGamepadModel>& value) {
    model_ = value;
    mapping = createMappingForModel(model_);
    return model_;
}

Ref<VwGamepadAttachment> VwGamepad::set_attachment(const Ref<VwGamepadAttachment>& value) {
    attachment_ = value;
    // A null value is stored but not handed to the mapping, which keeps its previous attachment.
    if (attachment_) mapping->set_attachment(attachment_);
    return attachment_;
}

double VwGamepad::get_deadZone() const {
    // Example: a manager whose global dead zone is set to 0.2 makes this gamepad read 0.2 whatever
    // set_deadZone stored; with no manager, as after destroy, the own value applies, 0.15 by
    // default.
    return manager && manager->globalDeadZone ? *manager->globalDeadZone : _deadZone;
}

// Stores only the own value; get_deadZone still answers the manager's global one while that is
// set.
double VwGamepad::set_deadZone(double value) { return _deadZone = value; }

std::string VwGamepad::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("id", id), LabelValuePair::weak("model", model_),
                                         LabelValuePair::weak("deadZone", get_deadZone())});
}

// Buttons.

Ref<VwGamepadButton> VwGamepad::getButton(int32_t rawID) {
    // A disconnected gamepad makes no buttons, so events after destroy reach none.
    if (!hasButton(rawID) || !connected) return nullptr;
    // Negative ids name real buttons on some models (a Logitech pad's guide button is -5).
    auto& list = rawID < 0 ? _negativeButtons : buttons;
    // Example: raw id -5 goes to slot 3 of _negativeButtons, raw id 7 to slot 7 of buttons.
    const size_t slot = rawID < 0 ? negativeSlot(rawID) : static_cast<size_t>(rawID);
    // Growing fills new places with null: a first use of raw id 7 on an empty table leaves slots 0
    // to 6 null until they are asked for.
    if (slot >= list.size()) list.resize(slot + 1);
    if (!list[slot]) list[slot] = make<VwGamepadButton>(rawID);
    return list[slot];
}

// Never creates a button, so queries on ids never used answer false without growing the tables; it
// does not check connected, but destroy empties both tables.
const VwGamepadButton* VwGamepad::findButton(int32_t rawID) const {
    if (!hasButton(rawID)) return nullptr;
    const auto& list = rawID < 0 ? _negativeButtons : buttons;
    const size_t slot = rawID < 0 ? negativeSlot(rawID) : static_cast<size_t>(rawID);
    return slot < list.size() ? list[slot].get() : nullptr;
}

bool VwGamepad::checkStatusRaw(int32_t rawID, int32_t status) const {
    const VwGamepadButton* button = findButton(rawID);
    // Compares the current state by equality, where anyButton uses hasState.
    return button && button->current == status;
}

// The logical id becomes a raw id through the current mapping, so the same call can read a
// different button after set_model.
bool VwGamepad::checkStatus(int32_t ID, int32_t status) const { return checkStatusRaw(mapping->getRawID(ID), status); }

bool VwGamepad::anyButton(int32_t state) const {
    return anyButtonWhere([state](const VwGamepadButton& b) { return b.hasState(state); });
}

bool VwGamepad::anyInput() const {
    if (anyButton(VwInputState::PRESSED)) return true;
    // NaN counts as moved, as any value that is not 0.
    const auto moved = [](double v) { return !(v == 0); };
    // Axis values are read as stored, with no dead zone, so a stick resting slightly off 0 counts
    // as input.
    for (double v : axis)
        if (moved(v)) return true;
    // The hat and ball count only while present.
    return (ball && (moved(ball->x()) || moved(ball->y()))) || (hat && (moved(hat->x()) || moved(hat->y())));
}

// Looks up each raw id without making buttons; the first match ends the scan, and an empty list
// gives false.
bool VwGamepad::anyOf(const std::vector<int32_t>& rawIDs, bool (*inState)(const VwGamepadButton&)) const {
    for (int32_t rawID : rawIDs)
        if (const VwGamepadButton* button = findButton(rawID); button && inState(*button)) return true;
    return false;
}

// Same as anyOf after turning each logical id into a raw id through the mapping.
bool VwGamepad::anyOfLogical(const std::vector<int32_t>& IDs, bool (*inState)(const VwGamepadButton&)) const {
    for (int32_t ID : IDs)
        if (const VwGamepadButton* button = findButton(mapping->getRawID(ID)); button && inState(*button)) return true;
    return false;
}

bool VwGamepad::anyPressed(const std::vector<int32_t>& IDs) const { return anyOfLogical(IDs, isPressed); }
bool VwGamepad::anyPressedRaw(const std::vector<int32_t>& rawIDs) const { return anyOf(rawIDs, isPressed); }
bool VwGamepad::anyJustPressed(const std::vector<int32_t>& IDs) const { return anyOfLogical(IDs, isJustPressed); }
bool VwGamepad::anyJustPressedRaw(const std::vector<int32_t>& rawIDs) const { return anyOf(rawIDs, isJustPressed); }
bool VwGamepad::anyJustReleased(const std::vector<int32_t>& IDs) const { return anyOfLogical(IDs, isJustReleased); }
bool VwGamepad::anyJustReleasedRaw(const std::vector<int32_t>& rawIDs) const { return anyOf(rawIDs, isJustReleased); }

// visitButtons goes from the most negative raw id up to the highest, so the first match is the
// lowest: with buttons -3, -2 and 4 all pressed, -3 is returned.
int32_t VwGamepad::firstRawID(bool (*inState)(const VwGamepadButton&)) const {
    int32_t found = -1;
    anyButtonWhere([&](const VwGamepadButton& b) {
        if (!inState(b)) return false;
        found = b.ID;
        return true;
    });
    return found;
}

int32_t VwGamepad::toID(int32_t rawID) const { return mapping->getID(rawID); }

int32_t VwGamepad::firstPressedRawID() const { return firstRawID(isPressed); }
int32_t VwGamepad::firstJustPressedRawID() const { return firstRawID(isJustPressed); }
int32_t VwGamepad::firstJustReleasedRawID() const { return firstRawID(isJustReleased); }
// The raw id found, -1 when none, is passed to the mapping as it is.
int32_t VwGamepad::firstPressedID() const { return toID(firstPressedRawID()); }
int32_t VwGamepad::firstJustPressedID() const { return toID(firstJustPressedRawID()); }
int32_t VwGamepad::firstJustReleasedID() const { return toID(firstJustReleasedRawID()); }

// Axes and sticks.

double VwGamepad::getAxisValue(int32_t axisIndex) const {
    // Negative indices and ones past the list give 0, which covers every index once destroy has
    // emptied the axes.
    if (axisIndex < 0 || static_cast<size_t>(axisIndex) >= axis.size()) return 0;
    const double value = axis[static_cast<size_t>(axisIndex)];
    // Only axes read by the mapping's left or right stick are flipped; any other axis is returned
    // as stored even if the mapping marks it flipped. Example: flipped stick axis 1 storing 0.4
    // reads -0.4.
    return isAxisForAnalogStick(axisIndex) && mapping->isAxisFlipped(axisIndex) ? -value : value;
}

// Unlike getAxisValue, negates whenever the mapping marks the index flipped, stick axis or not.
double VwGamepad::applyAxisFlip(double value, int32_t axisIndex) const {
    return mapping->isAxisFlipped(axisIndex) ? -value : value;
}

// The left stick is checked first, so an axis both sticks name belongs to the left one; a null
// stick is skipped.
VwGamepadAnalogStick* VwGamepad::stickOfAxis(int32_t axisIndex) const {
    for (VwGamepadAnalogStick* stick : {mapping->leftStick.get(), mapping->rightStick.get()})
        if (stick && (stick->x == axisIndex || stick->y == axisIndex)) return stick;
    return nullptr;
}

bool VwGamepad::isAxisForAnalogStick(int32_t axisIndex) const { return stickOfAxis(axisIndex) != nullptr; }

Ref<VwGamepadAnalogStick> VwGamepad::getAnalogStickByAxis(int32_t axisIndex) const {
    // Null when no stick of the mapping reads the axis.
    return Ref<VwGamepadAnalogStick>(stickOfAxis(axisIndex));
}

double VwGamepad::getAnalogAxisValueIndependent(int32_t axisIndex) const {
    const double value = getAxisValue(axisIndex);
    // Values within the dead zone give 0 and the others pass unscaled; the bound itself counts as
    // within. Example with 0.15: -0.2 stays -0.2, while 0.15 and -0.1 give 0.
    return std::abs(value) > get_deadZone() ? value : 0;
}

// Applies the stick flip and the per-axis dead zone exactly like getAnalogAxisValueIndependent.
double VwGamepad::getAxisRaw(int32_t axisIndex) const { return getAnalogAxisValueIndependent(axisIndex); }

double VwGamepad::getAnalogAxisValueCircular(const Ref<VwGamepadAnalogStick>& stick, int32_t axisIndex) const {
    if (!stick) return 0;
    const double x = getAxisValue(stick->x), y = getAxisValue(stick->y);
    // The whole stick is tested by its length, then the one axis is returned unscaled. Example
    // with dead zone 0.15: x = y = 0.12 has length about 0.17, so each axis reads 0.12, where the
    // per-axis test would give 0 for both.
    return std::sqrt(x * x + y * y) > get_deadZone() ? getAxisValue(axisIndex) : 0;
}

double VwGamepad::getAnalogXAxisValue(const Ref<VwGamepadAnalogStick>& stick) const {
    if (!stick) return 0;
    // Any mode other than CIRCULAR, the default INDEPENDENT_AXES among them, uses the per-axis
    // test.
    return deadZoneMode == VwGamepadDeadZoneMode::CIRCULAR() ? getAnalogAxisValueCircular(stick, stick->x)
                                                             : getAnalogAxisValueIndependent(stick->x);
}

// Returns the flipped, dead-zoned value of getAnalogXAxisValue; getYAxisRaw does the same for y.
double VwGamepad::getXAxisRaw(const Ref<VwGamepadAnalogStick>& stick) const { return getAnalogXAxisValue(stick); }

double VwGamepad::getAnalogYAxisValue(const Ref<VwGamepadAnalogStick>& stick) const {
    if (!stick) return 0;
    return deadZoneMode == VwGamepadDeadZoneMode::CIRCULAR() ? getAnalogAxisValueCircular(stick, stick->y)
                                                             : getAnalogAxisValueIndependent(stick->y);
}

double VwGamepad::getYAxisRaw(const Ref<VwGamepadAnalogStick>& stick) const { return getAnalogYAxisValue(stick); }

// The mapping turns the logical stick id into its stick; when it gives none, the value is 0.
double VwGamepad::getXAxis(int32_t stickID) const { return getAnalogXAxisValue(mapping->getAnalogStick(stickID)); }

double VwGamepad::getYAxis(int32_t stickID) const { return getAnalogYAxisValue(mapping->getAnalogStick(stickID)); }

Ref<VwVector> VwGamepad::getAnalogAxes(int32_t stickID) const {
    // The vector comes from VwVector's pool, and both values have already passed the dead zone.
    return VwVector::get(getXAxis(stickID), getYAxis(stickID));
}

double VwGamepad::getAxis(int32_t ID) {
    // checkForFakeAxis gives -1 when the model has the input as a real axis, else the raw id of
    // the button standing in for it.
    const int32_t fake = mapping->checkForFakeAxis(ID);
    if (fake == -1) {
        // getRawID yields the axis index to read, and the result is then negated when the mapping
        // marks the logical id flipped.
        const double value = getAnalogAxisValueIndependent(mapping->getRawID(ID));
        return mapping->isAxisFlipped(ID) ? -value : value;
    }
    // getButton may make the button on first use, which is why this method is not const; a fake
    // axis reads 1 while its button is pressed, else 0.
    const Ref<VwGamepadButton> button = getButton(fake);
    return button && button->get_pressed() ? 1 : 0;
}

// Events.

void VwGamepad::handleAxisMove(int32_t axisIndex, double newValue, double oldValue) {
    // Flipping first makes the direction buttons follow the signs getAxisValue reports for stick
    // axes.
    if (mapping->isAxisFlipped(axisIndex)) {
        newValue = -newValue;
        oldValue = -oldValue;
    }
    const Ref<VwGamepadAnalogStick> stick(stickOfAxis(axisIndex));
    // Axes of no stick, and sticks set to ONLY_ANALOG, emulate no buttons.
    if (!stick || stick->mode == VwAnalogToDigitalMode::ONLY_ANALOG()) return;
    // Each direction is tested on its own, so a jump across the centre can release one button and
    // press the opposite one in the same event. Example with threshold 0.5, old -0.8 and new 0.8:
    // the +1 call presses the right button and the -1 call releases the left one.
    handleAxisMoveSub(stick, axisIndex, newValue, oldValue, 1.0);
    handleAxisMoveSub(stick, axisIndex, newValue, oldValue, -1.0);
}

void VwGamepad::handleAxisMoveSub(const Ref<VwGamepadAnalogStick>& stick, int32_t axisIndex, double value,
                                  double oldValue, double sign) {
    if (!stick) return;
    // On the x axis the negative side is left and the positive right; on the y axis negative is up
    // and positive down. An axis that is neither gives -1, for which getButton returns null.
    const int32_t fake = axisIndex == stick->x   ? (sign < 0 ? stick->rawLeft : stick->rawRight)
                         : axisIndex == stick->y ? (sign < 0 ? stick->rawUp : stick->rawDown)
                                                 : -1;
    // Multiplying by sign turns either direction into a test against the same positive threshold.
    const double threshold = stick->digitalThreshold, now = value * sign, before = oldValue * sign;
    // Only a crossing acts: the button is pressed when the value moves past the threshold and
    // released when it falls back to it or below. Example with threshold 0.5: 0.3 to 0.7 presses,
    // 0.7 to 0.9 does nothing, 0.7 to 0.5 releases.
    if (now > threshold && before <= threshold) {
        if (auto button = getButton(fake)) button->press();
    } else if (now <= threshold && before > threshold) {
        if (auto button = getButton(fake)) button->release();
    }
}

// Per update and lifecycle.

void VwGamepad::update() {
    const size_t count = axis.size();
    for (size_t i = 0; i < count; ++i) {
        // Axes the mapping reads as buttons, those not giving -1 here, are pressed or released
        // against the dead zone on each update.
        const int32_t rawID = mapping->axisIndexToRawID(static_cast<int32_t>(i));
        if (rawID != -1) {
            if (const Ref<VwGamepadButton> button = getButton(rawID)) {
                const double magnitude = std::abs(axis[i]), deadZone = get_deadZone();
                // A magnitude exactly equal to the dead zone leaves the button as it was.
                if (magnitude > deadZone)
                    button->press();
                else if (magnitude < deadZone)
                    button->release();
            }
        }
        // Cleared inside the loop, so with no axes, as after destroy, the flag stays as it was.
        axisActive = false;
    }
    // Runs after the axis presses and releases above, so those changes are taken into this same
    // update.
    forEachButton([](VwGamepadButton& b) { b.update(); });
}

void VwGamepad::reset() {
    // The tables keep their buttons and sizes and only states are reset; the axis list keeps its
    // length with every value at 0.
    forEachButton([](VwGamepadButton& b) { b.reset(); });
    std::fill(axis.begin(), axis.end(), 0.0);
    if (hat) hat->set(0, 0);
    if (ball) ball->set(0, 0);
}

// connected goes false first, so getButton makes no buttons afterwards; with the axes emptied and
// manager null, axis queries read 0 and the dead zone falls back to the gamepad's own value. The
// lists' back-pointers stay until the destructor.
void VwGamepad::destroy() {
    connected = false;
    buttons.clear();
    _negativeButtons.clear();
    axis.clear();
    manager = nullptr;
    // The hat and ball go back to the VwPoint pool and are replaced by what VwDestroyUtil::put
    // returns.
    hat = VwDestroyUtil::put(hat);
    ball = VwDestroyUtil::put(ball);
}

// Registers the constructor, fields, properties and methods for runtime lookup; the braced lists
// are default arguments, PRESSED for anyButton and a sign of 1.0 for handleAxisMoveSub.
RUNTIME_DEFINE_CLASS(VwGamepad) {
    return runtime::ClassBuilder<Self>("velder.input.gamepad.VwGamepad", &runtime::Object::staticClass())
        .constructor<int32_t, VwGamepadManager*, Ref<VwGamepadModel>, Ref<VwGamepadAttachment>>()
        .field(RT(id))
        .property(RT_PROP(model))
        .field(RT(detectedModel))
        .field(RT(mapping))
        .field(RT(connected))
        .property(RT_PROP(attachment))
        .accessors(RT_ACCESSORS(deadZone))
        .field(RT(deadZoneMode))
        .field(RT(pressed))
        .field(RT(justPressed))
        .field(RT(justReleased))
        .field(RT(analog))
        .field(RT(motion))
        .field(RT(pointer))
        .field(RT(hat))
        .field(RT(ball))
        .field(RT(axis))
        .field(RT(axisActive))
        .field(RT(manager))
        .field(RT(_deadZone))
        .field(RT(buttons))
        .field(RT(_negativeButtons))
        .method(RT(createMappingForModel))
        .method(RT(toString))
        .method(RT(getButton))
        .method(RT(checkStatusRaw))
        .method(RT(checkStatus))
        .method(RT(anyButton), {VwInputState::PRESSED})
        .method(RT(anyInput))
        .method(RT(anyPressed))
        .method(RT(anyPressedRaw))
        .method(RT(anyJustPressed))
        .method(RT(anyJustPressedRaw))
        .method(RT(anyJustReleased))
        .method(RT(anyJustReleasedRaw))
        .method(RT(firstPressedRawID))
        .method(RT(firstJustPressedRawID))
        .method(RT(firstJustReleasedRawID))
        .method(RT(firstPressedID))
        .method(RT(firstJustPressedID))
        .method(RT(firstJustReleasedID))
        .method(RT(getAxisValue))
        .method(RT(applyAxisFlip))
        .method(RT(isAxisForAnalogStick))
        .method(RT(getAnalogStickByAxis))
        .method(RT(getAnalogAxisValueIndependent))
        .method(RT(getAxisRaw))
        .method(RT(getAnalogAxisValueCircular))
        .method(RT(getAnalogXAxisValue))
        .method(RT(getXAxisRaw))
        .method(RT(getAnalogYAxisValue))
        .method(RT(getYAxisRaw))
        .method(RT(getXAxis))
        .method(RT(getYAxis))
        .method(RT(getAnalogAxes))
        .method(RT(getAxis))
        .method(RT(handleAxisMove))
        .method(RT(handleAxisMoveSub), {runtime::Dynamic(), 0, 0.0, 0.0, 1.0})
        .method(RT(update))
        .method(RT(reset))
        .method(RT(destroy));
}

}  // namespace velder
