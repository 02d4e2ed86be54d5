/*
 * Registers a format range with the runtime; its constructor wraps the two positions in a fresh
 * range object of its own.
 */
#include "velder/text/VwTextFormatRange.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwTextFormatRange) {
    return runtime::ClassBuilder<Self>("velder.text.VwTextFormatRange", &runtime::Object::staticClass())
        .constructor<runtime::Ref<VwTextFormat>, int32_t, int32_t>({runtime::Dynamic(), -1, -1})
        .field(RT(range))
        .field(RT(format));
}

VwTextFormatRange::VwTextFormatRange(runtime::Ref<VwTextFormat> format, int32_t start, int32_t end)
    : range(runtime::make<VwRange<int32_t>>(start, end)), format(std::move(format)) {}

}  // namespace velder
