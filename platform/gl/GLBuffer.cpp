/*
 * Frees the buffer's GL object as its handle dies, unless its name is 0 or the context is gone.
 */
#include "platform/gl/GLBuffer.h"

#include <GLES2/gl2.h>

namespace platform {

GLBuffer::~GLBuffer() {
    if (!owned()) return;
    GLuint name = release();
    glDeleteBuffers(1, &name);
}

RUNTIME_DEFINE_CLASS(GLBuffer) {
    return runtime::ClassBuilder<Self>("platform.gl.GLBuffer", &GLObject::staticClass());
}

}  // namespace platform
