/*
 * Builds display transforms from position, scale and rotation in degrees, and finds the
 * axis-aligned box around a transformed rectangle.
 */
#include "platform/display/DisplayGeometry.h"

#include <algorithm>
#include <cmath>

namespace platform {

namespace {
// Sine and cosine of whole quarter turns are exact, so turned bitmaps stay pixel-exact.
void sinCosDegrees(double degrees, double& s, double& c) {
    const double quarters = degrees / 90.0;
    if (quarters == std::floor(quarters)) {
        static constexpr double sines[] = {0, 1, 0, -1};
        // The double fmod folds negative turns into 0–3: -90° gives quarters -1, then 3, so sine
        // -1 and cosine 0.
        const int q = static_cast<int>(std::fmod(std::fmod(quarters, 4.0) + 4.0, 4.0));
        s = sines[q];
        c = sines[(q + 1) % 4];
        return;
    }
    const double r = degrees * M_PI / 180.0;
    s = std::sin(r);
    c = std::cos(r);
}
}  // namespace

Matrix composeMatrix(double x, double y, double scaleX, double scaleY, double rotationDegrees) {
    // Without rotation, the sine and cosine are skipped entirely.
    if (rotationDegrees == 0) return Matrix(scaleX, 0, 0, scaleY, x, y);
    double s = 0, c = 1;
    sinCosDegrees(rotationDegrees, s, c);
    // Scale applies before rotation: the first column is the rotated x-axis times scaleX, and the
    // second is the rotated y-axis times scaleY.
    return Matrix(c * scaleX, s * scaleX, -s * scaleY, c * scaleY, x, y);
}

Rectangle transformedBounds(const Rectangle& r, const Matrix& m) {
    const Point corners[] = {m.transformPoint({r.x, r.y}), m.transformPoint({r.x + r.width, r.y}),
                             m.transformPoint({r.x, r.y + r.height}),
                             m.transformPoint({r.x + r.width, r.y + r.height})};
    // The box spans the extremes of all four corners, since under rotation or skew any corner can
    // be the leftmost or topmost.
    double minX = corners[0].x, maxX = corners[0].x, minY = corners[0].y, maxY = corners[0].y;
    for (const Point& p : corners) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

}  // namespace platform
