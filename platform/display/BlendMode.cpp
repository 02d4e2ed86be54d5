/*
 * Converts blend modes to and from their lower-case names through one table indexed by the enum's
 * value.
 */
#include "platform/display/BlendMode.h"

#include <array>

namespace platform {

namespace {
// The order must match the enum's declaration: index 7 is "add" because ADD is the eighth
// enumerator.
const std::array<std::string, 14> names = {"normal", "layer",      "multiply", "screen",   "lighten",
                                           "darken", "difference", "add",      "subtract", "invert",
                                           "alpha",  "erase",      "overlay",  "hardlight"};
}  // namespace

const std::string& blendModeName(BlendMode mode) { return names[static_cast<size_t>(mode)]; }

std::optional<BlendMode> blendModeFromName(const std::string& name) {
    for (size_t i = 0; i < names.size(); ++i)
        if (names[i] == name) return static_cast<BlendMode>(i);
    return std::nullopt;
}

}  // namespace platform
