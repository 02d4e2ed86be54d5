#pragma once
#include <vector>

#include "platform/events/EventDispatcher.h"

namespace platform {

// A game controller changed. `device` is a small device index, reused after removal;
// `id` the button; `x`, `y` the hat (-1, 0, 1) or ball motion, and for "deviceAdded"
// `x` the controller's type code; `axis` every axis of the device in -1..1.
class JoystickEvent : public Event {
public:
    RUNTIME_CLASS(JoystickEvent)

    static const std::string AXIS_MOVE;
    static const std::string BALL_MOVE;
    static const std::string BUTTON_DOWN;
    static const std::string BUTTON_UP;
    static const std::string HAT_MOVE;
    static const std::string DEVICE_ADDED;
    static const std::string DEVICE_REMOVED;

    // Type codes of "deviceAdded".
    static constexpr int TYPE_XINPUT = 0;
    static constexpr int TYPE_UNKNOWN = 1;
    static constexpr int TYPE_PS4 = 2;

    explicit JoystickEvent(std::string type = "", bool bubbles = false, bool cancelable = false, int device = 0,
                           int id = 0, double x = 0, double y = 0, double z = 0);

    int device = 0;
    int id = 0;
    double x = 0;
    double y = 0;
    double z = 0;
    std::vector<double> axis;

    std::string toString() const override;
};

}  // namespace platform
