/*
 * Implements the edge setters, point and rectangle containment, intersection, union, offset and
 * inflate for a rectangle stored as origin plus size, and registers the fields, the four edge
 * accessors and some methods for script. Emptiness (a width or height that is not positive)
 * decides the results of containsRect, intersection and union_.
 */
#include "platform/geom/Rectangle.h"

#include <algorithm>

#include "runtime/Number.h"

namespace platform {

RUNTIME_DEFINE_CLASS(Rectangle) {
    return runtime::ClassBuilder<Self>("platform.geom.Rectangle", &runtime::Object::staticClass())
        .constructor<double, double, double, double>()
        .field(RT(x))
        .field(RT(y))
        .field(RT(width))
        .field(RT(height))
        .accessors(RT_ACCESSORS(left))
        .accessors(RT_ACCESSORS(top))
        .accessors(RT_ACCESSORS(right))
        .accessors(RT_ACCESSORS(bottom))
        .method(RT(setTo))
        .method(RT(isEmpty))
        .method(RT(contains))
        .method(RT(offset))
        .method(RT(inflate))
        .method(RT(clone));
}

void Rectangle::set_left(double v) {
    // Width must be updated before x, because it uses the old x. For x 10 and width 30 (right edge
    // at 40), set_left(15) gives width 25 and x 15, so the right edge stays at 40.
    width -= v - x;
    x = v;
}

void Rectangle::set_top(double v) {
    height -= v - y;
    y = v;
}

void Rectangle::setTo(double newX, double newY, double newWidth, double newHeight) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
}

bool Rectangle::equals(const Rectangle& r) const {
    return x == r.x && y == r.y && width == r.width && height == r.height;
}

// The test is half-open: the left and top edges are inside, the right and bottom edges outside.
// The rectangle (10, 0, 5, 5) contains x 10 but not x 15, and a rectangle whose width or height is
// not positive contains no point.
bool Rectangle::contains(double px, double py) const { return px >= x && py >= y && px < x + width && py < y + height; }

bool Rectangle::containsRect(const Rectangle& r) const {
    // An empty r is never contained, even when its origin lies inside this rectangle.
    if (r.isEmpty()) return false;
    return r.x >= x && r.y >= y && r.get_right() <= get_right() && r.get_bottom() <= get_bottom();
}

bool Rectangle::intersects(const Rectangle& r) const { return !intersection(r).isEmpty(); }

Rectangle Rectangle::intersection(const Rectangle& r) const {
    // If either rectangle is empty, the result is the all-zero default, whatever the positions
    // are.
    if (isEmpty() || r.isEmpty()) return {};
    double left = std::max(x, r.x), top = std::max(y, r.y);
    double right = std::min(get_right(), r.get_right()), bottom = std::min(get_bottom(), r.get_bottom());
    // With <=, rectangles that only touch give an empty result: (0, 0, 10, 10) and (10, 0, 5, 5)
    // meet at left = right = 10.
    if (right <= left || bottom <= top) return {};
    return {left, top, right - left, bottom - top};
}

Rectangle Rectangle::union_(const Rectangle& r) const {
    // An empty operand gives back the other rectangle as it is, so the empty one's position never
    // stretches the union.
    if (isEmpty()) return r;
    if (r.isEmpty()) return *this;
    double left = std::min(x, r.x), top = std::min(y, r.y);
    return {left, top, std::max(get_right(), r.get_right()) - left, std::max(get_bottom(), r.get_bottom()) - top};
}

void Rectangle::offset(double dx, double dy) {
    x += dx;
    y += dy;
}

void Rectangle::inflate(double dx, double dy) {
    // The rectangle grows by dx and dy on each side: (10, 10, 20, 20) inflated by (5, 5) becomes
    // (5, 5, 30, 30). Negative values shrink it, and shrinking can make it empty.
    x -= dx;
    y -= dy;
    width += 2 * dx;
    height += 2 * dy;
}

std::string Rectangle::toString() const {
    using runtime::formatFloat;
    return "(x=" + formatFloat(x) + ", y=" + formatFloat(y) + ", w=" + formatFloat(width) +
           ", h=" + formatFloat(height) + ")";
}

}  // namespace platform
