/*
 * Builds the background sprite. init gives it a fresh one-pixel white graphic under a unique key
 * and a zero scroll factor. draw sends that pixel, stretched to each camera's view, to every
 * visible, existing camera in its list. The class is registered by name with its constructor and
 * draw.
 */
#include "velder/VwBGSprite.h"

#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"

namespace velder {

VwBGSprite::VwBGSprite() : VwSprite(0, 0) {}

void VwBGSprite::init() {
    VwSprite::init();
    // A unique key gives each background its own graphic, so recolouring one leaves the others
    // alone.
    makeGraphic(1, 1, 0xFFFFFFFF, true, VwG::bitmap->getUniqueKey("bg_graphic_"));
    // A zero scroll factor keeps the camera's scroll from moving it.
    scrollFactor->set(0, 0);
}

void VwBGSprite::draw() {
    const VwCameraListRef& list = get_cameras();
    // get_cameras gives the own list or the default cameras; with no list at all nothing is drawn.
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        runtime::Ref<VwCamera> camera = (*list)[i];
        if (!camera || !camera->visible() || !camera->exists()) continue;
        // Scales the 1 × 1 frame to viewWidth × viewHeight with no translation: a view 320 wide
        // stretches the pixel 320 times across.
        const VwMatrix matrix(camera->viewWidth, 0, 0, camera->viewHeight, 0, 0);
        camera->drawPixels(frame_, matrix, colorTransform.get());
    }
}

RUNTIME_DEFINE_CLASS(VwBGSprite) {
    return runtime::ClassBuilder<Self>("velder.system.VwBGSprite", &VwSprite::staticClass())
        .constructor<>()
        .method(RT(draw));
}

}  // namespace velder
