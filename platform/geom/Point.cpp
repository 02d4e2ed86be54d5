#include "platform/geom/Point.h"

#include <cmath>

#include "runtime/Number.h"

namespace platform {

RUNTIME_DEFINE_CLASS(Point) {
    return runtime::ClassBuilder<Point>("platform.geom.Point", &runtime::Object::staticClass())
        .constructor<double, double>({0.0, 0.0})
        .field("x", &Point::x)
        .field("y", &Point::y)
        .property("length", &Point::get_length)
        .method("setTo", &Point::setTo)
        .method("clone", &Point::clone);
}

double Point::get_length() const { return std::hypot(x, y); }

double Point::distance(const Point& a, const Point& b) { return std::hypot(a.x - b.x, a.y - b.y); }

std::string Point::toString() const { return "(x=" + runtime::formatFloat(x) + ", y=" + runtime::formatFloat(y) + ")"; }

}  // namespace platform
