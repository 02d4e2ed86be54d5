#pragma once
#include "platform/gl/GLObject.h"

namespace platform {

// A render buffer handle.
class GLRenderbuffer : public GLObject {
public:
    RUNTIME_CLASS(GLRenderbuffer)

    using GLObject::GLObject;
    ~GLRenderbuffer() override;
};

}  // namespace platform
