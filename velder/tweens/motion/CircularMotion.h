#pragma once
#include "velder/tweens/motion/Motion.h"

namespace velder {

// Moves an object once round a circle, ending where it began.
class CircularMotion : public Motion {
public:
    RUNTIME_CLASS(CircularMotion)

    explicit CircularMotion(runtime::Ref<runtime::Object> options = nullptr,
                            runtime::Ref<VwTweenManager> manager = nullptr)
        : Motion(std::move(options), std::move(manager)) {}

    // The current angle in radians.
    double angle = 0;
    double get_circumference() const;

    // angle in degrees, positive above the centre; with useDuration false, durationOrSpeed is a speed.
    CircularMotion* setMotion(double centerX, double centerY, double radius, double angle, bool clockwise,
                              double durationOrSpeed, bool useDuration = true);
    void update(double elapsed) override;

private:
    double _centerX = 0;
    double _centerY = 0;
    double _radius = 0;
    double _angleStart = 0;
    double _angleFinish = 0;
};

}  // namespace velder
