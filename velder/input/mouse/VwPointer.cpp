/*
 * Converts a pointer's game-screen position into a camera's screen, its view and the world.
 * setGlobalScreenPositionUnsafe takes window pixels, divides by the window scale and then calls
 * updatePositions, which caches screenX, screenY, x and y for VwG.camera. The getters compute the
 * same conversions on demand for any camera. The shared static _cachedPoint is scratch for
 * getWorldPosition, overlaps and updatePositions, so each of these overwrites it.
 */
#include "velder/input/mouse/VwPointer.h"

#include "runtime/Number.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/math/VwPoint.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::Ref;
using runtime::toInt;

namespace {

// A position in the camera's screen moved by the camera's scroll into the world.
void toWorld(const Ref<VwCamera>& camera, const VwPoint& screen, VwPoint& world) {
    // Both arguments are computed before set writes, so world may be the same point as screen.
    // Without a camera the scroll counts as zero.
    world.set((camera ? camera->scroll->x() : 0) + screen.x(), (camera ? camera->scroll->y() : 0) + screen.y());
}

}  // namespace

// Made with make rather than taken from the pool.
Ref<VwPoint> VwPointer::_cachedPoint = runtime::make<VwPoint>();

Ref<VwPoint> VwPointer::getScreenPosition(Ref<VwCamera> camera, Ref<VwPoint> point) const {
    if (!camera) camera = VwG::camera;
    if (!point) point = VwPoint::get();
    // Without any camera the game-screen position is returned unchanged.
    if (!camera) return point->set(_globalScreenX, _globalScreenY), point;
    // A camera zoomed beyond its initial zoom zooms about its centre.
    const double zoomGain = camera->zoom() - camera->initialZoom;
    // Example: zoom 2, initial zoom 1, width 320, camera x 0 and global x 100 give (1 * 160 + 100)
    // / 2 = 130.
    point->set_x((zoomGain * (camera->width() * 0.5) + (_globalScreenX - camera->x())) / camera->zoom());
    point->set_y((zoomGain * (camera->height() * 0.5) + (_globalScreenY - camera->y())) / camera->zoom());
    return point;
}

Ref<VwPoint> VwPointer::getWorldPosition(Ref<VwCamera> camera, Ref<VwPoint> point) const {
    if (!camera) camera = VwG::camera;
    if (!point) point = VwPoint::get();
    // A null camera stays null here, so the game-screen position goes into toWorld with zero
    // scroll.
    getScreenPosition(camera, _cachedPoint);
    toWorld(camera, *_cachedPoint, *point);
    return point;
}

Ref<VwPoint> VwPointer::getPositionInCameraView(Ref<VwCamera> camera, Ref<VwPoint> point) const {
    if (!camera) camera = VwG::camera;
    if (!point) point = VwPoint::get();
    if (!camera) return point->set(_globalScreenX, _globalScreenY), point;
    // Unlike getScreenPosition there is no centring for zoom gain; the view offset is added
    // instead.
    point->set_x((_globalScreenX - camera->x()) / camera->zoom() + camera->viewOffsetX);
    point->set_y((_globalScreenY - camera->y()) / camera->zoom() + camera->viewOffsetY);
    return point;
}

Ref<VwPoint> VwPointer::getPosition(Ref<VwPoint> point) const {
    if (!point) point = VwPoint::get();
    // The world position as of the last updatePositions, not recomputed.
    point->set(x, y);
    return point;
}

bool VwPointer::overlaps(const Ref<VwBasic>& objectOrGroup, const Ref<VwCamera>& camera) const {
    if (!objectOrGroup) return false;
    bool result = false;
    if (auto group = VwGroup::resolveGroup(objectOrGroup)) {
        // Every member is tested, also after a hit.
        group->forEachExists([&](const Ref<VwBasic>& member) {
            // Recursion lets nested groups be searched too.
            if (overlaps(member, camera)) result = true;
        });
    } else if (auto object = runtime::cast<VwObject>(objectOrGroup)) {
        // The cached world position, not one computed for the given camera.
        getPosition(_cachedPoint);
        result = object->overlapsPoint(_cachedPoint, true, camera);
    }
    return result;
}

void VwPointer::updatePositions() {
    // One mapping into the camera serves both the camera-screen and the world position.
    getScreenPosition(VwG::camera, _cachedPoint);
    screenX = toInt(_cachedPoint->x());
    screenY = toInt(_cachedPoint->y());
    // Same point in and out, which toWorld allows.
    toWorld(VwG::camera, *_cachedPoint, *_cachedPoint);
    x = toInt(_cachedPoint->x());
    y = toInt(_cachedPoint->y());
}

void VwPointer::setGlobalScreenPositionUnsafe(double newX, double newY) {
    // The scale mode's scale: window pixels per game pixel.
    const auto& scale = VwCamera::windowScale;
    // Example: a window scale of 2 and 300 window pixels give 150 game pixels. A null scale counts
    // as 1.
    _globalScreenX = toInt(newX / (scale ? scale->x() : 1.0));
    _globalScreenY = toInt(newY / (scale ? scale->y() : 1.0));
    updatePositions();
}

std::string VwPointer::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("x", x), LabelValuePair::weak("y", y)});
}

RUNTIME_DEFINE_CLASS(VwPointer) {
    return runtime::ClassBuilder<Self>("velder.input.VwPointer", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(x))
        .field(RT(y))
        .field(RT(screenX))
        .field(RT(screenY))
        .field(RT(_globalScreenX))
        .field(RT(_globalScreenY))
        .staticField(RT(_cachedPoint))
        .method(RT(getScreenPosition))
        .method(RT(getWorldPosition))
        .method(RT(getPositionInCameraView))
        .method(RT(getPosition))
        .method(RT(overlaps))
        .method(RT(updatePositions))
        .method(RT(setGlobalScreenPositionUnsafe))
        .method(RT(toString));
}

}  // namespace velder
