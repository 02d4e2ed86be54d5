/*
 * Maps an angle to one frame of a sheet baked at fixed angular steps. The constructor derives the
 * frame count from the step. set_angle reduces the angle to whole degrees in 0..359 and rounds it
 * to the nearest step. The set_curIndex override then passes the index to the controller without
 * checking which animation is current. clone keeps only the step, so a copy starts at index 0 and
 * angle 0.
 */
#include "velder/animation/VwPrerotatedAnimation.h"

#include <cmath>

#include "runtime/Number.h"
#include "velder/animation/VwAnimationController.h"

namespace velder {

using runtime::Ref;

VwPrerotatedAnimation::VwPrerotatedAnimation(VwAnimationController* parent, double baked)
    : VwBaseAnimation(parent, PREROTATED), baked(baked) {
    // A step that is not positive (or over 720 degrees) still leaves one upright frame.
    rotations = baked > 0 ? std::max(runtime::toInt(std::floor(360 / baked + 0.5)), 1) : 1;
}

double VwPrerotatedAnimation::set_angle(double value) {
    const Ref<VwPrerotatedAnimation> keep(this);  // the frame callback may let go of this animation
    const int32_t old = curIndex_;
    // fmod keeps the sign of value, so -30 stays -30 here and the loop below makes it 330; the
    // floor drops fractions of a degree.
    int32_t a = runtime::toInt(std::floor(std::fmod(value, 360.0)));
    while (a < 0) a += 360;
    // This rounds to the nearest step and wraps. With a step of 10 (36 frames), 330 gives
    // floor(33.5) = 33, while 355 gives floor(36) = 36, which % 36 turns back into frame 0. A step
    // of 0 or less always gives frame 0.
    const int32_t index = baked > 0 ? runtime::toInt(std::floor(a / baked + 0.5)) % rotations : 0;
    // Only a changed index reaches the controller, so setting the same angle again makes no
    // set_frameIndex call.
    if (index != old) set_curIndex(index);
    // The raw angle is stored, not the normalized one, so angle() can return values outside
    // 0..359.
    return angle_ = value;
}

int32_t VwPrerotatedAnimation::set_curIndex(int32_t value) {
    curIndex_ = value;
    if (parent) parent->set_frameIndex(value);
    return value;
}

Ref<VwBaseAnimation> VwPrerotatedAnimation::clone(VwAnimationController* newParent) {
    // The copy is built from the step alone; the current angle and index are not carried over.
    return runtime::make<VwPrerotatedAnimation>(newParent, baked);
}

RUNTIME_DEFINE_CLASS(VwPrerotatedAnimation) {
    return runtime::ClassBuilder<Self>("velder.animation.VwPrerotatedAnimation", &VwBaseAnimation::staticClass())
        .constructor<VwAnimationController*, double>()
        .field(RT(rotations))
        .field(RT(baked))
        .property(RT_PROP(angle))
        .staticField(RT(PREROTATED))
        .method(RT(set_curIndex))
        .method(RT(clone));
}

}  // namespace velder
