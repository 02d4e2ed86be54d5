#pragma once
#include <cstdint>

#include "platform/display/Sprite.h"
#include "velder/system/VwSound.h"

// The entry sprite: holds the single game object and the start-up settings it is made with.
class Main : public platform::Sprite {
public:
    RUNTIME_CLASS(Main)

    Main() = default;
    // Makes the game object (800 × 800, the menu first, zoom 1, 60 updates and draws a second,
    // no splash, windowed) as this sprite's only child.
    void init() override;

    int32_t gameHeight = 800;
    int32_t gameWidth = 800;
    double zoom = 1.0;
    int32_t framerate = 60;
    bool skipSplash = true;
    bool startFullScreen = false;

    // The background music: made by the first game, kept for the rest of the process.
    static runtime::Ref<velder::VwSound> music;
};
