#include "platform/render/Painter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Pixel.h"

namespace platform::render {

namespace {

constexpr int64_t ONE = 1 << 16;

int64_t fixed(double v) { return std::llround(std::clamp(v, -1e9, 1e9) * ONE); }

// The first pixel whose centre lies at or after v; NaN counts as 0 and far values are held in range.
int32_t pixelEdge(double v) {
    if (std::isnan(v)) return 0;
    // Rounded up by hand: std::ceil is a library call on a plain x86-64 build, and this runs on every row.
    double w = std::clamp(v - 0.5, -1e9, 1e9);
    auto i = static_cast<int32_t>(w);
    return i + (double(i) < w);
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

// A texel premultiplied: from the bitmap's premultiplied copy when there is one.
inline uint32_t premultipliedTexel(const Texture& t, int64_t i) {
    return t.premultiplied ? t.premultiplied[i] : premultiply(t.pixels[i]);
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
    int64_t r0 = int64_t(y0) * t.stride, r1 = int64_t(y1) * t.stride;
    premultiplied = fx != 0 || fy != 0;
    if (!premultiplied) return t.pixels[r0 + x0];
    return bilinear(premultipliedTexel(t, r0 + x0), premultipliedTexel(t, r0 + x1), premultipliedTexel(t, r1 + x0),
                    premultipliedTexel(t, r1 + x1), fx, fy);
}

template <bool Repeat>
uint32_t sampleSmooth(const Texture& t, int64_t u, int64_t v) {
    bool premultiplied;
    uint32_t s = sampleSmooth<Repeat>(t, u, v, premultiplied);
    return premultiplied ? unpremultiply(s) : s;
}

// Within rounding noise of a whole number (a turn by sin and cos of a right angle leaves some).
bool whole(double v) { return std::abs(v - std::round(v)) < 1e-9; }
bool unit(double v) { return whole(v) && std::abs(v) < 1.5; }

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

Painter::Painter(const Target& target, const Bounds& clip, BlendMode mode, const ColorOp& transform)
    : pixels_(target.pixels),
      stride_(target.width),
      opaqueTarget_(target.opaque),
      clip_(clip.intersect({0, 0, target.width, target.height})),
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
    if (texture.pixels == pixels_) texture_.premultiplied = nullptr;  // drawn into itself: read as it changes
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

void Painter::overRows(uint32_t* dst, int64_t dstStride, const uint32_t* src, int64_t srcStride, int32_t n,
                       int64_t rows) const {
    // Offsets or multipliers past 1 need the whole colour transform, pixel by pixel.
    if (!op_.identity && !tint_) {
        for (int64_t y = 0; y < rows; ++y, dst += dstStride, src += srcStride)
            for (int32_t i = 0; i < n; ++i) dst[i] = overOpaque(op_.apply(src[i]), dst[i]);
        return;
    }
#ifdef __SSE2__
    static const bool avx2 = __builtin_cpu_supports("avx2");
    if (avx2)
        return tint_ ? overOpaqueRowsAvx2<true>(dst, dstStride, src, srcStride, n, rows, tint_)
                     : overOpaqueRowsAvx2<false>(dst, dstStride, src, srcStride, n, rows);
#endif
    tint_ ? overOpaqueRows<true>(dst, dstStride, src, srcStride, n, rows, tint_)
          : overOpaqueRows<false>(dst, dstStride, src, srcStride, n, rows);
}

template <bool Solid, bool Smooth, bool Repeat, bool Colored>
void Painter::paintOverOpaque(uint32_t* row, int32_t y, int32_t x0, int32_t x1) {
    if constexpr (Solid) {
        uint32_t c = Colored ? op_.apply(color_) : color_;
        if (alphaOf(c) == 255) return std::fill(row + x0, row + x1, c);
        for (int32_t x = x0; x < x1; ++x) row[x] = overOpaque(c, row[x]);
        return;
    }
    int64_t u = u0_ + dux_ * x0 + duy_ * y, v = v0_ + dvx_ * x0 + dvy_ * y;
    if constexpr (!Smooth) {
        nearestRow<Repeat>(row, x0, x1, u, v);
    } else {
        if (!Colored && texture_.premultiplied) return smoothRow<Repeat>(row, x0, x1, u, v);
        smoothPixels<Repeat, Colored>(row, x0, x1, u, v);
    }
}

template <bool Repeat, bool Colored>
void Painter::smoothPixels(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v) {
    for (int32_t x = x0; x < x1; ++x, u += dux_, v += dvx_) {
        if constexpr (Colored) {
            row[x] = overOpaque(op_.apply(sampleSmooth<Repeat>(texture_, u, v)), row[x]);
        } else {
            bool premultiplied;
            uint32_t s = sampleSmooth<Repeat>(texture_, u, v, premultiplied);
            if (s) row[x] = premultiplied ? overOpaquePremultiplied(s, row[x]) : overOpaque(s, row[x]);
        }
    }
}

std::pair<int32_t, int32_t> Painter::insideRun(int64_t u, int64_t v, int32_t n, int32_t reach) const {
    // Each coordinate stays inside over a run of pixels, so both do over one run: found by stepping in from
    // its ends, a step or two on the rows of a tile.
    const Bounds& a = texture_.area;
    auto inside = [&](int32_t i) {
        int64_t x = (u + dux_ * i) >> 16, y = (v + dvx_ * i) >> 16;
        return x >= a.x0 && x < a.x1 - reach && y >= a.y0 && y < a.y1 - reach;
    };
    int32_t first = 0, last = n;
    while (first < n && !inside(first)) ++first;
    while (last > first && !inside(last - 1)) --last;
    return {first, last};
}

template <bool Repeat>
void Painter::nearestRow(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v) const {
    if (const uint32_t* src = straightRow(u, v, x0, x1)) return overRows(row + x0, 0, src + x0, 0, x1 - x0, 1);
    auto [first, last] = insideRun(u, v, x1 - x0, 0);
    nearestPixels<Repeat, false>(row, x0, x0 + first, u, v);
    nearestPixels<Repeat, true>(row, x0 + first, x0 + last, u + dux_ * first, v + dvx_ * first);
    nearestPixels<Repeat, false>(row, x0 + last, x1, u + dux_ * last, v + dvx_ * last);
}

template <bool Repeat, bool Inside>
void Painter::nearestPixels(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v) const {
    const Texture& t = texture_;
    uint32_t texels[64];
    for (int32_t x = x0; x < x1;) {
        const int32_t n = std::min<int32_t>(x1 - x, 64);
        for (int32_t i = 0; i < n; ++i, u += dux_, v += dvx_)
            texels[i] = Inside ? t.pixels[(v >> 16) * t.stride + (u >> 16)] : sampleNearest<Repeat>(t, u, v);
        overRows(row + x, 0, texels, 0, n, 1);
        x += n;
    }
}

template <bool Repeat>
void Painter::smoothRow(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v) {
    // Whole groups of four inside the run whose samples need no clamping; the rest clamp or wrap.
    auto [first, last] = insideRun(u - ONE / 2, v - ONE / 2, x1 - x0, 1);
    last = first + (last - first) / 4 * 4;
    smoothGroups<Repeat, false>(row, x0, x0 + first, u, v);
    smoothGroups<Repeat, true>(row, x0 + first, x0 + last, u + dux_ * first, v + dvx_ * first);
    smoothGroups<Repeat, false>(row, x0 + last, x1, u + dux_ * last, v + dvx_ * last);
}

// Also built for processors with AVX2, where the same code, encoded for it, runs about a tenth faster.
// clang (the fuzz build) makes no resolver for a cloned template, and under ThreadSanitizer the
// resolver runs before the sanitizer's runtime is up and crashes the program at load: both build the default only.
#if defined(__clang__) || defined(__SANITIZE_THREAD__)
#define VW_ALSO_AVX2
#else
#define VW_ALSO_AVX2 [[gnu::target_clones("avx2", "default")]]
#endif
template <bool Repeat, bool Inside>
VW_ALSO_AVX2 void Painter::smoothGroups(uint32_t* row, int32_t x0, int32_t x1, int64_t u, int64_t v) {
#ifdef __SSE2__
    const Texture& t = texture_;
    const Bounds& a = t.area;
    const __m128i zero = _mm_setzero_si128(), opaque = _mm_set1_epi32(int32_t(0xFF000000));
    for (int32_t x = x0; x < x1; x += 4, u += 4 * dux_, v += 4 * dvx_) {
        const int n = Inside ? 4 : std::min(x1 - x, 4);
        // Each pixel's two texel pairs, the row above its point and the row below, and its fractions: the
        // point is half a texel up and left of the sample, so that it reads its texel and the next ones.
        __m128i above[4], below[4], any = zero;
        int16_t fx[4] = {}, fy[4] = {};
        bool centred = false;
        for (int k = 0; k < 4; ++k) {
            above[k] = below[k] = zero;
            if (k >= n) continue;
            const int64_t pu = u + dux_ * k - ONE / 2, pv = v + dvx_ * k - ONE / 2;
            if constexpr (Inside) {
                const uint32_t* p = t.premultiplied + (pv >> 16) * t.stride + (pu >> 16);
                above[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p));
                below[k] = _mm_loadl_epi64(reinterpret_cast<const __m128i*>(p + t.stride));
            } else {
                const int64_t c0 = texel<Repeat>(pu >> 16, a.x0, a.x1), c1 = texel<Repeat>((pu >> 16) + 1, a.x0, a.x1);
                auto pair = [&](int64_t y) {
                    const uint32_t* r = t.premultiplied + texel<Repeat>(y, a.y0, a.y1) * int64_t(t.stride);
                    return _mm_unpacklo_epi32(_mm_cvtsi32_si128(int32_t(r[c0])), _mm_cvtsi32_si128(int32_t(r[c1])));
                };
                above[k] = pair(pv >> 16);
                below[k] = pair((pv >> 16) + 1);
            }
            any = _mm_or_si128(any, _mm_or_si128(above[k], below[k]));
            fx[k] = int16_t((pu >> 8) & 0xFF);
            fy[k] = int16_t((pv >> 8) & 0xFF);
            centred = centred || (fx[k] | fy[k]) == 0;
        }
        // A point on a texel centre takes that texel straight, as the one-at-a-time path does.
        if (centred) {
            smoothPixels<Repeat, false>(row, x, x + n, u, v);
            continue;
        }
        if (_mm_movemask_epi8(_mm_cmpeq_epi32(any, zero)) == 0xFFFF) continue;  // all clear
        __m128i s[2];
        for (int h = 0; h < 2; ++h) {
            const int l = 2 * h, r = l + 1;
            __m128i left =
                mix16(_mm_unpacklo_epi8(above[l], zero), _mm_unpacklo_epi8(below[l], zero), _mm_set1_epi16(fy[l]));
            __m128i right =
                mix16(_mm_unpacklo_epi8(above[r], zero), _mm_unpacklo_epi8(below[r], zero), _mm_set1_epi16(fy[r]));
            s[h] = mix16(_mm_unpacklo_epi64(left, right), _mm_unpackhi_epi64(left, right),
                         _mm_set_epi16(fx[r], fx[r], fx[r], fx[r], fx[l], fx[l], fx[l], fx[l]));
        }
        // A short group, at an end of a run, is blended in a copy.
        uint32_t spare[4], *to = n == 4 ? row + x : spare;
        if (n < 4)
            for (int k = 0; k < 4; ++k) spare[k] = k < n ? row[x + k] : 0;
        __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(to));
        __m128i lo = overOpaquePremultiplied2(s[0], _mm_unpacklo_epi8(d, zero));
        __m128i hi = overOpaquePremultiplied2(s[1], _mm_unpackhi_epi8(d, zero));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(to), _mm_or_si128(_mm_packus_epi16(lo, hi), opaque));
        if (n < 4)
            for (int k = 0; k < 4; ++k)
                if (k < n) row[x + k] = spare[k];
    }
#else
    smoothPixels<Repeat, false>(row, x0, x1, u, v);
#endif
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

bool Painter::blit(const Image& source, const Bounds& area, double tx, double ty) {
    // Past 1e8 a tile lies beyond any target; the general path's fixed-point numbers stay exact short of it.
    bool plain = mode_ == BlendMode::NORMAL || mode_ == BlendMode::LAYER;
    if (!opaqueTarget_ || !plain || !(std::abs(tx) < 1e8 && std::abs(ty) < 1e8)) return false;
    // Whole within rounding noise as `whole` has it, rounded without a library call: this runs for every tile.
    const auto dx = int64_t(tx + (tx < 0 ? -0.5 : 0.5)), dy = int64_t(ty + (ty < 0 ? -0.5 : 0.5));
    if (std::abs(tx - double(dx)) >= 1e-9 || std::abs(ty - double(dy)) >= 1e-9) return false;
    const int64_t x0 = std::max<int64_t>(area.x0 + dx, clip_.x0), x1 = std::min<int64_t>(area.x1 + dx, clip_.x1);
    const int64_t y0 = std::max<int64_t>(area.y0 + dy, clip_.y0), y1 = std::min<int64_t>(area.y1 + dy, clip_.y1);
    if (x0 >= x1 || y0 >= y1) return true;
    const int32_t width = source.width;
    overRows(pixels_ + y0 * stride_ + x0, stride_, source.pixels + (y0 - dy) * width + (x0 - dx), width,
             int32_t(x1 - x0), y1 - y0);
    return true;
}

bool Painter::samplesSmoothly(const Matrix& m, bool smooth) {
    return smooth && !(unit(m.a) && unit(m.b) && unit(m.c) && unit(m.d) && whole(m.tx) && whole(m.ty));
}

void Painter::fillTexturedRect(const Image& source, const Bounds& area, const Matrix& m, bool smooth, bool repeat) {
    if (area.empty()) return;
    // Tiles at whole-pixel positions, the common case, need neither the inverse nor the rasteriser.
    if (m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 && blit(source, area, m.tx, m.ty)) return;
    double det = m.a * m.d - m.b * m.c;
    if (det == 0 || !std::isfinite(det) || !std::isfinite(m.tx) || !std::isfinite(m.ty)) return;
    smooth = samplesSmoothly(m, smooth);
    setTexture({source.pixels, smooth ? source.premultiplied : nullptr, source.width, area, repeat, smooth},
               m.inverted());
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
