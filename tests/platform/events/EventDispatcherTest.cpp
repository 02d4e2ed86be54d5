/*
 * Exercises EventDispatcher's listener list and event flow: priority ordering, identity-based add
 * and remove, changes made while a dispatch runs, the capture, target and bubbling phases walked
 * through eventParent, stopping propagation, cancelling, and a dispatcher outliving its last
 * outside reference. Node gives dispatchers a parent chain so three of them form a tree. Log turns
 * each call into a label so the order of calls can be compared as a vector. The last two tests
 * reach the event classes by name through runtime::ClassInfo, reading static type constants and
 * building an event from an argument list.
 */
#include "platform/events/EventDispatcher.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "runtime/ClassInfo.h"

using platform::Event;
using platform::EventDispatcher;
using platform::EventListener;
using runtime::make;
using runtime::Ref;

namespace {

// A dispatcher with a parent, standing in for a display object in a tree.
class Node : public EventDispatcher {
public:
    explicit Node(std::string name, Node* parent = nullptr) : name(std::move(name)), parent(parent) {}
    std::string name;
    Node* parent;

protected:
    // The dispatcher asks this for the next object up the tree, and nullptr ends the capture and
    // bubbling path; since it returns the raw parent pointer, each parent must outlive dispatches
    // from its children.
    EventDispatcher* eventParent() const override { return parent; }
};

struct Log {
    std::vector<std::string> calls;
    // Each listener captures this, so the Log must live as long as any dispatcher that may still
    // call it; the label is copied into the closure.
    EventListener record(const std::string& label) {
        return [this, label](Event&) { calls.push_back(label); };
    }
};

}  // namespace

TEST(EventDispatcherTest, HigherPriorityFirstAndEqualPrioritiesInRegistrationOrder) {
    auto d = make<EventDispatcher>();
    Log log;
    d->addEventListener("x", log.record("a0"));
    // Priority 5 outranks the default 0 used by a0 and c0, and -1 sorts below both; b5 and e5
    // share 5 and keep their registration order, which gives b5, e5, a0, c0, d-1.
    d->addEventListener("x", log.record("b5"), false, 5);
    d->addEventListener("x", log.record("c0"));
    d->addEventListener("x", log.record("d-1"), false, -1);
    d->addEventListener("x", log.record("e5"), false, 5);
    // A listener registered for another type never runs for an "x" event.
    d->addEventListener("y", log.record("other type"));
    Event e("x");
    EXPECT_TRUE(d->dispatchEvent(e));
    EXPECT_EQ(log.calls, (std::vector<std::string>{"b5", "e5", "a0", "c0", "d-1"}));
    // Dispatch sets the event's target to the dispatcher it was sent from.
    EXPECT_EQ(e.target.get(), d.get());
}

TEST(EventDispatcherTest, ListenerRemovedDuringDispatchIsNotCalledAfterwards) {
    auto d = make<EventDispatcher>();
    Log log;
    EventListener second = log.record("second");
    EventListener first = [&](Event&) {
        log.calls.push_back("first");
        // Removing a listener that this dispatch has not reached yet keeps it from running, so the
        // log skips from first to third.
        d->removeEventListener("x", second);
    };
    d->addEventListener("x", first);
    d->addEventListener("x", second);
    d->addEventListener("x", log.record("third"));
    Event e("x");
    d->dispatchEvent(e);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"first", "third"}));
    log.calls.clear();
    d->removeEventListener("x", first);
    d->dispatchEvent(e);  // the same event object travels again
    // Only third remains once first is gone, so the removal of second during the earlier dispatch
    // lasted beyond it.
    EXPECT_EQ(log.calls, (std::vector<std::string>{"third"}));
}

TEST(EventDispatcherTest, ListenerAddedDuringDispatchWaitsForTheNextOne) {
    auto d = make<EventDispatcher>();
    Log log;
    EventListener late = log.record("late");
    d->addEventListener("x", [&](Event&) {
        log.calls.push_back("adder");
        // Priority 100 would put late first, yet a listener added mid-dispatch only joins from the
        // next dispatch on; this round logs just adder, and the next one runs late before adder.
        d->addEventListener("x", late, false, 100);
    });
    Event e("x");
    d->dispatchEvent(e);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"adder"}));
    log.calls.clear();
    d->dispatchEvent(e);
    EXPECT_EQ(log.calls, (std::vector<std::string>{"late", "adder"}));
}

TEST(EventDispatcherTest, ListenersAreKnownByIdentity) {
    auto d = make<EventDispatcher>();
    auto target = make<Node>("t");
    int calls = 0;
    // Counter derives from runtime::Object so a member function of it can be bound as a listener;
    // calls points at the test's local counter.
    struct Counter : runtime::Object {
        int* calls = nullptr;
        void on(Event&) { ++*calls; }
    };
    auto counter = make<Counter>();
    counter->calls = &calls;
    // Binding the same object and method twice gives listeners that compare equal, so this add is
    // ignored and one dispatch counts one call.
    d->addEventListener("x", EventListener::bind(counter.get(), &Counter::on));
    d->addEventListener("x", EventListener::bind(counter.get(), &Counter::on));  // already there
    EXPECT_TRUE(d->hasEventListener("x"));
    EXPECT_FALSE(d->hasEventListener("y"));
    Event e("x");
    d->dispatchEvent(e);
    EXPECT_EQ(calls, 1);
    // Removal also matches the capture flag: this listener was added for the non-capture side, so
    // asking to remove a capture listener leaves it in place.
    d->removeEventListener("x", EventListener::bind(counter.get(), &Counter::on), true);  // wrong phase
    EXPECT_TRUE(d->hasEventListener("x"));
    // A freshly bound listener matches the stored one, so a bound method can be removed without
    // keeping the listener object that added it.
    d->removeEventListener("x", EventListener::bind(counter.get(), &Counter::on));
    EXPECT_FALSE(d->hasEventListener("x"));
    d->dispatchEvent(e);
    EXPECT_EQ(calls, 1);
    d->removeEventListener("never", EventListener::bind(counter.get(), &Counter::on));  // harmless
}

TEST(EventDispatcherTest, MethodsTakingAnEventClassListenAndAreRemovedByIdentity) {
    struct Keys : runtime::Object {
        std::vector<int> codes;
        void onKey(platform::KeyboardEvent& e) { codes.push_back(e.keyCode); }
    };
    auto keys = make<Keys>();
    auto d = make<EventDispatcher>();
    // eventListener adapts a method taking KeyboardEvent; the adapter passes the event on only
    // when it really is a KeyboardEvent, and the same object and method match it again for
    // removal.
    d->addEventListener("keyDown", platform::eventListener(keys.get(), &Keys::onKey));
    // The last constructor argument is the one read back as keyCode, hence 97 in the log.
    platform::KeyboardEvent down("keyDown", true, false, 49, 97);
    d->dispatchEvent(down);
    Event plain("keyDown");  // not a keyboard event: not passed on
    d->dispatchEvent(plain);
    EXPECT_EQ(keys->codes, (std::vector<int>{97}));
    d->removeEventListener("keyDown", platform::eventListener(keys.get(), &Keys::onKey));
    EXPECT_FALSE(d->hasEventListener("keyDown"));
}

TEST(EventDispatcherTest, CaptureTargetAndBubblingWithTargetAndCurrentTarget) {
    auto root = make<Node>("root");
    auto mid = make<Node>("mid", root.get());
    auto leaf = make<Node>("leaf", mid.get());
    std::vector<std::string> calls;
    auto record = [&](const std::string& label) -> EventListener {
        return [&calls, label](Event& e) {
            // The static_casts hold because every dispatcher in this tree is a Node; each entry
            // records the label, current target, original target and phase number.
            auto* current = static_cast<Node*>(e.currentTarget.get());
            auto* target = static_cast<Node*>(e.target.get());
            calls.push_back(label + ":" + current->name + ":" + target->name + ":" + std::to_string(e.eventPhase));
        };
    };
    for (Node* n : {root.get(), mid.get(), leaf.get()}) {
        // Every node gets one capture and one non-capture listener, so the entries that fire show
        // the path the event took.
        n->addEventListener("mouseDown", record("capture"), true);
        n->addEventListener("mouseDown", record("bubble"));
    }
    platform::MouseEvent down(platform::MouseEvent::MOUSE_DOWN);  // bubbles by default
    // Capture runs from the top ancestor down in phase 1, the target's own non-capture listener
    // runs in phase 2, then bubbling climbs back up in phase 3; the leaf's capture listener never
    // fires, because capture listeners only hear events bound for a descendant.
    leaf->dispatchEvent(down);
    EXPECT_EQ(calls, (std::vector<std::string>{"capture:root:leaf:1", "capture:mid:leaf:1", "bubble:leaf:leaf:2",
                                               "bubble:mid:leaf:3", "bubble:root:leaf:3"}));
    calls.clear();
    // The second argument false makes the event non-bubbling: capture and target phases still run,
    // but nothing runs after the leaf.
    Event still("mouseDown", false);
    leaf->dispatchEvent(still);
    EXPECT_EQ(calls, (std::vector<std::string>{"capture:root:leaf:1", "capture:mid:leaf:1", "bubble:leaf:leaf:2"}));
}

TEST(EventDispatcherTest, StopPropagationFinishesTheCurrentObjectStopImmediatePropagationDoesNot) {
    struct Case {
        bool immediate;
        std::vector<std::string> expected;
    };
    // Each case builds a fresh tree so calls from one run can't leak into the other;
    // stopPropagation still lets leaf2 on the same object run but keeps root out, while
    // stopImmediatePropagation skips leaf2 as well.
    for (const Case& c : {Case{false, {"leaf1", "leaf2"}}, Case{true, {"leaf1"}}}) {
        auto root = make<Node>("root");
        auto leaf = make<Node>("leaf", root.get());
        std::vector<std::string> calls;
        leaf->addEventListener("x", [&](Event& e) {
            calls.push_back("leaf1");
            if (c.immediate)
                e.stopImmediatePropagation();
            else
                e.stopPropagation();
        });
        leaf->addEventListener("x", [&](Event&) { calls.push_back("leaf2"); });
        root->addEventListener("x", [&](Event&) { calls.push_back("root"); });
        Event e("x", true);
        leaf->dispatchEvent(e);
        EXPECT_EQ(calls, c.expected) << "immediate=" << c.immediate;
    }
}

TEST(EventDispatcherTest, PreventDefaultOnlyForCancelableEvents) {
    auto d = make<EventDispatcher>();
    // dispatchEvent returns false only when a listener called preventDefault on a cancelable
    // event; on the plain event the call has no effect and the result stays true.
    d->addEventListener("x", [](Event& e) { e.preventDefault(); });
    Event plain("x");
    EXPECT_TRUE(d->dispatchEvent(plain));
    Event cancelable("x", false, true);
    EXPECT_FALSE(d->dispatchEvent(cancelable));
}

TEST(EventDispatcherTest, DispatcherReleasedByItsOwnListenerSurvivesTheDispatch) {
    Ref<EventDispatcher> d = make<EventDispatcher>();
    EventDispatcher* raw = d.get();
    int calls = 0;
    // The first listener drops d, the test's only Ref, in the middle of the dispatch; the second
    // listener must still run, so the dispatcher has to stay alive until dispatch returns.
    raw->addEventListener("x", [&](Event&) {
        ++calls;
        d = nullptr;
    });
    raw->addEventListener("x", [&](Event&) { ++calls; });
    Event e("x");
    raw->dispatchEvent(e);
    EXPECT_EQ(calls, 2);
    // After dispatch the event's target and currentTarget still refer to the dispatcher, which is
    // why clearing them below releases it.
    EXPECT_EQ(d, nullptr);
    e.target = nullptr;
    e.currentTarget = nullptr;  // the last references: freed here, checked by the sanitizer
}

TEST(EventDispatcherTest, NestedDispatchOfTheSameTypeKeepsTheRules) {
    auto d = make<EventDispatcher>();
    std::vector<std::string> calls;
    EventListener victim = [&](Event&) { calls.push_back("victim"); };
    int depth = 0;
    // The outer listener runs twice: at depth 0 it starts a nested dispatch in which it logs
    // outer1 and victim runs, then it removes victim; the outer dispatch had not reached victim
    // yet, so victim is skipped there and appears only once.
    d->addEventListener("x", [&](Event&) {
        calls.push_back("outer" + std::to_string(depth));
        if (depth++ == 0) {
            Event inner("x");
            d->dispatchEvent(inner);
            d->removeEventListener("x", victim);
        }
    });
    d->addEventListener("x", victim);
    Event e("x");
    d->dispatchEvent(e);
    EXPECT_EQ(calls, (std::vector<std::string>{"outer0", "outer1", "victim"}));
}

TEST(EventDispatcherTest, EventTypeNamesByClass) {
    struct Case {
        const char* cls;
        const char* constant;
        const char* value;
    };
    // Each row names a class as ClassInfo registers it, one of its static constants, and the
    // string that constant must hold.
    const Case cases[] = {
        {"platform.events.Event", "ENTER_FRAME", "enterFrame"},
        {"platform.events.Event", "RESIZE", "resize"},
        {"platform.events.Event", "ADDED_TO_STAGE", "addedToStage"},
        {"platform.events.Event", "ACTIVATE", "activate"},
        {"platform.events.Event", "DEACTIVATE", "deactivate"},
        {"platform.events.Event", "SOUND_COMPLETE", "soundComplete"},
        {"platform.events.FocusEvent", "FOCUS_IN", "focusIn"},
        {"platform.events.FocusEvent", "FOCUS_OUT", "focusOut"},
        {"platform.events.KeyboardEvent", "KEY_DOWN", "keyDown"},
        {"platform.events.KeyboardEvent", "KEY_UP", "keyUp"},
        {"platform.events.MouseEvent", "MOUSE_DOWN", "mouseDown"},
        {"platform.events.MouseEvent", "MOUSE_UP", "mouseUp"},
        {"platform.events.MouseEvent", "MIDDLE_MOUSE_DOWN", "middleMouseDown"},
        {"platform.events.MouseEvent", "MIDDLE_MOUSE_UP", "middleMouseUp"},
        {"platform.events.MouseEvent", "RIGHT_MOUSE_DOWN", "rightMouseDown"},
        {"platform.events.MouseEvent", "RIGHT_MOUSE_UP", "rightMouseUp"},
        {"platform.events.MouseEvent", "MOUSE_MOVE", "mouseMove"},
        {"platform.events.MouseEvent", "MOUSE_OVER", "mouseOver"},
        {"platform.events.MouseEvent", "MOUSE_OUT", "mouseOut"},
        {"platform.events.MouseEvent", "MOUSE_WHEEL", "mouseWheel"},
        {"platform.events.MouseEvent", "MOUSE_LEAVE", "mouseLeave"},
        {"platform.events.JoystickEvent", "AXIS_MOVE", "axisMove"},
        {"platform.events.JoystickEvent", "BALL_MOVE", "ballMove"},
        {"platform.events.JoystickEvent", "BUTTON_DOWN", "buttonDown"},
        {"platform.events.JoystickEvent", "BUTTON_UP", "buttonUp"},
        {"platform.events.JoystickEvent", "HAT_MOVE", "hatMove"},
        {"platform.events.JoystickEvent", "DEVICE_ADDED", "deviceAdded"},
        {"platform.events.JoystickEvent", "DEVICE_REMOVED", "deviceRemoved"},
    };
    for (const Case& c : cases) {
        const runtime::ClassInfo* info = runtime::ClassInfo::find(c.cls);
        // ASSERT ends the test at the first class that isn't registered, since reading a constant
        // needs a non-null info; a wrong value only fails that row.
        ASSERT_NE(info, nullptr) << c.cls;
        EXPECT_EQ(info->readStatic(c.constant).toString(), c.value) << c.cls << "." << c.constant;
    }
}

TEST(EventDispatcherTest, EventsCreatedByNameCarryTheirArguments) {
    const runtime::ClassInfo* info = runtime::ClassInfo::find("platform.events.MouseEvent");
    ASSERT_NE(info, nullptr);
    // create takes the constructor arguments in order: type, bubbles, cancelable, then localX and
    // localY; runtime::cast gives null if the created object is not a MouseEvent.
    auto e = runtime::cast<platform::MouseEvent>(info->create({"mouseUp", true, false, 12.5, 7}));
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->type, "mouseUp");
    EXPECT_TRUE(e->bubbles);
    EXPECT_EQ(e->localX, 12.5);
    // The fifth argument also shows up as stageY, 7, in the freshly created event, and delta keeps
    // its default of 0.
    EXPECT_EQ(e->stageY, 7);
    EXPECT_EQ(e->delta, 0);
    // localY is read through the runtime's field lookup by name rather than the member, so the
    // name table has to match the class.
    EXPECT_EQ(runtime::getFieldByName(e.get(), "localY").toFloat(), 7);
}
