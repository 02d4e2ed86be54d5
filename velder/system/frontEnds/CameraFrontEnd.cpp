/*
 * Keeps the game's camera list and drives every camera through it. The constructor publishes the
 * list as VwCamera's default cameras and hooks the camera resize signal to this object. add and
 * remove keep the game display, the list, the camera IDs and the added and removed signals in
 * step. The per-frame calls and the effect calls reach the cameras through each, which filters
 * them to shown, running or all cameras.
 */
#include "velder/system/frontEnds/CameraFrontEnd.h"

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "velder/VwG.h"

namespace velder {

using runtime::Ref;

CameraFrontEnd::CameraFrontEnd() : list(std::make_shared<VwCameraList>()) {
    VwCamera::defaultCameras = list;
    VwCamera::resizedSignal = &cameraResized;
}

CameraFrontEnd::~CameraFrontEnd() {
    // The signal is unhooked only if it still points here, so a front end made later keeps its
    // hookup.
    if (VwCamera::resizedSignal == &cameraResized) VwCamera::resizedSignal = nullptr;
}

template <class Test, class F>
void CameraFrontEnd::each(Test&& test, F&& f) {
    // The size is read again at each step, and each camera is held by a Ref during its call; null
    // entries and those failing the test are skipped.
    for (size_t i = 0; i < list->size(); ++i) {
        Ref<VwCamera> camera = (*list)[i];
        if (camera && test(*camera)) f(*camera);
    }
}

namespace {
// Shown means existing and visible; running means existing and active.
bool shown(const VwCamera& c) { return c.exists() && c.visible(); }
bool running(const VwCamera& c) { return c.exists() && c.active(); }
bool any(const VwCamera&) { return true; }
}  // namespace

Ref<VwCamera> CameraFrontEnd::add(const Ref<VwCamera>& camera) {
    if (platform::Sprite* game = VwG::gameDisplay())
        game->addChildAt(camera->flashSprite, game->getChildIndex(VwG::gameInputLayer()));
    list->push_back(camera);
    // The ID is the camera's index, so the first camera added to an empty list gets 0.
    camera->ID = static_cast<int32_t>(list->size()) - 1;
    cameraAdded.dispatch(camera);
    return camera;
}

void CameraFrontEnd::remove(const Ref<VwCamera>& given, bool destroy) {
    Ref<VwCamera> camera = given;  // the argument may be an entry of the list itself
    auto it = std::find(list->begin(), list->end(), camera);
    if (!camera || it == list->end()) return;
    platform::Sprite* game = VwG::gameDisplay();
    if (game && camera->flashSprite && game->contains(camera->flashSprite)) game->removeChild(camera->flashSprite);
    list->erase(it);
    // Only with tile rendering are the remaining cameras renumbered: removing ID 1 of three turns
    // the old 2 into 1.
    if (VwG::renderTile)
        for (size_t i = 0; i < list->size(); ++i) (*list)[i]->ID = static_cast<int32_t>(i);
    if (destroy) camera->destroy();
    // Dispatched after the camera has left the list and, if asked, been destroyed.
    cameraRemoved.dispatch(camera);
}

void CameraFrontEnd::reset(Ref<VwCamera> camera) {
    while (!list->empty()) remove(list->front());
    // Without a camera argument, a new one is made at 0, 0 covering the whole game size.
    if (!camera) camera = runtime::make<VwCamera>(0, 0, VwG::width, VwG::height);
    add(camera);
    VwG::camera = camera;
    camera->ID = 0;
    VwCamera::defaultCameras = list;
}

void CameraFrontEnd::flash(uint32_t color, double duration, runtime::Function<void()> onComplete, bool force) {
    each(any, [&](VwCamera& c) { c.flash(color, duration, onComplete, force); });
}

void CameraFrontEnd::fade(uint32_t color, double duration, bool fadeIn, runtime::Function<void()> onComplete,
                          bool force) {
    each(any, [&](VwCamera& c) { c.fade(color, duration, fadeIn, onComplete, force); });
}

void CameraFrontEnd::shake(double intensity, double duration, runtime::Function<void()> onComplete, bool force,
                           Ref<VwAxes> axes) {
    each(any, [&](VwCamera& c) { c.shake(intensity, duration, onComplete, force, axes); });
}

void CameraFrontEnd::lock() {
    each(shown, [](VwCamera& c) {
        c.clearDrawStack();
        c.canvas->get_graphics()->clear();
        // The top byte of the background colour is its alpha: 0x80FF0000 fills with 0xFF0000 at
        // 128/255, about 0.5.
        c.fill(c.bgColor.value & 0xFFFFFF, c.useBgAlphaBlending, (c.bgColor.value >> 24) / 255.0);
    });
}

void CameraFrontEnd::render() {
    // Cameras render here only with tile rendering.
    if (VwG::renderTile) each(shown, [](VwCamera& c) { c.render(); });
}

void CameraFrontEnd::unlock() {
    each(shown, [](VwCamera& c) { c.drawFX(); });
}

void CameraFrontEnd::update(double elapsed) {
    each(running, [elapsed](VwCamera& c) { c.update(elapsed); });
}

void CameraFrontEnd::resize() {
    each(any, [](VwCamera& c) { c.onResize(); });
}

uint32_t CameraFrontEnd::get_bgColor() const { return VwCamera::defaultBgColor().value; }

uint32_t CameraFrontEnd::set_bgColor(uint32_t color) {
    VwCamera::setDefaultBgColor(color);
    return color;
}

RUNTIME_DEFINE_CLASS(CameraFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.CameraFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(list))
        .field(RT(cameraAdded))
        .field(RT(cameraRemoved))
        .field(RT(cameraResized))
        .field(RT(useBufferLocking))
        .accessors(RT_ACCESSORS(bgColor))
        .method(RT(add))
        .method(RT(remove), {runtime::Dynamic(), true})
        .method(RT(reset))
        .method(RT(flash), {static_cast<int32_t>(0xFFFFFFFF), 1.0})
        .method(RT(fade), {static_cast<int32_t>(0xFF000000), 1.0})
        .method(RT(shake), {0.05, 0.5, runtime::Dynamic(), true})
        .method(RT(lock))
        .method(RT(render))
        .method(RT(unlock))
        .method(RT(update))
        .method(RT(resize));
}

}  // namespace velder
