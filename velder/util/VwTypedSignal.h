#pragma once
#include <utility>

#include "runtime/ClassInfo.h"
#include "velder/util/VwSignal.h"

namespace velder {

template <class Signature>
class VwTypedSignal;

// The type under which engine code declares a signal for listeners of an argument list:
// `VwTypedSignal<void(Ref<VwState>)> preStateCreate;`. A thin handle: making one makes a
// new signal of that arity; copies share it. Every operation forwards to the signal.
template <class... A>
class VwTypedSignal<void(A...)> {
public:
    using Signal = VwSignal<A...>;
    using Listener = typename Signal::Listener;

    VwTypedSignal() : signal_(runtime::make<Signal>()) {}
    explicit VwTypedSignal(runtime::Ref<Signal> signal) : signal_(std::move(signal)) {}

    void add(const Listener& listener) const { signal_->add(listener); }
    void addOnce(const Listener& listener) const { signal_->addOnce(listener); }
    void remove(const Listener& listener) const { signal_->remove(listener); }
    bool has(const Listener& listener) const { return signal_->has(listener); }
    void removeAll() const { signal_->removeAll(); }
    void destroy() const { signal_->destroy(); }

    // The signal's dispatch as a function value; calling it dispatches.
    Listener get_dispatch() const { return signal_->get_dispatch(); }
    void dispatch(const A&... values) const { signal_->dispatch(values...); }

    const runtime::Ref<Signal>& signal() const { return signal_; }

private:
    runtime::Ref<Signal> signal_;
};

}  // namespace velder

namespace runtime {

// A signal field crosses by name as its signal object; another value reads as no signal.
template <class... A>
struct Convert<velder::VwTypedSignal<void(A...)>> {
    using Handle = velder::VwTypedSignal<void(A...)>;
    static Dynamic to(const Handle& handle) { return Dynamic(handle.signal()); }
    static Handle from(const Dynamic& v) { return Handle(v.as<typename Handle::Signal>()); }
    static Handle missing() { return Handle(nullptr); }
};

}  // namespace runtime
