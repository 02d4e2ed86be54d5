#pragma once
#include <cstdint>
#include <utility>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform::render {

// Integer pixel bounds [x0, x1) × [y0, y1).
struct Bounds {
    int32_t x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    bool empty() const { return x1 <= x0 || y1 <= y0; }
    Bounds intersect(const Bounds& o) const;
    // The pixels whose centres lie inside the rectangle.
    static Bounds of(const Rectangle& r);
};

// A colour transform in fixed point: multipliers × 256, whole offsets.
struct ColorOp {
    int32_t mul[4] = {256, 256, 256, 256};  // alpha, red, green, blue
    int32_t add[4] = {0, 0, 0, 0};
    bool identity = true;

    ColorOp() = default;
    explicit ColorOp(const ColorTransform& t);
    uint32_t apply(uint32_t argb) const;
};

// The pixels a painter writes: `width` per row.
struct Target {
    uint32_t* pixels = nullptr;
    int32_t width = 0, height = 0;
    bool opaque = false;  // every alpha stays 0xFF
};

// A bitmap's pixels as drawing reads them: `width` per row.
struct Image {
    const uint32_t* pixels = nullptr;
    const uint32_t* premultiplied = nullptr;  // the same premultiplied, where smooth sampling needs them
    int32_t width = 0, height = 0;
};

// Where textured pixels come from: a rectangle of a bitmap's pixels, clamped at its edges or repeated.
struct Texture {
    const uint32_t* pixels = nullptr;
    const uint32_t* premultiplied = nullptr;  // the same pixels premultiplied, or null to premultiply as read
    int32_t stride = 0;                       // pixels per row of the bitmap
    Bounds area;                              // the pixels that may be sampled
    bool repeat = false;                      // wrap around `area` instead of clamping to it
    bool smooth = false;                      // bilinear instead of nearest
};

// Paints spans of one row of a target bitmap with a solid colour or a texture, through a colour
// transform, a coverage and a blend mode, inside a clip. Spans come from the polygon rasteriser or from
// the vector rasteriser's coverage. Painting allocates nothing.
class Painter {
public:
    Painter(const Target& target, const Bounds& clip, BlendMode mode, const ColorOp& transform);

    const Bounds& clip() const { return clip_; }

    void setColor(uint32_t argb);
    void setBlendMode(BlendMode mode) { mode_ = mode; }
    // Samples `texture`; `toTexture` maps target pixels to texture pixels.
    void setTexture(const Texture& texture, const Matrix& toTexture);
    // Multiplies the colour channels before the colour transform applies (per tile or per triangle).
    void setTint(double alpha, double red, double green, double blue);
    void clearTint();

    // Paints pixels x0..x1−1 of row y at coverage 0..255; the span is clipped here.
    void span(int32_t y, int32_t x0, int32_t x1, uint32_t coverage = 255);

    // Fills the convex polygon by pixel centres: a centre on a left or top edge is inside, one on a right or
    // bottom edge outside, so polygons sharing an edge paint each pixel once.
    void fillConvex(const Point* corners, int count);

    // Draws `area` of `source` placed by `toTarget`; exact quarter turns at whole-pixel offsets sample the
    // nearest texel whatever `smooth` says, so they copy pixels exactly. A singular matrix draws nothing.
    // Smooth sampling reads the image's premultiplied pixels, or premultiplies as it reads when it has none.
    void fillTexturedRect(const Image& source, const Bounds& area, const Matrix& toTarget, bool smooth,
                          bool repeat = false);
    // Whether fillTexturedRect samples smoothly under `toTarget`: not for exact quarter turns at whole pixels.
    static bool samplesSmoothly(const Matrix& toTarget, bool smooth);

private:
    // Draws `area` of `source` moved by whole pixels straight onto the rows, clipped once; false when the
    // general path must draw it.
    bool blit(const Image& source, const Bounds& area, double tx, double ty);
    // The texture row under target pixels x0..x1−1 of row y when it can be read directly, else null.
    const uint32_t* straightRow(int64_t u, int64_t v, int32_t x0, int32_t x1) const;
    // The pixels [first, last) of n from texture point (u, v) whose samples read inside the texture area, with
    // `reach` texels to their right and below.
    std::pair<int32_t, int32_t> insideRun(int64_t u, int64_t v, int32_t n, int32_t reach) const;
    // Rows of n straight source pixels over opaque ones, through the colour transform: eight pixels at a time
    // where the processor has AVX2, four with SSE2.
    void overRows(uint32_t* dst, int64_t dstStride, const uint32_t* src, int64_t srcStride, int32_t n,
                  int64_t rows) const;
    void updateTint();
    template <bool Solid, bool Smooth, bool Repeat, bool Colored>
    void paintOverOpaque(uint32_t* row, int32_t y, int32_t x0, int32_t x1);
    // Textured pixels x0..x1−1 of a row over opaque ones, from texture point (u, v) onwards. Nearest samples
    // are gathered into rows; bilinear ones are blended from the premultiplied texels four at a time, or one
    // at a time. Inside: every sample reads inside the area, without clamping.
    template <bool Repeat>
    void nearestRow(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v) const;
    template <bool Repeat, bool Inside>
    void nearestPixels(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v) const;
    template <bool Repeat>
    void smoothRow(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v);
    template <bool Repeat, bool Inside>
    void smoothGroups(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v);
    template <bool Repeat, bool Colored>
    void smoothPixels(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v);
    template <bool Solid, bool Smooth, bool Repeat, bool Colored, bool Plain>
    void paint(int32_t y, int32_t x0, int32_t x1, uint32_t coverage);
    template <bool Solid, bool Smooth, bool Repeat, bool Colored, bool Plain>
    static void run(Painter& p, int32_t y, int32_t x0, int32_t x1, uint32_t coverage) {
        p.paint<Solid, Smooth, Repeat, Colored, Plain>(y, x0, x1, coverage);
    }

    uint32_t* pixels_;
    int32_t stride_;
    bool opaqueTarget_;
    Bounds clip_;
    BlendMode mode_;
    ColorOp base_, op_;
    const uint16_t* tint_ = nullptr;  // op_'s multipliers by byte order when rows may tint four at a time
    uint16_t tintLanes_[4] = {};
    bool solid_ = true;
    uint32_t color_ = 0;
    Texture texture_;
    // Texture coordinates in 16.16 fixed point: at the centre of target pixel (0, 0) and per step.
    int64_t u0_ = 0, v0_ = 0, dux_ = 0, dvx_ = 0, duy_ = 0, dvy_ = 0;
};

}  // namespace platform::render
