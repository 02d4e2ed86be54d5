/*
 * Building a view makes the GL context, so a missing context fails at construction; each direct
 * render is forwarded to the render function, skipped while it is null.
 */
#include "platform/gl/OpenGLView.h"

#include "platform/gl/GLContext.h"

namespace platform {

OpenGLView::OpenGLView() { GLContext::require(); }

void OpenGLView::renderDirect(const runtime::Ref<Rectangle>& rect) {
    if (render) render(rect);
}

RUNTIME_DEFINE_CLASS(OpenGLView) {
    return runtime::ClassBuilder<Self>("platform.gl.OpenGLView", &DirectRenderer::staticClass())
        .constructor<>()
        .field(RT(render));
}

}  // namespace platform
