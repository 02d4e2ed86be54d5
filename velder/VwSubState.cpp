/*
 * A sub-state that can draw its own background. When VwG::renderTile is set, init makes a
 * background sprite and set_bgColor writes the colour into its pixel (0, 0); otherwise the colour
 * is only kept in `_bgColor`. close asks the parent state to close it.
 */
#include "velder/VwSubState.h"

#include "velder/VwG.h"

namespace velder {

VwSubState::VwSubState(uint32_t bgColor) : constructorColor_(bgColor) {}

void VwSubState::init() {
    VwState::init();
    if (VwG::renderTile) _bgSprite = runtime::make<VwBGSprite>();
    set_bgColor(constructorColor_);
}

void VwSubState::close() {
    // The check ignores a close from a sub-state that is no longer the parent's open one, so it
    // cannot close whatever replaced it.
    if (_parentState && _parentState->subState.get() == this) _parentState->closeSubState();
}

uint32_t VwSubState::set_bgColor(uint32_t color) {
    if (VwG::renderTile && _bgSprite) {
        if (auto pixels = _bgSprite->get_pixels()) pixels->setPixel32(0, 0, color);
    }
    return _bgColor = color;
}

void VwSubState::draw() {
    if (VwG::renderTile && _bgSprite) _bgSprite->draw();
    VwState::draw();
}

void VwSubState::destroy() {
    // The chain below is destroyed before this state drops its callbacks and parent link.
    VwState::destroy();
    closeCallback = nullptr;
    openCallback = nullptr;
    _parentState = nullptr;
    if (_bgSprite) _bgSprite->destroy();
    _bgSprite = nullptr;
}

RUNTIME_DEFINE_CLASS(VwSubState) {
    return runtime::ClassBuilder<Self>("velder.VwSubState", &VwState::staticClass())
        .constructor<uint32_t>()
        .field(RT(openCallback))
        .field(RT(closeCallback))
        .field(RT(_bgSprite))
        .readOnly("_parentState", &Self::get_parentState)
        .field(RT(_bgColor))
        .field(RT(_created))
        .method(RT(close))
        .method(RT(get_bgColor))
        .method(RT(set_bgColor))
        .method(RT(draw))
        .method(RT(destroy));
}

}  // namespace velder
