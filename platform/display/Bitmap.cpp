/*
 * Draws a Bitmap's BitmapData through the render draw list and reports the bitmap's rectangle as
 * its bounds; with no BitmapData it draws nothing and has no bounds.
 */
#include "platform/display/Bitmap.h"

#include <cmath>

namespace platform {

Bitmap::Bitmap(runtime::Ref<BitmapData> bitmapData, std::string pixelSnapping, bool smoothing)
    : bitmapData(std::move(bitmapData)), pixelSnapping(std::move(pixelSnapping)), smoothing(smoothing) {}

std::optional<Rectangle> Bitmap::contentBounds() const {
    if (!bitmapData) return std::nullopt;
    return bitmapData->get_rect();
}

void Bitmap::render(render::DrawList& list, const DrawState& state) {
    if (!bitmapData) return;
    DrawState own = state;
    own.smoothing = smoothing;
    const Matrix& m = state.matrix;
    // AUTO snaps only when the matrix neither scales, rotates nor skews; ALWAYS rounds the offset
    // even then, so a tx of 10.5 becomes 11 and -0.5 becomes 0.
    const bool plain = m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1;
    if (pixelSnapping == PixelSnapping::ALWAYS || (pixelSnapping == PixelSnapping::AUTO && plain)) {
        own.matrix.tx = std::floor(m.tx + 0.5);
        own.matrix.ty = std::floor(m.ty + 0.5);
    }
    bitmapData->recordInto(list, own);
}

RUNTIME_DEFINE_CLASS(Bitmap) {
    return runtime::ClassBuilder<Self>("platform.display.Bitmap", &DisplayObject::staticClass())
        .constructor<runtime::Ref<BitmapData>, std::string, bool>({nullptr, PixelSnapping::AUTO})
        .field(RT(bitmapData))
        .field(RT(pixelSnapping))
        .field(RT(smoothing));
}

}  // namespace platform
