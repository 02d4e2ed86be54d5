/*
 * Frees the render buffer's GL object as its handle dies, unless its name is 0 or the context is
 * gone.
 */
#include "platform/gl/GLRenderbuffer.h"

#include <GLES2/gl2.h>

namespace platform {

GLRenderbuffer::~GLRenderbuffer() {
    if (!owned()) return;
    GLuint name = release();
    glDeleteRenderbuffers(1, &name);
}

RUNTIME_DEFINE_CLASS(GLRenderbuffer) {
    return runtime::ClassBuilder<Self>("platform.gl.GLRenderbuffer", &GLObject::staticClass());
}

}  // namespace platform
