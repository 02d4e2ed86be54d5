#pragma once
#include <string>

namespace platform {

// How the stage's picture meets a window of another size. With NO_SCALE the stage takes the
// window's size; the others keep the stage's size and scale its picture into the window.
struct StageScaleMode {
    static inline const std::string NO_SCALE = "noScale";
    static inline const std::string SHOW_ALL = "showAll";    // whole picture, bars around it
    static inline const std::string NO_BORDER = "noBorder";  // window filled, picture cropped
    static inline const std::string EXACT_FIT = "exactFit";  // stretched to the window
};

}  // namespace platform
