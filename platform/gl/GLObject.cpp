/*
 * A handle deletes its object only while its name is nonzero and GLContext::alive(); id is exposed
 * read-only to the runtime.
 */
#include "platform/gl/GLObject.h"

#include "platform/gl/GLContext.h"

namespace platform {

bool GLObject::owned() const { return id_ != 0 && GLContext::alive(); }

RUNTIME_DEFINE_CLASS(GLObject) {
    return runtime::ClassBuilder<Self>("platform.gl.GLObject", nullptr).readOnly("id", &Self::id);
}

}  // namespace platform
