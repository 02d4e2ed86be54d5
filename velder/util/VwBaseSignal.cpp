/*
 * Implements the listener bookkeeping shared by the typed signals. Dynamic function values are
 * matched by their function identity, and registration and lookup search the handlers list from
 * the front. A removal either erases the handler at once or, while a dispatch runs, queues it in
 * pendingRemove. DispatchScope counts nested dispatches, and the outermost scope's destructor
 * clears the flag and applies the queued removals. removeAll bumps an emptying counter that
 * running scopes read through emptied(). arityClass builds the registry entries of the five arity
 * subclasses, each exposing a dispatchN bound to dispatchValues.
 */
#include "velder/util/VwBaseSignal.h"

#include <algorithm>
#include <array>

#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

namespace {
// Only function values count as listeners; add, remove and has ignore anything else without
// raising.
bool isListener(const runtime::Dynamic& value) { return value.isFunction(); }
}  // namespace

RUNTIME_DEFINE_CLASS(VwBaseSignal) {
    return runtime::ClassBuilder<Self>("velder.util._VwSignal.VwBaseSignal", &IVwSignal::staticClass())
        .readOnly("dispatch", &Self::get_dispatchValue)
        .field(RT(handlers))
        .field(RT(pendingRemove))
        .field(RT(processingListeners))
        .method(RT(destroy))
        .method("add", &Self::addValue)
        .method("addOnce", &Self::addOnceValue)
        .method("remove", &Self::removeValue)
        .method(RT(removeAll))
        .method("has", &Self::hasValue);
}

const runtime::ClassInfo& VwBaseSignal::arityClass(size_t arity) {
    // Built on the first call and kept for the program's life. Arity 2, for example, gives an
    // entry named with the suffix VwSignal2 whose method dispatch2 calls dispatchValues.
    static const auto classes = [] {
        auto describe = [](int n) -> runtime::ClassInfo {
            const std::string digit = std::to_string(n);
            return runtime::ClassBuilder<VwBaseSignal>("velder.util._VwSignal.VwSignal" + digit, &staticClass())
                .method("dispatch" + digit, &VwBaseSignal::dispatchValues);
        };
        return std::array<runtime::ClassInfo, 5>{describe(0), describe(1), describe(2), describe(3), describe(4)};
    }();
    // at() throws std::out_of_range for an arity above 4.
    return classes.at(arity);
}

void VwBaseSignal::registerValue(const runtime::Dynamic& listener, bool dispatchOnce) {
    if (!isListener(listener)) return;
    // registerListener calls the lambda before returning, and only when the listener has no
    // handler yet, so a repeated add builds nothing.
    registerListener(listener.asFunction().identity(), dispatchOnce,
                     [&] { return makeHandler(listener, dispatchOnce); });
}

void VwBaseSignal::removeValue(const runtime::Dynamic& listener) {
    if (isListener(listener)) removeListener(listener.asFunction().identity());
}

bool VwBaseSignal::hasValue(const runtime::Dynamic& listener) const {
    return isListener(listener) && hasListener(listener.asFunction().identity());
}

VwSignalHandler* VwBaseSignal::getHandler(const runtime::FunctionIdentity& listener) const {
    for (size_t i = 0; i < handlers.size(); ++i)
        if (handlers[i]->identity == listener) return handlers[i].get();
    return nullptr;
}

// During a dispatch the handler stays in the list until the dispatch ends, so has() still answers
// true for it meanwhile.
void VwBaseSignal::removeListener(const runtime::FunctionIdentity& listener) {
    VwSignalHandler* handler = getHandler(listener);
    if (!handler) return;
    if (processingListeners)
        pendingRemove.emplace_back(handler);
    else
        removeHandler(*handler);
}

void VwBaseSignal::removeHandler(VwSignalHandler& handler) {
    // Holding a reference keeps the handler alive through the erase, which may drop the list's
    // last reference, so destroy() runs on a live object; the same Ref serves as the value to
    // find.
    runtime::Ref<VwSignalHandler> keep(&handler);
    auto it = std::find(handlers.begin(), handlers.end(), keep);
    if (it != handlers.end()) handlers.erase(it);
    handler.destroy();
}

void VwBaseSignal::removeAll() {
    VwDestroyUtil::destroyArray(&handlers);
    // Each running DispatchScope sees this change once through emptied() and restarts its walk at
    // the front.
    ++_emptyings;
}

void VwBaseSignal::destroy() {
    removeAll();
    // With the queue emptied, the end of a running dispatch has nothing left to remove.
    pendingRemove.clear();
}

bool VwBaseSignal::beforeOnceCall(VwSignalHandler& handler) {
    if (handler._fired) return false;  // a nested dispatch reached it again
    handler._fired = true;
    // Inside a dispatch this only queues the removal, so the handler stays listed, and _fired is
    // what stops a nested dispatch from calling it twice.
    removeListener(handler.identity);
    return true;
}

void VwBaseSignal::applyPendingRemovals() {
    // A handler queued twice, or destroyed meanwhile, is skipped once it is gone.
    for (size_t i = 0; i < pendingRemove.size(); ++i) {
        // Taken as a Ref so the handler lives while removeHandler erases it from the list.
        runtime::Ref<VwSignalHandler> handler = pendingRemove[i];
        if (!handler->destroyed()) removeHandler(*handler);
    }
    pendingRemove.clear();
}

// Starting from the current count means emptied() reports only the removeAll calls made after this
// scope began; signal_ keeps the signal alive until the scope ends.
VwBaseSignal::DispatchScope::DispatchScope(VwBaseSignal& signal) : signal_(&signal), seenEmptyings_(signal._emptyings) {
    ++signal._dispatchDepth;
    signal.processingListeners = true;
}

VwBaseSignal::DispatchScope::~DispatchScope() {
    // Inner scopes only decrement: a dispatch from inside a listener raises the depth from 1 to 2,
    // and its end takes it back to 1 and returns here.
    if (--signal_->_dispatchDepth > 0) return;
    // The flag is cleared first, so removals asked for from here on act at once instead of being
    // queued.
    signal_->processingListeners = false;
    signal_->applyPendingRemovals();
}

}  // namespace velder
