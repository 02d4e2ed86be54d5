/*
 * Defines the focus event names and registers FocusEvent with the runtime as a subclass of Event.
 */
#include "platform/events/FocusEvent.h"

namespace platform {

const std::string FocusEvent::FOCUS_IN = "focusIn";
const std::string FocusEvent::FOCUS_OUT = "focusOut";

FocusEvent::FocusEvent(std::string type, bool bubbles, bool cancelable) : Event(std::move(type), bubbles, cancelable) {}

std::string FocusEvent::toString() const { return "[FocusEvent type=\"" + type + "\"]"; }

RUNTIME_DEFINE_CLASS(FocusEvent) {
    // Script construction defaults to an empty type and to bubbling, the same defaults as the C++
    // constructor.
    return runtime::ClassBuilder<Self>("platform.events.FocusEvent", &Event::staticClass())
        .constructor<std::string, bool, bool>({"", true})
        .staticField(RT(FOCUS_IN))
        .staticField(RT(FOCUS_OUT));
}

}  // namespace platform
