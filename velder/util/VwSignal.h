#pragma once
#include "runtime/ClassInfo.h"
#include "velder/util/VwBaseSignal.h"
#include "velder/util/VwSignalHandler.h"

namespace velder {

// A signal whose listeners take the arguments A... (zero to four of them). Listeners are
// function values compared by identity: a method bound to the same object again is the
// same listener. A dispatch walks the live list by index and allocates nothing.
template <class... A>
class VwSignal final : public VwBaseSignal {
    static_assert(sizeof...(A) <= 4, "signals take zero to four arguments");

public:
    using Listener = runtime::Function<void(A...)>;

    static const runtime::ClassInfo& staticClass() { return arityClass(sizeof...(A)); }
    const runtime::ClassInfo& classInfo() const override { return staticClass(); }

    // Registers a listener until it is removed; null is ignored.
    void add(const Listener& listener) { registerTyped(listener, false); }
    // Registers a listener for one call; null is ignored.
    void addOnce(const Listener& listener) { registerTyped(listener, true); }
    // Removes the listener, at the end of the running dispatch if there is one.
    void remove(const Listener& listener) {
        if (listener) removeListener(listener.identity());
    }
    // Whether the listener is registered (a removal waiting for the dispatch's end still counts).
    bool has(const Listener& listener) const { return listener && hasListener(listener.identity()); }

    // Calls every listener with the values, in registration order.
    void dispatch(const A&... values) {
        DispatchScope scope(*this);
        for (size_t i = 0; i < handlers.size();) {
            Handler& handler = static_cast<Handler&>(*handlers[i++]);
            if (handler.dispatchOnce && !beforeOnceCall(handler)) continue;
            // A copy of its own: emptying the signal destroys the handler and its listener.
            const Listener call = handler.call;
            call(values...);
            if (scope.emptied()) i = 0;
        }
    }

    // The dispatch as a function value (it keeps the signal alive).
    Listener get_dispatch() { return Listener::bind(this, &VwSignal::dispatch); }
    runtime::Dynamic get_dispatchValue() override { return runtime::toDynamic(get_dispatch()); }

    void dispatchValues(const runtime::Dynamic& v1, const runtime::Dynamic& v2, const runtime::Dynamic& v3,
                        const runtime::Dynamic& v4) override {
        const runtime::Args values{v1, v2, v3, v4};
        dispatchArgs(values, std::index_sequence_for<A...>{});
    }

private:
    using Handler = VwSignalHandlerOf<A...>;

    void registerTyped(const Listener& listener, bool dispatchOnce) {
        if (!listener) return;
        registerListener(listener.identity(), dispatchOnce,
                         [&] { return runtime::Ref<VwSignalHandler>(new Handler(listener, dispatchOnce)); });
    }

    runtime::Ref<VwSignalHandler> makeHandler(const runtime::Dynamic& listener, bool dispatchOnce) override {
        return runtime::Ref<VwSignalHandler>(new Handler(runtime::Convert<Listener>::from(listener), dispatchOnce));
    }

    template <size_t... I>
    void dispatchArgs(const runtime::Args& values, std::index_sequence<I...>) {
        static const std::string arity = std::to_string(sizeof...(A));
        static const runtime::Parameters parameters{
            "velder.util._VwSignal.VwSignal" + arity + ".dispatch" + arity, {}, 0};
        dispatch(runtime::argument<A>(values, I, parameters)...);
    }
};

using VwSignal0 = VwSignal<>;
template <class A1>
using VwSignal1 = VwSignal<A1>;
template <class A1, class A2>
using VwSignal2 = VwSignal<A1, A2>;
template <class A1, class A2, class A3>
using VwSignal3 = VwSignal<A1, A2, A3>;
template <class A1, class A2, class A3, class A4>
using VwSignal4 = VwSignal<A1, A2, A3, A4>;

}  // namespace velder
