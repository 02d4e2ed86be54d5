#pragma once
#include <cstdint>
#include <string>

#include "runtime/ClassInfo.h"
#include "velder/math/VwPoint.h"

namespace velder {

// One press-to-release gesture of a pointer button, in VwG.camera's screen space; kept in
// VwG.swipes for the update that saw the release.
class VwSwipe : public runtime::Object {
public:
    RUNTIME_CLASS(VwSwipe)

    // Keeps a copy of the start point, so a swipe kept beyond its update does not follow the
    // button's later presses; the end point is taken as it is. The end time is VwG.game's ticks now.
    VwSwipe(int32_t ID = 0, const runtime::Ref<VwPoint>& startPosition = nullptr,
            runtime::Ref<VwPoint> endPosition = nullptr, int32_t startTimeInTicks = 0);

    int32_t ID;
    runtime::Ref<VwPoint> startPosition;
    runtime::Ref<VwPoint> endPosition;

    double get_distance() const;
    // Degrees from the start towards the end, 0 pointing up.
    double get_angle() const;
    // Seconds.
    double get_duration() const;
    std::string toString() const override;

private:
    int32_t _startTimeInTicks;
    int32_t _endTimeInTicks;
};

}  // namespace velder
