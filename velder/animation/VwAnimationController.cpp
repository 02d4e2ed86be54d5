#include "velder/animation/VwAnimationController.h"

#include "velder/VwSprite.h"
#include "velder/graphics/frames/VwFramesCollection.h"

namespace velder {

using runtime::make;
using runtime::Ref;

VwAnimationController::VwAnimationController(VwSprite* sprite)
    : _sprite(sprite), _animations(std::make_shared<AnimationMap>()) {}

Ref<VwAnimation> VwAnimationController::set_curAnim(const Ref<VwAnimation>& anim) {
    if (anim != _curAnim) {
        if (_curAnim) _curAnim->stop();
        if (anim) anim->play();
    }
    return _curAnim = anim;
}

std::optional<std::string> VwAnimationController::get_name() const { return _curAnim ? _curAnim->name : std::nullopt; }

std::optional<std::string> VwAnimationController::set_name(const std::optional<std::string>& value) {
    play(value);
    return value;
}

bool VwAnimationController::set_paused(bool value) {
    if (_curAnim) value ? _curAnim->pause() : _curAnim->resume();
    return value;
}

bool VwAnimationController::set_finished(bool value) {
    if (value && _curAnim) _curAnim->finish();
    return value;
}

int32_t VwAnimationController::get_frames() const { return _sprite ? _sprite->numFrames : 0; }

void VwAnimationController::add(const std::string& name, const std::vector<int32_t>& frames, int32_t frameRate,
                                bool looped, bool flipX, bool flipY) {
    auto kept = std::make_shared<std::vector<int32_t>>();
    for (int32_t index : frames)
        if (index < get_frames()) kept->push_back(index);
    if (kept->empty() || !_animations) return;
    (*_animations)[name] = make<VwAnimation>(this, name, kept, frameRate, looped, flipX, flipY);
}

void VwAnimationController::remove(const std::string& name) {
    if (!_animations) return;
    auto it = _animations->find(name);
    if (it == _animations->end()) return;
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

void VwAnimationController::play(const std::optional<std::string>& animName, bool force, bool reversed, int32_t frame) {
    if (!animName) {
        if (_curAnim) _curAnim->stop();
        _curAnim = nullptr;
        return;
    }
    auto anim = getByName(*animName);
    if (!anim) return;
    bool oldFlipX = false, oldFlipY = false;
    if (_curAnim && _curAnim->name != animName) {
        oldFlipX = _curAnim->flipX;
        oldFlipY = _curAnim->flipY;
        _curAnim->stop();
    }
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

void VwAnimationController::update(double elapsed) {
    if (_curAnim)
        _curAnim->update(elapsed);
    else if (_prerotated && _sprite)
        _prerotated->set_angle(_sprite->angle);
}

int32_t VwAnimationController::set_frameIndex(int32_t frame) {
    if (!_sprite || !_sprite->frames || _sprite->numFrames <= 0) return frameIndex;
    frame %= _sprite->numFrames;
    _sprite->set_frame(_sprite->frames->getByIndex(frame));
    frameIndex = frame;
    fireCallback();
    return frameIndex;
}

void VwAnimationController::fireCallback() {
    if (!callback) return;
    if (_curAnim)
        callback(_curAnim->name, _curAnim->curFrame, frameIndex);
    else
        callback(noName_, frameIndex, frameIndex);
}

void VwAnimationController::fireFinishCallback(const std::optional<std::string>& name) {
    if (finishCallback) finishCallback(name);
}

Ref<VwAnimationController> VwAnimationController::copyFrom(const Ref<VwAnimationController>& controller) {
    destroyAnimations();
    if (controller->_animations)
        for (const auto& [name, anim] : *controller->_animations)
            if (anim->frames) add(name, *anim->frames, anim->frameRate, anim->looped, anim->flipX, anim->flipY);
    if (controller->_prerotated) createPrerotated();
    if (controller->_curAnim && controller->_curAnim->name) play(controller->_curAnim->name);
    set_frameIndex(controller->frameIndex);
    return Ref<VwAnimationController>(this);
}

void VwAnimationController::createPrerotated(VwAnimationController* controller) {
    destroyAnimations();
    if (!controller) controller = this;
    const double baked = controller->_sprite ? controller->_sprite->bakedRotationAngle : 0;
    _prerotated = make<VwPrerotatedAnimation>(controller, baked);
    if (_sprite) _prerotated->set_angle(_sprite->angle);
}

void VwAnimationController::clearPrerotated() {
    if (_prerotated) _prerotated->destroy();
    _prerotated = nullptr;
}

void VwAnimationController::clearAnimations() {
    if (_animations)
        for (const auto& [name, anim] : *_animations) anim->destroy();
    _animations = std::make_shared<AnimationMap>();
    _curAnim = nullptr;
}

void VwAnimationController::destroyAnimations() {
    clearAnimations();
    clearPrerotated();
}

void VwAnimationController::destroy() {
    destroyAnimations();
    _animations = nullptr;
    callback = nullptr;
    finishCallback = nullptr;
    _sprite = nullptr;
}

RUNTIME_DEFINE_CLASS(VwAnimationController) {
    using C = VwAnimationController;
    return runtime::ClassBuilder<C>("velder.animation.VwAnimationController", &runtime::Object::staticClass())
        .constructor<VwSprite*>()
        .property("curAnim", &C::get_curAnim, &C::set_curAnim)
        .field("frameIndex", &C::frameIndex, &C::set_frameIndex)
        .property("name", &C::get_name, &C::set_name)
        .property("paused", &C::get_paused, &C::set_paused)
        .property("finished", &C::get_finished, &C::set_finished)
        .property("frames", &C::get_frames)
        .field("callback", &C::callback)
        .field("finishCallback", &C::finishCallback)
        .field("_sprite", &C::_sprite)
        .field("_curAnim", &C::_curAnim)
        .field("_animations", &C::_animations)
        .field("_prerotated", &C::_prerotated)
        .method("add", &C::add, {nullptr, nullptr, 30, true, false, false})
        .method("remove", &C::remove)
        .method("getByName", &C::getByName)
        .method("play", &C::play, {nullptr, false, false, 0})
        .method("reset", &C::reset)
        .method("finish", &C::finish)
        .method("stop", &C::stop)
        .method("pause", &C::pause)
        .method("resume", &C::resume)
        .method("reverse", &C::reverse)
        .method("update", &C::update)
        .method("set_frameIndex", &C::set_frameIndex)
        .method("fireCallback", &C::fireCallback)
        .method("fireFinishCallback", &C::fireFinishCallback)
        .method("copyFrom", &C::copyFrom)
        .method("createPrerotated", &C::createPrerotated)
        .method("clearPrerotated", &C::clearPrerotated)
        .method("clearAnimations", &C::clearAnimations)
        .method("destroyAnimations", &C::destroyAnimations)
        .method("destroy", &C::destroy);
}

}  // namespace velder
