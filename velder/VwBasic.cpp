/*
 * Implements the life cycle and the camera choice of the engine's root object. destroy, kill and
 * revive change the exists and alive flags only through the virtual setters, so a subclass that
 * overrides a setter sees these changes. destroy also drops the own camera list. Camera lookups
 * fall back to the static default list while the object has no own list, and set_camera gives it
 * one. toString prints the four flags, and the class is registered by name with its fields,
 * properties and methods.
 */
#include "velder/VwBasic.h"

#include "velder/VwCamera.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::Ref;

// Dropping the own list sends later camera lookups back to the defaults.
void VwBasic::destroy() {
    set_exists(false);
    _cameras = nullptr;
}

// Unlike destroy, kill keeps the camera list, so revive brings the object back as it was.
void VwBasic::kill() {
    set_alive(false);
    set_exists(false);
}

void VwBasic::revive() {
    set_alive(true);
    set_exists(true);
}

void VwBasic::update(double) {}

void VwBasic::draw() {}

// Each setter returns the value it stored.
bool VwBasic::set_visible(bool value) { return visible_ = value; }
bool VwBasic::set_active(bool value) { return active_ = value; }
bool VwBasic::set_exists(bool value) { return exists_ = value; }
bool VwBasic::set_alive(bool value) { return alive_ = value; }

VwCameraListRef VwBasic::set_cameras(VwCameraListRef value) { return _cameras = std::move(value); }

// An own list that is empty falls through to the defaults, unlike get_cameras.
Ref<VwCamera> VwBasic::get_camera() const {
    if (_cameras && !_cameras->empty()) return (*_cameras)[0];
    const auto& defaults = VwCamera::defaultCameras;
    return defaults && !defaults->empty() ? (*defaults)[0] : nullptr;
}

// Only entry 0 changes. A missing list becomes a new one-camera list, detached from the defaults,
// and the other entries of an existing list stay.
Ref<VwCamera> VwBasic::set_camera(Ref<VwCamera> camera) {
    if (!_cameras)
        _cameras = std::make_shared<VwCameraList>(VwCameraList{camera});
    else if (_cameras->empty())
        _cameras->push_back(camera);
    else
        (*_cameras)[0] = camera;
    return camera;
}

// Returns a reference to the static default list while there is no own list.
const VwCameraListRef& VwBasic::get_cameras() const { return _cameras ? _cameras : VwCamera::defaultCameras; }

std::string VwBasic::toString() const {
    return VwStringUtil::getDebugString(
        {LabelValuePair::weak("active", active_), LabelValuePair::weak("visible", visible_),
         LabelValuePair::weak("alive", alive_), LabelValuePair::weak("exists", exists_)});
}

RUNTIME_DEFINE_CLASS(VwBasic) {
    // The kind code is exposed under the name velderType, backed by velderType_; camera and
    // cameras go through their accessors.
    return runtime::ClassBuilder<Self>("velder.VwBasic", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(ID))
        .property(RT_PROP(active))
        .property(RT_PROP(visible))
        .property(RT_PROP(alive))
        .property(RT_PROP(exists))
        .accessors(RT_ACCESSORS(camera))
        .accessors(RT_ACCESSORS(cameras))
        .field("velderType", &Self::velderType_)
        .field(RT(_cameras))
        .method(RT(destroy))
        .method(RT(kill))
        .method(RT(revive))
        .method(RT(update))
        .method(RT(draw))
        .method(RT(toString));
}

}  // namespace velder
