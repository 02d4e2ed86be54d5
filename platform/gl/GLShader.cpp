/*
 * Frees the shader's GL object as its handle dies, unless its name is 0 or the context is gone.
 */
#include "platform/gl/GLShader.h"

#include <GLES2/gl2.h>

namespace platform {

GLShader::~GLShader() {
    if (!owned()) return;
    GLuint name = release();
    glDeleteShader(name);
}

RUNTIME_DEFINE_CLASS(GLShader) {
    return runtime::ClassBuilder<Self>("platform.gl.GLShader", &GLObject::staticClass());
}

}  // namespace platform
