#pragma once
#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

// One registration of a listener with a signal.
class VwSignalHandler : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwSignalHandler)

    VwSignalHandler(runtime::Dynamic listener, bool dispatchOnce);

    // Forgets the listener; the signal never keeps a destroyed handler.
    void destroy() override;
    bool destroyed() const { return listener.isNull(); }

    // The listener as a function value; null after destroy.
    runtime::Dynamic listener;
    // Called by one dispatch only.
    bool dispatchOnce = false;
    // What makes another function value the same listener (see runtime::Function).
    runtime::FunctionIdentity identity;

private:
    // The signal marks a one-time handler it has called.
    friend class VwBaseSignal;

    // Set when a one-time handler has been called, so that no dispatch calls it again.
    bool _fired = false;
};

// A handler that calls its listener with the signal's typed arguments.
template <class... A>
class VwSignalHandlerOf final : public VwSignalHandler {
public:
    using Listener = runtime::Function<void(A...)>;

    VwSignalHandlerOf(const Listener& listener, bool dispatchOnce)
        : VwSignalHandler(runtime::toDynamic(listener), dispatchOnce), call(listener) {}

    void destroy() override {
        call = nullptr;
        VwSignalHandler::destroy();
    }

    Listener call;
};

}  // namespace velder
