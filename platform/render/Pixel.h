#pragma once
#include <algorithm>
#include <cstdint>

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
