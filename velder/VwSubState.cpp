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
    VwState::destroy();
    closeCallback = nullptr;
    openCallback = nullptr;
    _parentState = nullptr;
    if (_bgSprite) _bgSprite->destroy();
    _bgSprite = nullptr;
}

RUNTIME_DEFINE_CLASS(VwSubState) {
    return runtime::ClassBuilder<VwSubState>("velder.VwSubState", &VwState::staticClass())
        .constructor<uint32_t>({0})
        .field("openCallback", &VwSubState::openCallback)
        .field("closeCallback", &VwSubState::closeCallback)
        .field("_bgSprite", &VwSubState::_bgSprite)
        .property("_parentState", &VwSubState::get_parentState)
        .field("_bgColor", &VwSubState::_bgColor)
        .field("_created", &VwSubState::_created)
        .method("close", &VwSubState::close)
        .method("get_bgColor", &VwSubState::get_bgColor)
        .method("set_bgColor", &VwSubState::set_bgColor)
        .method("draw", &VwSubState::draw)
        .method("destroy", &VwSubState::destroy);
}

}  // namespace velder
