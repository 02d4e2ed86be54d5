/*
 * Registers TextLineMetrics with the runtime under a dotted name, exposing its six measures as
 * fields and constructor arguments.
 */
#include "platform/text/TextLineMetrics.h"

namespace platform {

RUNTIME_DEFINE_CLASS(TextLineMetrics) {
    return runtime::ClassBuilder<Self>("platform.text.TextLineMetrics", &runtime::Object::staticClass())
        .constructor<double, double, double, double, double, double>()
        .field(RT(x))
        .field(RT(width))
        .field(RT(height))
        .field(RT(ascent))
        .field(RT(descent))
        .field(RT(leading));
}

}  // namespace platform
