/*
 * Registers the span format with the runtime, exposing its constructor and both fields; the
 * constructor builds the platform format that carries the span's letter attributes.
 */
#include "velder/text/VwTextFormat.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwTextFormat) {
    return runtime::ClassBuilder<Self>("velder.text.VwTextFormat", &runtime::Object::staticClass())
        .constructor<std::optional<int32_t>, std::optional<bool>, std::optional<bool>, std::optional<VwColor>>()
        .field(RT(borderColor))
        .field(RT(format));
}

// The font colour's bits pass unchanged into the unsigned slot, so -1 becomes 0xFFFFFFFF; the two
// leading platform arguments stay empty.
VwTextFormat::VwTextFormat(std::optional<int32_t> fontColor, std::optional<bool> bold, std::optional<bool> italic,
                           std::optional<VwColor> borderColor)
    : borderColor(borderColor.value_or(VwColor())),
      format(runtime::make<platform::TextFormat>(
          std::nullopt, std::nullopt, fontColor ? std::optional<uint32_t>(uint32_t(*fontColor)) : std::nullopt, bold,
          italic)) {}

}  // namespace velder
