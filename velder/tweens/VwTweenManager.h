/*
 * Declares the manager's interface: adding and removing tweens, the per-step update, forced
 * completion, clearing and iteration, plus one factory per tween kind that returns the concrete
 * type. Tweens are held by Ref in a single private vector in insertion order, and that is also the
 * order in which update advances them.
 */
#pragma once
#include <vector>

#include "velder/VwBasic.h"
#include "velder/tweens/VwTween.h"

namespace velder {

// Keeps a list of tweens, advances the active ones once per step and runs their completions
// after the pass; a plug-in, emptied at every state switch.
class VwTweenManager : public VwBasic {
public:
    RUNTIME_CLASS(VwTweenManager)

    VwTweenManager();
    ~VwTweenManager() override;

    // Appends the tween (no check for one already listed) and starts it when asked.
    template <class T>
    runtime::Ref<T> add(const runtime::Ref<T>& tween, bool start = false) {
        // The tween goes through the non-template addTween, and the caller's Ref comes back as its
        // own type T, so a factory returns Ref<NumTween> unchanged.
        addTween(tween, start);
        return tween;
    }
    // destroy defaults to true, so a removed tween is destroyed unless the caller asks to keep it;
    // either way it is left inactive.
    runtime::Ref<VwTween> remove(runtime::Ref<VwTween> tween, bool destroy = true);
    // Advances the active tweens by elapsed, then runs finish for each one that ended, in list
    // order.
    void update(double elapsed) override;
    // Forces each active tween that neither loops nor ping-pongs to its end in one update, without
    // running its finish.
    void completeAll();
    // Deactivates and destroys every tween and empties the list; this is also what runs on a state
    // switch.
    void clear();
    // Visits every listed tween, inactive ones included, in list order.
    void forEach(const VwTweenCallback& function);
    // Runs the base destroy and stops listening for state switches.
    void destroy() override;

    // Each factory returns a tween already started by its setup and already listed here.
    runtime::Ref<VarTween> tween(runtime::Ref<runtime::Object> object, const runtime::Dynamic& properties,
                                 double duration = 1, runtime::Ref<runtime::Object> options = nullptr);
    runtime::Ref<NumTween> num(double fromValue, double toValue, double duration = 1,
                               runtime::Ref<runtime::Object> options = nullptr,
                               VwNumTweenFunction tweenFunction = nullptr);
    runtime::Ref<AngleTween> angle(runtime::Ref<VwSprite> sprite, double fromAngle, double toAngle, double duration = 1,
                                   runtime::Ref<runtime::Object> options = nullptr);
    runtime::Ref<ColorTween> color(runtime::Ref<VwSprite> sprite, double duration, VwColor fromColor, VwColor toColor,
                                   runtime::Ref<runtime::Object> options = nullptr);
    // With useDuration false, durationOrSpeed is passed on as a speed instead of a duration.
    runtime::Ref<LinearMotion> linearMotion(runtime::Ref<VwObject> object, double fromX, double fromY, double toX,
                                            double toY, double durationOrSpeed = 1, bool useDuration = true,
                                            runtime::Ref<runtime::Object> options = nullptr);
    runtime::Ref<QuadMotion> quadMotion(runtime::Ref<VwObject> object, double fromX, double fromY, double controlX,
                                        double controlY, double toX, double toY, double durationOrSpeed = 1,
                                        bool useDuration = true, runtime::Ref<runtime::Object> options = nullptr);
    runtime::Ref<CubicMotion> cubicMotion(runtime::Ref<VwObject> object, double fromX, double fromY, double aX,
                                          double aY, double bX, double bY, double toX, double toY, double duration = 1,
                                          runtime::Ref<runtime::Object> options = nullptr);
    runtime::Ref<CircularMotion> circularMotion(runtime::Ref<VwObject> object, double centerX, double centerY,
                                                double radius, double angle, bool clockwise, double durationOrSpeed = 1,
                                                bool useDuration = true,
                                                runtime::Ref<runtime::Object> options = nullptr);
    runtime::Ref<LinearPath> linearPath(runtime::Ref<VwObject> object, const std::vector<runtime::Ref<VwPoint>>& points,
                                        double durationOrSpeed = 1, bool useDuration = true,
                                        runtime::Ref<runtime::Object> options = nullptr);
    runtime::Ref<QuadPath> quadPath(runtime::Ref<VwObject> object, const std::vector<runtime::Ref<VwPoint>>& points,
                                    double durationOrSpeed = 1, bool useDuration = true,
                                    runtime::Ref<runtime::Object> options = nullptr);

private:
    // Insertion order here is the order in which update advances the tweens and runs their
    // finishes.
    std::vector<runtime::Ref<VwTween>> _tweens;

    void addTween(const runtime::Ref<VwTween>& tween, bool start);
    // Gives the runtime registration one concrete method to bind under the name add.
    runtime::Ref<VwTween> addByName(runtime::Ref<VwTween> tween, bool start) { return add(tween, start); }
};

}  // namespace velder
