#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/input/IVwInputManager.h"
#include "velder/input/VwInputState.h"
#include "velder/input/gamepad/VwGamepad.h"
#include "velder/input/gamepad/VwGamepadModel.h"

namespace platform {
class EventDispatcher;
class JoystickEvent;
}  // namespace platform

namespace velder {

class VwGamepadAnalogStick;
class VwPoint;

// The gamepad service behind VwG.gamepads: one gamepad per device id, made on the device's first
// event, fed the stage's joystick events and updated once per game update. A destroyed manager
// holds no gamepads and ignores events and calls.
class VwGamepadManager : public runtime::Object, public IVwInputManager {
public:
    RUNTIME_CLASS(VwGamepadManager)

    VwGamepadManager();
    ~VwGamepadManager() override;

    runtime::Ref<VwGamepad> firstActive;  // taken by the first gamepad with an event while it is null
    runtime::Ref<VwGamepad> lastActive;   // the gamepad of the latest event
    int32_t get_numActiveGamepads() const;
    std::optional<double> globalDeadZone;                  // when set, every gamepad's dead zone
    std::vector<runtime::Ref<VwGamepad>> _gamepads;        // by device id
    std::vector<runtime::Ref<VwGamepad>> _activeGamepads;  // slots, reused after a removal

    // The gamepad of a device id, made (with the model, XINPUT when absent) when it is new; null
    // for an id below 0 or from 1024 up.
    runtime::Ref<VwGamepad> createByID(int32_t deviceID, runtime::Ref<VwGamepadModel> model = nullptr);
    void removeByID(int32_t deviceID);
    // The gamepad in a slot (not a device id); null outside the slots.
    runtime::Ref<VwGamepad> getByID(int32_t position) const;
    // The gamepads in use, appended in device-id order to the list given.
    std::vector<runtime::Ref<VwGamepad>> getActiveGamepads(std::vector<runtime::Ref<VwGamepad>> list = {}) const;
    std::vector<int32_t> getActiveGamepadIDs(std::vector<int32_t> list = {}) const;
    runtime::Ref<VwGamepad> getFirstActiveGamepad() const;
    int32_t getFirstActiveGamepadID() const;

    bool anyButton(int32_t state = VwInputState::PRESSED) const;
    bool anyInput() const;
    // Whether a gamepad has the logical id's button in exactly the state.
    bool anyHasState(int32_t ID, int32_t state) const;
    bool anyPressed(int32_t ID) const;
    bool anyJustPressed(int32_t ID) const;
    bool anyJustReleased(int32_t ID) const;
    // The first value of the stick's axis that is not 0, over the gamepads in device-id order.
    double anyMovedXAxis(const runtime::Ref<VwGamepadAnalogStick>& stick) const;
    double anyMovedYAxis(const runtime::Ref<VwGamepadAnalogStick>& stick) const;

    void destroy() override;
    void reset() override;
    void update() override;
    void onFocus() override;
    void onFocusLost() override;

    // The stage's joystick events. Events of device ids below 0 or from 1024 up, and hats off -1, 0
    // and 1, are ignored.
    void handleButtonDownEvent(platform::JoystickEvent* event);
    void handleButtonUpEvent(platform::JoystickEvent* event);
    void handleButtonDown(int32_t deviceID, int32_t rawID);
    void handleButtonUp(int32_t deviceID, int32_t rawID);
    void handleAxisMove(platform::JoystickEvent* event);
    void handleBallMove(platform::JoystickEvent* event);
    void handleHatMove(platform::JoystickEvent* event);
    void handleDeviceAdded(platform::JoystickEvent* event);
    void handleDeviceRemoved(platform::JoystickEvent* event);
    // The model of a device-added event's type code, rounded.
    runtime::Ref<VwGamepadModel> getModelFromJoystick(double typeCode) const;
    // The event's x and y into the point, each 0 while inside the gamepad's dead zone.
    void copyToPointWithDeadzone(const runtime::Ref<VwGamepad>& gamepad, const runtime::Ref<VwPoint>& point,
                                 platform::JoystickEvent* event) const;
    // Releases the d-pad button of the old hat value and presses the one of the new.
    void checkDpadAxisChange(int32_t deviceID, double oldValue, double newValue, int32_t negativeID,
                             int32_t positiveID);

private:
    void listen(bool on);
    // createByID, null for a gamepad that is destroyed.
    runtime::Ref<VwGamepad> connectedByID(int32_t deviceID);
    template <class F>
    void forEachGamepad(F&& call) const;
    template <class F>
    bool anyGamepad(F&& test) const;

    runtime::Ref<platform::EventDispatcher> _stage;  // where the listeners are, until destroy
    bool _destroyed = false;
};

}  // namespace velder
