#include "platform/gl/DirectRenderer.h"

#include "platform/display/BitmapData.h"
#include "platform/gl/GLContext.h"
#include "platform/render/DrawList.h"

namespace platform {

// GL draws in the picture's own pixels: the view's transform, alpha and clipping do not apply. What was
// recorded before is painted first, on the calling thread's turn, as GL must see it.
void DirectRenderer::render(render::DrawList& list, const DrawState&) {
    list.flush();
    BitmapData& target = list.target();
    GLContext::pictureIn(target);
    renderDirect(runtime::make<Rectangle>(0, 0, target.get_width(), target.get_height()));
    GLContext::pictureOut(target);
}

RUNTIME_DEFINE_CLASS(DirectRenderer) {
    return runtime::ClassBuilder<Self>("platform.gl.DirectRenderer", &DisplayObject::staticClass());
}

}  // namespace platform
