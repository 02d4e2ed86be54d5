/*
 * Moves an object along a polyline at an even speed along its length. addPoint takes points from
 * the pool and records the running length up to each one. updatePath turns those lengths into
 * fractions of the whole and must run before update can move anything; setMotion runs it. Each
 * update advances a segment index to the segment holding the tween's scale and interpolates within
 * it.
 */
#include "velder/tweens/motion/LinearPath.h"

#include <cmath>

#include "runtime/Error.h"
#include "velder/VwObject.h"
#include "velder/math/VwPoint.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

LinearPath* LinearPath::addPoint(double px, double py) {
    const size_t count = points.size();
    if (_last) {
        // For points (0,0), (3,4), (3,10) the running lengths are 0, 5 and 11; the first point
        // keeps the 0 the vector starts with.
        distance += std::sqrt((px - _last->x()) * (px - _last->x()) + (py - _last->y()) * (py - _last->y()));
        if (_pointD.size() <= count) _pointD.resize(count + 1);
        _pointD[count] = distance;
    }
    _last = VwPoint::get(px, py);
    points.push_back(_last);
    return this;
}

Ref<VwPoint> LinearPath::getPoint(int32_t index) const {
    if (points.empty()) throw runtime::Error("No points have been added to the path yet.");
    // Indices wrap: with 3 points, index 4 gives point 1, while -1 leaves a remainder of -1 and
    // gives null.
    const int32_t at = index % static_cast<int32_t>(points.size());
    return at < 0 ? nullptr : points[at];
}

LinearPath* LinearPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    duration = motionDuration(durationOrSpeed, useDuration, distance);
    start();
    return this;
}

void LinearPath::updatePath() {
    if (points.size() < 2) throw runtime::Error("A LinearPath must have at least 2 points to operate.");
    // Once fractions are made both vectors hold one entry per point, so equal sizes mean no point
    // was added since.
    if (_pointD.size() == _pointT.size()) return;
    const size_t count = points.size();
    _pointT.resize(count);
    // A path of length 0 has every point at the start and the last at the end.
    for (size_t i = 0; i < count; ++i) _pointT[i] = distance > 0 ? _pointD[i] / distance : (i + 1 == count ? 1 : 0);
}

LinearPath* LinearPath::start() {
    _index = backward ? static_cast<int32_t>(points.size()) - 1 : 0;
    VwTween::start();
    return this;
}

namespace {
// The place of scale between two fractions; a segment of length 0 gives its first end.
double fraction(double scale, double from, double to) { return to != from ? (scale - from) / (to - from) : 0; }
}  // namespace

void LinearPath::update(double elapsed) {
    Motion::update(elapsed);
    const int32_t count = static_cast<int32_t>(points.size());
    // If updatePath has not run since the last addPoint, only the base update runs.
    if (count < 2 || _pointT.size() != points.size()) return;
    double f;
    if (!backward) {
        if (_index < count - 1)
            while (scale > _pointT[_index + 1])
                if (++_index == count - 1) {
                    // Stepping back keeps _index + 1 a valid point once scale passes the last
                    // fraction.
                    --_index;
                    break;
                }
        // With fractions 0, 5/11, 1 and scale 0.6, the index stops at 1 and f = (0.6 − 5/11) /
        // (6/11) ≈ 0.27. That gives y ≈ 5.6, which is 6.6 of the 11 units along.
        f = fraction(scale, _pointT[_index], _pointT[_index + 1]);
        _prevPoint = points[_index];
        _nextPoint = points[_index + 1];
    } else {
        if (_index > 0)
            while (scale < _pointT[_index - 1])
                if (--_index == 0) {
                    _index = 1;
                    break;
                }
        // Interpolates from the other end. For a given scale it gives the same point as the
        // forward branch; only the search runs down from the last point.
        f = fraction(scale, _pointT[_index], _pointT[_index - 1]);
        _prevPoint = points[_index];
        _nextPoint = points[_index - 1];
    }
    x = _prevPoint->x() + f * (_nextPoint->x() - _prevPoint->x());
    y = _prevPoint->y() + f * (_nextPoint->y() - _prevPoint->y());
    postUpdate();
}

void LinearPath::destroy() {
    Motion::destroy();
    for (const auto& point : points) point->put();
    points.clear();
    _last = _prevPoint = _nextPoint = nullptr;
}

RUNTIME_DEFINE_CLASS(LinearPath) {
    return runtime::ClassBuilder<Self>("velder.tweens.motion.LinearPath", &Motion::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(distance))
        .field(RT(points))
        .field(RT(_pointD))
        .field(RT(_pointT))
        .field(RT(_index))
        .field(RT(_last))
        .field(RT(_prevPoint))
        .field(RT(_nextPoint))
        .method(RT(addPoint))
        .method(RT(getPoint))
        .method(RT(setMotion), {runtime::Dynamic(), true})
        .method(RT(updatePath));
}

}  // namespace velder
