#include "platform/events/FocusEvent.h"

namespace platform {

const std::string FocusEvent::FOCUS_IN = "focusIn";
const std::string FocusEvent::FOCUS_OUT = "focusOut";

FocusEvent::FocusEvent(std::string type, bool bubbles, bool cancelable) : Event(std::move(type), bubbles, cancelable) {}

std::string FocusEvent::toString() const { return "[FocusEvent type=\"" + type + "\"]"; }

RUNTIME_DEFINE_CLASS(FocusEvent) {
    return runtime::ClassBuilder<FocusEvent>("platform.events.FocusEvent", &Event::staticClass())
        .constructor<std::string, bool, bool>({"", true, false})
        .staticField("FOCUS_IN", &FocusEvent::FOCUS_IN)
        .staticField("FOCUS_OUT", &FocusEvent::FOCUS_OUT);
}

}  // namespace platform
