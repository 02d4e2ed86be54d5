/*
 * Frees the frame buffer's GL object as its handle dies, unless its name is 0 or the context is
 * gone.
 */
#include "platform/gl/GLFramebuffer.h"

#include <GLES2/gl2.h>

namespace platform {

GLFramebuffer::~GLFramebuffer() {
    if (!owned()) return;
    GLuint name = release();
    glDeleteFramebuffers(1, &name);
}

RUNTIME_DEFINE_CLASS(GLFramebuffer) {
    return runtime::ClassBuilder<Self>("platform.gl.GLFramebuffer", &GLObject::staticClass());
}

}  // namespace platform
