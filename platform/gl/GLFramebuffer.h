#pragma once
#include "platform/gl/GLObject.h"

namespace platform {

// A frame buffer handle.
class GLFramebuffer : public GLObject {
public:
    RUNTIME_CLASS(GLFramebuffer)

    using GLObject::GLObject;
    ~GLFramebuffer() override;
};

}  // namespace platform
