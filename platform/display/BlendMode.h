#pragma once
#include <optional>
#include <string>

#include "runtime/Convert.h"

namespace platform {

// How a drawn colour combines with the pixel beneath it. Where the engine allows "no blend mode" it
// uses std::optional<BlendMode>; an absent mode draws as NORMAL.
enum class BlendMode {
    NORMAL,
    LAYER,
    MULTIPLY,
    SCREEN,
    LIGHTEN,
    DARKEN,
    DIFFERENCE,
    ADD,
    SUBTRACT,
    INVERT,
    ALPHA,
    ERASE,
    OVERLAY,
    HARDLIGHT
};

// The mode's lower-case name ("normal", "add", "hardlight", ...).
const std::string& blendModeName(BlendMode mode);
// The mode of a name; nothing for an unknown name.
std::optional<BlendMode> blendModeFromName(const std::string& name);

}  // namespace platform

// Blend modes cross to dynamic values as their names; an unknown name reads as NORMAL.
template <>
struct runtime::Convert<platform::BlendMode> {
    static Dynamic to(platform::BlendMode m) { return platform::blendModeName(m); }
    static platform::BlendMode from(const Dynamic& v) {
        return platform::blendModeFromName(v.toString()).value_or(platform::BlendMode::NORMAL);
    }
    static platform::BlendMode missing() { return platform::BlendMode::NORMAL; }
};
