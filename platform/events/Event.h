#pragma once
#include <string>

#include "runtime/ClassInfo.h"
#include "runtime/Object.h"

namespace platform {

class EventDispatcher;

// Something that happened, carried to the listeners of its type. The dispatcher sets the
// target, the current target and the phase as the event travels.
class Event : public runtime::Object {
public:
    RUNTIME_CLASS(Event)

    static const std::string ACTIVATE;
    static const std::string ADDED;
    static const std::string ADDED_TO_STAGE;
    static const std::string CHANGE;
    static const std::string COMPLETE;
    static const std::string DEACTIVATE;
    static const std::string ENTER_FRAME;
    static const std::string ID3;
    static const std::string REMOVED;
    static const std::string REMOVED_FROM_STAGE;
    static const std::string RESIZE;
    static const std::string SOUND_COMPLETE;

    enum Phase { NONE = 0, CAPTURING_PHASE = 1, AT_TARGET = 2, BUBBLING_PHASE = 3 };

    explicit Event(std::string type = "", bool bubbles = false, bool cancelable = false);
    ~Event() override;

    std::string type;
    bool bubbles = false;
    bool cancelable = false;
    int eventPhase = NONE;
    runtime::Ref<EventDispatcher> target;
    runtime::Ref<EventDispatcher> currentTarget;

    // No listener beyond the current object's sees the event.
    void stopPropagation() { propagationStopped_ = true; }
    // Not even the remaining listeners of the current object.
    void stopImmediatePropagation() {
        propagationStopped_ = true;
        immediateStopped_ = true;
    }
    // Cancelable events only: asks the sender to skip its default action.
    void preventDefault() {
        if (cancelable) defaultPrevented_ = true;
    }
    bool isDefaultPrevented() const { return defaultPrevented_; }
    bool isPropagationStopped() const { return propagationStopped_; }
    bool isImmediatePropagationStopped() const { return immediateStopped_; }

    std::string toString() const override;

private:
    friend class EventDispatcher;
    // Ready for a new journey; the same event object may be dispatched again.
    void restart();

    bool propagationStopped_ = false;
    bool immediateStopped_ = false;
    bool defaultPrevented_ = false;
};

}  // namespace platform

// Listeners use the event's target and current target; the dispatcher includes this header, so it
// comes after the class.
#include "platform/events/EventDispatcher.h"
