/*
 * Holds one swipe's two points and two tick counts. Distance, angle and duration are computed on
 * each read rather than stored. The end tick is read from VwG.gameTicks when the swipe is made, so
 * a swipe should be built in the update that sees the release.
 */
#include "velder/input/mouse/VwSwipe.h"

#include <cmath>

#include "velder/VwG.h"
#include "velder/math/VwPoint.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

VwSwipe::VwSwipe(int32_t ID, const runtime::Ref<VwPoint>& startPosition, runtime::Ref<VwPoint> endPosition,
                 int32_t startTimeInTicks)
    : ID(ID),
      startPosition(startPosition ? VwPoint::get(startPosition->x(), startPosition->y()) : VwPoint::get()),
      endPosition(endPosition ? std::move(endPosition) : VwPoint::get()),
      _startTimeInTicks(startTimeInTicks),
      _endTimeInTicks(VwG::gameTicks()) {}

double VwSwipe::get_distance() const {
    // Example: start (0, 0) and end (3, 4) give sqrt(16 + 9) = 5.
    const double dx = startPosition->x() - endPosition->x(), dy = startPosition->y() - endPosition->y();
    return std::sqrt(dy * dy + dx * dx);
}

double VwSwipe::get_angle() const { return startPosition->angleBetween(endPosition); }

// Ticks are divided by 1000 to give seconds. Example: a start at 1200 and an end at 1700 give 0.5.
double VwSwipe::get_duration() const { return (_endTimeInTicks - _startTimeInTicks) / 1000.0; }

std::string VwSwipe::toString() const {
    return VwStringUtil::getDebugString(
        {LabelValuePair::weak("ID", ID), LabelValuePair::weak("start", startPosition),
         LabelValuePair::weak("end", endPosition), LabelValuePair::weak("distance", get_distance()),
         LabelValuePair::weak("angle", get_angle()), LabelValuePair::weak("duration", get_duration())});
}

RUNTIME_DEFINE_CLASS(VwSwipe) {
    return runtime::ClassBuilder<Self>("velder.input.VwSwipe", &runtime::Object::staticClass())
        .constructor<int32_t, runtime::Ref<VwPoint>, runtime::Ref<VwPoint>, int32_t>()
        .field(RT(ID))
        .field(RT(startPosition))
        .field(RT(endPosition))
        .field(RT(_startTimeInTicks))
        .field(RT(_endTimeInTicks))
        .accessors(RT_GETTER(distance))
        .accessors(RT_GETTER(angle))
        .accessors(RT_GETTER(duration))
        .method(RT(toString));
}

}  // namespace velder
