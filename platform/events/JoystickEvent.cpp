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

std::string JoystickEvent::toString() const {
    return "[JoystickEvent type=\"" + type + "\" device=" + std::to_string(device) + " id=" + std::to_string(id) +
           " x=" + runtime::formatFloat(x) + " y=" + runtime::formatFloat(y) + "]";
}

RUNTIME_DEFINE_CLASS(JoystickEvent) {
    return runtime::ClassBuilder<JoystickEvent>("platform.events.JoystickEvent", &Event::staticClass())
        .constructor<std::string, bool, bool, int, int, double, double, double>({"", false, false, 0, 0, 0.0, 0.0, 0.0})
        .field("device", &JoystickEvent::device)
        .field("id", &JoystickEvent::id)
        .field("x", &JoystickEvent::x)
        .field("y", &JoystickEvent::y)
        .field("z", &JoystickEvent::z)
        .staticField("AXIS_MOVE", &JoystickEvent::AXIS_MOVE)
        .staticField("BALL_MOVE", &JoystickEvent::BALL_MOVE)
        .staticField("BUTTON_DOWN", &JoystickEvent::BUTTON_DOWN)
        .staticField("BUTTON_UP", &JoystickEvent::BUTTON_UP)
        .staticField("HAT_MOVE", &JoystickEvent::HAT_MOVE)
        .staticField("DEVICE_ADDED", &JoystickEvent::DEVICE_ADDED)
        .staticField("DEVICE_REMOVED", &JoystickEvent::DEVICE_REMOVED);
}

}  // namespace platform
