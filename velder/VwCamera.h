#pragma once
#include "velder/VwBasic.h"

namespace velder {

// A view onto the world that the objects queue their drawing into.
class VwCamera : public VwBasic {
public:
    RUNTIME_CLASS()

    // The cameras of every object without its own list; the camera front end keeps it
    // equal to its own list.
    static VwCameraListRef defaultCameras;
    static double defaultZoom;
};

}  // namespace velder
