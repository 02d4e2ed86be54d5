/*
 * Registers the markup rule with the runtime: a two-argument constructor that stores the format
 * and marker as given, and fields for both.
 */
#include "velder/text/VwTextFormatMarkerPair.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwTextFormatMarkerPair) {
    return runtime::ClassBuilder<Self>("velder.text.VwTextFormatMarkerPair", &runtime::Object::staticClass())
        .constructor<runtime::Ref<VwTextFormat>, std::optional<std::string>>()
        .field(RT(format))
        .field(RT(marker));
}

VwTextFormatMarkerPair::VwTextFormatMarkerPair(runtime::Ref<VwTextFormat> format, std::optional<std::string> marker)
    : format(std::move(format)), marker(std::move(marker)) {}

}  // namespace velder
