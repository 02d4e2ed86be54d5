#pragma once
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

// Scale, then rotation in degrees (exact at quarter turns), then translation.
Matrix composeMatrix(double x, double y, double scaleX, double scaleY, double rotationDegrees);

// The axis-aligned bounds of a rectangle after a transform.
Rectangle transformedBounds(const Rectangle& r, const Matrix& m);

}  // namespace platform
