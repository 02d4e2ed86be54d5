/*
 * Defines the joystick event type names, a constructor that stores the device index, id and three
 * coordinates, a text form, and the runtime class record that exposes these fields and names to
 * script as "platform.events.JoystickEvent", with Event as its base.
 */
#include "platform/events/JoystickEvent.h"

#include "runtime/Number.h"

namespace platform {

const std::string JoystickEvent::AXIS_MOVE = "axisMove";
const std::string JoystickEvent::BALL_MOVE = "ballMove";
const std::string JoystickEvent::BUTTON_DOWN = "buttonDown";
const std::string JoystickEvent::BUTTON_UP = "buttonUp";
const std::string JoystickEvent::HAT_MOVE = "hatMove";
const std::string JoystickEvent::DEVICE_ADDED = "deviceAdded";
const std::string JoystickEvent::DEVICE_REMOVED = "deviceRemoved";

JoystickEvent::JoystickEvent(std::string type, bool bubbles, bool cancelable, int device, int id, double x, double y,
                             double z)
    : Event(std::move(type), bubbles, cancelable), device(device), id(id), x(x), y(y), z(z) {}

// The text form leaves out z and the axis list; x and y go through runtime::formatFloat, while
// device and id go through std::to_string.
std::string JoystickEvent::toString() const {
    return "[JoystickEvent type=\"" + type + "\" device=" + std::to_string(device) + " id=" + std::to_string(id) +
           " x=" + runtime::formatFloat(x) + " y=" + runtime::formatFloat(y) + "]";
}

// The axis vector is not registered here, so script reaches only the five scalar fields; unlike
// the keyboard and mouse records, no default argument list is passed to the constructor entry.
RUNTIME_DEFINE_CLASS(JoystickEvent) {
    return runtime::ClassBuilder<Self>("platform.events.JoystickEvent", &Event::staticClass())
        .constructor<std::string, bool, bool, int, int, double, double, double>()
        .field(RT(device))
        .field(RT(id))
        .field(RT(x))
        .field(RT(y))
        .field(RT(z))
        .staticField(RT(AXIS_MOVE))
        .staticField(RT(BALL_MOVE))
        .staticField(RT(BUTTON_DOWN))
        .staticField(RT(BUTTON_UP))
        .staticField(RT(HAT_MOVE))
        .staticField(RT(DEVICE_ADDED))
        .staticField(RT(DEVICE_REMOVED));
}

}  // namespace platform
