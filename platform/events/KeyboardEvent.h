#pragma once
#include "platform/events/EventDispatcher.h"

namespace platform {

// A key went down or up: `keyCode` is the engine's code of the physical key, `charCode`
// the character it types (0 for none).
class KeyboardEvent : public Event {
public:
    RUNTIME_CLASS(KeyboardEvent)

    static const std::string KEY_DOWN;
    static const std::string KEY_UP;

    explicit KeyboardEvent(std::string type = "", bool bubbles = true, bool cancelable = false, int charCode = 0,
                           int keyCode = 0, int keyLocation = 0, bool ctrlKey = false, bool altKey = false,
                           bool shiftKey = false);

    int charCode = 0;
    int keyCode = 0;
    int keyLocation = 0;  // 0 standard, 1 left, 2 right, 3 numeric keypad
    bool ctrlKey = false;
    bool altKey = false;
    bool shiftKey = false;

    std::string toString() const override;
};

}  // namespace platform
