#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Bitmap.h"
#include "platform/display/Sprite.h"

namespace velder {

// The volume overlay at the top centre of the window: a translucent panel with "VOLUME" and
// ten bars, as many lit as the volume has tenths. It beeps when shown, stays for a second,
// slides up out of view and then saves the volume and mute.
class VwSoundTray : public platform::Sprite {
public:
    RUNTIME_CLASS(VwSoundTray)

    VwSoundTray();
    void init() override;

    bool active = false;  // the game object updates the tray only while set

    void show(bool silent = false);
    // Counts down, then slides up; once out of view hides and writes the save slot.
    void update(double elapsedMS);
    void screenCenter();

private:
    double _timer = 0;  // seconds before the tray slides away
    std::vector<runtime::Ref<platform::Bitmap>> _bars;
    int32_t _width = 80;
    double _defaultScale = 2.0;
};

}  // namespace velder
