#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "runtime/Weak.h"
#include "velder/VwSprite.h"
#include "velder/tweens/VwEase.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/VwColor.h"
#include "velder/util/VwListPlace.h"

namespace velder {

class VwTweenManager;
class VarTween;
class NumTween;
class AngleTween;
class ColorTween;
class LinearMotion;
class QuadMotion;
class CubicMotion;
class CircularMotion;
class LinearPath;
class QuadPath;

class VwTween;
// A tween callback ("onStart", "onUpdate", "onComplete").
using VwTweenCallback = runtime::Function<void(VwTween*)>;
// The function a number tween hands its value to.
using VwNumTweenFunction = runtime::Function<void(double)>;

// A run of `duration` seconds after a delay that moves `scale` from 0 to 1 (or back), shaped by
// an easing function; its type flags choose what happens at the end of a run, and tweens queued
// with then and wait start one after another. Subclasses turn the scale into values.
class VwTween : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwTween)

    static constexpr int32_t PERSIST = 1;
    static constexpr int32_t LOOPING = 2;
    static constexpr int32_t PINGPONG = 4;
    static constexpr int32_t ONESHOT = 8;
    static constexpr int32_t BACKWARD = 16;

    // The engine-wide manager, made by the plug-in front end.
    static runtime::Ref<VwTweenManager> globalManager;

    // Options are read by name ("type", "onStart", "onUpdate", "onComplete", "ease",
    // "startDelay", "loopDelay"); either argument may be null.
    explicit VwTween(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr);

    // Not kept: the manager holds its running tweens, and one let go takes them with it.
    runtime::Weak<VwTweenManager> manager;
    bool active() const { return active_; }
    double duration = 0;
    VwEaseFunction ease;
    VwTweenCallback onStart;
    VwTweenCallback onUpdate;
    VwTweenCallback onComplete;
    int32_t type() const { return type_; }
    bool finished = false;
    double scale = 0;
    bool backward = false;
    int32_t executions = 0;
    double startDelay() const { return startDelay_; }
    double loopDelay() const { return loopDelay_; }

    virtual void update(double elapsed);
    virtual VwTween* start();
    virtual void onEnd();
    void destroy() override;

    // Completion handling, run by the manager after the pass that finished the tween.
    void finish();
    void cancel();
    void cancelChain();
    VwTween* then(runtime::Ref<VwTween> tween);
    VwTween* wait(double delay);
    VwTween* setDelays(double startDelay = 0, double loopDelay = 0);
    void restart();

    double get_percent() const;
    double set_percent(double value);
    int32_t set_type(int32_t value);
    bool set_active(bool value);
    double set_startDelay(double value);
    double set_loopDelay(double value);

    static runtime::Ref<VarTween> tween(runtime::Ref<runtime::Object> object, const runtime::Dynamic& properties,
                                        double duration = 1, runtime::Ref<runtime::Object> options = nullptr);
    static runtime::Ref<NumTween> num(double fromValue, double toValue, double duration = 1,
                                      runtime::Ref<runtime::Object> options = nullptr,
                                      VwNumTweenFunction tweenFunction = nullptr);
    static runtime::Ref<AngleTween> angle(runtime::Ref<VwSprite> sprite, double fromAngle, double toAngle,
                                          double duration = 1, runtime::Ref<runtime::Object> options = nullptr);
    static runtime::Ref<ColorTween> color(runtime::Ref<VwSprite> sprite, double duration, VwColor fromColor,
                                          VwColor toColor, runtime::Ref<runtime::Object> options = nullptr);
    static runtime::Ref<LinearMotion> linearMotion(runtime::Ref<VwObject> object, double fromX, double fromY,
                                                   double toX, double toY, double durationOrSpeed = 1,
                                                   bool useDuration = true,
                                                   runtime::Ref<runtime::Object> options = nullptr);
    static runtime::Ref<QuadMotion> quadMotion(runtime::Ref<VwObject> object, double fromX, double fromY,
                                               double controlX, double controlY, double toX, double toY,
                                               double durationOrSpeed = 1, bool useDuration = true,
                                               runtime::Ref<runtime::Object> options = nullptr);
    static runtime::Ref<CubicMotion> cubicMotion(runtime::Ref<VwObject> object, double fromX, double fromY, double aX,
                                                 double aY, double bX, double bY, double toX, double toY,
                                                 double duration = 1, runtime::Ref<runtime::Object> options = nullptr);
    static runtime::Ref<CircularMotion> circularMotion(runtime::Ref<VwObject> object, double centerX, double centerY,
                                                       double radius, double angle, bool clockwise,
                                                       double durationOrSpeed = 1, bool useDuration = true,
                                                       runtime::Ref<runtime::Object> options = nullptr);
    static runtime::Ref<LinearPath> linearPath(runtime::Ref<VwObject> object,
                                               const std::vector<runtime::Ref<VwPoint>>& points,
                                               double durationOrSpeed = 1, bool useDuration = true,
                                               runtime::Ref<runtime::Object> options = nullptr);
    static runtime::Ref<QuadPath> quadPath(runtime::Ref<VwObject> object,
                                           const std::vector<runtime::Ref<VwPoint>>& points, double durationOrSpeed = 1,
                                           bool useDuration = true, runtime::Ref<runtime::Object> options = nullptr);

protected:
    using Chain = std::shared_ptr<std::vector<runtime::Ref<VwTween>>>;

    bool active_ = false;
    int32_t type_ = ONESHOT;
    double startDelay_ = 0;
    double loopDelay_ = 0;
    double _secondsSinceStart = 0;
    double _delayToUse = 0;
    bool _running = false;
    bool _waitingForRestart = false;
    // Shared with the tween that handed the rest of its queue over.
    Chain _chainedTweens;
    // The tween this one started, while it lives; reused tweens can start each other in a ring.
    runtime::Weak<VwTween> _nextTweenInChain;
    VwListPlace _listPlace;

    // Writes the default "type" into a record the caller passed.
    static runtime::Ref<runtime::Object> resolveTweenOptions(runtime::Ref<runtime::Object> options);
    // The seconds of a run; a time that is not finite is refused.
    static double checkedDuration(double seconds);
    void setVarsOnEnd();
    void processTweenChain();
    VwTween* addChainedTween(runtime::Ref<VwTween> tween);
    void doNextTween(const runtime::Ref<VwTween>& tween);
    void setChain(const Chain& previousChain);
    // The delay of the current run as the update reads it.
    double currentDelay() const { return executions > 0 ? loopDelay_ : startDelay_; }

    friend class VwTweenManager;
    friend class VwListPlace;
};

}  // namespace velder

// A caller that passes a manager, or leaves it out, destroys a reference to it, and a caller of the
// factories destroys the tween it gets; these headers include this one, so they come after the class.
// The motions follow their base, in its header.
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/AngleTween.h"
#include "velder/tweens/misc/ColorTween.h"
#include "velder/tweens/misc/NumTween.h"
#include "velder/tweens/misc/VarTween.h"
#include "velder/tweens/motion/Motion.h"
