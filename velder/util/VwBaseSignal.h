#pragma once
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/IVwSignal.h"
#include "velder/util/VwSignalHandler.h"

namespace velder {

// The core of every signal: an ordered list of listeners, called in registration order.
// Removals asked for while a dispatch runs wait until the outermost dispatch has called
// its listeners, so the list being walked never shrinks under the walk; listeners added
// during a dispatch are called by that same dispatch. VwSignal adds the typed dispatch.
class VwBaseSignal : public runtime::Object, public virtual IVwSignal {
public:
    RUNTIME_CLASS(VwBaseSignal)

    static constexpr const char* MIXED_REGISTRATION =
        "You cannot addOnce() then add() the same listener without removing the relationship first.";

    // IVwSignal: listeners as dynamic function values; anything else is ignored.
    void addValue(const runtime::Dynamic& listener) override { registerValue(listener, false); }
    void addOnceValue(const runtime::Dynamic& listener) override { registerValue(listener, true); }
    void removeValue(const runtime::Dynamic& listener) override;
    bool hasValue(const runtime::Dynamic& listener) const override;

    // Destroys every handler and empties the list, also in the middle of a dispatch, which
    // then calls no further listener but those added after the emptying.
    void removeAll() override;
    // As removeAll, and drops the queued removals; the signal is empty afterwards.
    void destroy() override;

    // Dispatch with dynamic values (calls by name); values beyond the arity are ignored.
    virtual void dispatchValues(const runtime::Dynamic& v1, const runtime::Dynamic& v2, const runtime::Dynamic& v3,
                                const runtime::Dynamic& v4) = 0;

    // The registry entries of the five arity classes, VwSignal0 to VwSignal4.
    static const runtime::ClassInfo& arityClass(size_t arity);

    // In registration order, at most one per listener, never a destroyed one.
    std::vector<runtime::Ref<VwSignalHandler>> handlers;
    // Handlers whose removal waits for the running dispatch to end.
    std::vector<runtime::Ref<VwSignalHandler>> pendingRemove;
    // True while a dispatch is calling listeners.
    bool processingListeners = false;

protected:
    VwBaseSignal() = default;

    // The handler registering the listener, searched from the front; null when none.
    VwSignalHandler* getHandler(const runtime::FunctionIdentity& listener) const;

    // The handler that now registers the listener: the existing one when its once-flag
    // matches, a new one from `make` (appended) when there is none. A listener already
    // registered with the other flag raises MIXED_REGISTRATION and changes nothing.
    template <class Make>
    VwSignalHandler& registerListener(const runtime::FunctionIdentity& listener, bool dispatchOnce, Make make) {
        if (VwSignalHandler* found = getHandler(listener)) {
            if (found->dispatchOnce != dispatchOnce) throw runtime::Error(MIXED_REGISTRATION);
            return *found;
        }
        handlers.push_back(make());
        return *handlers.back();
    }

    void removeListener(const runtime::FunctionIdentity& listener);
    bool hasListener(const runtime::FunctionIdentity& listener) const { return getHandler(listener) != nullptr; }

    // A handler of the signal's own kind for a dynamic listener.
    virtual runtime::Ref<VwSignalHandler> makeHandler(const runtime::Dynamic& listener, bool dispatchOnce) = 0;

    // Marks a dispatch as running for its lifetime. Dispatches nest: the flag stays set
    // until the outermost one ends, which then applies the queued removals, also when a
    // listener's error leaves it early. The signal lives until then.
    class DispatchScope {
    public:
        explicit DispatchScope(VwBaseSignal& signal);
        ~DispatchScope();
        DispatchScope(const DispatchScope&) = delete;
        DispatchScope& operator=(const DispatchScope&) = delete;

        // Whether the signal was emptied since the last time this was asked: the walk then
        // starts again at the front of the list, which holds only listeners added since.
        bool emptied() {
            if (seenEmptyings_ == signal_->_emptyings) return false;
            seenEmptyings_ = signal_->_emptyings;
            return true;
        }

    private:
        runtime::Ref<VwBaseSignal> signal_;
        uint32_t seenEmptyings_;
    };

    // Before a one-time handler's call: whether to call it. It is called once and queued
    // to leave at the end of the dispatch, even if its listener raises.
    bool beforeOnceCall(VwSignalHandler& handler);

private:
    void registerValue(const runtime::Dynamic& listener, bool dispatchOnce);
    void removeHandler(VwSignalHandler& handler);
    void applyPendingRemovals();

    int32_t _dispatchDepth = 0;
    // Counts removeAll calls, for the dispatches that run meanwhile.
    uint32_t _emptyings = 0;
};

}  // namespace velder
