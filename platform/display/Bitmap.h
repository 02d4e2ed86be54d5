/*
 * Declares the display object that shows a shared BitmapData, with its own snapping and smoothing
 * settings applied at render time.
 */
#pragma once
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObject.h"
#include "platform/display/PixelSnapping.h"

namespace platform {

// Shows a BitmapData on the display list.
class Bitmap : public DisplayObject {
public:
    RUNTIME_CLASS(Bitmap)

    explicit Bitmap(runtime::Ref<BitmapData> bitmapData = nullptr, std::string pixelSnapping = PixelSnapping::AUTO,
                    bool smoothing = false);

    runtime::Ref<BitmapData> bitmapData;
    // Compared with PixelSnapping::ALWAYS and AUTO when rendering; any other string never snaps.
    std::string pixelSnapping;
    bool smoothing = false;

protected:
    std::optional<Rectangle> contentBounds() const override;
    void render(render::DrawList& list, const DrawState& state) override;
};

}  // namespace platform
