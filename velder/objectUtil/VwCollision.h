#pragma once
#include <cstdint>

#include "platform/geom/Rectangle.h"
#include "runtime/ClassInfo.h"
#include "velder/VwCamera.h"
#include "velder/VwSprite.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/math/VwMatrix.h"
#include "velder/math/VwRect.h"
#include "velder/math/VwVector.h"

namespace velder {

// Pixel-perfect tests between sprites. The scratch objects are shared by every call, so the
// functions are not reentrant; nothing is allocated per call apart from the pooled bitmaps
// that rotated sprites are drawn into.
class VwCollision : public runtime::Object {
public:
    RUNTIME_CLASS(VwCollision)

    static runtime::Ref<VwVector> pointA;
    static runtime::Ref<VwVector> pointB;
    static runtime::Ref<VwVector> centerA;
    static runtime::Ref<VwVector> centerB;
    static runtime::Ref<VwMatrix> matrixA;
    static runtime::Ref<VwMatrix> matrixB;
    static runtime::Ref<VwMatrix> testMatrix;
    static runtime::Ref<VwRect> boundsA;
    static runtime::Ref<VwRect> boundsB;
    static runtime::Ref<VwRect> intersect;
    static runtime::Ref<platform::Rectangle> flashRect;

    // Whether, somewhere in the two sprites' overlapping screen area, both frames have a pixel
    // whose alpha reaches the tolerance. Rotated sprites are turned about their origins into
    // scratch bitmaps first; scale, alpha and colour play no part beyond the frame's pixels.
    static bool pixelPerfectCheck(runtime::Ref<VwSprite> contact, runtime::Ref<VwSprite> target,
                                  int32_t alphaTolerance = 1, runtime::Ref<VwCamera> camera = nullptr);
    // Whether the world point lies on a pixel of the target whose alpha (times the sprite's
    // alpha) reaches the tolerance. A point outside the frame's pixels is a miss.
    static bool pixelPerfectPointCheck(int32_t pointX, int32_t pointY, runtime::Ref<VwSprite> target,
                                       int32_t alphaTolerance = 1);
    // Four immovable, inactive blocks (left, right, top, bottom) of the given thickness, just
    // outside the camera's edges or just inside them; optionally the world bounds follow.
    static runtime::Ref<VwGroup> createCameraWall(runtime::Ref<VwCamera> camera, bool placeOutside, int32_t thickness,
                                                  bool adjustWorldBounds = false);
};

}  // namespace velder
