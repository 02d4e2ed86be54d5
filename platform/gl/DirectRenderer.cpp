#include "platform/gl/DirectRenderer.h"

#include "platform/display/BitmapData.h"
#include "platform/gl/GLContext.h"

namespace platform {

// GL draws in the picture's own pixels: the view's transform, alpha and clipping do not apply.
void DirectRenderer::render(BitmapData& target, const DrawState&) {
    GLContext::pictureIn(target);
    renderDirect(runtime::make<Rectangle>(0, 0, target.get_width(), target.get_height()));
    GLContext::pictureOut(target);
}

RUNTIME_DEFINE_CLASS(DirectRenderer) {
    return runtime::ClassBuilder<Self>("platform.gl.DirectRenderer", &DisplayObject::staticClass());
}

}  // namespace platform
