/*
 * Defines the four alignment strings and registers them and both conversions with the runtime.
 * Both conversions go through one shared check, so either direction gives the same string for the
 * same input.
 */
#include "velder/text/VwTextAlign.h"

namespace velder {

const std::string VwTextAlign::LEFT = "left";
const std::string VwTextAlign::CENTER = "center";
const std::string VwTextAlign::RIGHT = "right";
const std::string VwTextAlign::JUSTIFY = "justify";

namespace {

// An empty optional never equals a string, so null falls through to left; the match is exact, so
// "Center" also becomes left.
std::string known(const std::optional<std::string>& align) {
    if (align == VwTextAlign::CENTER || align == VwTextAlign::JUSTIFY || align == VwTextAlign::RIGHT) return *align;
    return VwTextAlign::LEFT;
}

}  // namespace

RUNTIME_DEFINE_CLASS(VwTextAlign) {
    return runtime::ClassBuilder<Self>("velder.text.VwTextAlign", &runtime::Object::staticClass())
        .staticField(RT(LEFT))
        .staticField(RT(CENTER))
        .staticField(RT(RIGHT))
        .staticField(RT(JUSTIFY))
        .staticFunction(RT(fromPlatform))
        .staticFunction(RT(toPlatform));
}

std::string VwTextAlign::fromPlatform(const std::optional<std::string>& align) { return known(align); }

std::string VwTextAlign::toPlatform(const std::optional<std::string>& align) { return known(align); }

}  // namespace velder
