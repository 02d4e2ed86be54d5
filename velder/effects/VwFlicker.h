#pragma once
#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/VwObject.h"
#include "velder/objectUtil/VwTimer.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

class VwFlicker;

using VwFlickerCallback = runtime::Function<void(VwFlicker*)>;

// Makes an object blink: toggles its visible flag once per interval for a duration, each
// toggle one loop of its own timer, then leaves it with a chosen visibility. Pooled; at most
// one flicker is bound to an object at a time.
class VwFlicker : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwFlicker)

    // Starts (or, with forceRestart, restarts) the object's flicker; without forceRestart a
    // running flicker is returned unchanged. An interval of 0 or less takes the step length.
    static runtime::Ref<VwFlicker> flicker(runtime::Ref<VwObject> object, double duration = 1, double interval = 0.04,
                                           bool endVisibility = true, bool forceRestart = true,
                                           VwFlickerCallback completionCallback = nullptr,
                                           VwFlickerCallback progressCallback = nullptr);
    static bool isFlickering(const runtime::Ref<VwObject>& object);
    // Makes the object visible and stops its flicker, without a callback.
    static void stopFlickering(const runtime::Ref<VwObject>& object);
    // Stops every flicker: their timers leave the timer manager at a state switch.
    static void stopAll();

    runtime::Ref<VwObject> object;
    bool endVisibility = false;
    runtime::Ref<VwTimer> timer;
    VwFlickerCallback completionCallback;
    VwFlickerCallback progressCallback;
    double duration = 0;
    double interval = 0;

    void start(runtime::Ref<VwObject> object, double duration, double interval, bool endVisibility,
               VwFlickerCallback completionCallback, VwFlickerCallback progressCallback);
    void stop();
    // Unbinds the object and gives the instance back to the pool.
    void release();
    // The timer's callback: one toggle.
    void flickerProgress(VwTimer* timer);
    void destroy() override;
};

}  // namespace velder
