/*
 * Keeps one VwGamepad per platform device id and drives it from the stage's joystick events.
 * listen attaches a handler per event type, and each handler finds or makes the device's gamepad
 * through createByID, then writes buttons, axes, ball or hat into it. Gamepads sit in two vectors:
 * _gamepads indexed by device id, and _activeGamepads as reusable slots; firstActive and
 * lastActive follow the events. The game calls update, reset and the any* queries, which walk the
 * non-null gamepads in device-id order; destroy detaches the listeners and empties both vectors.
 */
#include "velder/input/gamepad/VwGamepadManager.h"

#include <algorithm>
#include <cmath>

#include "platform/events/JoystickEvent.h"
#include "velder/input/StageListeners.h"
#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"
#include "velder/input/gamepad/VwGamepadButton.h"
#include "velder/input/gamepad/VwGamepadInputID.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"
#include "velder/math/VwPoint.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using platform::JoystickEvent;
using runtime::Ref;

namespace {

// The stage's listeners, one per event type; equal for the same manager so they can be removed by identity.
struct Listening {
    const std::string* type;
    void (VwGamepadManager::*handle)(JoystickEvent*);
};

// Hat axes report only -1, 0 or 1; anything else is rejected by handleHatMove before it can reach
// the d-pad buttons.
bool isHatValue(double v) { return v == -1 || v == 0 || v == 1; }

// The platform numbers its devices from 0 and reuses the numbers of removed ones. The device table
// is as long as the largest id seen, so the events of an id past this bound (from a replay, game
// code or another event source) are ignored, as those of negative ids are.
constexpr int32_t DEVICE_ID_LIMIT = 1024;

}  // namespace

VwGamepadManager::VwGamepadManager() { listen(true); }

VwGamepadManager::~VwGamepadManager() { destroy(); }

void VwGamepadManager::listen(bool on) {
    // Built once for all managers; each entry pairs an event type with a member pointer that the
    // lambda below binds to this manager.
    static const Listening listening[] = {
        {&JoystickEvent::AXIS_MOVE, &VwGamepadManager::handleAxisMove},
        {&JoystickEvent::BALL_MOVE, &VwGamepadManager::handleBallMove},
        {&JoystickEvent::BUTTON_DOWN, &VwGamepadManager::handleButtonDownEvent},
        {&JoystickEvent::BUTTON_UP, &VwGamepadManager::handleButtonUpEvent},
        {&JoystickEvent::HAT_MOVE, &VwGamepadManager::handleHatMove},
        {&JoystickEvent::DEVICE_REMOVED, &VwGamepadManager::handleDeviceRemoved},
        {&JoystickEvent::DEVICE_ADDED, &VwGamepadManager::handleDeviceAdded},
    };
    listenOnStage(_stage, on, this, listening, [this](const Listening& l) {
        // Each listener downcasts with dynamic_cast, so a non-joystick event reaches the handler
        // as null, and every handler checks for null first.
        return [this, handle = l.handle](platform::Event& e) { (this->*handle)(dynamic_cast<JoystickEvent*>(&e)); };
    });
}

template <class F>
void VwGamepadManager::forEachGamepad(F&& call) const {
    // Skips the empty slots that removeByID leaves and that growing the table creates.
    for (size_t i = 0; i < _gamepads.size(); ++i)
        if (const Ref<VwGamepad>& gamepad = _gamepads[i]) call(gamepad);
}

template <class F>
bool VwGamepadManager::anyGamepad(F&& test) const {
    for (const auto& gamepad : _gamepads)
        if (gamepad && test(*gamepad)) return true;
    return false;
}

// The gamepad table.

Ref<VwGamepad> VwGamepadManager::createByID(int32_t deviceID, Ref<VwGamepadModel> model) {
    // After destroy nothing is made, so a late event cannot refill the emptied table.
    if (_destroyed || deviceID < 0 || deviceID >= DEVICE_ID_LIMIT) return nullptr;
    const auto slot = static_cast<size_t>(deviceID);
    // An existing gamepad is returned as it is, and the model argument is then ignored.
    Ref<VwGamepad> gamepad = slot < _gamepads.size() ? _gamepads[slot] : nullptr;
    if (!gamepad) {
        gamepad = runtime::make<VwGamepad>(deviceID, this, std::move(model));
        // Growing fills the skipped ids with null: device 3 on an empty table gives four slots,
        // with 0 to 2 empty.
        if (slot >= _gamepads.size()) _gamepads.resize(slot + 1);
        _gamepads[slot] = gamepad;
        // A new gamepad takes the first slot freed by removeByID, so the positions of the others,
        // as getByID reads them, do not shift.
        const auto free = std::find(_activeGamepads.begin(), _activeGamepads.end(), nullptr);
        if (free != _activeGamepads.end())
            *free = gamepad;
        else
            _activeGamepads.push_back(gamepad);
    }
    // Runs on every call, including those from event handlers, so the gamepad of each event
    // becomes lastActive.
    lastActive = gamepad;
    if (!firstActive) firstActive = gamepad;
    return gamepad;
}

void VwGamepadManager::removeByID(int32_t deviceID) {
    if (deviceID < 0 || static_cast<size_t>(deviceID) >= _gamepads.size()) return;
    const Ref<VwGamepad> gamepad = _gamepads[static_cast<size_t>(deviceID)];
    if (!gamepad) return;
    // The table slot is only cleared, never erased, so every later device id still indexes its own
    // slot.
    VwDestroyUtil::destroy(gamepad);
    _gamepads[static_cast<size_t>(deviceID)] = nullptr;
    const auto slot = std::find(_activeGamepads.begin(), _activeGamepads.end(), gamepad);
    // Nulled rather than erased, so the slots after it keep their positions for getByID.
    if (slot != _activeGamepads.end()) *slot = nullptr;
    if (lastActive == gamepad) lastActive = nullptr;
    if (firstActive == gamepad) firstActive = nullptr;
}

Ref<VwGamepad> VwGamepadManager::getByID(int32_t position) const {
    if (position < 0 || static_cast<size_t>(position) >= _activeGamepads.size()) return nullptr;
    return _activeGamepads[static_cast<size_t>(position)];
}

int32_t VwGamepadManager::get_numActiveGamepads() const {
    // Counts every gamepad in the table, with or without input, while getActiveGamepads keeps only
    // those with input.
    return static_cast<int32_t>(std::count_if(_gamepads.begin(), _gamepads.end(), [](const auto& g) { return g; }));
}

// The list is taken by value and returned with the gamepads that have any input appended.
std::vector<Ref<VwGamepad>> VwGamepadManager::getActiveGamepads(std::vector<Ref<VwGamepad>> list) const {
    forEachGamepad([&](const Ref<VwGamepad>& g) {
        if (g->anyInput()) list.push_back(g);
    });
    return list;
}

std::vector<int32_t> VwGamepadManager::getActiveGamepadIDs(std::vector<int32_t> list) const {
    forEachGamepad([&](const Ref<VwGamepad>& g) {
        if (g->anyInput()) list.push_back(g->id);
    });
    return list;
}

Ref<VwGamepad> VwGamepadManager::getFirstActiveGamepad() const {
    for (const auto& gamepad : _gamepads)
        if (gamepad && gamepad->anyInput()) return gamepad;
    return nullptr;
}

int32_t VwGamepadManager::getFirstActiveGamepadID() const {
    const Ref<VwGamepad> gamepad = getFirstActiveGamepad();
    // Gives -1 when no gamepad has input.
    return gamepad ? gamepad->id : -1;
}

// Questions across all gamepads.

bool VwGamepadManager::anyButton(int32_t state) const {
    return anyGamepad([state](const VwGamepad& g) { return g.anyButton(state); });
}

bool VwGamepadManager::anyInput() const {
    return anyGamepad([](const VwGamepad& g) { return g.anyInput(); });
}

bool VwGamepadManager::anyHasState(int32_t ID, int32_t state) const {
    // The logical ID goes through each gamepad's own mapping, so one ID finds the matching raw
    // button on every model.
    return anyGamepad([=](const VwGamepad& g) { return g.checkStatusRaw(g.mapping->getRawID(ID), state); });
}

bool VwGamepadManager::anyPressed(int32_t ID) const { return anyHasState(ID, VwInputState::PRESSED); }
bool VwGamepadManager::anyJustPressed(int32_t ID) const { return anyHasState(ID, VwInputState::JUST_PRESSED); }
bool VwGamepadManager::anyJustReleased(int32_t ID) const { return anyHasState(ID, VwInputState::JUST_RELEASED); }

double VwGamepadManager::anyMovedXAxis(const Ref<VwGamepadAnalogStick>& stick) const {
    for (const auto& gamepad : _gamepads)
        if (gamepad)
            if (const double value = gamepad->getAnalogXAxisValue(stick); value != 0) return value;
    return 0;
}

double VwGamepadManager::anyMovedYAxis(const Ref<VwGamepadAnalogStick>& stick) const {
    for (const auto& gamepad : _gamepads)
        if (gamepad)
            if (const double value = gamepad->getAnalogYAxisValue(stick); value != 0) return value;
    return 0;
}

// As an input manager.

// Also leaves the stage, so that a later joystick event finds nothing to change.
void VwGamepadManager::destroy() {
    // Listeners go first, so no event arrives while the table is being emptied.
    listen(false);
    _destroyed = true;
    VwDestroyUtil::destroyArray(&_gamepads);
    _activeGamepads.clear();
    firstActive = nullptr;
    lastActive = nullptr;
}

void VwGamepadManager::reset() {
    forEachGamepad([](const Ref<VwGamepad>& g) { g->reset(); });
}

void VwGamepadManager::update() {
    forEachGamepad([](const Ref<VwGamepad>& g) { g->update(); });
}

void VwGamepadManager::onFocus() {}

void VwGamepadManager::onFocusLost() { reset(); }

// Events.

Ref<VwGamepad> VwGamepadManager::connectedByID(int32_t deviceID) {
    // An event from an unseen device makes its gamepad here with no model given, and that gamepad
    // becomes lastActive.
    Ref<VwGamepad> gamepad = createByID(deviceID);
    // Game code may have destroyed a gamepad the table still holds.
    return gamepad && gamepad->connected ? gamepad : nullptr;
}

void VwGamepadManager::handleButtonDownEvent(JoystickEvent* event) {
    if (event) handleButtonDown(event->device, event->id);
}

void VwGamepadManager::handleButtonUpEvent(JoystickEvent* event) {
    if (event) handleButtonUp(event->device, event->id);
}

void VwGamepadManager::handleButtonDown(int32_t deviceID, int32_t rawID) {
    // getButton gives null for a raw id the gamepad has no button for, and the event is then
    // dropped.
    if (const Ref<VwGamepad> gamepad = connectedByID(deviceID))
        if (const auto button = gamepad->getButton(rawID)) button->press();
}

void VwGamepadManager::handleButtonUp(int32_t deviceID, int32_t rawID) {
    if (const Ref<VwGamepad> gamepad = connectedByID(deviceID))
        if (const auto button = gamepad->getButton(rawID)) button->release();
}

void VwGamepadManager::handleAxisMove(JoystickEvent* event) {
    const Ref<VwGamepad> gamepad = event ? connectedByID(event->device) : nullptr;
    if (!gamepad) return;
    // The values go into the gamepad's own list, rescaled there: the event's list stays as it
    // came for the stage's other listeners.
    std::vector<double>& values = gamepad->axis;
    const std::vector<double>& incoming = event->axis;
    values.resize(incoming.size());  // new places read as an old value of 0
    for (size_t i = 0; i < incoming.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        double value = incoming[i];
        // values[i] still holds the previous reading here and is overwritten only below, so the
        // stick handler gets both the old and the new value.
        if (gamepad->isAxisForAnalogStick(index))
            gamepad->handleAxisMove(index, value, values[i]);
        else if (!gamepad->mapping->isAxisForMotion(index))
            value = (value + 1) * 0.5;  // a trigger: -1..1 to 0..1
        // Triggers are stored as -1 to 0, 0 to 0.5 and 1 to 1; motion axes are stored as they
        // came.
        values[i] = value;
    }
    gamepad->axisActive = true;
}

void VwGamepadManager::handleBallMove(JoystickEvent* event) {
    if (const Ref<VwGamepad> gamepad = event ? connectedByID(event->device) : nullptr)
        copyToPointWithDeadzone(gamepad, gamepad->ball, event);
}

void VwGamepadManager::handleHatMove(JoystickEvent* event) {
    // Hat values are checked before the gamepad lookup, so a bad hat event neither creates a
    // gamepad nor changes lastActive.
    if (!event || !isHatValue(event->x) || !isHatValue(event->y)) return;
    const Ref<VwGamepad> gamepad = connectedByID(event->device);
    if (!gamepad) return;
    // The old position is read before the copy, so checkDpadAxisChange can tell which d-pad
    // buttons to release.
    const double oldX = gamepad->hat->x(), oldY = gamepad->hat->y();
    copyToPointWithDeadzone(gamepad, gamepad->hat, event);
    // Example: x going from -1 to 1 releases DPAD_LEFT and presses DPAD_RIGHT, and an unchanged y
    // returns at once.
    checkDpadAxisChange(event->device, oldX, gamepad->hat->x(), VwGamepadInputID::DPAD_LEFT,
                        VwGamepadInputID::DPAD_RIGHT);
    checkDpadAxisChange(event->device, oldY, gamepad->hat->y(), VwGamepadInputID::DPAD_UP, VwGamepadInputID::DPAD_DOWN);
}

void VwGamepadManager::handleDeviceAdded(JoystickEvent* event) {
    // The event's x is read as the device's type code, which picks the model.
    if (event) createByID(event->device, getModelFromJoystick(event->x));
}

void VwGamepadManager::handleDeviceRemoved(JoystickEvent* event) {
    if (event) removeByID(event->device);
}

Ref<VwGamepadModel> VwGamepadManager::getModelFromJoystick(double typeCode) const {
    // Rounds half up: 1.6 gives 2, PS4, and 4.5 gives 5, WII_REMOTE. Codes that round to 1, to 6
    // or more, or below 0, and NaN, give UNKNOWN.
    const double code = std::floor(typeCode + 0.5);
    if (code == 0) return VwGamepadModel::XINPUT();
    if (code == 2) return VwGamepadModel::PS4();
    if (code == 3) return VwGamepadModel::OUYA();
    if (code == 4) return VwGamepadModel::MAYFLASH_WII_REMOTE();
    if (code == 5) return VwGamepadModel::WII_REMOTE();
    return VwGamepadModel::UNKNOWN();
}

void VwGamepadManager::copyToPointWithDeadzone(const Ref<VwGamepad>& gamepad, const Ref<VwPoint>& point,
                                               JoystickEvent* event) const {
    if (!gamepad || !point || !event) return;
    // The comparison is strict: with a dead zone of 0.25, 0.2 becomes 0, while 0.25 and -0.3 pass
    // unchanged and are not rescaled.
    const double deadZone = gamepad->get_deadZone();
    point->set_x(deadZone > std::abs(event->x) ? 0 : event->x);
    point->set_y(deadZone > std::abs(event->y) ? 0 : event->y);
}

void VwGamepadManager::checkDpadAxisChange(int32_t deviceID, double oldValue, double newValue, int32_t negativeID,
                                           int32_t positiveID) {
    // An unchanged hat axis changes no button.
    if (oldValue == newValue) return;
    const Ref<VwGamepad> gamepad = connectedByID(deviceID);
    if (!gamepad) return;
    // A d-pad the model lacks has raw id -1, which has no button.
    const auto button = [&](int32_t ID) { return gamepad->getButton(gamepad->mapping->getRawID(ID)); };
    const auto release = [&](int32_t ID) {
        if (const auto b = button(ID)) b->release();
    };
    const auto press = [&](int32_t ID) {
        if (const auto b = button(ID)) b->press();
    };
    // Only the ends press or release anything: -1 to 0 releases the negative button only, and 0 to
    // 1 presses the positive one only.
    if (oldValue == -1) release(negativeID);
    if (oldValue == 1) release(positiveID);
    if (newValue == -1) press(negativeID);
    if (newValue == 1) press(positiveID);
}

RUNTIME_DEFINE_CLASS(VwGamepadManager) {
    // Exposes the fields and methods to runtime reflection; anyButton gets PRESSED as its default
    // argument there too.
    return runtime::ClassBuilder<Self>("velder.input.gamepad.VwGamepadManager", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(firstActive))
        .field(RT(lastActive))
        .accessors(RT_GETTER(numActiveGamepads))
        .field(RT(globalDeadZone))
        .field(RT(_gamepads))
        .field(RT(_activeGamepads))
        .field(RT(_stage))
        .field(RT(_destroyed))
        .method(RT(createByID))
        .method(RT(removeByID))
        .method(RT(getByID))
        .method(RT(getActiveGamepads))
        .method(RT(getActiveGamepadIDs))
        .method(RT(getFirstActiveGamepad))
        .method(RT(getFirstActiveGamepadID))
        .method(RT(anyButton), {VwInputState::PRESSED})
        .method(RT(anyInput))
        .method(RT(anyHasState))
        .method(RT(anyPressed))
        .method(RT(anyJustPressed))
        .method(RT(anyJustReleased))
        .method(RT(anyMovedXAxis))
        .method(RT(anyMovedYAxis))
        .method(RT(destroy))
        .method(RT(reset))
        .method(RT(update))
        .method(RT(onFocus))
        .method(RT(onFocusLost))
        .method(RT(handleButtonDownEvent))
        .method(RT(handleButtonUpEvent))
        .method(RT(handleButtonDown))
        .method(RT(handleButtonUp))
        .method(RT(handleAxisMove))
        .method(RT(handleBallMove))
        .method(RT(handleHatMove))
        .method(RT(handleDeviceAdded))
        .method(RT(handleDeviceRemoved))
        .method(RT(getModelFromJoystick))
        .method(RT(copyToPointWithDeadzone))
        .method(RT(checkDpadAxisChange));
}

}  // namespace velder
