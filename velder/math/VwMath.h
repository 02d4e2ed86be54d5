#pragma once
#include <cmath>
#include <cstdint>
#include <optional>
#include <string>

#include "platform/geom/Rectangle.h"
#include "runtime/ClassInfo.h"
#include "runtime/Number.h"
#include "velder/math/VwRect.h"

namespace velder {

class VwPoint;
class VwSprite;

// The engine's small numeric functions. Everything but getDecimals is inline and
// allocation-free: it sits in every object's update.
class VwMath : public runtime::Object {
public:
    RUNTIME_CLASS(VwMath)

    static constexpr double MIN_VALUE_FLOAT = 5e-324;
    static constexpr double MAX_VALUE_FLOAT = 1.79e308;
    static constexpr int32_t MIN_VALUE_INT = -2147483647;
    static constexpr int32_t MAX_VALUE_INT = 2147483647;
    static constexpr double SQUARE_ROOT_OF_TWO = 1.41421356237;
    static constexpr double EPSILON = 1e-7;

    // value × 10^decimals rounded through a 32-bit Int, divided back.
    static double roundDecimal(double value, int32_t decimals) { return runtime::roundDecimal(value, decimals); }

    static double bound(double value, std::optional<double> min = {}, std::optional<double> max = {}) {
        double r = value;
        if (min && value < *min) r = *min;
        if (max && r > *max) r = *max;
        return r;
    }

    static double lerp(double a, double b, double ratio) { return a + (b - a) * ratio; }

    static bool inBounds(double value, std::optional<double> min, std::optional<double> max) {
        return (!min || value >= *min) && (!max || value <= *max);
    }

    static bool isOdd(double n) { return (runtime::toInt(n) & 1) != 0; }
    static bool isEven(double n) { return (runtime::toInt(n) & 1) == 0; }

    static int32_t numericComparison(double a, double b) {
        if (b > a) return -1;
        if (a > b) return 1;
        return 0;
    }

    // Edges included.
    static bool pointInCoordinates(double px, double py, double rx, double ry, double width, double height) {
        return px >= rx && px <= rx + width && py >= ry && py <= ry + height;
    }

    // The rectangle is only read: it is not put back even when weak.
    static bool pointInVwRect(double px, double py, const runtime::Ref<VwRect>& rect) {
        return pointInCoordinates(px, py, rect->x, rect->y, rect->width, rect->height);
    }

    // Whether VwG.mouse lies in the rectangle, by its world or its screen position; true for no rectangle.
    static bool mouseInVwRect(bool useWorldCoords, const runtime::Ref<VwRect>& rect);

    static bool pointInRectangle(double px, double py, const runtime::Ref<platform::Rectangle>& rect) {
        return px >= rect->x && px <= rect->get_right() && py >= rect->y && py <= rect->get_bottom();
    }

    // value + amount, capped at maximum (tested first) and floored at minimum.
    static int32_t maxAdd(int32_t value, int32_t amount, int32_t max, int32_t min = 0) {
        const int32_t sum = runtime::wrapAdd(value, amount);
        if (sum > max) return max;
        if (sum <= min) return min;
        return sum;
    }

    // value moved into min..max (both included) by whole ranges. Worked in 64 bits so that
    // no range overflows; a maximum below the minimum, which has no range, gives the minimum.
    static int32_t wrap(int32_t value, int32_t min, int32_t max) {
        const int64_t range = int64_t{max} - min + 1;
        if (range <= 0) return min;
        int64_t v = value;
        if (v < min) v += range * static_cast<int64_t>((double(min) - double(v)) / double(range) + 1);
        return static_cast<int32_t>(min + (v - min) % range);
    }

    static double remapToRange(double value, double start1, double stop1, double start2, double stop2) {
        return start2 + (value - start1) * ((stop2 - start2) / (stop1 - start1));
    }

    static double dotProduct(double ax, double ay, double bx, double by) { return ax * bx + ay * by; }
    static double vectorLength(double dx, double dy) { return std::sqrt(dx * dx + dy * dy); }

    // Distances between sprites' reference points (position plus origin), points and VwG.mouse's
    // world position; the within tests compare squares, strictly unless includeEqual. A weak point
    // goes back to its pool.
    static int32_t distanceBetween(const runtime::Ref<VwSprite>& a, const runtime::Ref<VwSprite>& b);
    static bool isDistanceWithin(const runtime::Ref<VwSprite>& a, const runtime::Ref<VwSprite>& b, double distance,
                                 bool includeEqual = false);
    static int32_t distanceToPoint(const runtime::Ref<VwSprite>& sprite, const runtime::Ref<VwPoint>& point);
    static bool isDistanceToPointWithin(const runtime::Ref<VwSprite>& sprite, const runtime::Ref<VwPoint>& point,
                                        double distance, bool includeEqual = false);
    static int32_t distanceToMouse(const runtime::Ref<VwSprite>& sprite);
    static bool isDistanceToMouseWithin(const runtime::Ref<VwSprite>& sprite, double distance,
                                        bool includeEqual = false);

    // Digits after the point in the number's "%.15g" text.
    static int32_t getDecimals(double n);

    static bool equal(double a, double b, double tolerance = EPSILON) { return std::fabs(a - b) <= tolerance; }
    static int32_t signOf(double n) { return n < 0 ? -1 : 1; }
    static bool sameSign(double a, double b) { return signOf(a) == signOf(b); }

    // Polynomial sine, within about 0.0011 of the true one.
    static double fastSin(double n) { return fastSinOfHalfTurns(n * 0.3183098862); }
    static double fastCos(double n) { return fastSinOfHalfTurns((n + 1.570796327) * 0.3183098862); }
    static double sinh(double n) { return (std::exp(n) - std::exp(-n)) * 0.5; }

    static int32_t maxInt(int32_t a, int32_t b) { return a > b ? a : b; }
    static int32_t minInt(int32_t a, int32_t b) { return a < b ? a : b; }
    static int32_t absInt(int32_t n) { return n > 0 ? n : runtime::wrapSub(0, n); }

private:
    // runtime::toInt with the common in-range case expanded here.
    static int32_t toIntInline(double v) {
        return v > -2147483649.0 && v < 2147483648.0 ? static_cast<int32_t>(v) : runtime::toInt(v);
    }

    // x is the angle in half turns; brought into -1..1 by an even number of half turns.
    static double fastSinOfHalfTurns(double x) {
        if (x > 1)
            x -= toIntInline(std::ceil(x)) & ~1;
        else if (x < -1)
            x += toIntInline(std::ceil(-x)) & ~1;
        if (x > 0) return x * (3.1 + x * (0.5 + x * (3.6 * x - 7.2)));
        return x * (3.1 - x * (0.5 + x * (3.6 * x + 7.2)));
    }
};

}  // namespace velder
