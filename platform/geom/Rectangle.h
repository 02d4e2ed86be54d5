#pragma once
#include <string>

#include "platform/geom/Point.h"

namespace platform {

// An axis-aligned rectangle from (x, y) with a width and a height; empty when either is not positive.
class Rectangle : public runtime::Object {
public:
    RUNTIME_CLASS(Rectangle)

    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;

    Rectangle() = default;
    Rectangle(double x, double y, double width, double height) : x(x), y(y), width(width), height(height) {}

    double get_left() const { return x; }
    double get_top() const { return y; }
    double get_right() const { return x + width; }
    double get_bottom() const { return y + height; }
    // Moving an edge keeps the opposite edge in place.
    void set_left(double v);
    void set_top(double v);
    void set_right(double v) { width = v - x; }
    void set_bottom(double v) { height = v - y; }

    void setTo(double newX, double newY, double newWidth, double newHeight);
    void copyFrom(const Rectangle& r) { setTo(r.x, r.y, r.width, r.height); }
    bool isEmpty() const { return width <= 0 || height <= 0; }
    void setEmpty() { setTo(0, 0, 0, 0); }
    bool equals(const Rectangle& r) const;

    bool contains(double px, double py) const;
    bool containsPoint(const Point& p) const { return contains(p.x, p.y); }
    bool containsRect(const Rectangle& r) const;
    // Whether the two share an area: touching edges do not intersect.
    bool intersects(const Rectangle& r) const;
    // The shared area; an empty rectangle (all zero) when there is none.
    Rectangle intersection(const Rectangle& r) const;
    // The smallest rectangle holding both; an empty one contributes nothing.
    Rectangle union_(const Rectangle& r) const;
    void offset(double dx, double dy);
    void inflate(double dx, double dy);
    runtime::Ref<Rectangle> clone() const { return runtime::make<Rectangle>(x, y, width, height); }

    std::string toString() const override;
};

}  // namespace platform
