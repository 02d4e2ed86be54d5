#include "velder/VwCamera.h"

#include "platform/display/Graphics.h"
#include "velder/VwG.h"

namespace velder {

// Constant-initialised: the camera front end, made during start-up, installs its list.
VwCameraListRef VwCamera::defaultCameras;
double VwCamera::defaultZoom = 1.0;

VwCamera::VwCamera(int32_t x, int32_t y, int32_t width, int32_t height, double zoom)
    : x(x),
      y(y),
      width(width < 1 ? VwG::width : width),
      height(height < 1 ? VwG::height : height),
      zoom(zoom == 0 ? defaultZoom : zoom),
      initialZoom(this->zoom),
      bgColor(VwG::cameras ? VwG::cameras->get_bgColor() : 0xFF000000),
      flashSprite(runtime::make<platform::Sprite>()),
      canvas(runtime::make<platform::Sprite>()) {
    flashSprite->addChild(canvas);
    onResize();
}

void VwCamera::fill(uint32_t color, bool, double alpha) {
    if (alpha == 0) return;
    auto& g = *canvas->get_graphics();
    g.beginFill(color & 0xFFFFFF, alpha);
    g.drawRect(-1, -1, get_viewWidth() + 2, get_viewHeight() + 2);
    g.endFill();
}

// The draw stack, effects and follow come with the sprites that feed them.
void VwCamera::clearDrawStack() {}
void VwCamera::render() {}
void VwCamera::drawFX() {}
void VwCamera::flash(uint32_t, double, runtime::Function<void()>, bool) {}
void VwCamera::fade(uint32_t, double, bool, runtime::Function<void()>, bool) {}
void VwCamera::shake(double, double, runtime::Function<void()>, bool) {}
void VwCamera::update(double) {}

void VwCamera::onResize() {
    flashSprite->set_x(x);
    flashSprite->set_y(y);
    canvas->set_scaleX(zoom);
    canvas->set_scaleY(zoom);
}

void VwCamera::destroy() {
    if (flashSprite && canvas) flashSprite->removeChild(canvas);
    flashSprite = nullptr;
    canvas = nullptr;
    VwBasic::destroy();
}

RUNTIME_DEFINE_CLASS(VwCamera) {
    return runtime::ClassBuilder<VwCamera>("velder.VwCamera", &VwBasic::staticClass())
        .constructor<int32_t, int32_t, int32_t, int32_t, double>()
        .field("x", &VwCamera::x)
        .field("y", &VwCamera::y)
        .field("width", &VwCamera::width)
        .field("height", &VwCamera::height)
        .field("zoom", &VwCamera::zoom)
        .field("initialZoom", &VwCamera::initialZoom)
        .field("bgColor", &VwCamera::bgColor)
        .field("useBgAlphaBlending", &VwCamera::useBgAlphaBlending)
        .field("flashSprite", &VwCamera::flashSprite)
        .field("canvas", &VwCamera::canvas)
        .property("viewWidth", &VwCamera::get_viewWidth)
        .property("viewHeight", &VwCamera::get_viewHeight)
        .method("fill", &VwCamera::fill, {runtime::Dynamic(), true, 1.0})
        .method("clearDrawStack", &VwCamera::clearDrawStack)
        .method("render", &VwCamera::render)
        .method("drawFX", &VwCamera::drawFX)
        .method("onResize", &VwCamera::onResize)
        .method("update", &VwCamera::update)
        .method("destroy", &VwCamera::destroy)
        .staticField("defaultCameras", &VwCamera::defaultCameras)
        .staticField("defaultZoom", &VwCamera::defaultZoom);
}

}  // namespace velder
