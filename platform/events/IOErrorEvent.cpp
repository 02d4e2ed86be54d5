/*
 * Defines the I/O error event, an Event that also carries a text message, and registers it with
 * the runtime so scripts can read text as a field.
 */
#include "platform/events/IOErrorEvent.h"

namespace platform {

const std::string IOErrorEvent::IO_ERROR = "ioError";

IOErrorEvent::IOErrorEvent(std::string type, bool bubbles, bool cancelable, std::string text)
    : Event(std::move(type), bubbles, cancelable), text(std::move(text)) {}

// Both the type and the text are shown, e.g. [IOErrorEvent type="ioError" text="..."].
std::string IOErrorEvent::toString() const { return "[IOErrorEvent type=\"" + type + "\" text=\"" + text + "\"]"; }

RUNTIME_DEFINE_CLASS(IOErrorEvent) {
    return runtime::ClassBuilder<Self>("platform.events.IOErrorEvent", &Event::staticClass())
        .constructor<std::string, bool, bool, std::string>()
        .field(RT(text))
        .staticField(RT(IO_ERROR));
}

}  // namespace platform
