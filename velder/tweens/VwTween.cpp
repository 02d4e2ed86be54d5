/*
 * Runs the clock and lifecycle of a tween. update advances time, waits out the current delay,
 * turns elapsed time into scale through the ease and the direction, and flags the run finished.
 * The manager then calls finish, which counts the run, fires onComplete, and either ends the tween
 * or restarts it for a loop or ping-pong. Ending goes through onEnd, which marks the tween
 * inactive and starts the next queued tween, handing it the rest of the queue. Queues are shared
 * vectors filled by then and wait, and cancelChain follows weak links to stop a started chain. The
 * static shortcuts forward to the global manager.
 */
#include "velder/tweens/VwTween.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "runtime/Convert.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "velder/VwObject.h"
#include "velder/VwSprite.h"
#include "velder/math/VwPoint.h"
#include "velder/tweens/VwTweenManager.h"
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
using runtime::Ref;

// Null until set elsewhere; the constructor falls back to it, and every shortcut and wait throws
// while it is null.
Ref<VwTweenManager> VwTween::globalManager;

namespace {
// Its only caller passes a record already run through resolveTweenOptions, so options is never
// null here.
Dynamic option(const Ref<runtime::Object>& options, const char* key) {
    return runtime::getPropertyByName(options.get(), key);
}

// Takes the callback by value: a callback that cancels or destroys its tween clears the field
// it runs from.
void call(VwTweenCallback callback, VwTween* tween) {
    if (callback) callback(tween);
}

// The shortcuts run on the engine-wide manager, which VwG.init makes.
VwTweenManager& global(const char* shortcut) {
    if (!VwTween::globalManager)
        throw runtime::Error(std::string("VwTween.") + shortcut +
                             " needs VwG.init first: there is no global tween manager");
    return *VwTween::globalManager;
}
}  // namespace

VwTween::VwTween(Ref<runtime::Object> options, Ref<VwTweenManager> tweenManager) {
    options = resolveTweenOptions(std::move(options));
    // set_type throws on a bad combination, so no tween is built with one.
    set_type(option(options, "type").toInt());
    onStart = runtime::Convert<VwTweenCallback>::from(option(options, "onStart"));
    onUpdate = runtime::Convert<VwTweenCallback>::from(option(options, "onUpdate"));
    onComplete = runtime::Convert<VwTweenCallback>::from(option(options, "onComplete"));
    ease = runtime::Convert<VwEaseFunction>::from(option(options, "ease"));
    const double loop = option(options, "loopDelay").toFloat();
    // Here executions is 0 and duration is still 0, so the clock is set to the start delay itself
    // and that delay becomes the one in use; the loop delay is only stored.
    set_startDelay(option(options, "startDelay").toFloat());
    set_loopDelay(loop);
    // An explicit manager wins; otherwise the global one is used, which may itself be null.
    manager = tweenManager ? std::move(tweenManager) : globalManager;
}

Ref<runtime::Object> VwTween::resolveTweenOptions(Ref<runtime::Object> options) {
    // A null record is replaced by a fresh one that holds only the type.
    if (!options) return runtime::record({{"type", ONESHOT}});
    if (option(options, "type").isNull()) runtime::setPropertyByName(options.get(), "type", ONESHOT);
    return options;
}

double VwTween::checkedDuration(double seconds) {
    // Such a run would never end, or reckon its progress as NaN, without saying why. A negative
    // one runs as a zero one does.
    if (!std::isfinite(seconds))
        throw runtime::Error("A tween's duration must be a finite number of seconds, not " +
                             runtime::formatFloat(seconds));
    return seconds;
}

int32_t VwTween::set_type(int32_t value) {
    // 0 means no type was chosen and becomes ONESHOT; BACKWARD alone becomes a backward PERSIST
    // tween.
    if (value == 0) value = ONESHOT;
    if (value == BACKWARD) value = BACKWARD | PERSIST;
    // The completion part is the value with the BACKWARD bit cleared. 24 (ONESHOT | BACKWARD)
    // leaves 8 and passes, while 6 (LOOPING | PINGPONG) or 32 fails.
    const int32_t completion = value & ~BACKWARD;
    // A type without exactly one completion flag would complete again in every step.
    if (completion != PERSIST && completion != LOOPING && completion != PINGPONG && completion != ONESHOT)
        throw runtime::Error("VwTween type " + std::to_string(value) +
                             " needs exactly one of PERSIST, LOOPING, PINGPONG or ONESHOT");
    type_ = value;
    // The direction starts from the flag; finish later flips it for PINGPONG without touching
    // type_.
    backward = (value & BACKWARD) != 0;
    return value;
}

bool VwTween::set_active(bool value) {
    active_ = value;
    // A restart asked for while the tween was inactive is carried out here, once it is switched
    // back on.
    if (_waitingForRestart && value) start();
    return value;
}

void VwTween::restart() {
    // Restarts at once when active; otherwise it waits for set_active(true) to call start.
    if (active_)
        start();
    else
        _waitingForRestart = true;
}

VwTween* VwTween::start() {
    _secondsSinceStart = 0;
    _waitingForRestart = false;
    // The first run waits startDelay and every later run waits loopDelay, because finish counts
    // executions before restarting.
    _delayToUse = executions > 0 ? loopDelay_ : startDelay_;
    // A zero duration runs too: it completes in its first update past the delay.
    active_ = true;
    // _running is cleared so update fires onStart again for the new run; executions, backward and
    // scale are left as they are.
    _running = false;
    finished = false;
    return this;
}

void VwTween::update(double elapsed) {
    // The clock counts from start and includes the delay, so nothing happens until the delay has
    // passed.
    _secondsSinceStart += elapsed;
    const double delay = currentDelay();
    if (_secondsSinceStart < delay) return;
    if (duration > 0) {
        // With duration 2 and delay 0.5, after 1.5 seconds the scale is 1 / 2 = 0.5 before easing;
        // a duration at or below 0 goes straight to 1.
        scale = std::max(_secondsSinceStart - delay, 0.0) / duration;
        if (ease) scale = ease(scale);
    } else {
        scale = 1;
    }
    // Backward runs mirror the value after easing.
    if (backward) scale = 1 - scale;
    // The comparison is strict, so onStart fires in the first update that lands past the delay,
    // not in one that lands exactly on it.
    if (_secondsSinceStart > delay && !_running) {
        _running = true;
        call(onStart, this);
    }
    // In the example this happens once 2.5 seconds have passed. The finishing update forces scale
    // to the exact end, 0 backward or 1 forward, whatever the ease gave, and skips onUpdate.
    if (_secondsSinceStart >= delay + duration) {
        finished = true;
        scale = backward ? 0 : 1;
    } else {
        call(onUpdate, this);
    }
}

void VwTween::finish() {
    Ref<VwTween> keep(this);  // the completion may take the tween out of every list
    // The count is raised before onComplete, so the callback sees this run included and the next
    // start picks loopDelay.
    ++executions;
    call(onComplete, this);
    const int32_t completion = type_ & ~BACKWARD;
    // PERSIST and ONESHOT end here: onEnd starts any queued tween, the clock is parked at the end
    // of the run, and only ONESHOT leaves the manager.
    if (completion == PERSIST || completion == ONESHOT) {
        onEnd();
        _secondsSinceStart = duration + startDelay_;
        if (completion == ONESHOT && manager) manager->remove(keep);
        return;
    }
    if (duration > 0) {
        _secondsSinceStart = std::fmod(_secondsSinceStart - _delayToUse, duration) + _delayToUse;
        scale = std::max(_secondsSinceStart - _delayToUse, 0.0) / duration;
    } else {
        _secondsSinceStart = _delayToUse;
        scale = 0;
    }
    // The ease is applied only strictly inside 0..1, so the ends are left as they are.
    if (ease && scale > 0 && scale < 1) scale = ease(scale);
    // PINGPONG reverses direction after each completed run, and on a run that is now backward the
    // scale is mirrored to match update.
    if (completion == PINGPONG) {
        backward = !backward;
        if (backward) scale = 1 - scale;
    }
    // A LOOPING or PINGPONG tween is normally still active here, so restart calls start at once.
    restart();
}

void VwTween::onEnd() {
    // The tween is marked done before the next one in the queue starts.
    setVarsOnEnd();
    processTweenChain();
}

void VwTween::setVarsOnEnd() {
    set_active(false);
    _running = false;
    finished = true;
}

void VwTween::processTweenChain() {
    // The erase changes the vector that every sharer sees, and this tween then drops its own
    // reference to it.
    if (!_chainedTweens || _chainedTweens->empty()) return;
    Ref<VwTween> next = _chainedTweens->front();
    _chainedTweens->erase(_chainedTweens->begin());
    // Kept as a weak link so that cancelChain can follow the chain.
    _nextTweenInChain = next;
    doNextTween(next);
    _chainedTweens = nullptr;
}

void VwTween::doNextTween(const Ref<VwTween>& tween) {
    // A tween queued with then was made inactive and taken off its manager, so it is started and
    // added to this tween's manager; one that is already active keeps running.
    if (!tween->active()) {
        tween->start();
        if (manager) manager->add(tween);
    }
    // This runs after the erase, so only the remainder of the queue is passed on.
    tween->setChain(_chainedTweens);
}

void VwTween::setChain(const Chain& previousChain) {
    if (!previousChain) return;
    // With no queue of its own the tween shares the handed one. Otherwise a new vector holds its
    // own tweens first: own [C] and handed [D, E] become [C, D, E], and the shared vector is left
    // untouched.
    if (!_chainedTweens) {
        _chainedTweens = previousChain;
        return;
    }
    auto joined = std::make_shared<std::vector<Ref<VwTween>>>(*_chainedTweens);
    joined->insert(joined->end(), previousChain->begin(), previousChain->end());
    _chainedTweens = std::move(joined);
}

VwTween* VwTween::addChainedTween(Ref<VwTween> tween) {
    // Refuses null, and any tween with no manager, which includes a destroyed one.
    if (!tween) throw runtime::Error("VwTween.then needs a tween, not null");
    if (!tween->manager) throw runtime::Error("VwTween.then cannot queue a destroyed tween");
    // The queued tween is stopped and taken off its manager, so it starts only when its turn comes
    // in processTweenChain.
    tween->setVarsOnEnd();
    tween->manager->remove(tween, false);
    if (!_chainedTweens) _chainedTweens = std::make_shared<std::vector<Ref<VwTween>>>();
    _chainedTweens->push_back(std::move(tween));
    return this;
}

VwTween* VwTween::then(Ref<VwTween> tween) { return addChainedTween(std::move(tween)); }

// A pause is a number tween from 0 to 0 lasting delay seconds, made on the global manager and
// queued like any other tween.
VwTween* VwTween::wait(double delay) { return addChainedTween(global("wait").num(0, 0, delay)); }

void VwTween::cancel() {
    // The reference keeps the tween alive through its own removal; because cancel goes through
    // onEnd, a queued tween still starts.
    Ref<VwTween> keep(this);
    onEnd();
    if (manager) manager->remove(keep);
}

void VwTween::cancelChain() {
    // Walks the started chain without recursion; reused persistent tweens can form a ring,
    // so a tween met before ends the walk.
    std::vector<Ref<VwTween>> chain;
    for (Ref<VwTween> t(this); t && std::find(chain.begin(), chain.end(), t) == chain.end();
         t = t->_nextTweenInChain.lock())
        chain.push_back(t);
    // Each queue is cleared before cancel, so onEnd finds nothing to start; the cancelling runs
    // from the last started tween back to this one.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        (*it)->_chainedTweens = nullptr;
        (*it)->cancel();
    }
}

void VwTween::destroy() {
    // After this the manager is null, so then refuses to queue this tween.
    ease = nullptr;
    onStart = onUpdate = onComplete = nullptr;
    manager = nullptr;
    _chainedTweens = nullptr;
    _nextTweenInChain = nullptr;
}

VwTween* VwTween::setDelays(double start, double loop) {
    set_startDelay(start);
    set_loopDelay(loop);
    return this;
}

// Progress through the run past its delay, without easing, and 0 for a zero duration: duration 4,
// delay 1 and clock 2 give 0.25.
double VwTween::get_percent() const {
    return duration > 0 ? std::max(_secondsSinceStart - _delayToUse, 0.0) / duration : 0;
}

// The inverse: 0.25 with duration 4 and delay 1 puts the clock at 2. It returns the clock, not the
// percent.
double VwTween::set_percent(double value) { return _secondsSinceStart = duration * value + _delayToUse; }

double VwTween::set_startDelay(double value) {
    // Stored by magnitude, so −0.5 becomes 0.5. Only the first run's clock is touched: its
    // progress is kept and any growth of the delay is added on top.
    const double delay = std::abs(value);
    if (executions == 0) {
        _secondsSinceStart = duration * get_percent() + std::max(delay - startDelay_, 0.0);
        _delayToUse = delay;
    }
    return startDelay_ = delay;
}

double VwTween::set_loopDelay(double value) {
    const double delay = std::abs(value);
    // Works like set_startDelay, but the clock changes only after a run has completed, when
    // loopDelay is the delay in use.
    if (executions > 0) {
        _secondsSinceStart = duration * get_percent() + std::max(delay - loopDelay_, 0.0);
        _delayToUse = delay;
    }
    return loopDelay_ = delay;
}

// Each shortcut passes its own name to global, which puts that name in the error when there is no
// global manager, and forwards its arguments unchanged.
Ref<VarTween> VwTween::tween(Ref<runtime::Object> object, const Dynamic& properties, double duration,
                             Ref<runtime::Object> options) {
    return global("tween").tween(std::move(object), properties, duration, std::move(options));
}

Ref<NumTween> VwTween::num(double fromValue, double toValue, double duration, Ref<runtime::Object> options,
                           VwNumTweenFunction tweenFunction) {
    return global("num").num(fromValue, toValue, duration, std::move(options), std::move(tweenFunction));
}

Ref<AngleTween> VwTween::angle(Ref<VwSprite> sprite, double fromAngle, double toAngle, double duration,
                               Ref<runtime::Object> options) {
    return global("angle").angle(std::move(sprite), fromAngle, toAngle, duration, std::move(options));
}

Ref<ColorTween> VwTween::color(Ref<VwSprite> sprite, double duration, VwColor fromColor, VwColor toColor,
                               Ref<runtime::Object> options) {
    return global("color").color(std::move(sprite), duration, fromColor, toColor, std::move(options));
}

Ref<LinearMotion> VwTween::linearMotion(Ref<VwObject> object, double fromX, double fromY, double toX, double toY,
                                        double durationOrSpeed, bool useDuration, Ref<runtime::Object> options) {
    return global("linearMotion")
        .linearMotion(std::move(object), fromX, fromY, toX, toY, durationOrSpeed, useDuration, std::move(options));
}

Ref<QuadMotion> VwTween::quadMotion(Ref<VwObject> object, double fromX, double fromY, double controlX, double controlY,
                                    double toX, double toY, double durationOrSpeed, bool useDuration,
                                    Ref<runtime::Object> options) {
    return global("quadMotion")
        .quadMotion(std::move(object), fromX, fromY, controlX, controlY, toX, toY, durationOrSpeed, useDuration,
                    std::move(options));
}

Ref<CubicMotion> VwTween::cubicMotion(Ref<VwObject> object, double fromX, double fromY, double aX, double aY, double bX,
                                      double bY, double toX, double toY, double duration,
                                      Ref<runtime::Object> options) {
    return global("cubicMotion")
        .cubicMotion(std::move(object), fromX, fromY, aX, aY, bX, bY, toX, toY, duration, std::move(options));
}

Ref<CircularMotion> VwTween::circularMotion(Ref<VwObject> object, double centerX, double centerY, double radius,
                                            double angle, bool clockwise, double durationOrSpeed, bool useDuration,
                                            Ref<runtime::Object> options) {
    return global("circularMotion")
        .circularMotion(std::move(object), centerX, centerY, radius, angle, clockwise, durationOrSpeed, useDuration,
                        std::move(options));
}

Ref<LinearPath> VwTween::linearPath(Ref<VwObject> object, const std::vector<Ref<VwPoint>>& points,
                                    double durationOrSpeed, bool useDuration, Ref<runtime::Object> options) {
    return global("linearPath").linearPath(std::move(object), points, durationOrSpeed, useDuration, std::move(options));
}

Ref<QuadPath> VwTween::quadPath(Ref<VwObject> object, const std::vector<Ref<VwPoint>>& points, double durationOrSpeed,
                                bool useDuration, Ref<runtime::Object> options) {
    return global("quadPath").quadPath(std::move(object), points, durationOrSpeed, useDuration, std::move(options));
}

// The default lists follow the parameter order and supply duration 1 and, for the motions that
// take a speed, useDuration true; for color the 1.0 falls on its second parameter, duration.
RUNTIME_DEFINE_CLASS(VwTween) {
    return runtime::ClassBuilder<Self>("velder.tweens.VwTween", &runtime::Object::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(manager))
        .property(RT_PROP(active))
        .field(RT(duration))
        .field(RT(ease))
        .field(RT(onStart))
        .field(RT(onUpdate))
        .field(RT(onComplete))
        .property(RT_PROP(type))
        .accessors(RT_ACCESSORS(percent))
        .field(RT(finished))
        .field(RT(scale))
        .field(RT(backward))
        .field(RT(executions))
        .property(RT_PROP(startDelay))
        .property(RT_PROP(loopDelay))
        .field(RT(_secondsSinceStart))
        .field(RT(_delayToUse))
        .field(RT(_running))
        .field(RT(_waitingForRestart))
        .field(RT(_nextTweenInChain))
        .method(RT(update))
        .method(RT(start))
        .method(RT(onEnd))
        .method(RT(destroy))
        .method(RT(finish))
        .method(RT(cancel))
        .method(RT(cancelChain))
        .method(RT(then))
        .method(RT(wait))
        .method(RT(setDelays))
        .method(RT(restart))
        .method(RT(setVarsOnEnd))
        .method(RT(processTweenChain))
        .method(RT(addChainedTween))
        .staticField("globalManager", &globalManager)
        .staticField(RT(PERSIST))
        .staticField(RT(LOOPING))
        .staticField(RT(PINGPONG))
        .staticField(RT(ONESHOT))
        .staticField(RT(BACKWARD))
        .staticFunction(RT(tween), {Dynamic(), Dynamic(), 1.0})
        .staticFunction(RT(num), {Dynamic(), Dynamic(), 1.0})
        .staticFunction(RT(angle), {Dynamic(), Dynamic(), Dynamic(), 1.0})
        .staticFunction(RT(color), {Dynamic(), 1.0})
        .staticFunction(RT(linearMotion), {Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), 1.0, true})
        .staticFunction(RT(quadMotion),
                        {Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), 1.0, true})
        .staticFunction(RT(cubicMotion), {Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(),
                                          Dynamic(), Dynamic(), 1.0})
        .staticFunction(RT(circularMotion),
                        {Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), Dynamic(), 1.0, true})
        .staticFunction(RT(linearPath), {Dynamic(), Dynamic(), 1.0, true})
        .staticFunction(RT(quadPath), {Dynamic(), Dynamic(), 1.0, true});
}

}  // namespace velder
