/*
 * Defines the key event type names, a constructor that stores the key codes, the key location and
 * the modifier flags, a text form, and the runtime class record for
 * "platform.events.KeyboardEvent".
 */
#include "platform/events/KeyboardEvent.h"

namespace platform {

const std::string KeyboardEvent::KEY_DOWN = "keyDown";
const std::string KeyboardEvent::KEY_UP = "keyUp";

KeyboardEvent::KeyboardEvent(std::string type, bool bubbles, bool cancelable, int charCode, int keyCode,
                             int keyLocation, bool ctrlKey, bool altKey, bool shiftKey)
    : Event(std::move(type), bubbles, cancelable),
      charCode(charCode),
      keyCode(keyCode),
      keyLocation(keyLocation),
      ctrlKey(ctrlKey),
      altKey(altKey),
      shiftKey(shiftKey) {}

// Only type, charCode and keyCode appear in the text; keyLocation and the three modifier flags are
// left out.
std::string KeyboardEvent::toString() const {
    return "[KeyboardEvent type=\"" + type + "\" charCode=" + std::to_string(charCode) +
           " keyCode=" + std::to_string(keyCode) + "]";
}

RUNTIME_DEFINE_CLASS(KeyboardEvent) {
    // This list repeats the header's default arguments in order, with bubbles true among them, so
    // the two must be kept in step when a default changes.
    return runtime::ClassBuilder<Self>("platform.events.KeyboardEvent", &Event::staticClass())
        .constructor<std::string, bool, bool, int, int, int, bool, bool, bool>(
            {"", true, false, 0, 0, 0, false, false, false})
        .field(RT(charCode))
        .field(RT(keyCode))
        .field(RT(keyLocation))
        .field(RT(ctrlKey))
        .field(RT(altKey))
        .field(RT(shiftKey))
        .staticField(RT(KEY_DOWN))
        .staticField(RT(KEY_UP));
}

}  // namespace platform
