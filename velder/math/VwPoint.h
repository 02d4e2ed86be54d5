#pragma once
#include <string>

#include "platform/geom/Matrix.h"
#include "platform/geom/Point.h"
#include "runtime/ClassInfo.h"
#include "velder/util/VwPool.h"

namespace velder {

class VwRect;
class VwVector;

// The engine's pooled 2-D point. Take one with get (or weak, which goes back by itself
// after one use as an argument of an engine operation) and give it back with put, at most
// once. Every coordinate write of the class goes through the virtual set_x and set_y, x first.
// An object's own points are parts of it (runtime::Part), never pooled; an owner that watches
// one hears of every change of x or y, and once more after set has changed both. The class is
// kept to its coordinates: it implements IVwPooled by registration, without the base pointer.
class VwPoint : public runtime::Object {
public:
    RUNTIME_CLASS(VwPoint)

    static const runtime::Ref<VwPool<VwPoint>>& get_pool();
    static runtime::Ref<VwPoint> get(double x = 0, double y = 0);
    static runtime::Ref<VwPoint> weak(double x = 0, double y = 0);

    // Built through make, the point starts at (0, 0) and the given coordinates go through
    // the most-derived set (see init), so a subclass's setters see the construction.
    explicit VwPoint(double x = 0, double y = 0) : x_(x), y_(y) {}
    void init() override {
        const double nx = x_, ny = y_;
        x_ = y_ = 0;
        set(nx, ny);
    }

    // Pooling; a part is never put back.
    virtual void put();
    void putWeak() {
        if (_weak) put();
    }
    // A point holds nothing; the pool calls this on every put.
    virtual void destroy() {}

    virtual VwPoint* set(double x = 0, double y = 0) {
        setEach(x, y);
        partChanged();
        return this;
    }
    virtual double set_x(double value) {
        x_ = value;
        partChanged();
        return value;
    }
    virtual double set_y(double value) {
        y_ = value;
        partChanged();
        return value;
    }

    VwPoint* add(double dx = 0, double dy = 0) { return setEach(x_ + dx, y_ + dy); }
    VwPoint* addPoint(const runtime::Ref<VwPoint>& p);
    VwPoint* subtract(double dx = 0, double dy = 0) { return setEach(x_ - dx, y_ - dy); }
    VwPoint* subtractPoint(const runtime::Ref<VwPoint>& p);
    virtual VwPoint* scale(double k) { return setEach(x_ * k, y_ * k); }
    VwPoint* copyFrom(const runtime::Ref<VwPoint>& p);
    // Whole numbers through a 32-bit Int; round sends halves upwards.
    VwPoint* floor();
    VwPoint* ceil();
    VwPoint* round();

    // Writes this point into p (a pooled point when null); p is never put back.
    runtime::Ref<VwPoint> copyTo(runtime::Ref<VwPoint> p = nullptr) const;

    // Exchanges with the platform's point; copyToFlash makes a new (unpooled) one when q is null.
    VwPoint* copyFromFlash(const runtime::Ref<platform::Point>& q) { return setEach(q->x, q->y); }
    runtime::Ref<platform::Point> copyToFlash(runtime::Ref<platform::Point> q = nullptr) const;
    runtime::Ref<platform::Point> addToFlash(const runtime::Ref<platform::Point>& q) const;
    runtime::Ref<platform::Point> subtractFromFlash(const runtime::Ref<platform::Point>& q) const;
    // A pooled vector at this point.
    runtime::Ref<VwVector> toVector() const;
    // Maps the point through the matrix (which is only read).
    VwPoint* transform(const runtime::Ref<platform::Matrix>& m) {
        return set(m->a * x_ + m->c * y_ + m->tx, m->b * x_ + m->d * y_ + m->ty);
    }

    bool inCoords(double rx, double ry, double rw, double rh) const;
    // The rectangle is only read and never put back.
    bool inRect(const runtime::Ref<VwRect>& r) const;
    double distanceTo(const runtime::Ref<VwPoint>& p) const;
    bool equals(const runtime::Ref<VwPoint>& p) const;
    // Degrees clockwise from straight up, in (-180, 180], by an arctangent approximation.
    double angleBetween(const runtime::Ref<VwPoint>& p) const;
    // Turns the point about the pivot, clockwise on screen for a positive angle.
    VwPoint* rotate(const runtime::Ref<VwPoint>& pivot, double degrees);

    std::string toString() const override;

    double x() const { return x_; }
    double y() const { return y_; }

protected:
    // The arithmetic's write: set_x, then set_y, and not set, so that a subclass's set (a callback
    // point's call after both) hears only the callers of set.
    VwPoint* setEach(double x, double y) {
        set_x(x);
        set_y(y);
        return this;
    }

    // The flags come first: they fill the word beside the count.
    // True while the point sits among its pool's spares.
    bool _inPool = false;

private:
    // Goes back to the pool after its first use (weak, putWeak).
    bool _weak = false;

protected:
    double x_, y_;
};

}  // namespace velder

// A caller of toVector destroys the vector it gets; a vector is a point, so its header comes after
// the class.
#include "velder/math/VwVector.h"
