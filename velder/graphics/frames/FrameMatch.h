#pragma once

// A frame asked for again is found in its graphic's collections when its geometry matches within
// VwMath's tolerance (a NaN never matches).

#include "velder/math/VwMath.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"

namespace velder::frameMatch {

inline bool samePoint(const VwPoint& a, const VwPoint& b) {
    return VwMath::equal(a.x(), b.x()) && VwMath::equal(a.y(), b.y());
}

inline bool sameRect(const VwRect& a, const VwRect& b) {
    return VwMath::equal(a.x, b.x) && VwMath::equal(a.y, b.y) && VwMath::equal(a.width, b.width) &&
           VwMath::equal(a.height, b.height);
}

}  // namespace velder::frameMatch
