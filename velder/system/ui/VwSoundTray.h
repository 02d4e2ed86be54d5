#pragma once
#include "platform/display/Sprite.h"

namespace velder {

// The volume tray overlay, hidden until the sound front end shows it.
class VwSoundTray : public platform::Sprite {
public:
    RUNTIME_CLASS()

    VwSoundTray();

    bool active = false;  // the game object updates the tray only while set

    // Counts the tray's display time down (milliseconds).
    void update(double elapsedMS);
    void screenCenter();
};

}  // namespace velder
