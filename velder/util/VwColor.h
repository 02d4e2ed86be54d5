#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <numbers>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Number.h"

namespace velder {

// A colour as one 32-bit integer in ARGB order (alpha in bits 24-31, red 16-23, green 8-15,
// blue 0-7), passed and stored by value. Fractions become channels by rounding
// (floor(f × 255 + 0.5)) and clamping to 0..255; a fraction that is not a number gives 0.
// Set-methods replace this colour and return it; property setters return the value given.
struct VwColor {
    uint32_t value = 0;

    constexpr VwColor() = default;
    constexpr VwColor(uint32_t argb) : value(argb) {}

    static const VwColor TRANSPARENT, WHITE, GRAY, BLACK, GREEN, LIME, YELLOW, ORANGE, RED, PURPLE, BLUE, BROWN, PINK,
        MAGENTA, CYAN;

    // The signed integer a colour is written as in keys and by name.
    constexpr int32_t toInt() const { return static_cast<int32_t>(value); }
    constexpr bool operator==(const VwColor&) const = default;

    static constexpr VwColor fromInt(int32_t v) { return VwColor(static_cast<uint32_t>(v)); }
    static constexpr VwColor fromRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255) {
        return VwColor().setRGB(red, green, blue, alpha);
    }
    static VwColor fromRGBFloat(double red, double green, double blue, double alpha = 1) {
        return VwColor().setRGBFloat(red, green, blue, alpha);
    }
    static VwColor fromCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1) {
        return VwColor().setCMYK(cyan, magenta, yellow, black, alpha);
    }
    // Start from transparent black, which a hue that is not a number leaves as it is.
    static VwColor fromHSB(double hue, double saturation, double brightness, double alpha = 1) {
        return VwColor().setHSB(hue, saturation, brightness, alpha);
    }
    static VwColor fromHSL(double hue, double saturation, double lightness, double alpha = 1) {
        return VwColor().setHSL(hue, saturation, lightness, alpha);
    }

    // Channel by channel, alpha included: c1 + (c2 - c1) × factor, truncated and clamped.
    // The factor is not clamped.
    static VwColor interpolate(VwColor color1, VwColor color2, double factor = 0.5) {
        auto mix = [factor](int32_t c1, int32_t c2) { return runtime::toInt((c2 - c1) * factor + c1); };
        return fromRGB(mix(color1.get_red(), color2.get_red()), mix(color1.get_green(), color2.get_green()),
                       mix(color1.get_blue(), color2.get_blue()), mix(color1.get_alpha(), color2.get_alpha()));
    }

    constexpr VwColor to24Bit() const { return VwColor(value & 0xFFFFFF); }

    // "0xRRGGBB", "#AARRGGBB" (either prefix, any case; six digits are opaque) or one of the
    // constants' names in any case, blanks around allowed; null for anything else.
    static std::optional<VwColor> fromString(const std::string& text);
    std::string toHexString(bool alpha = true, bool prefix = true) const;
    std::string toWebString() const { return "#" + toHexString(false, false); }
    // The hexadecimal text, the channels, then hue, saturation, brightness and lightness.
    std::string getColorInfo() const;

    // `steps` colours from color1 to color2, the factor eased; one step gives color1.
    static std::vector<VwColor> gradient(VwColor color1, VwColor color2, int32_t steps,
                                         const std::function<double(double)>& ease = nullptr);
    static VwColor multiply(VwColor lhs, VwColor rhs);
    static VwColor add(VwColor lhs, VwColor rhs);
    static VwColor subtract(VwColor lhs, VwColor rhs);
    VwColor getInverted() const { return VwColor((value & 0xFF000000) | (~value & 0xFFFFFF)); }
    // Lightness scaled down or moved towards 1 by the factor (held in 0..1); a colour without
    // red, green and blue counts as unsaturated.
    VwColor getDarkened(double factor = 0.2) const;
    VwColor getLightened(double factor = 0.2) const;

    // The schemes wrap hues over 0..359.
    struct Harmony;
    struct TriadicHarmony;
    VwColor getComplementHarmony() const;
    Harmony getAnalogousHarmony(int32_t threshold = 30) const;
    Harmony getSplitComplementHarmony(int32_t threshold = 30) const;
    TriadicHarmony getTriadicHarmony() const;
    // The 360 whole hues at full saturation and brightness.
    static std::vector<VwColor> getHSBColorWheel(int32_t alpha = 255);

    constexpr VwColor setRGB(int32_t red, int32_t green, int32_t blue, int32_t alpha = 255) {
        value = pack(boundChannel(alpha), boundChannel(red), boundChannel(green), boundChannel(blue));
        return *this;
    }
    VwColor setRGBFloat(double red, double green, double blue, double alpha = 1) {
        value = pack(fractionChannel(alpha), fractionChannel(red), fractionChannel(green), fractionChannel(blue));
        return *this;
    }
    VwColor setCMYK(double cyan, double magenta, double yellow, double black, double alpha = 1) {
        return setRGBFloat((1 - cyan) * (1 - black), (1 - magenta) * (1 - black), (1 - yellow) * (1 - black), alpha);
    }
    VwColor setHSB(double hue, double saturation, double brightness, double alpha) {
        const double chroma = brightness * saturation;
        return setHSChromaMatch(hue, saturation, chroma, brightness - chroma, alpha);
    }
    VwColor setHSL(double hue, double saturation, double lightness, double alpha) {
        const double chroma = (1 - std::fabs(2 * lightness - 1)) * saturation;
        return setHSChromaMatch(hue, saturation, chroma, lightness - chroma * 0.5, alpha);
    }
    // Any hue turns into 0..360 by whole turns; a hue that is not a finite number leaves the
    // colour as it is. The saturation argument is not used by the conversion itself.
    VwColor setHSChromaMatch(double hue, double saturation, double chroma, double match, double alpha);

    constexpr VwColor getThis() const { return *this; }
    constexpr void validate() const {}

    constexpr int32_t get_red() const { return (value >> 16) & 0xFF; }
    constexpr int32_t get_green() const { return (value >> 8) & 0xFF; }
    constexpr int32_t get_blue() const { return value & 0xFF; }
    constexpr int32_t get_alpha() const { return value >> 24; }
    constexpr double get_redFloat() const { return get_red() / 255.0; }
    constexpr double get_greenFloat() const { return get_green() / 255.0; }
    constexpr double get_blueFloat() const { return get_blue() / 255.0; }
    constexpr double get_alphaFloat() const { return get_alpha() / 255.0; }

    constexpr int32_t set_red(int32_t v) { return setChannel(16, boundChannel(v)), v; }
    constexpr int32_t set_green(int32_t v) { return setChannel(8, boundChannel(v)), v; }
    constexpr int32_t set_blue(int32_t v) { return setChannel(0, boundChannel(v)), v; }
    constexpr int32_t set_alpha(int32_t v) { return setChannel(24, boundChannel(v)), v; }
    double set_redFloat(double v) { return setChannel(16, fractionChannel(v)), v; }
    double set_greenFloat(double v) { return setChannel(8, fractionChannel(v)), v; }
    double set_blueFloat(double v) { return setChannel(0, fractionChannel(v)), v; }
    double set_alphaFloat(double v) { return setChannel(24, fractionChannel(v)), v; }

    // CMYK: not numbers for a colour without brightness (0 / 0).
    double get_cyan() const { return (1 - get_redFloat() - get_black()) / get_brightness(); }
    double get_magenta() const { return (1 - get_greenFloat() - get_black()) / get_brightness(); }
    double get_yellow() const { return (1 - get_blueFloat() - get_black()) / get_brightness(); }
    double get_black() const { return 1 - get_brightness(); }
    double set_cyan(double v) { return setCMYK(v, get_magenta(), get_yellow(), get_black(), get_alphaFloat()), v; }
    double set_magenta(double v) { return setCMYK(get_cyan(), v, get_yellow(), get_black(), get_alphaFloat()), v; }
    double set_yellow(double v) { return setCMYK(get_cyan(), get_magenta(), v, get_black(), get_alphaFloat()), v; }
    double set_black(double v) { return setCMYK(get_cyan(), get_magenta(), get_yellow(), v, get_alphaFloat()), v; }

    // Degrees in 0..360 (360 excluded); 0 for every grey.
    double get_hue() const;
    double get_brightness() const { return maxColor(); }
    double get_saturation() const { return (maxColor() - minColor()) / get_brightness(); }
    double get_lightness() const { return (maxColor() + minColor()) / 2; }
    double set_hue(double v) { return setHSB(v, get_saturation(), get_brightness(), get_alphaFloat()), v; }
    double set_saturation(double v) { return setHSB(get_hue(), v, get_brightness(), get_alphaFloat()), v; }
    double set_brightness(double v) { return setHSB(get_hue(), get_saturation(), v, get_alphaFloat()), v; }
    // Uses the HSB view's saturation, (max - min) / max.
    double set_lightness(double v) { return setHSL(get_hue(), get_saturation(), v, get_alphaFloat()), v; }

    constexpr double maxColor() const { return std::max({get_redFloat(), get_greenFloat(), get_blueFloat()}); }
    constexpr double minColor() const { return std::min({get_redFloat(), get_greenFloat(), get_blueFloat()}); }
    static constexpr int32_t boundChannel(int32_t v) { return v > 255 ? 255 : v < 0 ? 0 : v; }

    static const runtime::ClassInfo& staticClass();

private:
    // The colour's constructor as the by-name interface knows it (VwColor._new).
    static constexpr VwColor _new(int32_t v = 0) { return fromInt(v); }

    static constexpr uint32_t pack(int32_t a, int32_t r, int32_t g, int32_t b) {
        return uint32_t(a) << 24 | uint32_t(r) << 16 | uint32_t(g) << 8 | uint32_t(b);
    }
    static int32_t fractionChannel(double f) { return boundChannel(runtime::roundInt(f * 255)); }
    constexpr void setChannel(int shift, int32_t channel) {
        value = (value & ~(0xFFu << shift)) | uint32_t(channel) << shift;
    }
};

struct VwColor::Harmony {
    VwColor original, warmer, colder;
};
struct VwColor::TriadicHarmony {
    VwColor color1, color2, color3;
};

inline constexpr VwColor VwColor::TRANSPARENT{0x00000000};
inline constexpr VwColor VwColor::WHITE{0xFFFFFFFF};
inline constexpr VwColor VwColor::GRAY{0xFF808080};
inline constexpr VwColor VwColor::BLACK{0xFF000000};
inline constexpr VwColor VwColor::GREEN{0xFF008000};
inline constexpr VwColor VwColor::LIME{0xFF00FF00};
inline constexpr VwColor VwColor::YELLOW{0xFFFFFF00};
inline constexpr VwColor VwColor::ORANGE{0xFFFFA500};
inline constexpr VwColor VwColor::RED{0xFFFF0000};
inline constexpr VwColor VwColor::PURPLE{0xFF800080};
inline constexpr VwColor VwColor::BLUE{0xFF0000FF};
inline constexpr VwColor VwColor::BROWN{0xFF8B4513};
inline constexpr VwColor VwColor::PINK{0xFFFFC0CB};
inline constexpr VwColor VwColor::MAGENTA{0xFFFF00FF};
inline constexpr VwColor VwColor::CYAN{0xFF00FFFF};

}  // namespace velder

// A colour crosses by name as its signed integer.
template <>
struct runtime::Convert<velder::VwColor> {
    static Dynamic to(velder::VwColor c) { return c.toInt(); }
    static velder::VwColor from(const Dynamic& v) { return velder::VwColor::fromInt(v.toInt()); }
    static velder::VwColor missing() { return {}; }
};
