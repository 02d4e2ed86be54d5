#include "velder/objectUtil/VwTimer.h"

#include <cmath>
#include <cstdlib>

#include "velder/objectUtil/VwTimerManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

Ref<VwTimerManager> VwTimer::globalManager;

VwTimer::VwTimer(Ref<VwTimerManager> timerManager) : manager(timerManager ? timerManager : globalManager) {}

VwTimer* VwTimer::start(double loopTime, VwTimerCallback callback, int32_t loopCount) {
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
    if (newTime < 0 || std::isnan(newTime)) newTime = time;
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

void VwTimer::update(double elapsed) {
    _timeCounter += elapsed;
    while (_timeCounter >= time && active && !finished) {
        const double before = _timeCounter;
        ++_loopsCounter;
        _timeCounter -= time;
        if (loops > 0 && _loopsCounter >= loops) finished = true;
        // A period of 0, or one too small to lower the counter, would count for ever: an
        // endless timer then counts one loop per update.
        if (loops == 0 && _timeCounter == before) break;
    }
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
