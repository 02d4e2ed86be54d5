/*
 * Frees the program's GL object as its handle dies, unless its name is 0 or the context is gone.
 */
#include "platform/gl/GLProgram.h"

#include <GLES2/gl2.h>

namespace platform {

GLProgram::~GLProgram() {
    if (!owned()) return;
    GLuint name = release();
    glDeleteProgram(name);
}

RUNTIME_DEFINE_CLASS(GLProgram) {
    return runtime::ClassBuilder<Self>("platform.gl.GLProgram", &GLObject::staticClass());
}

}  // namespace platform
