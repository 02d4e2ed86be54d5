#include "velder/objectUtil/VwTimer.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "runtime/Error.h"
#include "runtime/Number.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

Ref<VwTimerManager> VwTimer::globalManager;

VwTimer::VwTimer(Ref<VwTimerManager> timerManager) : manager(timerManager ? timerManager : globalManager) {}

namespace {
// A time that is no number, or endless, would let the timer never run out without saying why.
double checkedTime(const char* operation, double seconds) {
    if (!std::isfinite(seconds))
        throw runtime::Error(std::string("VwTimer.") + operation + " needs a finite time in seconds, not " +
                             runtime::formatFloat(seconds));
    return seconds;
}
}  // namespace

VwTimer* VwTimer::start(double loopTime, VwTimerCallback callback, int32_t loopCount) {
    checkedTime("start", loopTime);
    if (manager && !_inManager) {
        manager->add(Ref<VwTimer>(this));
        _inManager = true;
    }
    active = true;
    finished = false;
    time = std::abs(loopTime);
    loops = loopCount == INT32_MIN ? INT32_MAX : std::abs(loopCount);
    onComplete = std::move(callback);
    _timeCounter = 0;
    _loopsCounter = 0;
    return this;
}

VwTimer* VwTimer::reset(double newTime) {
    if (checkedTime("reset", newTime) < 0) newTime = time;
    return start(newTime, onComplete, loops);
}

void VwTimer::cancel() {
    finished = true;
    active = false;
    if (manager && _inManager) {
        manager->remove(Ref<VwTimer>(this));
        _inManager = false;
    }
}

bool VwTimer::update(double elapsed) {
    _timeCounter += elapsed;
    if (!(_timeCounter >= time) || !active || finished) return false;
    // The periods that ran out are counted at once, so that an update costs the same whatever
    // the period. A zero period has no count of its own: it runs out once per update, or runs
    // all its loops when they are numbered. An endless count stops at the largest the counter
    // holds; its time then keeps only the part of the current period.
    const bool endless = loops <= 0;
    const double room = endless ? INT32_MAX - static_cast<double>(_loopsCounter)
                                : std::max(static_cast<double>(loops) - _loopsCounter, 1.0);
    const double rest = time > 0 ? std::fmod(_timeCounter, time) : _timeCounter;
    const double due = time > 0 ? std::round((_timeCounter - rest) / time) : endless ? 1 : room;
    const bool cut = !(due <= room);
    const double counted = cut ? room : due;
    _loopsCounter = static_cast<int32_t>(std::min(_loopsCounter + counted, static_cast<double>(INT32_MAX)));
    if (!endless && _loopsCounter >= loops) finished = true;
    // After its last loop the timer keeps the time beyond it.
    _timeCounter = !endless && cut ? _timeCounter - counted * time : rest;
    return true;
}

void VwTimer::onLoopFinished() {
    Ref<VwTimer> keep(this);  // cancelling drops the manager's reference
    if (finished) cancel();
    // A copy: the callback may restart the timer with another one.
    if (VwTimerCallback callback = onComplete) callback(this);
}

void VwTimer::destroy() { onComplete = nullptr; }

RUNTIME_DEFINE_CLASS(VwTimer) {
    return runtime::ClassBuilder<Self>("velder.util.VwTimer", &runtime::Object::staticClass())
        .constructor<Ref<VwTimerManager>>()
        .field(RT(manager))
        .field(RT(time))
        .field(RT(loops))
        .field(RT(active))
        .field(RT(finished))
        .field(RT(onComplete))
        .accessors(RT_GETTER(timeLeft))
        .accessors(RT_GETTER(elapsedTime))
        .accessors(RT_GETTER(loopsLeft))
        .accessors(RT_GETTER(elapsedLoops))
        .accessors(RT_GETTER(progress))
        .field(RT(_timeCounter))
        .field(RT(_loopsCounter))
        .field(RT(_inManager))
        .method(RT(start), {1.0, runtime::Dynamic(), 1})
        .method(RT(reset), {-1.0})
        .method(RT(cancel))
        .method(RT(update))
        .method(RT(onLoopFinished))
        .method(RT(destroy))
        .staticField("globalManager", &globalManager);
}

}  // namespace velder
