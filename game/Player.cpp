/*
 * Shows the star: init loads its 64 × 64 animated frames, and scared picks frame 1 or frame 0.
 */
#include "game/Player.h"

#include "velder/animation/VwAnimationController.h"

Player::Player() : VwSprite(0, 0) {}

void Player::init() {
    VwSprite::init();
    loadGraphic("assets/images/star.png", true, 64, 64, true);
}

void Player::scared(bool scared) { get_animation()->set_frameIndex(scared ? 1 : 0); }

RUNTIME_DEFINE_CLASS(Player) {
    return runtime::ClassBuilder<Self>("Player", &velder::VwSprite::staticClass())
        .constructor<>()
        .method(RT(scared), {true});
}
