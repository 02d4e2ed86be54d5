#pragma once
#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that draws with GL where the renderer reaches it: the picture drawn so far
// goes to GL first, and what GL leaves on the screen target comes back into the picture.
class DirectRenderer : public DisplayObject {
public:
    RUNTIME_CLASS(DirectRenderer)

protected:
    void render(render::DrawList& list, const DrawState& state) override;
    // The GL drawing; the rectangle is the picture's, in pixels.
    virtual void renderDirect(const runtime::Ref<Rectangle>& rect) = 0;
};

}  // namespace platform
