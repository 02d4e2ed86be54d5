#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"
#include "velder/text/VwTextFormat.h"
#include "velder/util/helpers/VwRange.h"

namespace velder {

// One format over a span of a text sprite's text, from the character at `range.start` up to
// (not including) `range.end`; an end of -1 reaches the end of the text.
class VwTextFormatRange : public runtime::Object {
public:
    RUNTIME_CLASS(VwTextFormatRange)

    VwTextFormatRange(runtime::Ref<VwTextFormat> format, int32_t start, int32_t end);

    runtime::Ref<VwRange<int32_t>> range;
    runtime::Ref<VwTextFormat> format;
};

}  // namespace velder
