#pragma once
#include "platform/display/Sprite.h"

namespace velder {

// The overlay shown while the window lacks focus, hidden until then.
class VwFocusLostScreen : public platform::Sprite {
public:
    RUNTIME_CLASS()

    VwFocusLostScreen();

    // Redraws the overlay for the current stage size.
    void draw();
};

}  // namespace velder
