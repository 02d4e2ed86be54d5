#pragma once
#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <vector>

#include "platform/display/GraphicsStyles.h"
#include "platform/geom/Point.h"
#include "platform/render/Painter.h"

namespace platform::render {

struct StrokeStyle {
    double width = 1;  // in target pixels
    CapsStyle caps = CapsStyle::ROUND;
    JointStyle joints = JointStyle::ROUND;
    double miterLimit = 3;
};

// A path of straight and quadratic pieces in target pixels. Filling gets anti-aliased coverage from
// FreeType's rasteriser; stroking turns the path into the outline of its line with FreeType's stroker.
// Buffers are kept between uses, so a warm outline (or one assigned to a warm one) allocates nothing. Filling
// may run on several threads at once, each with a FreeType library of its own.
class Outline {
public:
    void clear();
    bool empty() const { return contours_.empty(); }

    void moveTo(const Point& p);
    void lineTo(const Point& p);
    void curveTo(const Point& control, const Point& p);

    // Paints the covered pixels; `evenOdd` chooses the even-odd rule over the non-zero one.
    void fill(Painter& painter, bool evenOdd) const;
    // The pixels the outline's points and curve controls enclose, and so every pixel it may cover.
    Bounds pixelBounds() const;
    // Appends to `out` the outline of a line of this style along every contour. A contour that ends
    // where it starts is closed: joined all round, without caps.
    void strokeInto(Outline& out, const StrokeStyle& style) const;

private:
    void startIfNeeded();
    // Whether the stroker draws any piece of the contour of points [start, end): one with none has no
    // direction to stroke along, and FreeType's stroker fails on it.
    bool strokable(size_t start, size_t end) const;
    void renderRange(Painter& painter, bool evenOdd, size_t firstContour, size_t lastContour) const;

    std::vector<FT_Vector> points_;
    std::vector<char> tags_;
    std::vector<int32_t> contours_;  // index of each contour's last point
    bool open_ = false;              // a moveTo started a contour that has no point yet
    Point pen_;
};

}  // namespace platform::render
