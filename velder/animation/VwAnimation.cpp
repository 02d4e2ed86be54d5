#include "velder/animation/VwAnimation.h"

#include <algorithm>
#include <cmath>

#include "velder/VwG.h"
#include "velder/animation/VwAnimationController.h"
#include "velder/math/VwRandom.h"

namespace velder {

using runtime::Ref;

namespace {

// A looped run is back where it was after each whole turn of its frames: of a long update it
// takes the steps of the last turn or two only, the time left over kept to the same remainder,
// so no frame rate makes one update step more than about two turns.
double withoutWholeTurns(double timer, double turn) { return timer > 2 * turn ? turn + std::fmod(timer, turn) : timer; }

}  // namespace

VwAnimation::VwAnimation(VwAnimationController* parent, std::optional<std::string> name, VwFrameIndices frames,
                         int32_t frameRate, bool looped, bool flipX, bool flipY)
    : VwBaseAnimation(parent, std::move(name)), looped(looped), flipX(flipX), flipY(flipY), frames(std::move(frames)) {
    set_frameRate(frameRate);
}

int32_t VwAnimation::set_frameRate(int32_t value) {
    delay = 0;
    frameRate_ = value;
    if (value > 0) delay = 1.0 / value;
    return value;
}

int32_t VwAnimation::randomPosition() const {
    return get_numFrames() > 0 ? VwG::random->int_(0, get_numFrames() - 1) : 0;
}

int32_t VwAnimation::set_curFrame(int32_t frame) {
    const Ref<VwAnimation> keep(this);  // the frame callback may let go of this animation
    const int32_t last = get_numFrames() - 1;
    const int32_t mirrored = reversed ? last - frame : frame;
    if (mirrored < 0) {
        curFrame_ = randomPosition();
    } else if (!looped && mirrored > last) {
        finished = true;
        curFrame_ = reversed ? 0 : last;
    } else {
        // A looped run wraps a position past its end, so curFrame always names a frame.
        curFrame_ = last >= 0 && frame > last ? frame % (last + 1) : frame;
    }
    const bool inList = frames && curFrame_ >= 0 && curFrame_ <= last;
    set_curIndex(inList ? (*frames)[curFrame_] : 0);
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
    const Ref<VwAnimation> keep(this);  // a callback may let go of this animation between steps
    _frameTimer += elapsed;
    // A run that is not looped ends within one turn.
    if (looped) _frameTimer = withoutWholeTurns(_frameTimer, delay * std::max(get_numFrames(), 1));
    while (_frameTimer > delay && !finished) {
        _frameTimer -= delay;
        const int32_t last = get_numFrames() - 1;
        if (reversed)
            set_curFrame(looped && curFrame_ == 0 ? last : curFrame_ - 1);
        else
            set_curFrame(looped && curFrame_ == last ? 0 : curFrame_ + 1);
    }
}

void VwAnimation::destroy() {
    // Stopped, so that a step under way when a callback destroyed it is its last.
    stop();
    frames = nullptr;
    VwBaseAnimation::destroy();
}

Ref<VwBaseAnimation> VwAnimation::clone(VwAnimationController* newParent) {
    return runtime::make<VwAnimation>(newParent, name, frames, frameRate_, looped, flipX, flipY);
}

RUNTIME_DEFINE_CLASS(VwAnimation) {
    return runtime::ClassBuilder<Self>("velder.animation.VwAnimation", &VwBaseAnimation::staticClass())
        .constructor<VwAnimationController*, std::optional<std::string>, VwFrameIndices, int32_t, bool, bool, bool>(
            {nullptr, nullptr, nullptr, 0, true, false, false})
        .property(RT_PROP(frameRate))
        .property(RT_PROP(curFrame))
        .accessors(RT_GETTER(numFrames))
        .field(RT(delay))
        .field(RT(finished))
        .field(RT(paused))
        .field(RT(looped))
        .field(RT(reversed))
        .field(RT(flipX))
        .field(RT(flipY))
        .field(RT(frames))
        .field(RT(_frameTimer))
        .method(RT(play))
        .method(RT(restart))
        .method(RT(stop))
        .method(RT(pause))
        .method(RT(resume))
        .method(RT(reset))
        .method(RT(finish))
        .method(RT(reverse))
        .method(RT(update))
        .method(RT(destroy))
        .method(RT(clone));
}

}  // namespace velder
