#pragma once
#include "platform/gl/GLObject.h"

namespace platform {

// A linked program handle.
class GLProgram : public GLObject {
public:
    RUNTIME_CLASS(GLProgram)

    using GLObject::GLObject;
    ~GLProgram() override;
};

}  // namespace platform
