/*
 * Paints every visible, existing default camera with one stored ARGB pixel each time the sprite
 * draws.
 */
#include "velder/system/ui/VwBGSprite.h"

#include "velder/VwCamera.h"

namespace velder {

void VwBGSprite::draw() {
    const auto& cameras = VwCamera::defaultCameras;
    if (!cameras) return;
    for (size_t i = 0; i < cameras->size(); ++i) {
        runtime::Ref<VwCamera> camera = (*cameras)[i];
        // The low 24 bits are the fill colour and the top byte the alpha, so the default
        // 0xFFFFFFFF fills opaque white.
        if (camera && camera->visible && camera->exists) camera->fill(pixel & 0xFFFFFF, true, (pixel >> 24) / 255.0);
    }
}

RUNTIME_DEFINE_CLASS(VwBGSprite) {
    return runtime::ClassBuilder<VwBGSprite>("velder.system.ui.VwBGSprite", &VwBasic::staticClass())
        .constructor<>()
        .field("pixel", &VwBGSprite::pixel)
        .method("draw", &VwBGSprite::draw);
}

}  // namespace velder
