#include "velder/objectUtil/VwTimerManager.h"

#include "runtime/Weak.h"
#include "velder/VwG.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

namespace {
// Empties the manager at every state switch without keeping it: a manager let go without
// destroy goes, and takes its listener with it.
runtime::Function<void()> clearListener(VwTimerManager* manager) {
    return runtime::bindWeakMethod<void()>(manager, &VwTimerManager::clear);
}
}  // namespace

VwTimerManager::VwTimerManager() {
    set_visible(false);
    if (VwG::signals) VwG::signals->stateSwitched.add(clearListener(this));
}

VwTimerManager::~VwTimerManager() {
    VwListPlace::forget(_timers);
    if (VwG::signals) VwG::signals->stateSwitched.remove(clearListener(this));
}

void VwTimerManager::add(const Ref<VwTimer>& timer) { VwListPlace::append(_timers, timer); }

void VwTimerManager::remove(const Ref<VwTimer>& timer) { VwListPlace::remove(_timers, timer); }

void VwTimerManager::clear() {
    // The timers leave the list, so a later start must list them again.
    for (const auto& timer : _timers) timer->_inManager = false;
    VwListPlace::forget(_timers);
    _timers.clear();
}

void VwTimerManager::update(double elapsed) {
    // Callbacks run after the walk, so the walk sees a list nothing changes; the list of
    // looped timers allocates only in a step where some timer looped.
    std::vector<Ref<VwTimer>> looped;
    for (size_t i = 0; i < _timers.size(); ++i) {
        VwTimer& timer = *_timers[i];
        if (!timer.active || timer.finished || timer.time < 0) continue;
        if (timer.update(elapsed)) looped.push_back(_timers[i]);
    }
    for (const auto& timer : looped) timer->onLoopFinished();
}

void VwTimerManager::completeAll() {
    std::vector<Ref<VwTimer>> running;
    for (const auto& timer : _timers)
        if (timer->loops > 0 && timer->active) running.push_back(timer);
    // Each timer runs at most its remaining loops, and stops once paused: a callback that
    // restarts its timer or clears its active flag cannot keep it going.
    for (const auto& timer : running)
        for (int32_t left = timer->get_loopsLeft(); left > 0 && !timer->finished && timer->active; --left) {
            timer->update(timer->time - timer->_timeCounter);
            timer->onLoopFinished();
        }
}

void VwTimerManager::forEach(const VwTimerCallback& function) {
    for (size_t i = 0; i < _timers.size(); ++i) {
        Ref<VwTimer> timer = _timers[i];
        function(timer.get());
    }
}

void VwTimerManager::destroy() {
    VwListPlace::forget(_timers);
    _timers.clear();
    if (VwG::signals) VwG::signals->stateSwitched.remove(clearListener(this));
    VwBasic::destroy();
}

RUNTIME_DEFINE_CLASS(VwTimerManager) {
    return runtime::ClassBuilder<Self>("velder.util.VwTimerManager", &VwBasic::staticClass())
        .constructor<>()
        .field(RT(_timers))
        .method(RT(add))
        .method(RT(remove))
        .method(RT(clear))
        .method(RT(update))
        .method(RT(completeAll))
        .method(RT(forEach))
        .method(RT(destroy));
}

}  // namespace velder
