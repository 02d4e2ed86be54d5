#pragma once
#include <cstdint>

#include "platform/display/Sprite.h"

// Hands the game's start-up settings to the platform and, once the window is ready, creates
// the entry sprite.
class ApplicationMain {
public:
    // Window flags: HARDWARE | RESIZABLE | VSYNC | ALLOW_SHADERS.
    static constexpr int WINDOW_FLAGS = 156;

    static void main();
    static void onWindowReady();

    // Kept for the platform's start-up convention; nothing reads them.
    static runtime::Ref<platform::Sprite> barA;
    static runtime::Ref<platform::Sprite> barB;
    static runtime::Ref<platform::Sprite> container;
    static int32_t forceWidth;
    static int32_t forceHeight;
};
