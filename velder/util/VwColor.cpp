/*
 * Implements the value-type colour's conversions and schemes. A hue-sector helper turns chroma and
 * a match offset into channels, and the hue is read back with an atan2 of the channels. Colours
 * are parsed from hex text or constant names and written out as hex or as an info text. Gradients,
 * channel arithmetic, HSL-based darkening and lightening, and hue-rotated harmonies are built on
 * these. staticClass registers a tag class whose static functions take the colour as first
 * argument and return new values, and a file-scope registrar adds that entry.
 */
#include "velder/util/VwColor.h"

#include <cstdio>
#include <utility>

#include "runtime/Regex.h"

namespace velder {

// chroma is the span between the largest and smallest channel and match is the smallest; the
// saturation argument is unused. For hue 90, chroma 1 and match 0: h = 1.5, mid = 1 × (1 − |1.5 −
// 1|) = 0.5, and sector 1 gives r 0.5, g 1, b 0.
VwColor VwColor::setHSChromaMatch(double hue, double /*saturation*/, double chroma, double match, double alpha) {
    // Whole turns first, so that negative hues (-60 and below included) land in their sector.
    double turn = std::fmod(hue, 360.0);
    if (turn < 0) turn += 360;
    if (turn >= 360) turn = 0;  // a tiny negative hue rounds up to a full turn
    const double h = turn / 60;
    // mid climbs from match to top across even sectors and falls back across odd ones, since |h
    // mod 2 − 1| runs from 1 to 0 to 1 within each pair of sectors.
    const double mid = chroma * (1 - std::fabs(std::fmod(h, 2.0) - 1)) + match;
    const double top = chroma + match;
    double r, g, b;
    // For a finite hue, h lies in [0, 6), which gives one case per 60-degree sector.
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
    // Alpha passes through unchanged from the argument.
    return setRGBFloat(r, g, b, alpha);
}

// Pure green (0, 1, 0) gives atan2(√3, −1) = 120 degrees; pure blue gives −120, which becomes 240.
double VwColor::get_hue() const {
    const double r = get_redFloat(), g = get_greenFloat(), b = get_blueFloat();
    const double theta = std::atan2(std::sqrt(3.0) * (g - b), 2 * r - g - b);
    // Greys give atan2(0, 0) = 0, and a negative-zero theta also compares equal to 0, so callers
    // get a plain 0 rather than −0.
    if (theta == 0) return 0;
    const double hue = theta * (180 / std::numbers::pi);
    return hue < 0 ? hue + 360 : hue;
}

namespace {

// Hues of the schemes wrap over the whole circle, 0..359.
int32_t wrapHue(int32_t hue) { return ((hue % 360) + 360) % 360; }

// The constants by name, in the order the names are looked up.
const std::pair<const char*, VwColor> colorLookup[] = {
    {"TRANSPARENT", VwColor::TRANSPARENT},
    {"WHITE", VwColor::WHITE},
    {"GRAY", VwColor::GRAY},
    {"BLACK", VwColor::BLACK},
    {"GREEN", VwColor::GREEN},
    {"LIME", VwColor::LIME},
    {"YELLOW", VwColor::YELLOW},
    {"ORANGE", VwColor::ORANGE},
    {"RED", VwColor::RED},
    {"PURPLE", VwColor::PURPLE},
    {"BLUE", VwColor::BLUE},
    {"BROWN", VwColor::BROWN},
    {"PINK", VwColor::PINK},
    {"MAGENTA", VwColor::MAGENTA},
    {"CYAN", VwColor::CYAN},
};

// Only ASCII letters change; other bytes, including those of multi-byte characters, pass through
// as they are.
std::string upperAscii(std::string s) {
    for (char& c : s)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return s;
}

}  // namespace

std::optional<VwColor> VwColor::fromString(const std::string& text) {
    // Surrounding whitespace is trimmed; all-blank text becomes empty, matches neither the pattern
    // nor a name, and gives nullopt.
    const char* blanks = "\t\n\v\f\r ";
    const size_t first = text.find_first_not_of(blanks);
    const std::string trimmed =
        first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(blanks) - first + 1);
    // The pattern accepts 0x or # followed by 3 or 4 hex pairs, that is 6 or 8 digits, in either
    // case; it is compiled once and shared by every call.
    static runtime::Regex colorRegex("^(0x|#)(([A-F0-9]{2}){3,4})$", "i");
    if (colorRegex.match(trimmed)) {
        const std::string digits = colorRegex.matched(2);
        VwColor color(static_cast<uint32_t>(std::stoul(digits, nullptr, 16)));
        // Six digits leave the top byte at 0, so alpha is set to 255: "#FF8000" becomes opaque,
        // while "0x80FF8000" keeps the alpha byte as written.
        if (digits.size() == 6) color.set_alpha(255);
        return color;
    }
    const std::string name = upperAscii(trimmed);
    // The comparison is exact after upper-casing: " lime " matches LIME, and no other spelling
    // matches.
    for (const auto& [key, color] : colorLookup)
        if (name == key) return color;
    return std::nullopt;
}

// Sixteen characters hold the longest output, "0x" plus 8 digits and the terminator.
std::string VwColor::toHexString(bool alpha, bool prefix) const {
    char text[16];
    if (alpha)
        std::snprintf(text, sizeof text, "%s%08X", prefix ? "0x" : "", value);
    else
        std::snprintf(text, sizeof text, "%s%06X", prefix ? "0x" : "", value & 0xFFFFFF);
    return text;
}

std::string VwColor::getColorInfo() const {
    // Float channels are shown rounded to 2 decimals.
    auto two = [](double x) { return runtime::formatFloat(runtime::roundDecimal(x, 2)); };
    return toHexString() + "\n" + "Alpha: " + std::to_string(get_alpha()) + " Red: " + std::to_string(get_red()) +
           " Green: " + std::to_string(get_green()) + " Blue: " + std::to_string(get_blue()) + "\n" +
           "Hue: " + two(get_hue()) + " Saturation: " + two(get_saturation()) +
           " Brightness: " + two(get_brightness()) + " Lightness: " + two(get_lightness());
}

// With 3 steps, t runs 0, 0.5, 1 and ease, when given, reshapes each t before interpolating; 0 or
// fewer steps give an empty list.
std::vector<VwColor> VwColor::gradient(VwColor color1, VwColor color2, int32_t steps,
                                       const std::function<double(double)>& ease) {
    std::vector<VwColor> colors;
    if (steps == 1) return {color1};  // no span to divide: the start colour
    for (int32_t i = 0; i < steps; ++i) {
        const double t = static_cast<double>(i) / (steps - 1);
        colors.push_back(interpolate(color1, color2, ease ? ease(t) : t));
    }
    return colors;
}

// Alpha is not taken from either input; the result gets fromRGBFloat's default alpha.
VwColor VwColor::multiply(VwColor lhs, VwColor rhs) {
    return fromRGBFloat(lhs.get_redFloat() * rhs.get_redFloat(), lhs.get_greenFloat() * rhs.get_greenFloat(),
                        lhs.get_blueFloat() * rhs.get_blueFloat());
}

VwColor VwColor::add(VwColor lhs, VwColor rhs) {
    // Sums such as 200 + 100 = 300, and negative differences in subtract, go to fromRGB as they
    // are; alpha is not taken from either colour.
    return fromRGB(lhs.get_red() + rhs.get_red(), lhs.get_green() + rhs.get_green(), lhs.get_blue() + rhs.get_blue());
}

VwColor VwColor::subtract(VwColor lhs, VwColor rhs) {
    return fromRGB(lhs.get_red() - rhs.get_red(), lhs.get_green() - rhs.get_green(), lhs.get_blue() - rhs.get_blue());
}

VwColor VwColor::getDarkened(double factor) const {
    factor = std::clamp(factor, 0.0, 1.0);
    // A NaN saturation is replaced by 0 so setHSL receives a number.
    const double saturation = std::isnan(get_saturation()) ? 0 : get_saturation();
    // Darkening scales lightness toward 0: lightness 0.6 with factor 0.2 gives 0.48.
    return VwColor(*this).setHSL(get_hue(), saturation, get_lightness() * (1 - factor), get_alphaFloat());
}

VwColor VwColor::getLightened(double factor) const {
    factor = std::clamp(factor, 0.0, 1.0);
    const double saturation = std::isnan(get_saturation()) ? 0 : get_saturation();
    const double lightness = get_lightness();
    // Lightening moves lightness toward 1 by the factor of the gap: 0.6 with 0.2 gives 0.68.
    return VwColor(*this).setHSL(get_hue(), saturation, lightness + (1 - lightness) * factor, get_alphaFloat());
}

VwColor VwColor::getComplementHarmony() const {
    // wrapHue adds 360 after % because C++ keeps the dividend's sign: hue 250 + 180 = 430 becomes
    // 70, and −30 becomes 330.
    return fromHSB(wrapHue(runtime::toInt(get_hue()) + 180), get_saturation(), get_brightness(), get_alphaFloat());
}

VwColor::Harmony VwColor::getAnalogousHarmony(int32_t threshold) const {
    const int32_t hue = runtime::toInt(get_hue());
    const double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
    // Hue 10 with threshold 30 gives the neighbours at 340 and 40.
    return {*this, fromHSB(wrapHue(hue - threshold), s, b, a), fromHSB(wrapHue(hue + threshold), s, b, a)};
}

VwColor::Harmony VwColor::getSplitComplementHarmony(int32_t threshold) const {
    const int32_t opposite = wrapHue(runtime::toInt(get_hue()) + 180);
    const double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
    // Hue 10 gives opposite 190 and neighbours at 160 and 220.
    return {*this, fromHSB(wrapHue(opposite - threshold), s, b, a), fromHSB(wrapHue(opposite + threshold), s, b, a)};
}

VwColor::TriadicHarmony VwColor::getTriadicHarmony() const {
    const double s = get_saturation(), b = get_brightness(), a = get_alphaFloat();
    const VwColor color2 = fromHSB(wrapHue(runtime::toInt(get_hue()) + 120), s, b, a);
    // color3 is 120 degrees on from the hue read back from color2, not from this colour's own hue.
    const VwColor color3 = fromHSB(wrapHue(runtime::toInt(color2.get_hue()) + 120), s, b, a);
    return {*this, color2, color3};
}

// One colour per whole degree, at full saturation and brightness, with the given alpha set on
// each.
std::vector<VwColor> VwColor::getHSBColorWheel(int32_t alpha) {
    std::vector<VwColor> wheel;
    wheel.reserve(360);
    for (int32_t hue = 0; hue < 360; ++hue) {
        VwColor color = fromHSB(hue, 1, 1);
        color.set_alpha(alpha);
        wheel.push_back(color);
    }
    return wheel;
}

namespace {

// For calls by name, the three colours are returned as a record of their integer values.
runtime::Dynamic harmonyRecord(const VwColor::Harmony& h) {
    return runtime::make<runtime::Record>(std::initializer_list<std::pair<std::string, runtime::Dynamic>>{
        {"original", h.original.toInt()}, {"warmer", h.warmer.toInt()}, {"colder", h.colder.toInt()}});
}

// The colour's functions by name take the colour as their first argument. This tag only
// carries the registry entry: a colour is a value, not an object.
struct ColorFunctions {
    // The deleted constructor means no instance of the tag can exist.
    ColorFunctions() = delete;
};

using C = VwColor;

}  // namespace

const runtime::ClassInfo& VwColor::staticClass() {
    // Every wrapper takes the colour by value, so the setters change only their copy and give back
    // a new colour, leaving the caller's colour unchanged.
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
            .staticFunction("boundChannel", &C::boundChannel)
            .staticFunction("fromString", &C::fromString)
            .staticFunction(
                "toHexString", +[](C c, bool alpha, bool prefix) { return c.toHexString(alpha, prefix); },
                {{}, true, true})
            .staticFunction(
                "toWebString", +[](C c) { return c.toWebString(); })
            .staticFunction(
                "getColorInfo", +[](C c) { return c.getColorInfo(); })
            .staticFunction(
                "gradient",
                +[](C c1, C c2, int32_t steps, runtime::DynFunction ease) {
                    // A null ease leaves eased empty, so gradient uses t as it is.
                    std::function<double(double)> eased;
                    // The dynamic ease is called with t alone and its result converted to a float.
                    if (ease) eased = [ease](double t) { return ease({t}).toFloat(); };
                    return C::gradient(c1, c2, steps, eased);
                })
            .staticFunction("multiply", &C::multiply)
            .staticFunction("add", &C::add)
            .staticFunction("subtract", &C::subtract)
            .staticFunction(
                "getInverted", +[](C c) { return c.getInverted(); })
            .staticFunction(
                "getDarkened", +[](C c, double f) { return c.getDarkened(f); }, {{}, 0.2})
            .staticFunction(
                "getLightened", +[](C c, double f) { return c.getLightened(f); }, {{}, 0.2})
            .staticFunction(
                "getComplementHarmony", +[](C c) { return c.getComplementHarmony(); })
            .staticFunction(
                "getAnalogousHarmony", +[](C c, int32_t t) { return harmonyRecord(c.getAnalogousHarmony(t)); },
                {{}, 30})
            .staticFunction(
                "getSplitComplementHarmony",
                +[](C c, int32_t t) { return harmonyRecord(c.getSplitComplementHarmony(t)); }, {{}, 30})
            .staticFunction(
                "getTriadicHarmony",
                +[](C c) {
                    // The triadic record names its values color1 to color3, unlike the original,
                    // warmer and colder of the other harmonies.
                    const C::TriadicHarmony h = c.getTriadicHarmony();
                    return runtime::Dynamic(runtime::make<runtime::Record>(
                        std::initializer_list<std::pair<std::string, runtime::Dynamic>>{
                            {"color1", h.color1.toInt()}, {"color2", h.color2.toInt()}, {"color3", h.color3.toInt()}}));
                })
            .staticFunction("getHSBColorWheel", &C::getHSBColorWheel, {255});
    return info;
}

// Built at static initialization with the entry's getter, because this value class has no
// RUNTIME_DEFINE_CLASS of its own.
static const runtime::ClassRegistrar colorRegistrar(&VwColor::staticClass);

}  // namespace velder
