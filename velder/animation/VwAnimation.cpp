#include "velder/animation/VwAnimation.h"

#include <algorithm>

#include "velder/VwG.h"
#include "velder/animation/VwAnimationController.h"
#include "velder/math/VwRandom.h"

namespace velder {

using runtime::Ref;

VwAnimation::VwAnimation(VwAnimationController* parent, std::optional<std::string> name, VwFrameIndices frames,
                         int32_t frameRate, bool looped, bool flipX, bool flipY)
    : VwBaseAnimation(parent, std::move(name)), looped(looped), flipX(flipX), flipY(flipY), frames(std::move(frames)) {
    set_frameRate(frameRate);
}

int32_t VwAnimation::set_frameRate(int32_t value) {
    delay = 0;
    frameRate = value;
    if (value > 0) delay = 1.0 / value;
    return value;
}

int32_t VwAnimation::randomPosition() const {
    return get_numFrames() > 0 ? VwG::random->int_(0, get_numFrames() - 1) : 0;
}

int32_t VwAnimation::set_curFrame(int32_t frame) {
    const int32_t last = get_numFrames() - 1;
    const int32_t mirrored = reversed ? last - frame : frame;
    if (mirrored < 0) {
        curFrame = randomPosition();
    } else if (!looped && mirrored > last) {
        finished = true;
        curFrame = reversed ? 0 : last;
    } else {
        // A looped run wraps a position past its end, so curFrame always names a frame.
        curFrame = last >= 0 && frame > last ? frame % (last + 1) : frame;
    }
    const bool inList = frames && curFrame >= 0 && curFrame <= last;
    set_curIndex(inList ? (*frames)[curFrame] : 0);
    if (finished) fireFinish();
    return frame;
}

void VwAnimation::fireFinish() {
    if (parent) parent->fireFinishCallback(name);
}

void VwAnimation::play(bool force, bool reverse, int32_t frame) {
    if (!force && !finished && reversed == reverse) {
        paused = false;
        return;
    }
    reversed = reverse;
    paused = false;
    _frameTimer = 0;
    finished = delay == 0;
    const int32_t last = get_numFrames() - 1;
    int32_t start;
    if (frame < 0) {
        start = randomPosition();
    } else {
        start = std::min(frame, last);
        if (reversed) start = last - start;
    }
    // set_curFrame sends the finish event of an animation that cannot advance; once is enough.
    set_curFrame(start);
}

void VwAnimation::restart() { play(true, reversed, 0); }

void VwAnimation::stop() {
    finished = true;
    paused = true;
}

void VwAnimation::reset() {
    stop();
    set_curFrame(reversed ? get_numFrames() - 1 : 0);
}

void VwAnimation::finish() {
    stop();
    set_curFrame(reversed ? 0 : get_numFrames() - 1);
}

void VwAnimation::reverse() {
    reversed = !reversed;
    if (finished) play(false, reversed, 0);
}

void VwAnimation::update(double elapsed) {
    if (delay == 0 || finished || paused) return;
    _frameTimer += elapsed;
    while (_frameTimer > delay && !finished) {
        _frameTimer -= delay;
        const int32_t last = get_numFrames() - 1;
        if (reversed)
            set_curFrame(looped && curFrame == 0 ? last : curFrame - 1);
        else
            set_curFrame(looped && curFrame == last ? 0 : curFrame + 1);
    }
}

void VwAnimation::destroy() {
    frames = nullptr;
    VwBaseAnimation::destroy();
}

Ref<VwBaseAnimation> VwAnimation::clone(VwAnimationController* newParent) {
    return runtime::make<VwAnimation>(newParent, name, frames, frameRate, looped, flipX, flipY);
}

RUNTIME_DEFINE_CLASS(VwAnimation) {
    using A = VwAnimation;
    return runtime::ClassBuilder<A>("velder.animation.VwAnimation", &VwBaseAnimation::staticClass())
        .constructor<VwAnimationController*, std::optional<std::string>, VwFrameIndices, int32_t, bool, bool, bool>(
            {nullptr, nullptr, nullptr, 0, true, false, false})
        .field("frameRate", &A::frameRate, &A::set_frameRate)
        .field("curFrame", &A::curFrame, &A::set_curFrame)
        .property("numFrames", &A::get_numFrames)
        .field("delay", &A::delay)
        .field("finished", &A::finished)
        .field("paused", &A::paused)
        .field("looped", &A::looped)
        .field("reversed", &A::reversed)
        .field("flipX", &A::flipX)
        .field("flipY", &A::flipY)
        .field("frames", &A::frames)
        .field("_frameTimer", &A::_frameTimer)
        .method("play", &A::play, {false, false, 0})
        .method("restart", &A::restart)
        .method("stop", &A::stop)
        .method("pause", &A::pause)
        .method("resume", &A::resume)
        .method("reset", &A::reset)
        .method("finish", &A::finish)
        .method("reverse", &A::reverse)
        .method("update", &A::update)
        .method("destroy", &A::destroy)
        .method("clone", &A::clone)
        .method("set_curFrame", &A::set_curFrame)
        .method("set_frameRate", &A::set_frameRate)
        .method("get_numFrames", &A::get_numFrames);
}

}  // namespace velder
