#pragma once
#include <string>

#include "runtime/Convert.h"

namespace platform {

// How a text field fits its box to its text: NONE keeps the box; the others size it to the
// text (the width only without word wrap) and keep the left edge, the centre or the right edge.
enum class TextFieldAutoSize { NONE, LEFT, CENTER, RIGHT };

}  // namespace platform

// By name an auto-size mode is its lower-case name: "none", "left", "center", "right".
template <>
struct runtime::Convert<platform::TextFieldAutoSize> {
    static Dynamic to(platform::TextFieldAutoSize v) {
        static const char* const names[] = {"none", "left", "center", "right"};
        return names[static_cast<int>(v)];
    }
    static platform::TextFieldAutoSize from(const Dynamic& v) {
        const std::string s = v.toString();
        if (s == "left") return platform::TextFieldAutoSize::LEFT;
        if (s == "center") return platform::TextFieldAutoSize::CENTER;
        if (s == "right") return platform::TextFieldAutoSize::RIGHT;
        return platform::TextFieldAutoSize::NONE;
    }
    static platform::TextFieldAutoSize missing() { return platform::TextFieldAutoSize::NONE; }
};
