#pragma once
#include "velder/animation/VwBaseAnimation.h"

namespace velder {

// Picks, for an angle, the frame of a sheet that holds one image turned in equal steps.
class VwPrerotatedAnimation : public VwBaseAnimation {
public:
    RUNTIME_CLASS(VwPrerotatedAnimation)

    static inline const std::string PREROTATED = "prerotated_animation";

    explicit VwPrerotatedAnimation(VwAnimationController* parent = nullptr, double baked = 0);

    int32_t rotations = 0;
    double baked = 0;
    double angle() const { return angle_; }

    double set_angle(double value);
    // Always drives the sprite's frame: this animation is never the current one.
    int32_t set_curIndex(int32_t value) override;
    runtime::Ref<VwBaseAnimation> clone(VwAnimationController* parent) override;

protected:
    double angle_ = 0;
};

}  // namespace velder
