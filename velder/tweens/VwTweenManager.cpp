/*
 * Runs a list of tweens as one hidden plug-in. Factory methods build a tween bound to this
 * manager, let the tween's own setup start it, and append it. update advances each active tween in
 * list order, and calls finish on those that ended only after the whole pass. A weakly bound
 * listener on the global state-switch signal calls clear, which deactivates and destroys every
 * tween; destroy and the destructor call remove for that listener. The class is also registered
 * with the runtime, so scripts reach its fields and methods by name.
 */
#include "velder/tweens/VwTweenManager.h"

#include "runtime/Convert.h"
#include "runtime/Weak.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/VwSprite.h"
#include "velder/math/VwPoint.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/tweens/misc/AngleTween.h"
#include "velder/tweens/misc/ColorTween.h"
#include "velder/tweens/misc/NumTween.h"
#include "velder/tweens/misc/VarTween.h"
#include "velder/tweens/motion/CircularMotion.h"
#include "velder/tweens/motion/CubicMotion.h"
#include "velder/tweens/motion/LinearMotion.h"
#include "velder/tweens/motion/LinearPath.h"
#include "velder/tweens/motion/QuadMotion.h"
#include "velder/tweens/motion/QuadPath.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {
// Empties the manager at every state switch without keeping it: a manager let go without
// destroy goes, and takes its listener with it.
runtime::Function<void()> clearListener(VwTweenManager* manager) {
    return runtime::bindWeakMethod<void()>(manager, &VwTweenManager::clear);
}
}  // namespace

VwTweenManager::VwTweenManager() {
    set_visible(false);
    // When VwG::signals is null, no listener is added and state switches will not empty this
    // manager.
    if (VwG::signals) VwG::signals->stateSwitched.add(clearListener(this));
}

VwTweenManager::~VwTweenManager() {
    // The list is let go through VwListPlace before the member vector itself is destroyed.
    VwListPlace::forget(_tweens);
    if (VwG::signals) VwG::signals->stateSwitched.remove(clearListener(this));
}

void VwTweenManager::addTween(const Ref<VwTween>& tween, bool start) {
    // A null tween is ignored, so add hands back the null it was given.
    if (!tween) return;
    VwListPlace::append(_tweens, tween);
    // The tween kinds set up in these files start themselves in their setup call, so the factories
    // leave start false here.
    if (start) tween->start();
}

Ref<VwTween> VwTweenManager::remove(Ref<VwTween> tween, bool destroy) {
    // Null gives null back; otherwise the same tween is returned, now inactive and, by default,
    // destroyed.
    if (!tween) return nullptr;
    // The tween is set inactive even when destroy is false, so update skips a kept tween until
    // something reactivates it.
    tween->set_active(false);
    if (destroy) tween->destroy();
    VwListPlace::remove(_tweens, tween);
    return tween;
}

void VwTweenManager::update(double elapsed) {
    Ref<VwTweenManager> keep(this);  // a callback may let the manager go; its tweens do not hold it
    // Completions run after the whole pass, in the order the pass met them; the list is empty
    // (and allocates nothing) in a pass without one.
    std::vector<Ref<VwTween>> finished;
    // size() is read on every turn, so a tween appended by a callback during the pass is advanced
    // in the same pass.
    for (size_t i = 0; i < _tweens.size();) {
        // The local Ref keeps the tween alive through its update, even if that update takes it out
        // of the list.
        Ref<VwTween> tween = _tweens[i++];
        // Inactive tweens are passed over and never counted as finished.
        if (!tween->active()) continue;
        tween->update(elapsed);
        // The tween is moved because the local is not used again. Its finish waits until every
        // other tween has been advanced with this elapsed.
        if (tween->finished) finished.push_back(std::move(tween));
    }
    // Example: if tweens A and B both end this step, A->update and B->update both run before
    // A->finish and then B->finish.
    for (const auto& tween : finished) tween->finish();
}

void VwTweenManager::completeAll() {
    Ref<VwTweenManager> keep(this);
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Ref<VwTween> tween = _tweens[i];
        // Only one-shot tweens are forced; a tween with the LOOPING or PINGPONG bit set, or an
        // inactive one, is left alone. The elapsed passed is near the largest finite double, and
        // finish is not called here.
        if ((tween->type() & (VwTween::LOOPING | VwTween::PINGPONG)) == 0 && tween->active()) tween->update(1.79e+308);
    }
}

void VwTweenManager::clear() {
    // Each tween is set inactive and destroyed before the list is emptied; null entries are
    // skipped.
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Ref<VwTween> tween = _tweens[i];
        if (!tween) continue;
        tween->set_active(false);
        tween->destroy();
    }
    // As in the destructor, the list is let go through VwListPlace before the vector is emptied.
    VwListPlace::forget(_tweens);
    _tweens.clear();
}

void VwTweenManager::forEach(const VwTweenCallback& function) {
    for (size_t i = 0; i < _tweens.size(); ++i) {
        Ref<VwTween> tween = _tweens[i];
        // The callback gets a raw pointer, while the local Ref keeps the tween alive for the
        // length of the call.
        function(tween.get());
    }
}

void VwTweenManager::destroy() {
    // The base destroy runs first; then the state-switch listener is taken off, when the hub
    // exists.
    VwBasic::destroy();
    if (VwG::signals) VwG::signals->stateSwitched.remove(clearListener(this));
}

Ref<VarTween> VwTweenManager::tween(Ref<runtime::Object> object, const Dynamic& properties, double duration,
                                    Ref<runtime::Object> options) {
    // Each factory passes the options and a reference back to this manager into the new tween,
    // configures it, and returns the concrete Ref through add.
    auto t = make<VarTween>(std::move(options), Ref<VwTweenManager>(this));
    t->tween(std::move(object), properties, duration);
    return add(t);
}

Ref<NumTween> VwTweenManager::num(double fromValue, double toValue, double duration, Ref<runtime::Object> options,
                                  VwNumTweenFunction tweenFunction) {
    auto t = make<NumTween>(std::move(options), Ref<VwTweenManager>(this));
    t->tween(fromValue, toValue, duration, std::move(tweenFunction));
    return add(t);
}

Ref<AngleTween> VwTweenManager::angle(Ref<VwSprite> sprite, double fromAngle, double toAngle, double duration,
                                      Ref<runtime::Object> options) {
    auto t = make<AngleTween>(std::move(options), Ref<VwTweenManager>(this));
    t->tween(fromAngle, toAngle, duration, std::move(sprite));
    return add(t);
}

Ref<ColorTween> VwTweenManager::color(Ref<VwSprite> sprite, double duration, VwColor fromColor, VwColor toColor,
                                      Ref<runtime::Object> options) {
    auto t = make<ColorTween>(std::move(options), Ref<VwTweenManager>(this));
    t->tween(duration, fromColor, toColor, std::move(sprite));
    return add(t);
}

// A motion's values come before its object, so that a motion refused leaves the object movable.
Ref<LinearMotion> VwTweenManager::linearMotion(Ref<VwObject> object, double fromX, double fromY, double toX, double toY,
                                               double durationOrSpeed, bool useDuration, Ref<runtime::Object> options) {
    auto t = make<LinearMotion>(std::move(options), Ref<VwTweenManager>(this));
    t->setMotion(fromX, fromY, toX, toY, durationOrSpeed, useDuration);
    t->setObject(std::move(object));
    return add(t);
}

Ref<QuadMotion> VwTweenManager::quadMotion(Ref<VwObject> object, double fromX, double fromY, double controlX,
                                           double controlY, double toX, double toY, double durationOrSpeed,
                                           bool useDuration, Ref<runtime::Object> options) {
    auto t = make<QuadMotion>(std::move(options), Ref<VwTweenManager>(this));
    t->setMotion(fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration);
    t->setObject(std::move(object));
    return add(t);
}

Ref<CubicMotion> VwTweenManager::cubicMotion(Ref<VwObject> object, double fromX, double fromY, double aX, double aY,
                                             double bX, double bY, double toX, double toY, double duration,
                                             Ref<runtime::Object> options) {
    auto t = make<CubicMotion>(std::move(options), Ref<VwTweenManager>(this));
    t->setMotion(fromX, fromY, aX, aY, bX, bY, toX, toY, duration);
    t->setObject(std::move(object));
    return add(t);
}

Ref<CircularMotion> VwTweenManager::circularMotion(Ref<VwObject> object, double centerX, double centerY, double radius,
                                                   double angle, bool clockwise, double durationOrSpeed,
                                                   bool useDuration, Ref<runtime::Object> options) {
    auto t = make<CircularMotion>(std::move(options), Ref<VwTweenManager>(this));
    t->setMotion(centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration);
    t->setObject(std::move(object));
    return add(t);
}

Ref<LinearPath> VwTweenManager::linearPath(Ref<VwObject> object, const std::vector<Ref<VwPoint>>& points,
                                           double durationOrSpeed, bool useDuration, Ref<runtime::Object> options) {
    auto t = make<LinearPath>(std::move(options), Ref<VwTweenManager>(this));
    // Null points are skipped, so a list holding nulls makes a shorter path; every point goes in
    // before setMotion is called.
    for (const auto& point : points)
        if (point) t->addPoint(point->x(), point->y());
    t->setMotion(durationOrSpeed, useDuration);
    t->setObject(std::move(object));
    return add(t);
}

Ref<QuadPath> VwTweenManager::quadPath(Ref<VwObject> object, const std::vector<Ref<VwPoint>>& points,
                                       double durationOrSpeed, bool useDuration, Ref<runtime::Object> options) {
    auto t = make<QuadPath>(std::move(options), Ref<VwTweenManager>(this));
    for (const auto& point : points)
        if (point) t->addPoint(point->x(), point->y());
    t->setMotion(durationOrSpeed, useDuration);
    t->setObject(std::move(object));
    return add(t);
}

RUNTIME_DEFINE_CLASS(VwTweenManager) {
    // add is registered through addByName, a plain method over the template. In each default list,
    // 1.0 lands on the duration or speed argument and true on useDuration; for remove, true lands
    // on destroy.
    return runtime::ClassBuilder<Self>("velder.tweens.VwTweenManager", &VwBasic::staticClass())
        .constructor<>()
        .field(RT(_tweens))
        .method("add", &Self::addByName)
        .method(RT(remove), {Dynamic(), true})
        .method(RT(update))
        .method(RT(completeAll))
        .method(RT(clear))
        .method(RT(forEach))
        .method(RT(destroy))
        .method(RT(tween), {Dynamic(), Dynamic(), 1.0})
        .method(RT(num), {Dynamic(), Dynamic(), 1.0})
        .method(RT(angle), {Dynamic(), Dynamic(), Dynamic(), 1.0})
        .method(RT(color), {Dynamic(), 1.0})
        .method(RT(linearMotion), {Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), 1.0, true})
        .method(RT(quadMotion),
                {Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), 1.0, true})
        .method(RT(cubicMotion), {Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(),
                                  Dynamic(), Dynamic(), 1.0})
        .method(RT(circularMotion), {Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), 1.0, true})
        .method(RT(linearPath), {Dynamic(), Dynamic(), 1.0, true})
        .method(RT(quadPath), {Dynamic(), Dynamic(), 1.0, true});
}

}  // namespace velder
