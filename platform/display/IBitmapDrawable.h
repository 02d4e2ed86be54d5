#pragma once
#include <optional>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"

namespace platform {

class BitmapData;
namespace render {
class DrawList;
}

// Everything that decides how a source lands in a target bitmap.
struct DrawState {
    Matrix matrix;  // source coordinates to target pixels
    ColorTransform colorTransform;
    BlendMode blendMode = BlendMode::NORMAL;
    std::optional<Rectangle> clipRect;  // in target pixels
    bool smoothing = false;
};

// Anything that can be drawn into a bitmap: bitmaps, display objects, text fields.
class IBitmapDrawable {
public:
    virtual ~IBitmapDrawable() = default;
    // Records the drawing, then paints it into the target.
    void drawInto(BitmapData& target, const DrawState& state);
    // Records the drawing into a list whose target it lands in, to be painted with the list's other commands.
    virtual void recordInto(render::DrawList& list, const DrawState& state) = 0;
};

}  // namespace platform
