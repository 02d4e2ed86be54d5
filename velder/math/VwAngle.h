#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/math/VwPoint.h"

namespace velder {

class VwObject;
class VwSprite;

// Static angle functions. Angles are radians unless a name says degrees; y grows
// downwards, so positive angles turn clockwise on screen.
class VwAngle : public runtime::Object {
public:
    RUNTIME_CLASS(VwAngle)

    // The angle moved by whole turns into -180..180, both ends included. Whole turns are
    // removed at once, so any finite angle ends at once; an infinite angle has no
    // position on the circle and gives NaN, and NaN stays NaN.
    static double wrapAngle(double degrees);
    static double asDegrees(double radians) { return radians * get_TO_DEG(); }
    static double asRadians(double degrees) { return degrees * get_TO_RAD(); }

    // From one sprite's reference point (position plus origin) to another's, or to a point
    // (a weak point goes back to its pool).
    static double angleBetween(const runtime::Ref<VwSprite>& a, const runtime::Ref<VwSprite>& b,
                               bool asDegrees = false);
    static double angleBetweenPoint(const runtime::Ref<VwSprite>& sprite, const runtime::Ref<VwPoint>& point,
                                    bool asDegrees = false);
    // The angle of a facing mask (the objects' LEFT, RIGHT, UP, DOWN side flags and their
    // two-flag combinations); 0 for any other value.
    // From the object's screen position to VwG.mouse's, both in VwG.camera's screen; 0 for no object.
    static double angleBetweenMouse(const runtime::Ref<VwObject>& object, bool asDegrees = false);
    static double angleFromFacing(int32_t facing, bool asDegrees = false);

    // Fills the point (a pooled one when null) through its setters, x before y.
    static runtime::Ref<VwPoint> getCartesianCoords(double radius, double degrees,
                                                    runtime::Ref<VwPoint> point = nullptr);
    // (length, angle in degrees) of the vector (x, y).
    static runtime::Ref<VwPoint> getPolarCoords(double x, double y, runtime::Ref<VwPoint> point = nullptr);

    static double get_TO_DEG() { return 180 / PI; }
    static double get_TO_RAD() { return PI / 180; }

    static constexpr double PI = 3.141592653589793;
};

}  // namespace velder
