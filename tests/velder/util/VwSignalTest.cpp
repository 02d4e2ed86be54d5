/*
 * Tests VwSignal, which keeps a list of listener handlers and calls them in registration order
 * with zero to four arguments, and VwTypedSignal, a copyable handle that shares one signal.
 * Listeners are compared by identity: the same bound method of the same object, the same free
 * function, or copies of the same Function value. While processingListeners is set, removals are
 * queued in pendingRemove and applied after the walk, also when a listener throws, whereas an add
 * takes effect at once. Later tests reach signals and handlers through the class registry, and the
 * last one checks that emptying a signal from inside a listener works at every arity.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/VwSignal.h"
#include "velder/util/VwTypedSignal.h"

using namespace velder;
using runtime::Dynamic;
using runtime::Function;
using runtime::Object;
using runtime::Ref;

namespace {

// The exact message expected when one listener is registered with both add and addOnce.
const char* const MIXED = "You cannot addOnce() then add() the same listener without removing the relationship first.";

// Records what its bound methods are called with.
class Recorder : public runtime::Object {
public:
    // Holds a reference to the caller's log, which must outlive the recorder.
    explicit Recorder(std::vector<std::string>& log, std::string name = "r") : log(log), name(std::move(name)) {}
    void onSignal() { log.push_back(name); }
    void onValue(int32_t v) { log.push_back(name + std::to_string(v)); }

    std::vector<std::string>& log;
    std::string name;
};

// Each call makes a new binding of r's onSignal, and any binding of the same object and method
// compares equal to it.
Function<void()> method(const Ref<Recorder>& r) { return runtime::bindMethod<void()>(r.get(), &Recorder::onSignal); }

// Set by the test before freeListener is registered; a plain function cannot capture the log.
std::vector<std::string>* freeLog = nullptr;
void freeListener() { freeLog->push_back("free"); }

class VwSignalTest : public ::testing::Test {
protected:
    // A listener that logs its name.
    Function<void()> logs(const std::string& name) {
        // Each call returns a new Function: copies of one result compare equal, but the results of
        // two calls do not.
        return [this, name] { log.push_back(name); };
    }

    std::vector<std::string> log;
    Ref<VwSignal0> signal = runtime::make<VwSignal0>();
};

using Log = std::vector<std::string>;

}  // namespace

// Every operation compiles for the widest signals a game declares, used here or not.
template class velder::VwSignal<int32_t, double, std::string, Ref<Recorder>>;
template class velder::VwTypedSignal<void(int32_t, double, std::string, Ref<Recorder>)>;

TEST_F(VwSignalTest, ListenersOfEveryArityAreCalledInRegistrationOrderWithTheValues) {
    auto s1 = runtime::make<VwSignal1<int32_t>>();
    auto s2 = runtime::make<VwSignal2<int32_t, std::string>>();
    auto s3 = runtime::make<VwSignal3<int32_t, double, bool>>();
    // s4 sums its three ints, so its log entry stays short: 1+2+3 gives "6".
    auto s4 = runtime::make<VwSignal4<int32_t, int32_t, int32_t, Dynamic>>();
    for (const char* name : {"a", "b", "c"}) {
        signal->add(logs(name));
        s1->add([this, name](int32_t v) { log.push_back(name + std::to_string(v)); });
        s2->add([this, name](int32_t v, std::string w) { log.push_back(name + std::to_string(v) + w); });
        s3->add([this, name](int32_t v, double w, bool x) {
            // For a, the entry is "a" + "2" + "0.5" + "t" = "a20.5t".
            log.push_back(name + std::to_string(v) + runtime::formatFloat(w) + (x ? "t" : "f"));
        });
        s4->add([this, name](int32_t a, int32_t b, int32_t c, Dynamic d) {
            log.push_back(name + std::to_string(a + b + c) + d.toString());
        });
    }
    signal->dispatch();
    s1->dispatch(7);
    s2->dispatch(1, "x");
    s3->dispatch(2, 0.5, true);
    s4->dispatch(1, 2, 3, Dynamic("d"));
    EXPECT_EQ(log, (Log{"a", "b", "c", "a7", "b7", "c7", "a1x", "b1x", "c1x", "a20.5t", "b20.5t", "c20.5t", "a6d",
                        "b6d", "c6d"}));
}

TEST_F(VwSignalTest, RegisteringTwiceKeepsOneRegistrationInItsFirstPlace) {
    auto a = logs("a");
    auto b = logs("b");
    auto once = logs("once");
    signal->add(a);
    signal->add(b);
    // The second add of a is ignored, and a keeps its first place ahead of b; the second addOnce
    // is ignored the same way.
    signal->add(a);
    signal->addOnce(once);
    signal->addOnce(once);
    // Three handlers, in this order: a, b, once.
    EXPECT_EQ(signal->handlers.size(), 3u);
    signal->dispatch();
    signal->dispatch();
    // once runs only in the first dispatch.
    EXPECT_EQ(log, (Log{"a", "b", "once", "a", "b"}));
}

TEST_F(VwSignalTest, MixingAddAndAddOnceRaisesInBothDirectionsAndChangesNothing) {
    auto a = logs("a");
    auto b = logs("b");
    signal->add(a);
    signal->addOnce(b);
    struct Case {
        Function<void()> listener;
        bool once;
    };
    // a was added with add and b with addOnce; registering each with the other kind raises MIXED.
    for (const Case& c : {Case{a, true}, Case{b, false}}) {
        try {
            c.once ? signal->addOnce(c.listener) : signal->add(c.listener);
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), MIXED);
        }
    }
    // The failed calls left both handlers and their dispatchOnce flags as they were.
    ASSERT_EQ(signal->handlers.size(), 2u);
    EXPECT_FALSE(signal->handlers[0]->dispatchOnce);
    EXPECT_TRUE(signal->handlers[1]->dispatchOnce);
    // Once the relationship is removed, the other kind of registration succeeds.
    signal->remove(a);
    signal->remove(b);
    signal->addOnce(a);
    signal->add(b);
    signal->dispatch();
    signal->dispatch();
    // Now a is once and b is regular, so the two dispatches log a, b, then b.
    EXPECT_EQ(log, (Log{"a", "b", "b"}));
}

TEST_F(VwSignalTest, ListenersAreTheSameWhenTheyAreTheSameMethodOfTheSameObject) {
    auto first = runtime::make<Recorder>(log, "first");
    auto second = runtime::make<Recorder>(log, "second");
    signal->add(method(first));
    // Binding first's method again gives an equal listener; the same method of second does not.
    EXPECT_TRUE(signal->has(method(first)));
    EXPECT_FALSE(signal->has(method(second)));
    signal->add(method(second));
    signal->add(method(first));
    // The second add of first's method is ignored, leaving two handlers.
    EXPECT_EQ(signal->handlers.size(), 2u);

    freeLog = &log;
    signal->add(&freeListener);
    EXPECT_TRUE(signal->has(&freeListener));
    auto lambda = logs("lambda");
    auto copy = lambda;
    signal->add(lambda);
    EXPECT_TRUE(signal->has(copy));
    EXPECT_FALSE(signal->has(logs("lambda")));  // an equal-looking lambda is another function

    signal->remove(method(first));
    signal->remove(&freeListener);
    signal->remove(copy);
    EXPECT_FALSE(signal->has(method(first)));
    signal->dispatch();
    // Removing by equal values made separately leaves only second.
    EXPECT_EQ(log, Log{"second"});
}

TEST_F(VwSignalTest, AOnceListenerIsCalledByTheFirstDispatchOnly) {
    auto once = logs("once");
    signal->addOnce(once);
    signal->add(logs("always"));
    signal->dispatch();
    // The once handler is gone right after the dispatch that called it.
    EXPECT_FALSE(signal->has(once));
    signal->dispatch();
    EXPECT_EQ(log, (Log{"once", "always", "always"}));
    // Nothing is left queued, and the dispatch flag is reset.
    EXPECT_TRUE(signal->pendingRemove.empty());
    EXPECT_FALSE(signal->processingListeners);
}

TEST_F(VwSignalTest, AListenerAddedDuringADispatchIsCalledByThatDispatch) {
    auto g = logs("g");
    signal->add([&] {
        log.push_back("a");
        // g is appended during the walk and is reached before that same walk ends.
        signal->add(g);
    });
    signal->dispatch();
    EXPECT_EQ(log, (Log{"a", "g"}));
}

TEST_F(VwSignalTest, RemovalsDuringADispatchWaitForItsEnd) {
    auto b = logs("b");
    Function<void()> a;
    std::vector<bool> hasBInside;
    a = [&] {
        log.push_back("a");
        signal->remove(b);
        signal->remove(a);  // itself: already called, gone afterwards
        // The removal of b is only queued, so b is still registered here and is still called after
        // a.
        hasBInside.push_back(signal->has(b));
        EXPECT_TRUE(signal->processingListeners);
    };
    signal->add(a);
    signal->add(b);
    signal->dispatch();
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_EQ(hasBInside, std::vector<bool>{true});
    EXPECT_FALSE(signal->has(a));
    EXPECT_FALSE(signal->has(b));
    // Both queued removals are applied once the dispatch ends.
    EXPECT_TRUE(signal->pendingRemove.empty());
    signal->dispatch();
    EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST_F(VwSignalTest, RemoveAllDuringADispatchStopsIt) {
    signal->add(logs("a"));
    signal->add([&] {
        log.push_back("b");
        // removeAll during a dispatch ends the walk, so c is never called, and it clears the
        // handlers it drops.
        signal->removeAll();
    });
    signal->add(logs("c"));
    // Kept so the test can see that the dropped handler's listener was cleared.
    auto kept = signal->handlers[0];
    signal->dispatch();
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_TRUE(signal->handlers.empty());
    EXPECT_TRUE(kept->listener.isNull());  // destroyed
    signal->dispatch();
    EXPECT_EQ(log, (Log{"a", "b"}));
}

TEST_F(VwSignalTest, NullAndUnknownListenersChangeNothing) {
    auto a = logs("a");
    // add and addOnce ignore null, so no handler is made.
    signal->add(nullptr);
    signal->addOnce(nullptr);
    EXPECT_TRUE(signal->handlers.empty());
    signal->add(a);
    signal->remove(nullptr);
    // Removing null or a listener that was never added changes nothing.
    signal->remove(logs("unknown"));
    EXPECT_FALSE(signal->has(nullptr));
    EXPECT_EQ(signal->handlers.size(), 1u);
    signal->removeAll();
    signal->dispatch();  // no listeners, no queue
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(signal->processingListeners);
}

// A listener's error used to leave the signal dispatching for good, so that removals
// only queued and listeners removed stayed called.
TEST_F(VwSignalTest, AListenerErrorEndsTheDispatchCleanly) {
    auto b = logs("b");
    signal->add([&] {
        log.push_back("a");
        signal->remove(b);
    });
    signal->add(b);
    signal->add([&] { throw runtime::Error("boom"); });
    signal->add(logs("d"));
    // The error reaches the caller, and d, after the listener that threw, is never called.
    EXPECT_THROW(signal->dispatch(), runtime::Error);
    // b is still called because its removal was only queued.
    EXPECT_EQ(log, (Log{"a", "b"}));
    EXPECT_FALSE(signal->processingListeners);
    EXPECT_FALSE(signal->has(b));  // the queued removal was applied
    EXPECT_TRUE(signal->pendingRemove.empty());
    auto d = logs("d");
    signal->add(d);
    signal->remove(d);  // applied at once, not queued
    EXPECT_FALSE(signal->has(d));
}

TEST_F(VwSignalTest, AOnceListenerThatRaisesIsStillRemoved) {
    auto once = Function<void()>([&] {
        log.push_back("once");
        throw runtime::Error("boom");
    });
    signal->addOnce(once);
    // The once handler is removed even though its call threw, so the next dispatch calls nothing.
    EXPECT_THROW(signal->dispatch(), runtime::Error);
    EXPECT_FALSE(signal->has(once));
    signal->dispatch();
    EXPECT_EQ(log, Log{"once"});
}

// A nested dispatch used to apply the outer dispatch's removals under its walk, so the
// outer one skipped the listener that moved into the place just passed.
TEST_F(VwSignalTest, ANestedDispatchDoesNotMakeTheOuterOneSkipAListener) {
    int depth = 0;
    signal->addOnce(logs("once"));
    signal->add([&] {
        log.push_back("nest" + std::to_string(depth));
        // Recurses once: the inner dispatch runs with depth 1 and does not call once again, though
        // once's removal is still queued by the outer walk.
        if (depth++ == 0) signal->dispatch();
    });
    signal->add(logs("c"));
    signal->dispatch();
    EXPECT_EQ(log, (Log{"once", "nest0", "nest1", "c", "c"}));
    // Only the once handler is gone, leaving the nesting listener and c.
    EXPECT_EQ(signal->handlers.size(), 2u);
    EXPECT_FALSE(signal->processingListeners);
}

TEST_F(VwSignalTest, AOnceListenerThatDispatchesItsOwnSignalRunsOnce) {
    signal->addOnce([&] {
        log.push_back("once");
        // The nested dispatch finds the once listener already spent, so it runs only once in all.
        signal->dispatch();
    });
    signal->dispatch();
    signal->dispatch();
    EXPECT_EQ(log, Log{"once"});
    EXPECT_TRUE(signal->handlers.empty());
}

TEST_F(VwSignalTest, TheLastReferenceDroppedByAListenerKeepsTheSignalUntilItsDispatchEnds) {
    Ref<VwSignal0> owned = runtime::make<VwSignal0>();
    VwSignal0* raw = owned.get();
    // Drops the only Ref during the dispatch; the dispatch keeps the signal alive, so "after"
    // still runs through the raw pointer.
    raw->add([&] { owned = nullptr; });
    raw->add(logs("after"));
    raw->dispatch();
    EXPECT_EQ(log, Log{"after"});
}

TEST_F(VwSignalTest, DestroyEmptiesTheSignalAndItsHandlers) {
    signal->add(logs("a"));
    auto handler = signal->handlers[0];
    // destroy clears each handler's listener and the list, so a later dispatch calls nothing.
    signal->destroy();
    EXPECT_TRUE(handler->listener.isNull());
    EXPECT_TRUE(signal->handlers.empty());
    signal->dispatch();
    EXPECT_TRUE(log.empty());
}

TEST_F(VwSignalTest, TheTypedHandleSharesItsSignalAndDispatchesThroughItsFunctionValue) {
    VwTypedSignal<void(int32_t)> typed;
    // A copy of the handle shares its signal, so a listener added through one is seen through the
    // other.
    VwTypedSignal<void(int32_t)> copy = typed;
    auto r = runtime::make<Recorder>(log, "v");
    typed.add(runtime::bindMethod<void(int32_t)>(r.get(), &Recorder::onValue));
    EXPECT_TRUE(copy.has(runtime::bindMethod<void(int32_t)>(r.get(), &Recorder::onValue)));
    auto dispatch = copy.get_dispatch();
    // The two handles' dispatch function values compare equal because they share a signal.
    EXPECT_TRUE(dispatch == typed.get_dispatch());
    dispatch(4);
    typed.dispatch(5);
    EXPECT_EQ(log, (Log{"v4", "v5"}));
    // A one-argument typed handle wraps the VwSignal1 class.
    EXPECT_EQ(typed.signal()->classInfo().name(), "velder.util._VwSignal.VwSignal1");
    EXPECT_NE(VwTypedSignal<void(int32_t)>().signal(), typed.signal());  // each handle made anew has its own
    // By name a signal field reads as its signal object.
    Dynamic asValue = runtime::toDynamic(typed);
    // Converting the Dynamic back gives a handle on the same signal.
    EXPECT_EQ(runtime::Convert<VwTypedSignal<void(int32_t)>>::from(asValue).signal(), typed.signal());
}

TEST_F(VwSignalTest, SignalsAreReachedByName) {
    const char* names[] = {"velder.util._VwSignal.VwSignal0", "velder.util._VwSignal.VwSignal1",
                           "velder.util._VwSignal.VwSignal2", "velder.util._VwSignal.VwSignal3",
                           "velder.util._VwSignal.VwSignal4"};
    // Signals of arity 0 to 4, in the same order as names.
    Ref<VwBaseSignal> signals[] = {runtime::make<VwSignal<>>(), runtime::make<VwSignal<int32_t>>(),
                                   runtime::make<VwSignal<int32_t, int32_t>>(),
                                   runtime::make<VwSignal<int32_t, int32_t, int32_t>>(),
                                   runtime::make<VwSignal<int32_t, int32_t, int32_t, int32_t>>()};
    for (int n = 0; n < 5; ++n) {
        SCOPED_TRACE(n);
        const runtime::ClassInfo* info = runtime::ClassInfo::find(names[n]);
        ASSERT_NE(info, nullptr);
        EXPECT_EQ(&signals[n]->classInfo(), info);
        EXPECT_TRUE(runtime::instanceOf(signals[n].get(), VwBaseSignal::staticClass()));
        EXPECT_TRUE(runtime::instanceOf(signals[n].get(), IVwSignal::staticClass()));
        // add by name, then dispatch by name through dispatchN: the listener sees the values.
        Object* s = signals[n].get();
        // A dynamic listener that sums whatever arguments arrive and logs the arity, the argument
        // count and the sum.
        runtime::DynFunction listener = [&, n](const runtime::Args& args) {
            int32_t sum = 0;
            for (const auto& a : args) sum += a.toInt();
            log.push_back(std::to_string(n) + ":" + std::to_string(args.size()) + ":" + std::to_string(sum));
            return Dynamic();
        };
        runtime::getPropertyByName(s, "add").call({Dynamic(listener)});
        EXPECT_TRUE(runtime::getPropertyByName(s, "has").call({Dynamic(listener)}).toBool());
        // dispatchN gets four values but passes on only the first n: for n = 3, 1+2+3 gives
        // "3:3:6".
        runtime::getPropertyByName(s, "dispatch" + std::to_string(n)).call({1, 2, 3, 4});
        // The generic dispatch also keeps only the first n values: for n = 3, 10+20+30 gives
        // "3:3:60".
        runtime::getPropertyByName(s, "dispatch").call({10, 20, 30, 40});
        EXPECT_EQ(runtime::getFieldByName(s, "handlers").asArray()->items.size(), 1u);
        // The dispatch flag is back to false once both dispatches return.
        EXPECT_EQ(runtime::getFieldByName(s, "processingListeners"), Dynamic(false));
        runtime::getPropertyByName(s, "remove").call({Dynamic(listener)});
        // hasValue finds a listener by its Dynamic value; after remove there is none.
        EXPECT_FALSE(signals[n]->hasValue(Dynamic(listener)));
    }
    // Each listener got its arity's values, converted to the signal's argument types.
    EXPECT_EQ(log,
              (Log{"0:0:0", "0:0:0", "1:1:1", "1:1:10", "2:2:3", "2:2:30", "3:3:6", "3:3:60", "4:4:10", "4:4:100"}));
}

TEST_F(VwSignalTest, HandlersAreRecordsReadByName) {
    auto a = logs("a");
    signal->addOnce(a);
    Object* handler = signal->handlers[0].get();
    EXPECT_EQ(handler->classInfo().name(), "velder.util._VwSignal.VwSignalHandler");
    EXPECT_EQ(runtime::getFieldByName(handler, "dispatchOnce"), Dynamic(true));
    EXPECT_EQ(runtime::getFieldByName(handler, "listener"), runtime::toDynamic(a));
    // Reflected field order on a handler.
    EXPECT_EQ(runtime::fieldNames(handler), (std::vector<std::string>{"listener", "dispatchOnce"}));
}

namespace {

// A listener of a signal of any arity that logs its name, whatever it is called with.
template <class... A>
Function<void(A...)> logger(std::vector<std::string>& log, std::string name) {
    // Ignores its arguments, so one logger fits a signal of any arity.
    return [&log, name](A...) { log.push_back(name); };
}

// One signal of listeners "a" (which empties the signal, then adds "x" and "y") and "b", dispatched
// twice; the log of each dispatch. The emptying listener is held by the signal alone.
template <class... A>
std::vector<std::vector<std::string>> emptyThenAdd(void (VwBaseSignal::*empty)(), const A&... values) {
    std::vector<std::string> log;
    auto signal = runtime::make<VwSignal<A...>>();
    // Captures the raw pointer, so the listener the signal holds keeps no Ref to the signal
    // itself.
    signal->add([&log, signal = signal.get(), empty](A...) {
        (signal->*empty)();
        log.push_back("a");  // its own captures outlive the emptying
        signal->add(logger<A...>(log, "x"));
        signal->add(logger<A...>(log, "y"));
    });
    signal->add(logger<A...>(log, "b"));
    std::vector<std::vector<std::string>> logs;
    for (int i = 0; i < 2; ++i) {
        signal->dispatch(values...);
        // exchange takes this dispatch's log and leaves log empty for the next dispatch.
        logs.push_back(std::exchange(log, {}));
    }
    EXPECT_FALSE(signal->processingListeners);
    EXPECT_TRUE(signal->pendingRemove.empty());
    return logs;
}

}  // namespace

// Emptying the signal from a listener used to free that listener while it ran, and a listener
// added afterwards was called or not by the same dispatch depending on the emptying one's place.
TEST_F(VwSignalTest, AListenerThatEmptiesTheSignalAndAddsListenersIsSafeAtEveryArity) {
    using Logs = std::vector<Log>;
    // The listeners added after the emptying are called by the same dispatch, as any listener added
    // during one is; "b" was removed before its turn came.
    const Logs expected = {{"a", "x", "y"}, {"x", "y"}};
    // empty is a member function pointer, called on the signal from inside the first listener.
    for (auto empty : {&VwBaseSignal::removeAll, &VwBaseSignal::destroy}) {
        SCOPED_TRACE(empty == &VwBaseSignal::removeAll ? "removeAll" : "destroy");
        // Arities 0 to 4 with sample values; each must give the same pair of logs.
        EXPECT_EQ(emptyThenAdd(empty), expected);
        EXPECT_EQ(emptyThenAdd(empty, 1), expected);
        EXPECT_EQ(emptyThenAdd(empty, 1, std::string("two")), expected);
        EXPECT_EQ(emptyThenAdd(empty, 1, 2.0, true), expected);
        EXPECT_EQ(emptyThenAdd(empty, 1, 2, 3, Dynamic("four")), expected);
    }
}
