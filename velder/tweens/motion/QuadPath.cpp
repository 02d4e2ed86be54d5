/*
 * Moves an object along a chain of quadratic curves that share their ends. addPoint only appends a
 * pooled point and marks the curves stale. updatePath, run by setMotion, measures each curve with
 * QuadMotion::curveLength and stores each curve's start and end as fractions of the total length.
 * Each update finds the curve holding the tween's scale, maps scale onto that curve's parameter
 * and evaluates it, so the pace is even between curves but need not be within one.
 */
#include "velder/tweens/motion/QuadPath.h"

#include <algorithm>

#include "runtime/Error.h"
#include "velder/VwObject.h"
#include "velder/math/VwPoint.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/motion/QuadMotion.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

QuadPath* QuadPath::addPoint(double px, double py) {
    _updateCurve = true;
    _points.push_back(VwPoint::get(px, py));
    return this;
}

Ref<VwPoint> QuadPath::getPoint(int32_t index) const {
    if (_points.empty()) throw runtime::Error("No points have been added to the path yet.");
    const int32_t at = index % static_cast<int32_t>(_points.size());
    return at < 0 ? nullptr : _points[at];
}

QuadPath* QuadPath::setMotion(double durationOrSpeed, bool useDuration) {
    updatePath();
    duration = motionDuration(durationOrSpeed, useDuration, _distance);
    start();
    return this;
}

void QuadPath::updatePath() {
    const size_t count = _points.size();
    // Five points make two curves; four, or any even count, throw.
    if (count < 3 || (count - 1) % 2 != 0)
        throw runtime::Error("A QuadPath must have at least 3 points to operate and number of points must be a odd.");
    if (!_updateCurve) return;
    _distance = 0;
    _updateCurve = false;
    _numSegs = static_cast<int32_t>((count - 1) / 2);
    _curveD.resize(_numSegs);
    for (int32_t k = 0; k < _numSegs; ++k) {
        _curveD[k] = getCurveLength(_points[2 * k], _points[2 * k + 1], _points[2 * k + 2]);
        _distance += _curveD[k];
    }
    _curveT.resize(_numSegs);
    double sum = 0;
    for (int32_t k = 0; k < _numSegs; ++k) {
        sum += _curveD[k];
        // A chain of length 0 puts every curve at the start; the last still ends at 1.
        _curveT[k] = _distance > 0 ? sum / _distance : 0;
    }
    // For curves of lengths 3 and 1 the fractions become 0, 0.75, 1. The last is pinned to 1
    // against rounding, and the leading 0 lets curve k run from _curveT[k] to _curveT[k + 1].
    _curveT[_numSegs - 1] = 1;
    _curveT.insert(_curveT.begin(), 0);
}

double QuadPath::getCurveLength(const Ref<VwPoint>& start, const Ref<VwPoint>& control,
                                const Ref<VwPoint>& finish) const {
    return QuadMotion::curveLength(start->x(), start->y(), control->x(), control->y(), finish->x(), finish->y());
}

QuadPath* QuadPath::start() {
    // max keeps the index at 0 before updatePath has counted any curves.
    _index = backward ? std::max(_numSegs - 1, 0) : 0;
    VwTween::start();
    return this;
}

namespace {
double fraction(double scale, double from, double to) { return to != from ? (scale - from) / (to - from) : 0; }
}  // namespace

void QuadPath::update(double elapsed) {
    Motion::update(elapsed);
    // Until updatePath has run, the object stays at (x, y).
    if (_numSegs == 0 || _points.empty() || _curveT.size() != static_cast<size_t>(_numSegs) + 1) {
        postUpdate();
        return;
    }
    double f;
    if (!backward) {
        if (_index < _numSegs - 1)
            while (scale > _curveT[_index + 1])
                if (++_index == _numSegs - 1) break;
        // With fractions 0, 0.75, 1 and scale 0.9, the index moves to 1 and f = 0.15 / 0.25 = 0.6.
        f = fraction(scale, _curveT[_index], _curveT[_index + 1]);
        _a = _points[2 * _index];
        _b = _points[2 * _index + 1];
        _c = _points[2 * _index + 2];
    } else {
        if (_index > 0)
            while (scale < _curveT[_index])
                if (--_index == 0) break;
        // Runs the curve from its end: f is 0 at the end fraction. With the points reversed, the
        // result equals the forward branch's point at the same scale.
        f = fraction(scale, _curveT[_index + 1], _curveT[_index]);
        _a = _points[2 * _index + 2];
        _b = _points[2 * _index + 1];
        _c = _points[2 * _index];
    }
    const double m = 1 - f;
    x = m * m * _a->x() + 2 * m * f * _b->x() + f * f * _c->x();
    y = m * m * _a->y() + 2 * m * f * _b->y() + f * f * _c->y();
    postUpdate();
}

void QuadPath::destroy() {
    Motion::destroy();
    for (const auto& point : _points) point->put();
    _points.clear();
    _a = _b = _c = nullptr;
}

RUNTIME_DEFINE_CLASS(QuadPath) {
    return runtime::ClassBuilder<Self>("velder.tweens.motion.QuadPath", &Motion::staticClass())
        .constructor<Ref<runtime::Object>, Ref<VwTweenManager>>()
        .field(RT(_points))
        .field(RT(_distance))
        .field(RT(_index))
        .field(RT(_numSegs))
        .field(RT(_updateCurve))
        .field(RT(_curveT))
        .field(RT(_curveD))
        .field(RT(_a))
        .field(RT(_b))
        .field(RT(_c))
        .method(RT(addPoint))
        .method(RT(getPoint))
        .method(RT(setMotion), {runtime::Dynamic(), true})
        .method(RT(updatePath))
        .method(RT(getCurveLength));
}

}  // namespace velder
