#include "velder/VwBasic.h"

#include "velder/VwCamera.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::Ref;

void VwBasic::destroy() {
    set_exists(false);
    _cameras = nullptr;
}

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

bool VwBasic::set_visible(bool value) { return visible = value; }
bool VwBasic::set_active(bool value) { return active = value; }
bool VwBasic::set_exists(bool value) { return exists = value; }
bool VwBasic::set_alive(bool value) { return alive = value; }

VwCameraListRef VwBasic::set_cameras(VwCameraListRef value) { return _cameras = std::move(value); }

Ref<VwCamera> VwBasic::get_camera() const {
    if (_cameras && !_cameras->empty()) return (*_cameras)[0];
    const auto& defaults = VwCamera::defaultCameras;
    return defaults && !defaults->empty() ? (*defaults)[0] : nullptr;
}

Ref<VwCamera> VwBasic::set_camera(Ref<VwCamera> camera) {
    if (!_cameras)
        _cameras = std::make_shared<VwCameraList>(VwCameraList{camera});
    else if (_cameras->empty())
        _cameras->push_back(camera);
    else
        (*_cameras)[0] = camera;
    return camera;
}

const VwCameraListRef& VwBasic::get_cameras() const { return _cameras ? _cameras : VwCamera::defaultCameras; }

std::string VwBasic::toString() const {
    return VwStringUtil::getDebugString({LabelValuePair::weak("active", active),
                                         LabelValuePair::weak("visible", visible), LabelValuePair::weak("alive", alive),
                                         LabelValuePair::weak("exists", exists)});
}

RUNTIME_DEFINE_CLASS(VwBasic) {
    return runtime::ClassBuilder<VwBasic>("velder.VwBasic", &runtime::Object::staticClass())
        .constructor<>()
        .field("ID", &VwBasic::ID)
        .field("active", &VwBasic::active, &VwBasic::set_active)
        .field("visible", &VwBasic::visible, &VwBasic::set_visible)
        .field("alive", &VwBasic::alive, &VwBasic::set_alive)
        .field("exists", &VwBasic::exists, &VwBasic::set_exists)
        .property("camera", &VwBasic::get_camera, &VwBasic::set_camera)
        .property("cameras", &VwBasic::get_cameras, &VwBasic::set_cameras)
        .field("velderType", &VwBasic::velderType)
        .field("_cameras", &VwBasic::_cameras)
        .method("destroy", &VwBasic::destroy)
        .method("kill", &VwBasic::kill)
        .method("revive", &VwBasic::revive)
        .method("update", &VwBasic::update)
        .method("draw", &VwBasic::draw)
        .method("set_visible", &VwBasic::set_visible)
        .method("set_active", &VwBasic::set_active)
        .method("set_exists", &VwBasic::set_exists)
        .method("set_alive", &VwBasic::set_alive)
        .method("set_cameras", &VwBasic::set_cameras)
        .method("toString", &VwBasic::toString)
        .method("get_camera", &VwBasic::get_camera)
        .method("set_camera", &VwBasic::set_camera)
        .method("get_cameras", &VwBasic::get_cameras);
}

}  // namespace velder
