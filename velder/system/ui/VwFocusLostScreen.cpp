#include "velder/system/ui/VwFocusLostScreen.h"

#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"

namespace velder {

VwFocusLostScreen::VwFocusLostScreen() { set_visible(false); }

// A dimmed stage; the overlay's symbol comes with its own issue.
void VwFocusLostScreen::draw() {
    auto& g = *get_graphics();
    g.clear();
    if (platform::Stage* stage = get_stage()) {
        g.beginFill(0x000000, 0.5);
        g.drawRect(0, 0, stage->get_stageWidth(), stage->get_stageHeight());
        g.endFill();
    }
}

RUNTIME_DEFINE_CLASS(VwFocusLostScreen) {
    return runtime::ClassBuilder<VwFocusLostScreen>("velder.system.ui.VwFocusLostScreen",
                                                    &platform::Sprite::staticClass())
        .constructor<>()
        .method("draw", &VwFocusLostScreen::draw);
}

}  // namespace velder
