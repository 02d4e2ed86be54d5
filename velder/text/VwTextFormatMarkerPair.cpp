#include "velder/text/VwTextFormatMarkerPair.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwTextFormatMarkerPair) {
    return runtime::ClassBuilder<VwTextFormatMarkerPair>("velder.text.VwTextFormatMarkerPair",
                                                         &runtime::Object::staticClass())
        .constructor<runtime::Ref<VwTextFormat>, std::optional<std::string>>()
        .field("format", &VwTextFormatMarkerPair::format)
        .field("marker", &VwTextFormatMarkerPair::marker);
}

VwTextFormatMarkerPair::VwTextFormatMarkerPair(runtime::Ref<VwTextFormat> format, std::optional<std::string> marker)
    : format(std::move(format)), marker(std::move(marker)) {}

}  // namespace velder
