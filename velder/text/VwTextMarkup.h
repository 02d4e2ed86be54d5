#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/text/VwTextFormat.h"
#include "velder/text/VwTextFormatMarkerPair.h"

namespace velder {

// Marked-up text taken apart: the text without its markers and one span per marked stretch.
// Positions count characters (code points), not bytes.
struct VwTextMarkup {
    struct Span {
        int32_t start;
        int32_t end;  // -1: the span was never closed and runs to the end of the text
        runtime::Ref<VwTextFormat> format;
    };

    std::string text;
    std::vector<Span> spans;

    // Every rule finds its own markers in the untouched input (overlapping occurrences count),
    // then the markers are removed in rule order and the spans moved to match. A rule without
    // a format or without a (non-empty) marker takes no part: its markers stay in the text.
    // The input must be valid UTF-8.
    static VwTextMarkup parse(const std::string& input, const std::vector<runtime::Ref<VwTextFormatMarkerPair>>& rules);
};

}  // namespace velder
