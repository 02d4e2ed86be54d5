#pragma once
#include "platform/gl/GLObject.h"

namespace platform {

// A shader stage handle.
class GLShader : public GLObject {
public:
    RUNTIME_CLASS(GLShader)

    using GLObject::GLObject;
    ~GLShader() override;
};

}  // namespace platform
