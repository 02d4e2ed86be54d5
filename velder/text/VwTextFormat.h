#pragma once
#include <cstdint>
#include <optional>

#include "platform/text/TextFormat.h"
#include "runtime/ClassInfo.h"
#include "velder/util/VwColor.h"

namespace velder {

// The format of a span of a text sprite's text: colour, bold and italic of the letters (the
// font, size and alignment stay those of the whole text) and the colour of the span's border.
class VwTextFormat : public runtime::Object {
public:
    RUNTIME_CLASS(VwTextFormat)

    // An absent argument leaves its attribute unset; the font colour is kept as given, alpha included.
    explicit VwTextFormat(std::optional<int32_t> fontColor = std::nullopt, std::optional<bool> bold = std::nullopt,
                          std::optional<bool> italic = std::nullopt, std::optional<VwColor> borderColor = std::nullopt);

    VwColor borderColor;
    runtime::Ref<platform::TextFormat> format;
};

}  // namespace velder
