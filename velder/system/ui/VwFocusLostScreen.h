#pragma once
#include "platform/display/Sprite.h"

namespace velder {

// The overlay over the window while the game is paused for lost focus: a half-transparent
// black backdrop, a white play triangle in the middle and a small faded logo in the corner.
class VwFocusLostScreen : public platform::Sprite {
public:
    RUNTIME_CLASS(VwFocusLostScreen)

    VwFocusLostScreen() = default;
    void init() override;

    // Draws the overlay for the current stage size, placed at the window's top-left corner.
    void draw();
};

}  // namespace velder
