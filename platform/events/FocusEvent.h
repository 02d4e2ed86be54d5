#pragma once
#include "platform/events/EventDispatcher.h"

namespace platform {

// The window gained or lost the keyboard focus.
class FocusEvent : public Event {
public:
    RUNTIME_CLASS(FocusEvent)

    static const std::string FOCUS_IN;
    static const std::string FOCUS_OUT;

    explicit FocusEvent(std::string type = "", bool bubbles = true, bool cancelable = false);

    std::string toString() const override;
};

}  // namespace platform
