/*
 * Gives each Sprite a Graphics object at construction. The sprite reports that drawing's bounds as
 * its content bounds and records the drawing as its content, and the graphics object is exposed
 * read-only.
 */
#include "platform/display/Sprite.h"

namespace platform {

Sprite::Sprite() : graphics_(runtime::make<Graphics>()) {}

std::optional<Rectangle> Sprite::contentBounds() const {
    // An empty drawing yields nullopt rather than an empty rectangle.
    if (graphics_->empty()) return std::nullopt;
    return graphics_->getBounds();
}

void Sprite::renderContent(render::DrawList& list, const DrawState& state) { graphics_->recordInto(list, state); }

RUNTIME_DEFINE_CLASS(Sprite) {
    return runtime::ClassBuilder<Self>("platform.display.Sprite", &DisplayObjectContainer::staticClass())
        .constructor<>()
        .accessors(RT_GETTER(graphics));
}

}  // namespace platform
