/*
 * Splits marked-up text into plain text and format spans over code points, in three passes. First,
 * each usable rule toggles spans open and closed at every occurrence of its marker. Then all
 * markers are stripped. Finally, each recorded position is moved back by the marker lengths
 * removed before it. The starts, ends, lengths and formats vectors hold one entry per span at the
 * same index.
 */
#include "velder/text/VwTextMarkup.h"

#include "runtime/Utf8.h"

namespace velder {
namespace {

bool usable(const runtime::Ref<VwTextFormatMarkerPair>& rule) {
    return rule && rule->format && rule->marker && !rule->marker->empty();
}

// Matches are skipped whole while scanning left to right, so removed occurrences never overlap; a
// tail shorter than the marker never matches.
void removeAll(std::u32string& text, const std::u32string& marker) {
    std::u32string kept;
    kept.reserve(text.size());
    for (size_t p = 0; p < text.size();) {
        if (text.compare(p, marker.size(), marker) == 0) {
            p += marker.size();
        } else {
            kept.push_back(text[p++]);
        }
    }
    text.swap(kept);
}

// Moves every position behind `at` back by `length`.
void shiftAfter(std::vector<int32_t>& starts, std::vector<int32_t>& ends, int32_t at, int32_t length) {
    // Only positions strictly behind `at` move, so a span that starts exactly there stays put.
    for (size_t j = 0; j < starts.size(); ++j) {
        if (starts[j] > at) starts[j] -= length;
        if (ends[j] > at) ends[j] -= length;
    }
}

}  // namespace

VwTextMarkup VwTextMarkup::parse(const std::string& input,
                                 const std::vector<runtime::Ref<VwTextFormatMarkerPair>>& rules) {
    std::u32string text = runtime::utf8::decode(input);
    std::vector<int32_t> starts, ends;
    std::vector<int32_t> markerLengths;
    std::vector<runtime::Ref<VwTextFormat>> formats;
    std::vector<std::u32string> markers;

    for (const auto& rule : rules) {
        if (!usable(rule)) continue;
        std::u32string marker = runtime::utf8::decode(*rule->marker);
        markers.push_back(marker);
        if (text.find(marker) == std::u32string::npos) continue;
        bool open = false;
        for (size_t p = 0; p < text.size(); ++p) {
            if (text.compare(p, marker.size(), marker) != 0) continue;
            if (open) {
                ends.push_back(int32_t(p));
            } else {
                starts.push_back(int32_t(p));
                formats.push_back(rule->format);
                markerLengths.push_back(int32_t(marker.size()));
            }
            open = !open;
        }
        // An unclosed span gets -1, so ends stays as long as starts before the next rule adds
        // spans.
        if (open) ends.push_back(-1);
    }

    for (const auto& marker : markers) removeAll(text, marker);

    // With marker *, in a*b*c the span is 1 to 3 and the text becomes abc; shifting after 1 moves
    // the end to 2, leaving the span over b.
    for (size_t i = 0; i < starts.size(); ++i) {
        shiftAfter(starts, ends, starts[i], markerLengths[i]);
        if (ends[i] != -1) shiftAfter(starts, ends, ends[i], markerLengths[i]);
    }

    VwTextMarkup result;
    result.text = runtime::utf8::encode(text);
    for (size_t i = 0; i < starts.size(); ++i) result.spans.push_back({starts[i], ends[i], formats[i]});
    return result;
}

}  // namespace velder
