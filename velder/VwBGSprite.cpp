#include "velder/VwBGSprite.h"

#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"

namespace velder {

VwBGSprite::VwBGSprite() : VwSprite(0, 0) {}

void VwBGSprite::init() {
    VwSprite::init();
    makeGraphic(1, 1, 0xFFFFFFFF, true, VwG::bitmap->getUniqueKey("bg_graphic_"));
    scrollFactor->set(0, 0);
}

void VwBGSprite::draw() {
    const VwCameraListRef& list = get_cameras();
    if (!list) return;
    for (size_t i = 0; i < list->size(); ++i) {
        runtime::Ref<VwCamera> camera = (*list)[i];
        if (!camera || !camera->visible() || !camera->exists()) continue;
        _matrix->identity();
        _matrix->scale(camera->viewWidth, camera->viewHeight);
        camera->drawPixels(frame_, nullptr, _matrix, colorTransform);
    }
}

RUNTIME_DEFINE_CLASS(VwBGSprite) {
    return runtime::ClassBuilder<Self>("velder.system.VwBGSprite", &VwSprite::staticClass())
        .constructor<>()
        .method(RT(draw));
}

}  // namespace velder
