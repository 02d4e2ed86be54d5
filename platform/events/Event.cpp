/*
 * Defines the event type names, the constructor and the reset an event needs between dispatches.
 * It also registers Event with the runtime, so scripts can read its fields, call its propagation
 * methods and use the type-name constants.
 */
#include "platform/events/Event.h"

#include "platform/events/EventDispatcher.h"

namespace platform {

const std::string Event::ACTIVATE = "activate";
const std::string Event::ADDED = "added";
const std::string Event::ADDED_TO_STAGE = "addedToStage";
const std::string Event::CHANGE = "change";
const std::string Event::COMPLETE = "complete";
const std::string Event::DEACTIVATE = "deactivate";
const std::string Event::ENTER_FRAME = "enterFrame";
const std::string Event::ID3 = "id3";
const std::string Event::REMOVED = "removed";
const std::string Event::REMOVED_FROM_STAGE = "removedFromStage";
const std::string Event::RESIZE = "resize";
const std::string Event::SOUND_COMPLETE = "soundComplete";

Event::Event(std::string type, bool bubbles, bool cancelable)
    : type(std::move(type)), bubbles(bubbles), cancelable(cancelable) {}

Event::~Event() = default;

// EventDispatcher calls this at the start of each dispatch. It clears the stop and prevent flags,
// the phase and both targets, so an event object dispatched a second time does not carry over a
// stopPropagation or preventDefault from the first dispatch.
void Event::restart() {
    propagationStopped_ = false;
    immediateStopped_ = false;
    defaultPrevented_ = false;
    eventPhase = NONE;
    target = nullptr;
    currentTarget = nullptr;
}

// Only the type is shown, e.g. [Event type="resize"].
std::string Event::toString() const { return "[Event type=\"" + type + "\"]"; }

RUNTIME_DEFINE_CLASS(Event) {
    // The script constructor takes type, bubbles and cancelable in the same order as the C++ one.
    return runtime::ClassBuilder<Self>("platform.events.Event", &runtime::Object::staticClass())
        .constructor<std::string, bool, bool>()
        .field(RT(type))
        .field(RT(bubbles))
        .field(RT(cancelable))
        .field(RT(eventPhase))
        .field(RT(target))
        .field(RT(currentTarget))
        .method(RT(stopPropagation))
        .method(RT(stopImmediatePropagation))
        .method(RT(preventDefault))
        .method(RT(isDefaultPrevented))
        .staticField(RT(ACTIVATE))
        .staticField(RT(ADDED))
        .staticField(RT(ADDED_TO_STAGE))
        .staticField(RT(CHANGE))
        .staticField(RT(COMPLETE))
        .staticField(RT(DEACTIVATE))
        .staticField(RT(ENTER_FRAME))
        .staticField(RT(ID3))
        .staticField(RT(REMOVED))
        .staticField(RT(REMOVED_FROM_STAGE))
        .staticField(RT(RESIZE))
        .staticField(RT(SOUND_COMPLETE));
}

}  // namespace platform
