#pragma once
#include <cstdint>
#include <optional>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "runtime/ClassInfo.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/tile/VwDrawItemType.h"
#include "velder/math/VwMatrix.h"

namespace velder {

class VwCamera;
class VwFrame;

// One batch of a camera's draw stack: the geometry of consecutive draws that share a
// graphic and a render state, handed to the platform in one call. Items are recycled
// through the camera's free lists and never destroyed there.
class VwDrawBaseItem : public runtime::Object {
public:
    RUNTIME_CLASS(VwDrawBaseItem)

    // The platform's tile blend flag of a blend mode: add, multiply, screen and subtract
    // have their own; no mode and every other mode draw as normal (0).
    static int32_t blendToInt(std::optional<platform::BlendMode> blend);

    // Next item of the same kind (in a camera's chain or a free list), next in the stack.
    runtime::Ref<VwDrawBaseItem> nextTyped;
    runtime::Ref<VwDrawBaseItem> next;
    runtime::Ref<VwGraphic> graphics;
    bool antialiasing = false;
    bool colored = false;
    bool hasColorOffsets = false;
    int32_t blending = 0;
    runtime::Ref<VwDrawItemType> type;

    // Ready for reuse: graphic, smoothing and links cleared; the flags are overwritten
    // by whoever takes the item.
    virtual void reset();
    virtual void dispose();
    virtual void render(const runtime::Ref<VwCamera>& camera);
    virtual void addQuad(const VwFrame& frame, const VwMatrix& matrix,
                         const platform::ColorTransform* transform = nullptr);
    virtual int32_t get_numVertices() const { return 0; }
    virtual int32_t get_numTriangles() const { return 0; }
};

}  // namespace velder
