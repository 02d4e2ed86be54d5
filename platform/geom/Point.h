#pragma once
#include <string>

#include "runtime/ClassInfo.h"

namespace platform {

// A 2-D point; shared by reference by the engine but copyable as a value.
class Point : public runtime::Object {
public:
    RUNTIME_CLASS(Point)

    double x = 0;
    double y = 0;

    Point() = default;
    Point(double x, double y) : x(x), y(y) {}

    void setTo(double newX, double newY) {
        x = newX;
        y = newY;
    }
    void copyFrom(const Point& p) { setTo(p.x, p.y); }
    bool equals(const Point& p) const { return x == p.x && y == p.y; }
    double get_length() const;
    runtime::Ref<Point> clone() const { return runtime::make<Point>(x, y); }

    static double distance(const Point& a, const Point& b);

    std::string toString() const override;
};

}  // namespace platform
