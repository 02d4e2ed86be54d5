#pragma once
#include "platform/gl/GLObject.h"

namespace platform {

// A vertex or index buffer handle.
class GLBuffer : public GLObject {
public:
    RUNTIME_CLASS(GLBuffer)

    using GLObject::GLObject;
    ~GLBuffer() override;
};

}  // namespace platform
