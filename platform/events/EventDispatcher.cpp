/*
 * Keeps a priority-sorted listener list for each event type and carries events along the
 * eventParent chain. With no dispatch running, adding and removing listeners change the list at
 * once. During a dispatch, additions wait in a pending list and removals only mark entries; settle
 * applies both when the outermost dispatch of that type ends.
 */
#include "platform/events/EventDispatcher.h"

#include <algorithm>

namespace platform {

namespace {
// Only entries not yet marked removed match, so a listener removed during a dispatch can be added
// again before the dispatch ends.
template <class Entries>
auto findEntry(Entries& entries, const EventListener& listener, bool useCapture) {
    return std::find_if(entries.begin(), entries.end(), [&](const auto& e) {
        return !e.removed && e.useCapture == useCapture && e.listener == listener;
    });
}
}  // namespace

void EventDispatcher::insertSorted(std::vector<Entry>& entries, Entry entry) {
    // Inserts before the first entry of strictly lower priority, so equal priorities keep
    // registration order: adding priority 1 to [2, 1, 0] gives [2, 1, 1 (new), 0].
    auto at = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.priority < entry.priority; });
    entries.insert(at, std::move(entry));
}

void EventDispatcher::addEventListener(const std::string& type, const EventListener& listener, bool useCapture,
                                       int priority, bool /*weak*/) {
    if (!listener) return;
    ListenerList& list = listeners_[type];
    // Both lists are checked, so adding the same listener twice during a dispatch still registers
    // it only once.
    if (findEntry(list.entries, listener, useCapture) != list.entries.end() ||
        findEntry(list.pending, listener, useCapture) != list.pending.end())
        return;
    Entry entry{listener, priority, useCapture, false};
    if (list.dispatching > 0)
        list.pending.push_back(std::move(entry));
    else
        insertSorted(list.entries, std::move(entry));
    listenersChanged(type);
}

void EventDispatcher::removeEventListener(const std::string& type, const EventListener& listener, bool useCapture) {
    auto found = listeners_.find(type);
    if (found == listeners_.end()) return;
    ListenerList& list = found->second;
    // Removal covers both lists, so a listener added and removed within one dispatch is never
    // called.
    auto pending = findEntry(list.pending, listener, useCapture);
    if (pending != list.pending.end()) list.pending.erase(pending);
    auto entry = findEntry(list.entries, listener, useCapture);
    if (entry != list.entries.end()) {
        if (list.dispatching > 0) {
            // The running dispatch walks this vector by index: mark now, erase when it ends.
            entry->removed = true;
            list.hasRemoved = true;
        } else {
            list.entries.erase(entry);
        }
    }
    listenersChanged(type);
}

bool EventDispatcher::hasEventListener(const std::string& type) const {
    auto found = listeners_.find(type);
    if (found == listeners_.end()) return false;
    const ListenerList& list = found->second;
    return !list.pending.empty() ||
           std::any_of(list.entries.begin(), list.entries.end(), [](const Entry& e) { return !e.removed; });
}

void EventDispatcher::settle(ListenerList& list) {
    if (list.hasRemoved) {
        std::erase_if(list.entries, [](const Entry& e) { return e.removed; });
        list.hasRemoved = false;
    }
    for (Entry& e : list.pending) insertSorted(list.entries, std::move(e));
    list.pending.clear();
}

void EventDispatcher::invokeListeners(Event& event, bool capturePhase) {
    auto found = listeners_.find(event.type);
    if (found == listeners_.end()) return;
    runtime::Ref<EventDispatcher> keep(this);  // a listener may drop the last outside reference
    ListenerList& list = found->second;
    event.currentTarget = keep;
    // This is a counter because a listener may dispatch the same type on this object again, and
    // settle must wait until the outermost call has unwound.
    ++list.dispatching;
    // Done's destructor lowers the counter and settles even when a listener throws.
    struct Done {
        ListenerList& list;
        ~Done() {
            if (--list.dispatching == 0) settle(list);
        }
    } done{list};
    const size_t count = list.entries.size();
    for (size_t i = 0; i < count && !event.isImmediatePropagationStopped(); ++i) {
        const Entry& e = list.entries[i];
        if (e.removed || e.useCapture != capturePhase) continue;
        EventListener call = e.listener;
        call(event);
    }
}

void EventDispatcher::dispatchAtTarget(Event& event) {
    runtime::Ref<EventDispatcher> keep(this);
    event.restart();
    event.target = keep;
    event.eventPhase = Event::AT_TARGET;
    invokeListeners(event, false);
}

bool EventDispatcher::dispatchEvent(Event& event) {
    runtime::Ref<EventDispatcher> keep(this);
    event.restart();
    event.target = keep;
    EventDispatcher* parent = eventParent();
    // With no parent, only the target phase runs, and this object's capture listeners are never
    // called for its own events.
    if (!parent) {
        event.eventPhase = Event::AT_TARGET;
        invokeListeners(event, false);
        return !event.isDefaultPrevented();
    }
    // The path is fixed before any listener runs: moving objects mid-journey does not change it.
    std::vector<runtime::Ref<EventDispatcher>> path;
    for (; parent; parent = parent->eventParent()) path.emplace_back(parent);
    event.eventPhase = Event::CAPTURING_PHASE;
    // Capture starts at the end of path, the outermost ancestor: for stage > container > shape,
    // the stage's capture listeners hear the event before the container's.
    for (auto it = path.rbegin(); it != path.rend() && !event.isPropagationStopped(); ++it)
        (*it)->invokeListeners(event, true);
    // A stopPropagation during capture also skips the target's own listeners.
    if (!event.isPropagationStopped()) {
        event.eventPhase = Event::AT_TARGET;
        invokeListeners(event, false);
    }
    // Bubbling walks from the nearest parent outward, and the flag is checked before each step, so
    // a stop at the target ends the journey there.
    if (event.bubbles) {
        event.eventPhase = Event::BUBBLING_PHASE;
        for (auto it = path.begin(); it != path.end() && !event.isPropagationStopped(); ++it)
            (*it)->invokeListeners(event, false);
    }
    return !event.isDefaultPrevented();
}

RUNTIME_DEFINE_CLASS(EventDispatcher) {
    return runtime::ClassBuilder<Self>("platform.events.EventDispatcher", &runtime::Object::staticClass())
        .method(RT(hasEventListener));
}

}  // namespace platform
