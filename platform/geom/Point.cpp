/*
 * Computes a point's length and the distance between two points with std::hypot, gives a text
 * form, and registers x, y, length (read-only), setTo and clone for script.
 */
#include "platform/geom/Point.h"

#include <cmath>

#include "runtime/Number.h"

namespace platform {

RUNTIME_DEFINE_CLASS(Point) {
    return runtime::ClassBuilder<Self>("platform.geom.Point", &runtime::Object::staticClass())
        .constructor<double, double>()
        .field(RT(x))
        .field(RT(y))
        .accessors(RT_GETTER(length))
        .method(RT(setTo))
        .method(RT(clone));
}

// std::hypot avoids overflow in the intermediate squares; for example, (3, 4) has length 5.
double Point::get_length() const { return std::hypot(x, y); }

double Point::distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string Point::toString() const { return "(x=" + runtime::formatFloat(x) + ", y=" + runtime::formatFloat(y) + ")"; }

}  // namespace platform
