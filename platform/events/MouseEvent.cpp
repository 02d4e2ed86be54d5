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

std::string MouseEvent::toString() const {
    return "[MouseEvent type=\"" + type + "\" localX=" + runtime::formatFloat(localX) +
           " localY=" + runtime::formatFloat(localY) + " delta=" + std::to_string(delta) + "]";
}

RUNTIME_DEFINE_CLASS(MouseEvent) {
    return runtime::ClassBuilder<MouseEvent>("platform.events.MouseEvent", &Event::staticClass())
        .constructor<std::string, bool, bool, double, double, runtime::Ref<EventDispatcher>, bool, bool, bool, bool,
                     int>({"", true, false, 0.0, 0.0, nullptr, false, false, false, false, 0})
        .field("localX", &MouseEvent::localX)
        .field("localY", &MouseEvent::localY)
        .field("stageX", &MouseEvent::stageX)
        .field("stageY", &MouseEvent::stageY)
        .field("relatedObject", &MouseEvent::relatedObject)
        .field("ctrlKey", &MouseEvent::ctrlKey)
        .field("altKey", &MouseEvent::altKey)
        .field("shiftKey", &MouseEvent::shiftKey)
        .field("buttonDown", &MouseEvent::buttonDown)
        .field("delta", &MouseEvent::delta)
        .staticField("CLICK", &MouseEvent::CLICK)
        .staticField("MOUSE_DOWN", &MouseEvent::MOUSE_DOWN)
        .staticField("MOUSE_UP", &MouseEvent::MOUSE_UP)
        .staticField("MIDDLE_MOUSE_DOWN", &MouseEvent::MIDDLE_MOUSE_DOWN)
        .staticField("MIDDLE_MOUSE_UP", &MouseEvent::MIDDLE_MOUSE_UP)
        .staticField("RIGHT_MOUSE_DOWN", &MouseEvent::RIGHT_MOUSE_DOWN)
        .staticField("RIGHT_MOUSE_UP", &MouseEvent::RIGHT_MOUSE_UP)
        .staticField("MOUSE_MOVE", &MouseEvent::MOUSE_MOVE)
        .staticField("MOUSE_OVER", &MouseEvent::MOUSE_OVER)
        .staticField("MOUSE_OUT", &MouseEvent::MOUSE_OUT)
        .staticField("MOUSE_WHEEL", &MouseEvent::MOUSE_WHEEL)
        .staticField("MOUSE_LEAVE", &MouseEvent::MOUSE_LEAVE);
}

}  // namespace platform
