#pragma once
#include <vector>

#include "velder/math/VwPoint.h"
#include "velder/tweens/motion/Motion.h"

namespace velder {

// Moves an object along a chain of quadratic curves: curve k starts at point 2k, bends
// towards point 2k + 1 and ends at point 2k + 2.
class QuadPath : public Motion {
public:
    RUNTIME_CLASS(QuadPath)

    explicit QuadPath(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr)
        : Motion(std::move(options), std::move(manager)) {}

    QuadPath* addPoint(double x = 0, double y = 0);
    runtime::Ref<VwPoint> getPoint(int32_t index = 0) const;
    QuadPath* setMotion(double durationOrSpeed, bool useDuration = true);
    void updatePath();
    QuadPath* start() override;
    void update(double elapsed) override;
    void destroy() override;
    double getCurveLength(const runtime::Ref<VwPoint>& start, const runtime::Ref<VwPoint>& control,
                          const runtime::Ref<VwPoint>& finish) const;

private:
    std::vector<runtime::Ref<VwPoint>> _points;
    double _distance = 0;
    int32_t _index = 0;
    int32_t _numSegs = 0;
    bool _updateCurve = true;
    std::vector<double> _curveT;
    std::vector<double> _curveD;
    runtime::Ref<VwPoint> _a;
    runtime::Ref<VwPoint> _b;
    runtime::Ref<VwPoint> _c;
};

}  // namespace velder
