#pragma once
#include "runtime/ClassInfo.h"

namespace platform {

// The measures of one laid-out line, in pixels.
class TextLineMetrics : public runtime::Object {
public:
    RUNTIME_CLASS(TextLineMetrics)

    TextLineMetrics(double x = 0, double width = 0, double height = 0, double ascent = 0, double descent = 0,
                    double leading = 0)
        : x(x), width(width), height(height), ascent(ascent), descent(descent), leading(leading) {}

    double x, width, height, ascent, descent, leading;
};

}  // namespace platform
