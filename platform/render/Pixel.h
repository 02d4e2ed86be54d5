#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#ifdef __SSE2__
#include <immintrin.h>
#endif

#include "platform/display/BlendMode.h"

// Pixel arithmetic on straight (not premultiplied) 32-bit ARGB.
namespace platform::render {

inline uint32_t alphaOf(uint32_t p) { return p >> 24; }
inline uint32_t redOf(uint32_t p) { return (p >> 16) & 0xFF; }
inline uint32_t greenOf(uint32_t p) { return (p >> 8) & 0xFF; }
inline uint32_t blueOf(uint32_t p) { return p & 0xFF; }
inline uint32_t argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// x / 255 rounded, exact for 0 <= x <= 255 * 255.
inline uint32_t div255(uint32_t x) {
    x += 128;
    return (x + (x >> 8)) >> 8;
}

// div255 in two 16-bit lanes at once (bits 0 and 16), each at most 255 * 255.
inline uint32_t div255Lanes(uint32_t x) {
    x += 0x00800080;
    return ((x + ((x >> 8) & 0x00FF00FF)) >> 8) & 0x00FF00FF;
}

// Straight to premultiplied colour channels, rounded.
inline uint32_t premultiply(uint32_t p) {
    uint32_t a = alphaOf(p);
    if (a == 255) return p;
    if (a == 0) return 0;
    return a << 24 | div255Lanes((p & 0xFF00FF) * a) | div255Lanes(greenOf(p) * a) << 8;
}

// Premultiplied back to straight, through a table of reciprocals instead of three divisions.
inline uint32_t unpremultiply(uint32_t p) {
    static constexpr auto reciprocal = [] {
        std::array<uint32_t, 256> t{};
        for (uint32_t a = 1; a < 256; ++a) t[a] = (255 * 65536 + a / 2) / a;
        return t;
    }();
    uint32_t a = alphaOf(p);
    if (a == 255 || a == 0) return a ? p : 0;
    uint32_t r = reciprocal[a];
    auto ch = [r](uint32_t c) { return std::min<uint32_t>(255, (c * r + 0x8000) >> 16); };
    return argb(a, ch(redOf(p)), ch(greenOf(p)), ch(blueOf(p)));
}

// Linear blend of two pixels channel by channel, f from 0 (all p) to 256 (all q), rounded.
inline uint32_t lerp(uint32_t p, uint32_t q, uint32_t f) {
    uint32_t rb = (((p & 0xFF00FF) * (256 - f) + (q & 0xFF00FF) * f + 0x800080) >> 8) & 0xFF00FF;
    uint32_t ag = (((p >> 8) & 0xFF00FF) * (256 - f) + ((q >> 8) & 0xFF00FF) * f + 0x800080) & 0xFF00FF00;
    return rb | ag;
}

// A straight source over an opaque pixel; the same arithmetic as composite's NORMAL case.
inline uint32_t overOpaque(uint32_t s, uint32_t d) {
    uint32_t a = alphaOf(s), na = 255 - a;
    if (a == 255) return s;
    if (a == 0) return d | 0xFF000000;
    return 0xFF000000 | div255Lanes((s & 0xFF00FF) * a + (d & 0xFF00FF) * na) |
           div255Lanes(greenOf(s) * a + greenOf(d) * na) << 8;
}

// A premultiplied source over an opaque pixel.
inline uint32_t overOpaquePremultiplied(uint32_t s, uint32_t d) {
    uint32_t na = 255 - alphaOf(s);
    return 0xFF000000 | ((s & 0xFFFFFF) + (div255Lanes((d & 0xFF00FF) * na) | div255Lanes(greenOf(d) * na) << 8));
}

#ifdef __SSE2__
// div255 in each 16-bit lane: (x + 128) · 257 / 65536 is the same for every x up to 255 · 255.
inline __m128i div255x8(__m128i x) {
    return _mm_mulhi_epu16(_mm_add_epi16(x, _mm_set1_epi16(128)), _mm_set1_epi16(257));
}

// Each pixel's alpha in all four of its 16-bit lanes.
inline __m128i alphas2(__m128i p) { return _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xFF), 0xFF); }

// overOpaque for two pixels whose channels are widened to 16 bits.
inline __m128i overOpaque2(__m128i s, __m128i d) {
    __m128i a = alphas2(s);
    return div255x8(_mm_add_epi16(_mm_mullo_epi16(s, a), _mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), a))));
}

// overOpaquePremultiplied for two pixels whose channels are widened to 16 bits; alpha comes out 255.
inline __m128i overOpaquePremultiplied2(__m128i s, __m128i d) {
    return _mm_add_epi16(s, div255x8(_mm_mullo_epi16(d, _mm_sub_epi16(_mm_set1_epi16(255), alphas2(s)))));
}

// (a · (256 − f) + b · f + 128) / 256 in each 16-bit lane, f from 0 to 256: one step of a bilinear blend.
inline __m128i mix16(__m128i a, __m128i b, __m128i f) {
    __m128i x = _mm_add_epi16(_mm_mullo_epi16(a, _mm_sub_epi16(_mm_set1_epi16(256), f)), _mm_mullo_epi16(b, f));
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_set1_epi16(128)), 8);
}
#endif

// Channel c times m / 256 (m from 0 to 256), truncated: a colour transform's multipliers without offsets.
inline uint32_t tint(uint32_t p, const uint16_t m[4]) {
    return argb(alphaOf(p) * m[3] >> 8, redOf(p) * m[2] >> 8, greenOf(p) * m[1] >> 8, blueOf(p) * m[0] >> 8);
}

// overOpaque along rows of n pixels, each source pixel first tinted by `m` (multipliers in the pixel's byte
// order: blue, green, red, alpha) when Tinted: four pixels at a time where the processor allows, same results.
template <bool Tinted>
inline void overOpaqueRows(uint32_t* dst, int64_t dstStride, const uint32_t* src, int64_t srcStride, int32_t n,
                           int64_t rows, const uint16_t* m = nullptr) {
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128(), alpha = _mm_set1_epi32(int32_t(0xFF000000));
    const __m128i mul = Tinted ? _mm_set_epi16(m[3], m[2], m[1], m[0], m[3], m[2], m[1], m[0]) : zero;
#endif
    for (int64_t y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
        int32_t i = 0;
#ifdef __SSE2__
        for (; i + 4 <= n; i += 4) {
            __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
            __m128i a = _mm_and_si128(s, alpha);
            if (!Tinted && _mm_movemask_epi8(_mm_cmpeq_epi32(a, alpha)) == 0xFFFF) {
                _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
                continue;
            }
            if (_mm_movemask_epi8(_mm_cmpeq_epi32(a, zero)) == 0xFFFF) continue;  // the target is opaque already
            __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
            __m128i slo = _mm_unpacklo_epi8(s, zero), shi = _mm_unpackhi_epi8(s, zero);
            if constexpr (Tinted) {
                slo = _mm_srli_epi16(_mm_mullo_epi16(slo, mul), 8);
                shi = _mm_srli_epi16(_mm_mullo_epi16(shi, mul), 8);
            }
            __m128i lo = overOpaque2(slo, _mm_unpacklo_epi8(d, zero));
            __m128i hi = overOpaque2(shi, _mm_unpackhi_epi8(d, zero));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), _mm_or_si128(_mm_packus_epi16(lo, hi), alpha));
        }
#endif
        for (; i < n; ++i) dst[i] = overOpaque(Tinted ? tint(src[i], m) : src[i], dst[i]);
    }
}

#ifdef __SSE2__
// overOpaque2 for four pixels, with AVX2.
[[gnu::target("avx2")]] inline __m256i overOpaque4(__m256i s, __m256i d) {
    __m256i a = _mm256_shufflehi_epi16(_mm256_shufflelo_epi16(s, 0xFF), 0xFF);
    __m256i x =
        _mm256_add_epi16(_mm256_mullo_epi16(s, a), _mm256_mullo_epi16(d, _mm256_sub_epi16(_mm256_set1_epi16(255), a)));
    return _mm256_mulhi_epu16(_mm256_add_epi16(x, _mm256_set1_epi16(128)), _mm256_set1_epi16(257));
}

// overOpaqueRows eight pixels at a time, for processors with AVX2: the same arithmetic, lane for lane, with
// the four-at-a-time rows finishing each row.
template <bool Tinted>
[[gnu::target("avx2")]] void overOpaqueRowsAvx2(uint32_t* dst, int64_t dstStride, const uint32_t* src,
                                                int64_t srcStride, int32_t n, int64_t rows,
                                                const uint16_t* m = nullptr) {
    const __m256i zero = _mm256_setzero_si256(), alpha = _mm256_set1_epi32(int32_t(0xFF000000));
    const __m256i mul =
        Tinted ? _mm256_set1_epi64x(int64_t(m[0]) | int64_t(m[1]) << 16 | int64_t(m[2]) << 32 | int64_t(m[3]) << 48)
               : zero;
    for (int64_t y = 0; y < rows; ++y, dst += dstStride, src += srcStride) {
        int32_t i = 0;
        for (; i + 8 <= n; i += 8) {
            __m256i s = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(src + i));
            __m256i a = _mm256_and_si256(s, alpha);
            if (!Tinted && _mm256_movemask_epi8(_mm256_cmpeq_epi32(a, alpha)) == -1) {
                _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i), s);
                continue;
            }
            if (_mm256_movemask_epi8(_mm256_cmpeq_epi32(a, zero)) == -1) continue;
            __m256i d = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(dst + i));
            __m256i slo = _mm256_unpacklo_epi8(s, zero), shi = _mm256_unpackhi_epi8(s, zero);
            if constexpr (Tinted) {
                slo = _mm256_srli_epi16(_mm256_mullo_epi16(slo, mul), 8);
                shi = _mm256_srli_epi16(_mm256_mullo_epi16(shi, mul), 8);
            }
            __m256i lo = overOpaque4(slo, _mm256_unpacklo_epi8(d, zero));
            __m256i hi = overOpaque4(shi, _mm256_unpackhi_epi8(d, zero));
            _mm256_storeu_si256(reinterpret_cast<__m256i*>(dst + i),
                                _mm256_or_si256(_mm256_packus_epi16(lo, hi), alpha));
        }
        overOpaqueRows<Tinted>(dst + i, 0, src + i, 0, n - i, 1, m);
    }
}
#endif

// Bilinear blend of four premultiplied pixels (p00 p01 over p10 p11) at fractions fx, fy of 256: down each
// column first, then across.
inline uint32_t bilinear(uint32_t p00, uint32_t p01, uint32_t p10, uint32_t p11, uint32_t fx, uint32_t fy) {
    if ((p00 | p01 | p10 | p11) == 0) return 0;  // clear all round, as around most sprites
#ifdef __SSE2__
    const __m128i zero = _mm_setzero_si128();
    auto pair = [&](uint32_t a, uint32_t b) {
        return _mm_unpacklo_epi8(_mm_set_epi32(0, 0, int32_t(b), int32_t(a)), zero);
    };
    __m128i column = mix16(pair(p00, p01), pair(p10, p11), _mm_set1_epi16(int16_t(fy)));  // left and right
    __m128i result = mix16(column, _mm_srli_si128(column, 8), _mm_set1_epi16(int16_t(fx)));
    return uint32_t(_mm_cvtsi128_si32(_mm_packus_epi16(result, zero)));
#else
    return lerp(lerp(p00, p10, fy), lerp(p01, p11, fy), fx);
#endif
}

// The separable blend function of a mode on straight colour channels 0..255 (source s over backdrop d).
inline uint32_t blendChannel(BlendMode mode, uint32_t s, uint32_t d) {
    switch (mode) {
        case BlendMode::MULTIPLY:
            return div255(s * d);
        case BlendMode::SCREEN:
            return s + d - div255(s * d);
        case BlendMode::LIGHTEN:
            return std::max(s, d);
        case BlendMode::DARKEN:
            return std::min(s, d);
        case BlendMode::DIFFERENCE:
            return s > d ? s - d : d - s;
        case BlendMode::ADD:
            return std::min(s + d, 255u);
        case BlendMode::SUBTRACT:
            return d > s ? d - s : 0;
        case BlendMode::INVERT:
            return 255 - d;
        case BlendMode::HARDLIGHT:
            return s < 128 ? div255(2 * s * d) : 255 - div255(2 * (255 - s) * (255 - d));
        case BlendMode::OVERLAY:
            return d < 128 ? div255(2 * s * d) : 255 - div255(2 * (255 - s) * (255 - d));
        default:
            return s;
    }
}

// Composites a source pixel onto a backdrop pixel: the blend function where both are present, the source
// where only it is, the backdrop where only it is. ALPHA and ERASE scale the backdrop's alpha instead.
inline uint32_t composite(BlendMode mode, uint32_t src, uint32_t dst) {
    uint32_t sa = alphaOf(src), da = alphaOf(dst);
    if (mode == BlendMode::ALPHA) return (dst & 0xFFFFFF) | div255(da * sa) << 24;
    if (mode == BlendMode::ERASE) return (dst & 0xFFFFFF) | div255(da * (255 - sa)) << 24;
    if (sa == 0) return dst;
    bool plain = mode == BlendMode::NORMAL || mode == BlendMode::LAYER;
    if (plain && (sa == 255 || da == 0)) return src;
    if (plain && da == 255) {
        uint32_t na = 255 - sa;
        return argb(255, div255(redOf(src) * sa + redOf(dst) * na), div255(greenOf(src) * sa + greenOf(dst) * na),
                    div255(blueOf(src) * sa + blueOf(dst) * na));
    }
    // Straight colours: c = (sa·mix + dc·da·(1 − sa)) / ao, mix = sc·(1 − da) + B(sc, dc)·da, ao = sa + da·(1 − sa).
    uint32_t y = sa * 255 + da * (255 - sa);
    uint32_t keep = da * (255 - sa);
    auto channel = [&](uint32_t s, uint32_t d) {
        uint32_t mix = s * (255 - da) + blendChannel(mode, s, d) * da;
        return (sa * mix + d * keep + y / 2) / y;
    };
    return argb((y + 127) / 255, channel(redOf(src), redOf(dst)), channel(greenOf(src), greenOf(dst)),
                channel(blueOf(src), blueOf(dst)));
}

}  // namespace platform::render
