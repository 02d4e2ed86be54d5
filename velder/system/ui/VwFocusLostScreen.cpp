/*
 * Builds the paused-game overlay: init paints the backdrop and triangle, adds the faded logo as a
 * child and hides the overlay, and draw can be called again to repaint it for the current stage
 * size. The drawing runs on this sprite's own graphics, so the logo child stays as it is across
 * redraws.
 */
#include "velder/system/ui/VwFocusLostScreen.h"

#include <algorithm>

#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "runtime/Number.h"
#include "velder/VwG.h"
#include "velder/graphics/VwAssets.h"
#include "velder/system/scaleModes/BaseScaleMode.h"

namespace velder {

// Adding the logo hands `this` to it as its parent, so it waits for a reference.
void VwFocusLostScreen::init() {
    // The base sprite is set up first, so the graphics and child list exist before drawing and
    // adding the logo.
    platform::Sprite::init();
    draw();
    auto logo = runtime::make<platform::Sprite>();
    VwAssets::drawLogo(*logo->get_graphics());
    // The logo is drawn at a fifth of its size, 5 pixels in from the corner, at 35% opacity.
    logo->set_scaleY(0.2);
    logo->set_scaleX(0.2);
    logo->set_y(5);
    logo->set_x(5);
    logo->set_alpha(0.35);
    addChild(logo);
    // The overlay stays hidden until something shows it.
    set_visible(false);
}

void VwFocusLostScreen::draw() {
    platform::Stage* stage = VwG::get_stage();
    // Without a stage, the size is 0 by 0, so nothing visible is drawn.
    const int32_t width = stage ? runtime::toInt(stage->get_stageWidth()) : 0;
    const int32_t height = stage ? runtime::toInt(stage->get_stageHeight()) : 0;
    auto& g = *get_graphics();
    g.clear();
    g.beginFill(0x000000, 0.5);
    g.drawRect(0, 0, width, height);
    g.endFill();

    const int32_t halfWidth = runtime::toInt(width * 0.5);
    const int32_t halfHeight = runtime::toInt(height * 0.5);
    // Example: an 800x600 stage gives a centre of (400,300) and an arm of 100, so the triangle's
    // points are (300,200), (500,300) and (300,400).
    const int32_t arm = runtime::toInt(std::min(halfWidth, halfHeight) / 3.0);
    g.beginFill(0xFFFFFF, 0.65);
    g.moveTo(halfWidth - arm, halfHeight - arm);
    g.lineTo(halfWidth + arm, halfHeight);
    g.lineTo(halfWidth - arm, halfHeight + arm);
    g.lineTo(halfWidth - arm, halfHeight - arm);
    g.endFill();

    // The scale mode's offset is where the game sprite sits in the window; negating it puts the
    // overlay at the window's corner.
    set_x(-VwG::scaleMode()->offset->x());
    set_y(-VwG::scaleMode()->offset->y());
}

RUNTIME_DEFINE_CLASS(VwFocusLostScreen) {
    return runtime::ClassBuilder<Self>("velder.system.ui.VwFocusLostScreen", &platform::Sprite::staticClass())
        .constructor<>()
        .method(RT(draw));
}

}  // namespace velder
