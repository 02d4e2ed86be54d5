#pragma once
#include <string>

namespace platform {

// When a bitmap's position is rounded to whole pixels.
struct PixelSnapping {
    static inline const std::string NEVER = "never";
    static inline const std::string ALWAYS = "always";
    // Only while the bitmap is drawn unscaled and unrotated.
    static inline const std::string AUTO = "auto";
};

}  // namespace platform
