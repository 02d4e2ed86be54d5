/*
 * Frees the texture's GL object as its handle dies, unless its name is 0 or the context is gone.
 */
#include "platform/gl/GLTexture.h"

#include <GLES2/gl2.h>

namespace platform {

GLTexture::~GLTexture() {
    if (!owned()) return;
    GLuint name = release();
    glDeleteTextures(1, &name);
}

RUNTIME_DEFINE_CLASS(GLTexture) {
    return runtime::ClassBuilder<Self>("platform.gl.GLTexture", &GLObject::staticClass());
}

}  // namespace platform
