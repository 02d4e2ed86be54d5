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

void Event::restart() {
    propagationStopped_ = false;
    immediateStopped_ = false;
    defaultPrevented_ = false;
    eventPhase = NONE;
    target = nullptr;
    currentTarget = nullptr;
}

std::string Event::toString() const { return "[Event type=\"" + type + "\"]"; }

RUNTIME_DEFINE_CLASS(Event) {
    return runtime::ClassBuilder<Event>("platform.events.Event", &runtime::Object::staticClass())
        .constructor<std::string, bool, bool>({"", false, false})
        .field("type", &Event::type)
        .field("bubbles", &Event::bubbles)
        .field("cancelable", &Event::cancelable)
        .field("eventPhase", &Event::eventPhase)
        .field("target", &Event::target)
        .field("currentTarget", &Event::currentTarget)
        .method("stopPropagation", &Event::stopPropagation)
        .method("stopImmediatePropagation", &Event::stopImmediatePropagation)
        .method("preventDefault", &Event::preventDefault)
        .method("isDefaultPrevented", &Event::isDefaultPrevented)
        .staticField("ACTIVATE", &Event::ACTIVATE)
        .staticField("ADDED", &Event::ADDED)
        .staticField("ADDED_TO_STAGE", &Event::ADDED_TO_STAGE)
        .staticField("CHANGE", &Event::CHANGE)
        .staticField("COMPLETE", &Event::COMPLETE)
        .staticField("DEACTIVATE", &Event::DEACTIVATE)
        .staticField("ENTER_FRAME", &Event::ENTER_FRAME)
        .staticField("ID3", &Event::ID3)
        .staticField("REMOVED", &Event::REMOVED)
        .staticField("REMOVED_FROM_STAGE", &Event::REMOVED_FROM_STAGE)
        .staticField("RESIZE", &Event::RESIZE)
        .staticField("SOUND_COMPLETE", &Event::SOUND_COMPLETE);
}

}  // namespace platform
