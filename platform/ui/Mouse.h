#pragma once

namespace platform {

// The system's pointer.
class Mouse {
public:
    static void show();
    static void hide();
    // Whether the system cursor is wanted; a window opened later starts that way.
    static bool isVisible();
};

}  // namespace platform
