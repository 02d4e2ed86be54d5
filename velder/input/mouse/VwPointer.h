#pragma once
#include <cstdint>
#include <string>

#include "runtime/ClassInfo.h"
#include "velder/VwCamera.h"
#include "velder/math/VwPoint.h"

namespace velder {

class VwBasic;

// Where a pointer is, as integers, in the game screen, in VwG.camera's screen and in the world,
// with conversions into any camera. The camera-screen and world fields follow VwG.camera as of
// the last updatePositions. Its conversions read cameras and objects, so its source sits with
// the object helpers.
class VwPointer : public runtime::Object {
public:
    RUNTIME_CLASS(VwPointer)

    int32_t x = 0;
    int32_t y = 0;
    int32_t screenX = 0;
    int32_t screenY = 0;

    // The scratch point of the conversions, shared by every pointer.
    static runtime::Ref<VwPoint> _cachedPoint;

    // A missing camera means VwG.camera, a missing point a new pooled one, which is returned.
    runtime::Ref<VwPoint> getScreenPosition(runtime::Ref<VwCamera> camera = nullptr,
                                            runtime::Ref<VwPoint> point = nullptr) const;
    runtime::Ref<VwPoint> getWorldPosition(runtime::Ref<VwCamera> camera = nullptr,
                                           runtime::Ref<VwPoint> point = nullptr) const;
    runtime::Ref<VwPoint> getPositionInCameraView(runtime::Ref<VwCamera> camera = nullptr,
                                                  runtime::Ref<VwPoint> point = nullptr) const;
    runtime::Ref<VwPoint> getPosition(runtime::Ref<VwPoint> point = nullptr) const;
    // Whether the world position lies on the object or on an existing member of the group; false
    // for null and for anything that has no position.
    bool overlaps(const runtime::Ref<VwBasic>& objectOrGroup, const runtime::Ref<VwCamera>& camera = nullptr) const;
    void updatePositions();
    // A position in window pixels inside the game sprite.
    void setGlobalScreenPositionUnsafe(double newX, double newY);
    std::string toString() const override;

protected:
    int32_t _globalScreenX = 0;
    int32_t _globalScreenY = 0;
};

}  // namespace velder
