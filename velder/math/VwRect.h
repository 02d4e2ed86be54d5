#pragma once
#include <string>

#include "platform/geom/Rectangle.h"
#include "runtime/ClassInfo.h"
#include "velder/util/VwPool.h"

namespace velder {

class VwPoint;

// The engine's pooled axis-aligned rectangle. Take one with get (or weak, which goes back
// by itself after one use as an argument) and give it back with put, at most once.
// Every operation that only reads a rectangle or point argument puts it back when weak.
// An object's own rectangles are parts of it (runtime::Part), never pooled. As VwPoint, it
// implements IVwPooled by registration.
class VwRect : public runtime::Object {
public:
    RUNTIME_CLASS(VwRect)

    static const runtime::Ref<VwPool<VwRect>>& get_pool();
    static runtime::Ref<VwRect> get(double x = 0, double y = 0, double width = 0, double height = 0);
    static runtime::Ref<VwRect> weak(double x = 0, double y = 0, double width = 0, double height = 0);

    explicit VwRect(double x = 0, double y = 0, double width = 0, double height = 0)
        : x(x), y(y), width(width), height(height) {}

    // Pooling; a part is never put back.
    virtual void put();
    void putWeak() {
        if (_weak) put();
    }
    // A rectangle holds nothing; the pool calls this on every put.
    virtual void destroy() {}

    // Edges as properties; moving one edge keeps the opposite one in place.
    double get_left() const { return x; }
    double set_left(double v);
    double get_right() const { return x + width; }
    double set_right(double v);
    double get_top() const { return y; }
    double set_top(double v);
    double get_bottom() const { return y + height; }
    double set_bottom(double v);
    bool get_isEmpty() const { return width == 0 || height == 0; }

    VwRect* set(double x, double y, double width, double height);
    VwRect* setPosition(double x, double y);
    VwRect* setSize(double width, double height);
    VwRect* offset(double dx, double dy);
    // Whole numbers through a 32-bit Int; halves round upwards.
    VwRect* floor();
    VwRect* ceil();
    VwRect* round();

    VwRect* union_(const runtime::Ref<VwRect>& r);
    VwRect* unionWithPoint(const runtime::Ref<VwPoint>& p);
    VwRect* fromTwoPoints(const runtime::Ref<VwPoint>& p1, const runtime::Ref<VwPoint>& p2);
    VwRect* copyFrom(const runtime::Ref<VwRect>& r);
    // Fills r and puts it back when weak (unlike the point's copyTo).
    runtime::Ref<VwRect> copyTo(const runtime::Ref<VwRect>& r);

    // Exchanges with the platform's rectangle; copyToFlash makes a new (unpooled) one when q is null.
    VwRect* copyFromFlash(const runtime::Ref<platform::Rectangle>& q) { return set(q->x, q->y, q->width, q->height); }
    runtime::Ref<platform::Rectangle> copyToFlash(runtime::Ref<platform::Rectangle> q = nullptr) const;

    // Strict: rectangles that only share an edge do not overlap.
    bool overlaps(const runtime::Ref<VwRect>& r);
    bool containsPoint(const runtime::Ref<VwPoint>& p);
    bool equals(const runtime::Ref<VwRect>& r);
    // The overlap into result (a pooled rectangle when null); left unchanged without overlap.
    runtime::Ref<VwRect> intersection(const runtime::Ref<VwRect>& r, runtime::Ref<VwRect> result = nullptr);

    std::string toString() const override;

private:
    // A frame takes over a weak region it is given.
    friend class VwImageFrame;

    // The flags come first: they fill the word beside the count.
    // True while the rectangle sits among its pool's spares.
    bool _inPool = false;
    // Goes back to the pool after its first use (weak, putWeak).
    bool _weak = false;

public:
    double x, y, width, height;
};

}  // namespace velder
