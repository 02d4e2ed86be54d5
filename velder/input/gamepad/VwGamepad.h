#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/input/VwInputState.h"
#include "velder/input/gamepad/VwGamepadAnalogStick.h"
#include "velder/input/gamepad/VwGamepadAttachment.h"
#include "velder/input/gamepad/VwGamepadButton.h"
#include "velder/input/gamepad/VwGamepadDeadZoneMode.h"
#include "velder/input/gamepad/VwGamepadModel.h"
#include "velder/input/gamepad/lists/VwGamepadAnalogList.h"
#include "velder/input/gamepad/lists/VwGamepadButtonList.h"
#include "velder/input/gamepad/lists/VwGamepadMotionValueList.h"
#include "velder/input/gamepad/lists/VwGamepadPointerValueList.h"
#include "velder/input/gamepad/mappings/VwGamepadMapping.h"
#include "velder/math/VwVector.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

class VwGamepadManager;
class VwPoint;

// One joystick device: its buttons by raw id, its axes, hat and ball, read through the mapping
// of its model in logical ids. The manager feeds it events and updates it; a destroyed gamepad
// ignores both and answers every query with false, 0 or null.
class VwGamepad : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwGamepad)

    // An absent model is XINPUT, an absent attachment NONE; both reach the mapping.
    explicit VwGamepad(int32_t id = 0, VwGamepadManager* manager = nullptr,
                       runtime::Ref<VwGamepadModel> model = nullptr,
                       runtime::Ref<VwGamepadAttachment> attachment = nullptr);
    ~VwGamepad() override;

    int32_t id;
    const runtime::Ref<VwGamepadModel>& model() const { return model_; }
    // A new mapping for the model; buttons, axes and the attachment stay.
    runtime::Ref<VwGamepadModel> set_model(const runtime::Ref<VwGamepadModel>& value);
    runtime::Ref<VwGamepadModel> detectedModel;  // the model given at construction
    runtime::Ref<VwGamepadMapping> mapping;
    bool connected = true;
    const runtime::Ref<VwGamepadAttachment>& attachment() const { return attachment_; }
    // Stores the attachment and hands it to the mapping.
    runtime::Ref<VwGamepadAttachment> set_attachment(const runtime::Ref<VwGamepadAttachment>& value);
    // The manager's global dead zone when it is set, else the gamepad's own.
    double get_deadZone() const;
    double set_deadZone(double value);
    runtime::Ref<VwGamepadDeadZoneMode> deadZoneMode;
    runtime::Ref<VwGamepadButtonList> pressed;
    runtime::Ref<VwGamepadButtonList> justPressed;
    runtime::Ref<VwGamepadButtonList> justReleased;
    runtime::Ref<VwGamepadAnalogList> analog;
    runtime::Ref<VwGamepadMotionValueList> motion;
    runtime::Ref<VwGamepadPointerValueList> pointer;
    runtime::Ref<VwPoint> hat;   // each of x and y -1, 0 or 1
    runtime::Ref<VwPoint> ball;  // the last track-ball motion
    std::vector<double> axis;    // by axis index; trigger axes in 0..1, the others in -1..1
    bool axisActive = false;     // an axis event came since the last update
    VwGamepadManager* manager;   // the owner, which outlives the gamepad's use
    double _deadZone = 0.15;
    // By raw id; places never used hold null. Buttons of negative raw ids (but -1) are kept apart.
    // Ids from 1024 up or from -1024 down have no button.
    std::vector<runtime::Ref<VwGamepadButton>> buttons;

    runtime::Ref<VwGamepadMapping> createMappingForModel(const runtime::Ref<VwGamepadModel>& model) const;
    std::string toString() const override;

    // The button of a raw id, made on first use; null for -1, for ids 1024 or more away from 0
    // and once destroyed.
    runtime::Ref<VwGamepadButton> getButton(int32_t rawID);
    // Whether the button of the raw id exists and is in exactly that state.
    bool checkStatusRaw(int32_t rawID, int32_t status) const;
    bool checkStatus(int32_t ID, int32_t status) const;
    // Whether any button has the state, just states included.
    bool anyButton(int32_t state = VwInputState::PRESSED) const;
    // A button pressed, or any axis, ball or hat value not 0.
    bool anyInput() const;
    bool anyPressed(const std::vector<int32_t>& IDs) const;
    bool anyPressedRaw(const std::vector<int32_t>& rawIDs) const;
    bool anyJustPressed(const std::vector<int32_t>& IDs) const;
    bool anyJustPressedRaw(const std::vector<int32_t>& rawIDs) const;
    bool anyJustReleased(const std::vector<int32_t>& IDs) const;
    bool anyJustReleasedRaw(const std::vector<int32_t>& rawIDs) const;
    // The lowest raw id (or its logical id) among the buttons in those states; -1 when none is.
    int32_t firstPressedRawID() const;
    int32_t firstJustPressedRawID() const;
    int32_t firstJustReleasedRawID() const;
    int32_t firstPressedID() const;
    int32_t firstJustPressedID() const;
    int32_t firstJustReleasedID() const;

    // The value at an axis index (0 outside the list), stick axes flipped as the mapping says.
    double getAxisValue(int32_t axisIndex) const;
    double applyAxisFlip(double value, int32_t axisIndex) const;
    bool isAxisForAnalogStick(int32_t axisIndex) const;
    runtime::Ref<VwGamepadAnalogStick> getAnalogStickByAxis(int32_t axisIndex) const;
    double getAnalogAxisValueIndependent(int32_t axisIndex) const;
    double getAxisRaw(int32_t axisIndex) const;
    double getAnalogAxisValueCircular(const runtime::Ref<VwGamepadAnalogStick>& stick, int32_t axisIndex) const;
    double getAnalogXAxisValue(const runtime::Ref<VwGamepadAnalogStick>& stick) const;
    double getXAxisRaw(const runtime::Ref<VwGamepadAnalogStick>& stick) const;
    double getAnalogYAxisValue(const runtime::Ref<VwGamepadAnalogStick>& stick) const;
    double getYAxisRaw(const runtime::Ref<VwGamepadAnalogStick>& stick) const;
    // A logical stick's values after the dead zone.
    double getXAxis(int32_t stickID) const;
    double getYAxis(int32_t stickID) const;
    // Both values of a logical stick in a pooled vector, which the caller gives back.
    runtime::Ref<VwVector> getAnalogAxes(int32_t stickID) const;
    // A logical axis after the independent dead zone; 1 or 0 for an input the model has only as a button.
    double getAxis(int32_t ID);

    // The digital emulation of a stick axis: presses and releases its direction buttons at the threshold.
    void handleAxisMove(int32_t axisIndex, double newValue, double oldValue);
    void handleAxisMoveSub(const runtime::Ref<VwGamepadAnalogStick>& stick, int32_t axisIndex, double value,
                           double oldValue, double sign = 1.0);

    // Presses or releases the buttons of the axes the mapping names, then ages every button.
    void update();
    // Every button released, every axis, the hat and the ball back to 0.
    void reset();
    void destroy() override;

private:
    friend class VwBaseGamepadList;

    // Whether a button passes the test, visiting them in raw-id order.
    template <class F>
    bool anyButtonWhere(F&& test) const {
        return visitButtons(*this, test);
    }
    template <class F>
    void forEachButton(F&& action) {
        visitButtons(*this, [&](VwGamepadButton& b) {
            action(b);
            return false;
        });
    }
    template <class G, class F>
    static bool visitButtons(G& gamepad, F&& test) {
        for (auto it = gamepad._negativeButtons.rbegin(); it != gamepad._negativeButtons.rend(); ++it)
            if (*it && test(**it)) return true;
        for (const auto& button : gamepad.buttons)
            if (button && test(*button)) return true;
        return false;
    }
    const VwGamepadButton* findButton(int32_t rawID) const;
    // The mapping's stick that reads the axis, without taking a reference on it.
    VwGamepadAnalogStick* stickOfAxis(int32_t axisIndex) const;
    bool anyOf(const std::vector<int32_t>& rawIDs, bool (*inState)(const VwGamepadButton&)) const;
    bool anyOfLogical(const std::vector<int32_t>& IDs, bool (*inState)(const VwGamepadButton&)) const;
    int32_t firstRawID(bool (*inState)(const VwGamepadButton&)) const;
    int32_t toID(int32_t rawID) const;

    // Buttons of raw ids -2, -3, … at 0, 1, …
    std::vector<runtime::Ref<VwGamepadButton>> _negativeButtons;

protected:
    runtime::Ref<VwGamepadModel> model_;
    runtime::Ref<VwGamepadAttachment> attachment_;
};

}  // namespace velder
