/*
 * Keeps a sprite's named animations in a shared map and builds their index lists from frame names,
 * numbered names or prefixes, checked against the sprite's frame collection. update steps the
 * current animation, or turns the prerotated one when none is current. Only set_frameIndex changes
 * the sprite's frame, and it then fires the frame callback; animations send their finish events
 * back through fireFinishCallback. Methods that can run a callback hold a Ref to the controller,
 * so a callback that lets go of it cannot end the call early. After destroy the map is null, so
 * adding, finding and removing animations do nothing.
 */
#include "velder/animation/VwAnimationController.h"

#include <algorithm>

#include "runtime/Number.h"

#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/graphics/frames/VwFramesCollection.h"
#include "velder/math/VwRandom.h"

namespace velder {

using runtime::make;
using runtime::Ref;

// The map starts empty but non-null, so add and getByName work at once; the sprite is not owned.
VwAnimationController::VwAnimationController(VwSprite* sprite)
    : _sprite(sprite), _animations(std::make_shared<AnimationMap>()) {}

VwAnimationController::~VwAnimationController() {
    // Only pointers that still name this controller are cleared, so an animation cloned onto
    // another controller keeps its parent.
    auto forget = [this](VwBaseAnimation* anim) {
        if (anim && anim->parent == this) anim->parent = nullptr;
    };
    if (_animations)
        for (const auto& [name, anim] : *_animations) forget(anim.get());
    // The current and prerotated animations need not be in the map (set_curAnim takes any
    // animation), so they are checked on their own.
    forget(_curAnim.get());
    forget(_prerotated.get());
}

// The old animation is stopped only when the new one differs. _curAnim is assigned after play, so
// a finish callback run by play still sees the previous animation as current.
Ref<VwAnimation> VwAnimationController::set_curAnim(const Ref<VwAnimation>& anim) {
    const Ref<VwAnimationController> keep(this);  // playing may run the finish callback
    if (anim != _curAnim) {
        if (_curAnim) _curAnim->stop();
        if (anim) anim->play();
    }
    return _curAnim = anim;
}

std::optional<std::string> VwAnimationController::get_name() const { return _curAnim ? _curAnim->name : std::nullopt; }

// Goes through play with its defaults: null stops the current animation and an unknown name
// changes nothing, so get_name may not return the value just set.
std::optional<std::string> VwAnimationController::set_name(const std::optional<std::string>& value) {
    play(value);
    return value;
}

// Without a current animation nothing is stored, and get_paused still reads false.
bool VwAnimationController::set_paused(bool value) {
    if (_curAnim) value ? _curAnim->pause() : _curAnim->resume();
    return value;
}

// Setting false does nothing; only a new play clears finished.
bool VwAnimationController::set_finished(bool value) {
    if (value && _curAnim) _curAnim->finish();
    return value;
}

// Uses the sprite's numFrames, not the collection size; findSpriteFrame scans the smaller of the
// two.
int32_t VwAnimationController::get_frames() const { return _sprite ? _sprite->numFrames : 0; }

const std::vector<Ref<VwFrame>>* VwAnimationController::spriteFrames() const {
    return _sprite && _sprite->frames() ? &_sprite->frames()->frames : nullptr;
}

void VwAnimationController::add(const std::string& name, const VwFrameIndices& frames, int32_t frameRate, bool looped,
                                bool flipX, bool flipY) {
    if (!frames || !_animations) return;
    VwFrameIndices kept = frames;
    // Walks backwards so that erasing at i leaves the positions still to be checked unmoved.
    // Example: [0, 5, 2] with 3 frames keeps 2, then copies at 5 and erases it, giving [0, 2]
    // while the caller's list stays [0, 5, 2].
    for (int32_t i = int32_t(frames->size()) - 1; i >= 0; --i) {
        if ((*frames)[i] < get_frames()) continue;
        if (kept == frames) kept = std::make_shared<std::vector<int32_t>>(*frames);
        kept->erase(kept->begin() + i);
    }
    // When every index was dropped, any animation already under that name is left in place;
    // otherwise the new one replaces it in the map.
    if (kept->empty()) return;
    (*_animations)[name] = make<VwAnimation>(this, name, kept, frameRate, looped, flipX, flipY);
}

// No range filter here: the gathering helpers only return indices the frame collection gave.
void VwAnimationController::addGathered(const std::string& name, std::vector<int32_t> indices, int32_t frameRate,
                                        bool looped, bool flipX, bool flipY) {
    if (indices.empty() || !_animations) return;
    (*_animations)[name] = make<VwAnimation>(this, name, std::make_shared<std::vector<int32_t>>(std::move(indices)),
                                             frameRate, looped, flipX, flipY);
}

template <class Gather>
void VwAnimationController::appendGathered(const std::string& name, Gather gather) {
    auto anim = getByName(name);
    if (!anim || !anim->frames || !spriteFrames()) return;
    gather(*anim->frames);
}

// Unlike the gathered appends this needs no frame collection, only the count check.
void VwAnimationController::append(const std::string& name, const std::vector<int32_t>& frames) {
    auto anim = getByName(name);
    if (!anim || !anim->frames) return;
    for (int32_t index : frames)
        if (index < get_frames()) anim->frames->push_back(index);
}

void VwAnimationController::addByNames(const std::string& name, const std::vector<std::string>& frameNames,
                                       int32_t frameRate, bool looped, bool flipX, bool flipY) {
    // Checked up front so that an animation is not made when there is no collection to look names
    // up in.
    if (!spriteFrames()) return;
    std::vector<int32_t> indices;
    byNamesHelper(indices, frameNames);
    addGathered(name, std::move(indices), frameRate, looped, flipX, flipY);
}

void VwAnimationController::appendByNames(const std::string& name, const std::vector<std::string>& frameNames) {
    appendGathered(name, [&](std::vector<int32_t>& list) { byNamesHelper(list, frameNames); });
}

void VwAnimationController::addByStringIndices(const std::string& name, const std::string& prefix,
                                               const std::vector<std::string>& indices, const std::string& postfix,
                                               int32_t frameRate, bool looped, bool flipX, bool flipY) {
    if (!spriteFrames()) return;
    std::vector<int32_t> found;
    byStringIndicesHelper(found, prefix, indices, postfix);
    addGathered(name, std::move(found), frameRate, looped, flipX, flipY);
}

void VwAnimationController::appendByStringIndices(const std::string& name, const std::string& prefix,
                                                  const std::vector<std::string>& indices, const std::string& postfix) {
    appendGathered(name, [&](std::vector<int32_t>& list) { byStringIndicesHelper(list, prefix, indices, postfix); });
}

void VwAnimationController::addByIndices(const std::string& name, const std::string& prefix,
                                         const std::vector<int32_t>& indices, const std::string& postfix,
                                         int32_t frameRate, bool looped, bool flipX, bool flipY) {
    if (!spriteFrames()) return;
    std::vector<int32_t> found;
    byIndicesHelper(found, prefix, indices, postfix);
    addGathered(name, std::move(found), frameRate, looped, flipX, flipY);
}

void VwAnimationController::appendByIndices(const std::string& name, const std::string& prefix,
                                            const std::vector<int32_t>& indices, const std::string& postfix) {
    appendGathered(name, [&](std::vector<int32_t>& list) { byIndicesHelper(list, prefix, indices, postfix); });
}

void VwAnimationController::addByPrefix(const std::string& name, const std::string& prefix, int32_t frameRate,
                                        bool looped, bool flipX, bool flipY) {
    if (!spriteFrames()) return;
    std::vector<Ref<VwFrame>> found;
    findByPrefix(found, prefix);
    std::vector<int32_t> indices;
    byPrefixHelper(indices, found, prefix);
    addGathered(name, std::move(indices), frameRate, looped, flipX, flipY);
}

void VwAnimationController::appendByPrefix(const std::string& name, const std::string& prefix) {
    appendGathered(name, [&](std::vector<int32_t>& list) {
        std::vector<Ref<VwFrame>> found;
        findByPrefix(found, prefix);
        byPrefixHelper(list, found, prefix);
    });
}

// Each name found adds one index, so a repeated name repeats its frame in the animation.
void VwAnimationController::byNamesHelper(std::vector<int32_t>& addTo,
                                          const std::vector<std::string>& frameNames) const {
    if (!spriteFrames()) return;
    const VwFramesCollection& collection = *_sprite->frames();
    for (const auto& frameName : frameNames)
        if (auto frame = collection.getByName(frameName)) addTo.push_back(collection.getFrameIndex(frame));
}

// Example: prefix "run", indices {"1", "2"}, postfix ".png" look up "run1.png" then "run2.png".
void VwAnimationController::byStringIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                                                  const std::vector<std::string>& indices,
                                                  const std::string& postfix) const {
    std::vector<std::string> names;
    names.reserve(indices.size());
    for (const auto& index : indices) names.push_back(prefix + index + postfix);
    byNamesHelper(addTo, names);
}

void VwAnimationController::byIndicesHelper(std::vector<int32_t>& addTo, const std::string& prefix,
                                            const std::vector<int32_t>& indices, const std::string& postfix) const {
    // -1 is the not-found result of findSpriteFrame and is skipped.
    for (int32_t index : indices) {
        const int32_t found = findSpriteFrame(prefix, index, postfix);
        if (found != -1) addTo.push_back(found);
    }
}

// The first matching frame wins, so a frame that appears twice in the numbering is found at its
// lower position.
int32_t VwAnimationController::findSpriteFrame(const std::string& prefix, int32_t index,
                                               const std::string& postfix) const {
    const auto* frames = spriteFrames();
    if (!frames) return -1;
    const int32_t count = std::min<int32_t>(get_frames(), int32_t(frames->size()));
    for (int32_t i = 0; i < count; ++i) {
        const auto& name = (*frames)[i]->name;
        // The size check stops prefix and postfix from overlapping: "ab" starts with "ab" and ends
        // with "b", but is shorter than 3, so it is skipped before the middle is cut out.
        if (!name || !name->starts_with(prefix) || !name->ends_with(postfix) ||
            name->size() < prefix.size() + postfix.size())
            continue;
        // Example: prefix "walk", postfix ".png" and name "walk3.png" parse "3", which matches
        // index 3.
        auto number = runtime::parseInt(
            std::string_view(*name).substr(prefix.size(), name->size() - prefix.size() - postfix.size()));
        if (number && *number == index) return i;
    }
    return -1;
}

// Collects in collection order and scans the whole collection, not just the first numFrames
// frames.
void VwAnimationController::findByPrefix(std::vector<Ref<VwFrame>>& animFrames, const std::string& prefix) const {
    if (const auto* frames = spriteFrames())
        for (const auto& frame : *frames)
            if (frame->name && frame->name->starts_with(prefix)) animFrames.push_back(frame);
}

// The postfix length comes from the first frame only: everything from the first '.' after the
// prefix. Example: prefix "idle" and "idle12.png" find the dot at 6, so the postfix length is 10 -
// 6 = 4; both lengths go to VwFrame::sort.
void VwAnimationController::byPrefixHelper(std::vector<int32_t>& addTo, std::vector<Ref<VwFrame>>& animFrames,
                                           const std::string& prefix) const {
    if (animFrames.empty() || !spriteFrames()) return;
    // findByPrefix only gathers named frames, so the first one has a name.
    const std::string& first = *animFrames.front()->name;
    const size_t dot = first.find('.', prefix.size());
    const int32_t postfixLength = dot == std::string::npos ? 0 : int32_t(first.size() - dot);
    VwFrame::sort(animFrames, int32_t(prefix.size()), postfixLength);
    for (const auto& frame : animFrames) addTo.push_back(_sprite->frames()->getFrameIndex(frame));
}

void VwAnimationController::remove(const std::string& name) {
    if (!_animations) return;
    auto it = _animations->find(name);
    if (it == _animations->end()) return;
    // The copy keeps the animation alive after erasing it from the map, until destroy is called on
    // it.
    auto anim = it->second;
    _animations->erase(it);
    // A destroyed animation must never stay current.
    if (anim == _curAnim) _curAnim = nullptr;
    anim->destroy();
}

Ref<VwAnimation> VwAnimationController::getByName(const std::string& name) const {
    if (!_animations) return nullptr;
    auto it = _animations->find(name);
    return it == _animations->end() ? nullptr : it->second;
}

// play carries no force flag on to the current animation. When it is the same, unfinished and not
// reversed, a plain play only unpauses it.
void VwAnimationController::play(const std::optional<std::string>& animName, bool force, bool reversed, int32_t frame) {
    if (!animName) {
        endCurrent();
        return;
    }
    auto anim = getByName(*animName);
    if (!anim) return;
    const Ref<VwAnimationController> keep(this);  // playing runs the callbacks
    // The flips start false, so playing with no current animation, or replaying the current name,
    // marks the sprite dirty whenever the animation flips at all.
    bool oldFlipX = false, oldFlipY = false;
    if (_curAnim && _curAnim->name != animName) {
        oldFlipX = _curAnim->flipX;
        oldFlipY = _curAnim->flipY;
        // Stopping marks the old animation finished, so playing it again later starts it over
        // rather than just unpausing it.
        _curAnim->stop();
    }
    // Set before play, unlike set_curAnim, so a finish callback run by play already sees the new
    // animation as current.
    _curAnim = anim;
    anim->play(force, reversed, frame);
    if ((oldFlipX != anim->flipX || oldFlipY != anim->flipY) && _sprite) _sprite->dirty = true;
}

void VwAnimationController::reset() {
    if (_curAnim) _curAnim->reset();
}
void VwAnimationController::finish() {
    if (_curAnim) _curAnim->finish();
}
void VwAnimationController::stop() {
    if (_curAnim) _curAnim->stop();
}
void VwAnimationController::pause() {
    if (_curAnim) _curAnim->pause();
}
void VwAnimationController::resume() {
    if (_curAnim) _curAnim->resume();
}
void VwAnimationController::reverse() {
    if (_curAnim) _curAnim->reverse();
}

// The prerotated animation follows the sprite's angle only while no animation is current.
void VwAnimationController::update(double elapsed) {
    if (_curAnim)
        _curAnim->update(elapsed);
    else if (_prerotated && _sprite)
        _prerotated->set_angle(_sprite->angle());
}

int32_t VwAnimationController::set_frameIndex(int32_t frame) {
    // With no frames to show, the index and the sprite stay unchanged and no callback runs.
    if (!_sprite || !_sprite->frames() || _sprite->numFrames <= 0) return frameIndex_;
    const Ref<VwAnimationController> keep(this);  // the frame callback may destroy the sprite
    // Wraps a position past the end: 7 with 5 frames shows frame 2.
    frame %= _sprite->numFrames;
    _sprite->set_frame(_sprite->frames()->getByIndex(frame));
    frameIndex_ = frame;
    // Fired after frameIndex_ is stored, so the callback reads the new index.
    fireCallback();
    return frameIndex_;
}

std::optional<std::string> VwAnimationController::get_frameName() const {
    return _sprite && _sprite->frame() ? _sprite->frame()->name : std::nullopt;
}

// Stops the animation before dropping it, so that it is left finished and paused.
void VwAnimationController::endCurrent() {
    if (_curAnim) _curAnim->stop();
    _curAnim = nullptr;
}

std::optional<std::string> VwAnimationController::set_frameName(const std::optional<std::string>& value) {
    // A null or unknown name changes nothing, yet the value is returned as if set.
    if (!value || !spriteFrames()) return value;
    auto frame = _sprite->frames()->getByName(*value);
    if (!frame) return value;
    endCurrent();
    set_frameIndex(_sprite->frames()->getFrameIndex(frame));
    return value;
}

void VwAnimationController::randomFrame() {
    endCurrent();
    // With no frames this passes 0, and set_frameIndex then returns without changing anything.
    set_frameIndex(get_frames() > 0 ? VwG::random->int_(0, get_frames() - 1) : 0);
}

int32_t VwAnimationController::getFrameIndex(const Ref<VwFrame>& frame) const {
    return spriteFrames() ? _sprite->frames()->getFrameIndex(frame) : -1;
}

// A callback runs on a copy of its own: it may clear or replace the controller's while it runs.
void VwAnimationController::fireCallback() {
    const FrameCallback call = callback;
    if (!call) return;
    // Without a current animation the name is null and the frame index stands in for the position
    // as well.
    if (_curAnim)
        call(_curAnim->name, _curAnim->curFrame(), frameIndex_);
    else
        call(noName_, frameIndex_, frameIndex_);
}

void VwAnimationController::fireFinishCallback(const std::optional<std::string>& name) {
    if (const FinishCallback call = finishCallback) call(name);
}

// This controller's own animations are destroyed first. add then filters each list against this
// sprite's frames, and shares the source list when every index fits.
Ref<VwAnimationController> VwAnimationController::copyFrom(const Ref<VwAnimationController>& controller) {
    const Ref<VwAnimationController> keep(this);  // playing runs the callbacks
    destroyAnimations();
    if (controller->_animations)
        for (const auto& [name, anim] : *controller->_animations)
            add(name, anim->frames, anim->frameRate(), anim->looped, anim->flipX, anim->flipY);
    if (controller->_prerotated) createPrerotated();
    // Played by name with the defaults, so reversal and position are not copied; set_frameIndex
    // runs afterwards and sets the shown frame.
    if (controller->_curAnim && controller->_curAnim->name) play(controller->_curAnim->name);
    set_frameIndex(controller->frameIndex_);
    return keep;
}

void VwAnimationController::createPrerotated(VwAnimationController* controller) {
    // Clears every named animation and any earlier prerotated one, so a prerotated controller
    // holds that animation alone.
    destroyAnimations();
    if (!controller) controller = this;
    // The argument only chooses whose sprite gives the baked angle and which controller becomes
    // the parent; copyFrom passes none, which means this one.
    const double baked = controller->_sprite ? controller->_sprite->bakedRotationAngle : 0;
    _prerotated = make<VwPrerotatedAnimation>(controller, baked);
    if (_sprite) _prerotated->set_angle(_sprite->angle());
}

void VwAnimationController::clearPrerotated() {
    if (_prerotated) _prerotated->destroy();
    _prerotated = nullptr;
}

void VwAnimationController::clearAnimations() {
    if (_animations)
        for (const auto& [name, anim] : *_animations) anim->destroy();
    // A fresh map rather than a cleared one, so _animations stays non-null and add still works
    // afterwards.
    _animations = std::make_shared<AnimationMap>();
    _curAnim = nullptr;
}

void VwAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

// Callbacks are dropped so nothing runs after destroy, and _sprite is cleared so set_frameIndex
// and the frame lookups stop early.
void VwAnimationController::destroy() {
    destroyAnimations();
    _animations = nullptr;
    callback = nullptr;
    finishCallback = nullptr;
    _sprite = nullptr;
}

// Script calls to the add methods default to 30 frames a second and looping, like the C++
// defaults.
RUNTIME_DEFINE_CLASS(VwAnimationController) {
    return runtime::ClassBuilder<Self>("velder.animation.VwAnimationController", &runtime::Object::staticClass())
        .constructor<VwSprite*>()
        .accessors(RT_ACCESSORS(curAnim))
        .property(RT_PROP(frameIndex))
        .accessors(RT_ACCESSORS(name))
        .accessors(RT_ACCESSORS(paused))
        .accessors(RT_ACCESSORS(finished))
        .accessors(RT_GETTER(frames))
        .field(RT(callback))
        .field(RT(finishCallback))
        .field(RT(_sprite))
        .field(RT(_curAnim))
        .field(RT(_animations))
        .field(RT(_prerotated))
        .accessors(RT_ACCESSORS(frameName))
        .method("add",
                static_cast<void (Self::*)(const std::string&, const VwFrameIndices&, int32_t, bool, bool, bool)>(
                    &Self::add),
                {nullptr, nullptr, 30, true, false, false})
        .method(RT(append))
        .method(RT(addByNames), {nullptr, nullptr, 30, true})
        .method(RT(appendByNames))
        .method(RT(addByStringIndices), {nullptr, nullptr, nullptr, nullptr, 30, true})
        .method(RT(appendByStringIndices))
        .method(RT(addByIndices), {nullptr, nullptr, nullptr, nullptr, 30, true})
        .method(RT(appendByIndices))
        .method(RT(addByPrefix), {nullptr, nullptr, 30, true})
        .method(RT(appendByPrefix))
        .method(RT(findSpriteFrame))
        .method(RT(remove))
        .method(RT(getByName))
        .method(RT(play))
        .method(RT(reset))
        .method(RT(finish))
        .method(RT(stop))
        .method(RT(pause))
        .method(RT(resume))
        .method(RT(reverse))
        .method(RT(update))
        .method(RT(randomFrame))
        .method(RT(getFrameIndex))
        .method(RT(fireCallback))
        .method(RT(fireFinishCallback))
        .method(RT(copyFrom))
        .method(RT(createPrerotated))
        .method(RT(clearPrerotated))
        .method(RT(clearAnimations))
        .method(RT(destroyAnimations))
        .method(RT(destroy));
}

}  // namespace velder
