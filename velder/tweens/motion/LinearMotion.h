#pragma once
#include "velder/tweens/motion/Motion.h"

namespace velder {

// Moves an object along a straight line.
class LinearMotion : public Motion {
public:
    RUNTIME_CLASS(LinearMotion)

    explicit LinearMotion(runtime::Ref<runtime::Object> options = nullptr,
                          runtime::Ref<VwTweenManager> manager = nullptr)
        : Motion(std::move(options), std::move(manager)) {}

    // The length of the line, computed once per setMotion.
    double get_distance();
    // With useDuration false, durationOrSpeed is a speed in units per second.
    LinearMotion* setMotion(double fromX, double fromY, double toX, double toY, double durationOrSpeed,
                            bool useDuration = true);
    void update(double elapsed) override;

private:
    double _fromX = 0;
    double _fromY = 0;
    double _moveX = 0;
    double _moveY = 0;
    double _distance = -1;
};

}  // namespace velder
