#pragma once
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

// A container with its own vector drawing beneath its children.
class Sprite : public DisplayObjectContainer {
public:
    RUNTIME_CLASS(Sprite)

    Sprite();

    const runtime::Ref<Graphics>& get_graphics() const { return graphics_; }

protected:
    std::optional<Rectangle> contentBounds() const override;
    void renderContent(render::DrawList& list, const DrawState& state) override;

private:
    runtime::Ref<Graphics> graphics_;
};

}  // namespace platform
