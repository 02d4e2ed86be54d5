#pragma once
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/events/Event.h"
#include "runtime/Function.h"
#include "runtime/Weak.h"

namespace platform {

using EventListener = runtime::Function<void(Event&)>;

// A listener from a method that takes one event class, such as onKeyDown(KeyboardEvent&). It equals
// the same method bound to the same receiver again, so it can be removed that way. An event of another
// class is not passed on.
template <class E, class T, class R>
requires std::is_base_of_v<Event, E> && std::is_base_of_v<runtime::Object, T> EventListener
eventListener(T* receiver, R (T::*method)(E&)) {
    if (!receiver) return nullptr;
    return EventListener::withIdentity(
        [self = runtime::Ref<T>(receiver), method](Event& e) {
            if (auto* typed = dynamic_cast<E*>(&e)) ((*self).*method)(*typed);
        },
        EventListener::identityOf(receiver, method));
}

// As eventListener, without keeping the receiver alive: once it has gone, the listener does
// nothing. For a receiver that holds what it listens to.
template <class E, class T, class R>
requires std::is_base_of_v<Event, E> && std::is_base_of_v<runtime::Object, T> EventListener
weakEventListener(T* receiver, R (T::*method)(E&)) {
    if (!receiver) return nullptr;
    return EventListener::withIdentity(
        [weak = runtime::Weak<T>(receiver), method](Event& e) {
            auto* typed = dynamic_cast<E*>(&e);
            T* self = weak.get();
            if (!typed || !self) return;
            runtime::Ref<T> keep(self);
            (self->*method)(*typed);
        },
        EventListener::identityOf(receiver, method));
}

// Keeps listeners by event type and calls them in priority order, equal priorities in the
// order they were added. Listeners removed during a dispatch are not called afterwards;
// listeners added during a dispatch first hear the next one.
class EventDispatcher : public runtime::Object {
public:
    RUNTIME_CLASS(EventDispatcher)

    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    // Adding a listener that is already registered for the same type and phase does nothing.
    // `weak` is accepted for compatibility: listeners are always held strongly.
    void addEventListener(const std::string& type, const EventListener& listener, bool useCapture = false,
                          int priority = 0, bool weak = false);
    void removeEventListener(const std::string& type, const EventListener& listener, bool useCapture = false);
    bool hasEventListener(const std::string& type) const;

    // Sends the event through capture (from the outermost parent down), this object, then
    // bubbling (back up) when the event bubbles. Returns false when a listener prevented
    // the event's default action.
    bool dispatchEvent(Event& event);

protected:
    // The next object up on an event's journey; display objects answer their parent.
    virtual EventDispatcher* eventParent() const { return nullptr; }
    // Called after a listener of `type` was added or removed.
    virtual void listenersChanged(const std::string& /*type*/) {}
    // Sends the event to this object's own listeners only: no capture, no bubbling.
    void dispatchAtTarget(Event& event);

private:
    // Calls this object's listeners of one phase: capture listeners, or target and bubbling ones.
    void invokeListeners(Event& event, bool capturePhase);

    struct Entry {
        EventListener listener;
        int priority = 0;
        bool useCapture = false;
        bool removed = false;
    };
    struct ListenerList {
        std::vector<Entry> entries;  // sorted: higher priority first, then by registration
        std::vector<Entry> pending;  // added during a dispatch
        int dispatching = 0;
        bool hasRemoved = false;
    };

    static void insertSorted(std::vector<Entry>& entries, Entry entry);
    static void settle(ListenerList& list);

    std::unordered_map<std::string, ListenerList> listeners_;
};

}  // namespace platform
