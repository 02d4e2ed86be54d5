#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "runtime/Weak.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/VwListPlace.h"

namespace velder {

class VwTimerManager;
class VwTimer;

using VwTimerCallback = runtime::Function<void(VwTimer*)>;

// A countdown of game time in loops of `time` seconds; calls back after each update in which
// a loop ran out, and leaves its manager after the last loop.
class VwTimer : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwTimer)

    // The engine-wide manager, made by the plug-in front end.
    static runtime::Ref<VwTimerManager> globalManager;

    // Null takes the global manager.
    explicit VwTimer(runtime::Ref<VwTimerManager> manager = nullptr);

    // Not kept: the manager holds its running timers, and one let go takes them with it.
    runtime::Weak<VwTimerManager> manager;
    double time = 0;
    // 0 runs endlessly.
    int32_t loops = 0;
    bool active = false;
    bool finished = false;
    VwTimerCallback onComplete;

    double get_timeLeft() const { return time - _timeCounter; }
    double get_elapsedTime() const { return _timeCounter; }
    int32_t get_loopsLeft() const { return loops - _loopsCounter; }
    int32_t get_elapsedLoops() const { return _loopsCounter; }
    double get_progress() const { return time > 0 ? _timeCounter / time : 0; }

    // Negative times and loop counts count as their absolute values; a time that is not finite
    // is refused.
    VwTimer* start(double time = 1, VwTimerCallback onComplete = nullptr, int32_t loops = 1);
    // Restarts with the same callback and loop count; a missing or negative time keeps the current one.
    VwTimer* reset(double newTime = -1);
    void cancel();
    // Counts the periods that ran out; true when at least one did.
    bool update(double elapsed);
    void onLoopFinished();
    void destroy() override;

private:
    double _timeCounter = 0;
    int32_t _loopsCounter = 0;
    bool _inManager = false;
    VwListPlace _listPlace;

    friend class VwTimerManager;
    friend class VwListPlace;
};

}  // namespace velder

// A timer made without a manager destroys the default reference; the manager includes this header,
// so it comes after the class.
#include "velder/objectUtil/VwTimerManager.h"
