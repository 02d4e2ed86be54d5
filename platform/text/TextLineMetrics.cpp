#include "platform/text/TextLineMetrics.h"

namespace platform {

RUNTIME_DEFINE_CLASS(TextLineMetrics) {
    return runtime::ClassBuilder<TextLineMetrics>("platform.text.TextLineMetrics", &runtime::Object::staticClass())
        .constructor<double, double, double, double, double, double>()
        .field("x", &TextLineMetrics::x)
        .field("width", &TextLineMetrics::width)
        .field("height", &TextLineMetrics::height)
        .field("ascent", &TextLineMetrics::ascent)
        .field("descent", &TextLineMetrics::descent)
        .field("leading", &TextLineMetrics::leading);
}

}  // namespace platform
