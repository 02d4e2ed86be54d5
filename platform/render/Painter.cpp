#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/render/Pixel.h"

namespace platform::render {

namespace {

constexpr int64_t ONE = 1 << 16;

int64_t fixed(double v) { return std::llround(std::clamp(v, -1e9, 1e9) * ONE); }

// The first pixel whose centre lies at or after v; NaN counts as 0 and far values are held in range.
int32_t pixelEdge(double v) {
    return std::isnan(v) ? 0 : static_cast<int32_t>(std::clamp(std::ceil(v - 0.5), -1e9, 1e9));
}

int32_t wrap(int64_t t, int32_t lo, int32_t hi) {
    int64_t n = hi - lo, r = (t - lo) % n;
    return static_cast<int32_t>(lo + (r < 0 ? r + n : r));
}

template <bool Repeat>
int32_t texel(int64_t t, int32_t lo, int32_t hi) {
    if constexpr (Repeat) return wrap(t, lo, hi);
    return static_cast<int32_t>(std::clamp<int64_t>(t, lo, hi - 1));
}

template <bool Repeat>
uint32_t sampleNearest(const Texture& t, int64_t u, int64_t v) {
    return t
        .pixels[texel<Repeat>(v >> 16, t.area.y0, t.area.y1) * t.stride + texel<Repeat>(u >> 16, t.area.x0, t.area.x1)];
}

// Bilinear between the four nearest texel centres, on premultiplied colours so that transparent texels
// lend no colour. On a texel centre it gives that texel exactly, straight, and says so.
template <bool Repeat>
[[gnu::always_inline]] inline uint32_t sampleSmooth(const Texture& t, int64_t u, int64_t v, bool& premultiplied) {
    u -= ONE / 2;
    v -= ONE / 2;
    uint32_t fx = (u >> 8) & 0xFF, fy = (v >> 8) & 0xFF;
    int32_t x0 = texel<Repeat>(u >> 16, t.area.x0, t.area.x1), x1 = texel<Repeat>((u >> 16) + 1, t.area.x0, t.area.x1);
    int32_t y0 = texel<Repeat>(v >> 16, t.area.y0, t.area.y1), y1 = texel<Repeat>((v >> 16) + 1, t.area.y0, t.area.y1);
    const uint32_t *r0 = t.pixels + y0 * t.stride, *r1 = t.pixels + y1 * t.stride;
    premultiplied = fx != 0 || fy != 0;
    if (!premultiplied) return r0[x0];
    return bilinearPremultiplied(r0[x0], r0[x1], r1[x0], r1[x1], fx, fy);
}

template <bool Repeat>
uint32_t sampleSmooth(const Texture& t, int64_t u, int64_t v) {
    bool premultiplied;
    uint32_t s = sampleSmooth<Repeat>(t, u, v, premultiplied);
    return premultiplied ? unpremultiply(s) : s;
}

}  // namespace

Bounds Bounds::intersect(const Bounds& o) const {
    return {std::max(x0, o.x0), std::max(y0, o.y0), std::min(x1, o.x1), std::min(y1, o.y1)};
}

Bounds Bounds::of(const Rectangle& r) {
    if (r.isEmpty()) return {};
    return {pixelEdge(r.x), pixelEdge(r.y), pixelEdge(r.x + r.width), pixelEdge(r.y + r.height)};
}

ColorOp::ColorOp(const ColorTransform& t) {
    const double m[4] = {t.alphaMultiplier, t.redMultiplier, t.greenMultiplier, t.blueMultiplier};
    const double o[4] = {t.alphaOffset, t.redOffset, t.greenOffset, t.blueOffset};
    for (int i = 0; i < 4; ++i) {
        mul[i] = static_cast<int32_t>(std::lround(std::clamp(m[i], -1e6, 1e6) * 256));
        add[i] = static_cast<int32_t>(std::clamp(o[i], -1e6, 1e6));
    }
    identity = t.isIdentity();
}

uint32_t ColorOp::apply(uint32_t p) const {
    auto ch = [&](int i, uint32_t c) {
        return static_cast<uint32_t>(std::clamp((int32_t(c) * mul[i] >> 8) + add[i], 0, 255));
    };
    return argb(ch(0, alphaOf(p)), ch(1, redOf(p)), ch(2, greenOf(p)), ch(3, blueOf(p)));
}

Painter::Painter(BitmapData& target, const Bounds& clip, BlendMode mode, const ColorTransform& transform)
    : pixels_(target.pixels()),
      stride_(target.get_width()),
      opaqueTarget_(!target.get_transparent()),
      clip_(clip.intersect({0, 0, target.get_width(), target.get_height()})),
      mode_(mode),
      base_(transform),
      op_(base_) {
    updateTint();
}

void Painter::setColor(uint32_t argb) {
    solid_ = true;
    color_ = argb;
}

void Painter::setTexture(const Texture& texture, const Matrix& m) {
    solid_ = false;
    texture_ = texture;
    dux_ = fixed(m.a);
    dvx_ = fixed(m.b);
    duy_ = fixed(m.c);
    dvy_ = fixed(m.d);
    u0_ = fixed(m.a * 0.5 + m.c * 0.5 + m.tx);
    v0_ = fixed(m.b * 0.5 + m.d * 0.5 + m.ty);
}

void Painter::setTint(double alpha, double red, double green, double blue) {
    const double t[4] = {alpha, red, green, blue};
    op_ = base_;
    for (int i = 0; i < 4; ++i) {
        op_.mul[i] = static_cast<int32_t>(std::lround(base_.mul[i] * std::clamp(t[i], -1e3, 1e3)));
        op_.identity = op_.identity && op_.mul[i] == 256;
    }
    updateTint();
}

void Painter::clearTint() {
    op_ = base_;
    updateTint();
}

void Painter::updateTint() {
    // Multipliers within 0..1 and no offsets: rows can be tinted four pixels at a time.
    bool simple = !op_.identity;
    for (int i = 0; i < 4; ++i) simple = simple && op_.add[i] == 0 && op_.mul[i] >= 0 && op_.mul[i] <= 256;
    tint_ = nullptr;
    if (!simple) return;
    const int order[4] = {3, 2, 1, 0};  // blue, green, red, alpha: the order of a pixel's bytes in memory
    for (int i = 0; i < 4; ++i) tintLanes_[i] = uint16_t(op_.mul[order[i]]);
    tint_ = tintLanes_;
}

const uint32_t* Painter::straightRow(int64_t u, int64_t v, int32_t x0, int32_t x1) const {
    // A texture row at unit scale without rotation, inside the area, is read straight along.
    int64_t first = u >> 16, last = (u + dux_ * (x1 - x0 - 1)) >> 16, ty = v >> 16;
    const Bounds& a = texture_.area;
    if (dux_ != ONE || dvx_ != 0 || first < a.x0 || last >= a.x1 || ty < a.y0 || ty >= a.y1) return nullptr;
    return texture_.pixels + ty * texture_.stride + first - x0;  // indexed by target x
}

template <bool Solid, bool Smooth, bool Repeat, bool Colored>
void Painter::paintOverOpaque(uint32_t* row, int32_t y, int32_t x0, int32_t x1) {
    auto color = [this](uint32_t s) { return Colored ? op_.apply(s) : s; };
    if constexpr (Solid) {
        uint32_t c = color(color_);
        if (alphaOf(c) == 255) return std::fill(row + x0, row + x1, c);
        for (int32_t x = x0; x < x1; ++x) row[x] = overOpaque(c, row[x]);
        return;
    }
    int64_t u = u0_ + dux_ * x0 + duy_ * y, v = v0_ + dvx_ * x0 + dvy_ * y;
    if constexpr (!Smooth && !Repeat) {
        if (const uint32_t* src = straightRow(u, v, x0, x1)) {
            if (!Colored) return overOpaqueRow(row + x0, src + x0, x1 - x0);
            if (tint_) return overOpaqueRow(row + x0, src + x0, x1 - x0, tint_);
            for (int32_t x = x0; x < x1; ++x) row[x] = overOpaque(op_.apply(src[x]), row[x]);
            return;
        }
    }
    for (int32_t x = x0; x < x1; ++x, u += dux_, v += dvx_) {
        if constexpr (Smooth && !Colored) {
            bool premultiplied;
            uint32_t s = sampleSmooth<Repeat>(texture_, u, v, premultiplied);
            if (s) row[x] = premultiplied ? overOpaquePremultiplied(s, row[x]) : overOpaque(s, row[x]);
        } else if constexpr (Smooth) {
            row[x] = overOpaque(op_.apply(sampleSmooth<Repeat>(texture_, u, v)), row[x]);
        } else {
            row[x] = overOpaque(color(sampleNearest<Repeat>(texture_, u, v)), row[x]);
        }
    }
}

template <bool Solid, bool Smooth, bool Repeat, bool Colored, bool Plain>
void Painter::paint(int32_t y, int32_t x0, int32_t x1, uint32_t coverage) {
    uint32_t* row = pixels_ + int64_t(y) * stride_;
    // The common case of sprites onto the screen: plain blending onto opaque pixels, full coverage.
    if constexpr (Plain) {
        if (coverage == 255 && opaqueTarget_) return paintOverOpaque<Solid, Smooth, Repeat, Colored>(row, y, x0, x1);
    }
    int64_t u = u0_ + dux_ * x0 + duy_ * y, v = v0_ + dvx_ * x0 + dvy_ * y;
    const uint32_t keepAlpha = opaqueTarget_ ? 0xFF000000 : 0;
    const uint32_t* straight = !Solid && !Smooth && !Repeat ? straightRow(u, v, x0, x1) : nullptr;
    for (int32_t x = x0; x < x1; ++x) {
        uint32_t s;
        if constexpr (Solid) {
            s = color_;
        } else if constexpr (Smooth) {
            s = sampleSmooth<Repeat>(texture_, u, v);
        } else {
            s = straight ? straight[x] : sampleNearest<Repeat>(texture_, u, v);
        }
        if constexpr (!Solid) {
            u += dux_;
            v += dvx_;
        }
        if constexpr (Colored) s = op_.apply(s);
        if (coverage != 255) s = (s & 0xFFFFFF) | div255(alphaOf(s) * coverage) << 24;
        row[x] = composite(Plain ? BlendMode::NORMAL : mode_, s, row[x]) | keepAlpha;
    }
}

void Painter::span(int32_t y, int32_t x0, int32_t x1, uint32_t coverage) {
    if (y < clip_.y0 || y >= clip_.y1 || coverage == 0) return;
    x0 = std::max(x0, clip_.x0);
    x1 = std::min(x1, clip_.x1);
    if (x0 >= x1) return;
    bool colored = !op_.identity, plain = mode_ == BlendMode::NORMAL || mode_ == BlendMode::LAYER;
    // One instantiation per combination keeps the per-pixel loop free of tests.
    using Fn = void (*)(Painter&, int32_t, int32_t, int32_t, uint32_t);
    static constexpr Fn table[] = {
#define P(s, m, r)                                                                                                  \
    &Painter::run<s, m, r, false, false>, &Painter::run<s, m, r, false, true>, &Painter::run<s, m, r, true, false>, \
        &Painter::run<s, m, r, true, true>
        P(false, false, false), P(false, false, true), P(false, true, false),
        P(false, true, true),   P(true, false, false),
#undef P
    };
    int index = solid_ ? 16 : (texture_.smooth ? 8 : 0) + (texture_.repeat ? 4 : 0);
    table[index + (colored ? 2 : 0) + (plain ? 1 : 0)](*this, y, x0, x1, coverage);
}

void Painter::fillConvex(const Point* corners, int count) {
    // Each edge from its upper end, with the step in x per unit of y.
    struct Edge {
        double top, bottom, x, slope;
    } edges[8];
    int n = 0;
    double top = INFINITY, bottom = -INFINITY;
    for (int i = 0; i < count && n < 8; ++i) {
        Point p = corners[i], q = corners[(i + 1) % count];
        top = std::min(top, p.y);
        bottom = std::max(bottom, p.y);
        if (p.y == q.y) continue;
        if (q.y < p.y) std::swap(p, q);
        edges[n++] = {p.y, q.y, p.x, (q.x - p.x) / (q.y - p.y)};
    }
    if (!(top < bottom)) return;
    int32_t y0 = std::max(clip_.y0, pixelEdge(top)), y1 = std::min(clip_.y1, pixelEdge(bottom));
    for (int32_t y = y0; y < y1; ++y) {
        double cy = y + 0.5, left = INFINITY, right = -INFINITY;
        for (int i = 0; i < n; ++i) {
            const Edge& e = edges[i];
            if (cy < e.top || cy >= e.bottom) continue;
            double x = e.x + (cy - e.top) * e.slope;
            left = std::min(left, x);
            right = std::max(right, x);
        }
        if (left < right) span(y, pixelEdge(left), pixelEdge(right));
    }
}

namespace {
// Within rounding noise of a whole number (a turn by sin and cos of a right angle leaves some).
bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }
bool unit(double v) { return whole(v) && std::abs(v) < 1.5; }
}  // namespace

void Painter::fillTexturedRect(const BitmapData& source, const Bounds& area, const Matrix& m, bool smooth,
                               bool repeat) {
    double det = m.a * m.d - m.b * m.c;
    if (area.empty() || det == 0 || !std::isfinite(det) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return;
    bool aligned = unit(m.a) && unit(m.b) && unit(m.c) && unit(m.d) && whole(m.tx) && whole(m.ty);
    setTexture({source.pixels(), source.get_width(), area, repeat, smooth && !aligned}, m.inverted());
    const Point corners[4] = {
        m.transformPoint({double(area.x0), double(area.y0)}), m.transformPoint({double(area.x1), double(area.y0)}),
        m.transformPoint({double(area.x1), double(area.y1)}), m.transformPoint({double(area.x0), double(area.y1)})};
    if (m.b != 0 || m.c != 0) return fillConvex(corners, 4);
    // Unrotated: every row has the same span.
    int32_t x0 = pixelEdge(std::min(corners[0].x, corners[2].x)), x1 = pixelEdge(std::max(corners[0].x, corners[2].x));
    int32_t y0 = std::max(clip_.y0, pixelEdge(std::min(corners[0].y, corners[2].y)));
    int32_t y1 = std::min(clip_.y1, pixelEdge(std::max(corners[0].y, corners[2].y)));
    for (int32_t y = y0; y < y1; ++y) span(y, x0, x1);
}

}  // namespace platform::render
