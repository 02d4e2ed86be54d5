#pragma once
#include "platform/gl/GLObject.h"

namespace platform {

// A texture handle.
class GLTexture : public GLObject {
public:
    RUNTIME_CLASS(GLTexture)

    using GLObject::GLObject;
    ~GLTexture() override;
};

}  // namespace platform
