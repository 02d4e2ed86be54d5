#pragma once
#include "platform/gl/DirectRenderer.h"
#include "runtime/Function.h"

namespace platform {

// A display object that draws with GL: the renderer calls its render function when it reaches it.
class OpenGLView : public DirectRenderer {
public:
    RUNTIME_CLASS(OpenGLView)

    // Makes the GL context when there is none yet; raises an error when none can be made.
    OpenGLView();

    // Replaceable; called with the picture's rectangle. Nothing is drawn while it is null.
    runtime::Function<void(runtime::Ref<Rectangle>)> render;

protected:
    void renderDirect(const runtime::Ref<Rectangle>& rect) override;
};

}  // namespace platform
