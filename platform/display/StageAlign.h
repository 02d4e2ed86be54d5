#pragma once
#include <string>

namespace platform {

// Where a scaled stage picture sits in the window.
struct StageAlign {
    static inline const std::string TOP = "T";
    static inline const std::string BOTTOM = "B";
    static inline const std::string LEFT = "L";
    static inline const std::string RIGHT = "R";
    static inline const std::string TOP_LEFT = "TL";
    static inline const std::string TOP_RIGHT = "TR";
    static inline const std::string BOTTOM_LEFT = "BL";
    static inline const std::string BOTTOM_RIGHT = "BR";
};

}  // namespace platform
