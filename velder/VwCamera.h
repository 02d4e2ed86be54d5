#pragma once
#include <cstdint>

#include "platform/display/Sprite.h"
#include "runtime/Function.h"
#include "velder/VwBasic.h"

namespace velder {

// A view onto the world: a display sprite on the game object whose canvas receives the
// background fill and, each frame, the batches the objects queue into it.
class VwCamera : public VwBasic {
public:
    RUNTIME_CLASS()

    // A width or height below 1 takes the game's; a zoom of 0 takes defaultZoom.
    VwCamera(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);

    // The cameras of every object without its own list; the camera front end keeps it
    // equal to its own list.
    static VwCameraListRef defaultCameras;
    static double defaultZoom;

    double x = 0;
    double y = 0;
    int32_t width = 0;
    int32_t height = 0;
    double zoom = 1;
    double initialZoom = 1;
    uint32_t bgColor = 0xFF000000;
    bool useBgAlphaBlending = false;
    runtime::Ref<platform::Sprite> flashSprite;  // the camera's root display sprite
    runtime::Ref<platform::Sprite> canvas;       // receives the fill and the draw batches

    double get_viewWidth() const { return width / zoom; }
    double get_viewHeight() const { return height / zoom; }

    // Paints the view with a colour (24-bit) at an opacity; nothing at opacity 0.
    void fill(uint32_t color, bool blendAlpha = true, double alpha = 1.0);
    void clearDrawStack();
    void render();
    void drawFX();
    void onResize();
    void flash(uint32_t color = 0xFFFFFFFF, double duration = 1, runtime::Function<void()> onComplete = nullptr,
               bool force = false);
    void fade(uint32_t color = 0xFF000000, double duration = 1, bool fadeIn = false,
              runtime::Function<void()> onComplete = nullptr, bool force = false);
    void shake(double intensity = 0.05, double duration = 0.5, runtime::Function<void()> onComplete = nullptr,
               bool force = true);
    void update(double elapsed) override;
    void destroy() override;
};

}  // namespace velder
