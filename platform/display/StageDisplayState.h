#pragma once
#include <string>

namespace platform {

// Whether the stage fills the screen.
struct StageDisplayState {
    static inline const std::string NORMAL = "normal";
    static inline const std::string FULL_SCREEN = "fullScreen";
    static inline const std::string FULL_SCREEN_INTERACTIVE = "fullScreenInteractive";
};

}  // namespace platform
