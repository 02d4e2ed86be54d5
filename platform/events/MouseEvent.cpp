/*
 * Defines the twelve pointer event type names, a constructor, a text form and the runtime class
 * record for "platform.events.MouseEvent". The constructor has no stage parameters, so it copies
 * the local position into the stage position, and the two stay equal until other code sets the
 * stage values. Every field, including stageX, stageY and relatedObject, is registered, so script
 * can read and change all of them.
 */
#include "platform/events/MouseEvent.h"

#include "platform/events/EventDispatcher.h"
#include "runtime/Number.h"

namespace platform {

const std::string MouseEvent::CLICK = "click";
const std::string MouseEvent::MOUSE_DOWN = "mouseDown";
const std::string MouseEvent::MOUSE_UP = "mouseUp";
const std::string MouseEvent::MIDDLE_MOUSE_DOWN = "middleMouseDown";
const std::string MouseEvent::MIDDLE_MOUSE_UP = "middleMouseUp";
const std::string MouseEvent::RIGHT_MOUSE_DOWN = "rightMouseDown";
const std::string MouseEvent::RIGHT_MOUSE_UP = "rightMouseUp";
const std::string MouseEvent::MOUSE_MOVE = "mouseMove";
const std::string MouseEvent::MOUSE_OVER = "mouseOver";
const std::string MouseEvent::MOUSE_OUT = "mouseOut";
const std::string MouseEvent::MOUSE_WHEEL = "mouseWheel";
const std::string MouseEvent::MOUSE_LEAVE = "mouseLeave";

// stageX and stageY are filled from localX and localY: an event built at (10, 20) reports stage
// (10, 20) too. relatedObject is moved in, so the argument's reference is not copied a second
// time.
MouseEvent::MouseEvent(std::string type, bool bubbles, bool cancelable, double localX, double localY,
                       runtime::Ref<EventDispatcher> relatedObject, bool ctrlKey, bool altKey, bool shiftKey,
                       bool buttonDown, int delta)
    : Event(std::move(type), bubbles, cancelable),
      localX(localX),
      localY(localY),
      stageX(localX),
      stageY(localY),
      relatedObject(std::move(relatedObject)),
      ctrlKey(ctrlKey),
      altKey(altKey),
      shiftKey(shiftKey),
      buttonDown(buttonDown),
      delta(delta) {}

// The text shows the type, the local coordinates and the wheel delta only; stage coordinates,
// relatedObject, the modifier keys and buttonDown are left out.
std::string MouseEvent::toString() const {
    return "[MouseEvent type=\"" + type + "\" localX=" + runtime::formatFloat(localX) +
           " localY=" + runtime::formatFloat(localY) + " delta=" + std::to_string(delta) + "]";
}

RUNTIME_DEFINE_CLASS(MouseEvent) {
    // Only the first two constructor defaults, an empty type and bubbles true, are given here,
    // fewer than the eleven defaults the header declares.
    return runtime::ClassBuilder<Self>("platform.events.MouseEvent", &Event::staticClass())
        .constructor<std::string, bool, bool, double, double, runtime::Ref<EventDispatcher>, bool, bool, bool, bool,
                     int>({"", true})
        .field(RT(localX))
        .field(RT(localY))
        .field(RT(stageX))
        .field(RT(stageY))
        .field(RT(relatedObject))
        .field(RT(ctrlKey))
        .field(RT(altKey))
        .field(RT(shiftKey))
        .field(RT(buttonDown))
        .field(RT(delta))
        .staticField(RT(CLICK))
        .staticField(RT(MOUSE_DOWN))
        .staticField(RT(MOUSE_UP))
        .staticField(RT(MIDDLE_MOUSE_DOWN))
        .staticField(RT(MIDDLE_MOUSE_UP))
        .staticField(RT(RIGHT_MOUSE_DOWN))
        .staticField(RT(RIGHT_MOUSE_UP))
        .staticField(RT(MOUSE_MOVE))
        .staticField(RT(MOUSE_OVER))
        .staticField(RT(MOUSE_OUT))
        .staticField(RT(MOUSE_WHEEL))
        .staticField(RT(MOUSE_LEAVE));
}

}  // namespace platform
