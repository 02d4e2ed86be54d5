#include "velder/util/VwColor.h"

namespace velder {

VwColor VwColor::setHSChromaMatch(double hue, double /*saturation*/, double chroma, double match, double alpha) {
    // Whole turns first, so that negative hues (-60 and below included) land in their sector.
    double turn = std::fmod(hue, 360.0);
    if (turn < 0) turn += 360;
    if (turn >= 360) turn = 0;  // a tiny negative hue rounds up to a full turn
    const double h = turn / 60;
    const double mid = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1)) + match;
    const double top = chroma + match;
    double r, g, b;
    switch (runtime::toInt(h)) {
        case 0:
            r = top, g = mid, b = match;
            break;
        case 1:
            r = mid, g = top, b = match;
            break;
        case 2:
            r = match, g = top, b = mid;
            break;
        case 3:
            r = match, g = mid, b = top;
            break;
        case 4:
            r = mid, g = match, b = top;
            break;
        case 5:
            r = top, g = match, b = mid;
            break;
        default:
            return *this;  // a hue that is not a finite number
    }
    return setRGBFloat(r, g, b, alpha);
}

double VwColor::get_hue() const {
    const double r = get_redFloat(), g = get_greenFloat(), b = get_blueFloat();
    const double theta = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b);
    if (theta == 0) return 0;
    const double hue = theta * (180 / std::numbers::pi);
    return hue < 0 ? hue + 360 : hue;
}

namespace {

// The colour's functions by name take the colour as their first argument. This tag only
// carries the registry entry: a colour is a value, not an object.
struct ColorFunctions {
    ColorFunctions() = delete;
};

using C = VwColor;

}  // namespace

const runtime::ClassInfo& VwColor::staticClass() {
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<ColorFunctions>("velder.util.VwColor", &runtime::Object::staticClass())
            .staticFunction("fromInt", &C::fromInt)
            .staticFunction("fromRGB", &C::fromRGB, {{}, {}, {}, 255})
            .staticFunction("fromRGBFloat", &C::fromRGBFloat, {{}, {}, {}, 1.0})
            .staticFunction("fromCMYK", &C::fromCMYK, {{}, {}, {}, {}, 1.0})
            .staticFunction("fromHSB", &C::fromHSB, {{}, {}, {}, 1.0})
            .staticFunction("fromHSL", &C::fromHSL, {{}, {}, {}, 1.0})
            .staticFunction("interpolate", &C::interpolate, {{}, {}, 0.5})
            .staticFunction(
                "to24Bit", +[](C c) { return c.to24Bit(); })
            .staticFunction("setRGB",
                            +[](C c, int32_t r, int32_t g, int32_t b, int32_t a) { return c.setRGB(r, g, b, a); },
                            {{}, {}, {}, {}, 255})
            .staticFunction("setRGBFloat",
                            +[](C c, double r, double g, double b, double a) { return c.setRGBFloat(r, g, b, a); },
                            {{}, {}, {}, {}, 1.0})
            .staticFunction(
                "setCMYK",
                +[](C c, double cy, double m, double y, double k, double a) { return c.setCMYK(cy, m, y, k, a); },
                {{}, {}, {}, {}, {}, 1.0})
            .staticFunction(
                "setHSB", +[](C c, double h, double s, double b, double a) { return c.setHSB(h, s, b, a); })
            .staticFunction(
                "setHSL", +[](C c, double h, double s, double l, double a) { return c.setHSL(h, s, l, a); })
            .staticFunction(
                "setHSChromaMatch", +[](C c, double h, double s, double ch, double m,
                                        double a) { return c.setHSChromaMatch(h, s, ch, m, a); })
            .staticFunction("_new", &C::_new)
            .staticFunction(
                "getThis", +[](C c) { return c; })
            .staticFunction(
                "validate", +[](C) {})
            .staticFunction(
                "get_red", +[](C c) { return c.get_red(); })
            .staticFunction(
                "get_green", +[](C c) { return c.get_green(); })
            .staticFunction(
                "get_blue", +[](C c) { return c.get_blue(); })
            .staticFunction(
                "get_alpha", +[](C c) { return c.get_alpha(); })
            .staticFunction(
                "get_redFloat", +[](C c) { return c.get_redFloat(); })
            .staticFunction(
                "get_greenFloat", +[](C c) { return c.get_greenFloat(); })
            .staticFunction(
                "get_blueFloat", +[](C c) { return c.get_blueFloat(); })
            .staticFunction(
                "get_alphaFloat", +[](C c) { return c.get_alphaFloat(); })
            .staticFunction(
                "set_red", +[](C c, int32_t v) { return c.set_red(v); })
            .staticFunction(
                "set_green", +[](C c, int32_t v) { return c.set_green(v); })
            .staticFunction(
                "set_blue", +[](C c, int32_t v) { return c.set_blue(v); })
            .staticFunction(
                "set_alpha", +[](C c, int32_t v) { return c.set_alpha(v); })
            .staticFunction(
                "set_redFloat", +[](C c, double v) { return c.set_redFloat(v); })
            .staticFunction(
                "set_greenFloat", +[](C c, double v) { return c.set_greenFloat(v); })
            .staticFunction(
                "set_blueFloat", +[](C c, double v) { return c.set_blueFloat(v); })
            .staticFunction(
                "set_alphaFloat", +[](C c, double v) { return c.set_alphaFloat(v); })
            .staticFunction(
                "get_cyan", +[](C c) { return c.get_cyan(); })
            .staticFunction(
                "get_magenta", +[](C c) { return c.get_magenta(); })
            .staticFunction(
                "get_yellow", +[](C c) { return c.get_yellow(); })
            .staticFunction(
                "get_black", +[](C c) { return c.get_black(); })
            .staticFunction(
                "set_cyan", +[](C c, double v) { return c.set_cyan(v); })
            .staticFunction(
                "set_magenta", +[](C c, double v) { return c.set_magenta(v); })
            .staticFunction(
                "set_yellow", +[](C c, double v) { return c.set_yellow(v); })
            .staticFunction(
                "set_black", +[](C c, double v) { return c.set_black(v); })
            .staticFunction(
                "get_hue", +[](C c) { return c.get_hue(); })
            .staticFunction(
                "get_brightness", +[](C c) { return c.get_brightness(); })
            .staticFunction(
                "get_saturation", +[](C c) { return c.get_saturation(); })
            .staticFunction(
                "get_lightness", +[](C c) { return c.get_lightness(); })
            .staticFunction(
                "set_hue", +[](C c, double v) { return c.set_hue(v); })
            .staticFunction(
                "set_saturation", +[](C c, double v) { return c.set_saturation(v); })
            .staticFunction(
                "set_brightness", +[](C c, double v) { return c.set_brightness(v); })
            .staticFunction(
                "set_lightness", +[](C c, double v) { return c.set_lightness(v); })
            .staticFunction(
                "maxColor", +[](C c) { return c.maxColor(); })
            .staticFunction(
                "minColor", +[](C c) { return c.minColor(); })
            .staticFunction("boundChannel", &C::boundChannel);
    return info;
}

static const runtime::ClassRegistrar colorRegistrar(&VwColor::staticClass);

}  // namespace velder
