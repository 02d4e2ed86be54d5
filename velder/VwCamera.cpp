#include "velder/VwCamera.h"

namespace velder {

// Constant-initialised: the camera front end, made during start-up, installs its list.
VwCameraListRef VwCamera::defaultCameras;
double VwCamera::defaultZoom = 1.0;

RUNTIME_DEFINE_CLASS(VwCamera) {
    return runtime::ClassBuilder<VwCamera>("velder.VwCamera", &VwBasic::staticClass())
        .staticField("defaultCameras", &VwCamera::defaultCameras)
        .staticField("defaultZoom", &VwCamera::defaultZoom);
}

}  // namespace velder
