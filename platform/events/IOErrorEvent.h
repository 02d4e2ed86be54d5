#pragma once
#include "platform/events/Event.h"

namespace platform {

// A load failed: the file is missing, unreadable or not in a format we read.
class IOErrorEvent : public Event {
public:
    RUNTIME_CLASS(IOErrorEvent)

    static const std::string IO_ERROR;

    explicit IOErrorEvent(std::string type = "", bool bubbles = false, bool cancelable = false, std::string text = "");

    std::string text;

    std::string toString() const override;
};

}  // namespace platform
