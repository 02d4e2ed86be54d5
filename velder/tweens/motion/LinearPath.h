#pragma once
#include <vector>

#include "velder/math/VwPoint.h"
#include "velder/tweens/motion/Motion.h"

namespace velder {

// Moves an object along straight segments through a list of points, at an even speed along
// the whole length (before easing).
class LinearPath : public Motion {
public:
    RUNTIME_CLASS(LinearPath)

    explicit LinearPath(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr)
        : Motion(std::move(options), std::move(manager)) {}

    // The total length, summed as points are added.
    double distance = 0;
    // Taken from the point pool by addPoint and owned by the path.
    std::vector<runtime::Ref<VwPoint>> points;

    LinearPath* addPoint(double x = 0, double y = 0);
    runtime::Ref<VwPoint> getPoint(int32_t index = 0) const;
    LinearPath* setMotion(double durationOrSpeed, bool useDuration = true);
    void updatePath();
    LinearPath* start() override;
    void update(double elapsed) override;
    void destroy() override;

private:
    std::vector<double> _pointD{0};
    std::vector<double> _pointT{0};
    int32_t _index = 0;
    runtime::Ref<VwPoint> _last;
    runtime::Ref<VwPoint> _prevPoint;
    runtime::Ref<VwPoint> _nextPoint;
};

}  // namespace velder
