/*
 * A sprite that adds its two speeds to its position on every update, whatever the elapsed time,
 * and takes itself out of PlayState::bulletArray before it dies.
 */
#include "game/Bullet.h"

#include <algorithm>

#include "game/PlayState.h"
#include "velder/effects/VwSpriteUtil.h"

Bullet::Bullet() : VwSprite(0, 0) {}

void Bullet::init() {
    VwSprite::init();
    makeGraphic(10, 10, 0x00000000);
    velder::VwSpriteUtil::drawCircle(runtime::Ref<velder::VwSprite>(this), 5, 5, 5, 0xFFFFA500);
}

void Bullet::update(double elapsed) {
    VwSprite::update(elapsed);
    set_x(x() + xSpeed);
    set_y(y() + ySpeed);
    // The test runs after the move. At x = 815 with xSpeed 6 the bullet reaches 821 and is killed
    // on this same update.
    if (x() < -20 || x() > 820 || y() < -20 || y() > 820) kill();
}

void Bullet::kill() {
    auto& bullets = PlayState::bulletArray;
    auto found = std::find(bullets.begin(), bullets.end(), runtime::Ref<Bullet>(this));
    // Only the first matching entry is erased, and a bullet that is not in the list still dies.
    if (found != bullets.end()) bullets.erase(found);
    VwSprite::kill();
}

RUNTIME_DEFINE_CLASS(Bullet) {
    return runtime::ClassBuilder<Self>("Bullet", &velder::VwSprite::staticClass())
        .constructor<>()
        .field(RT(xSpeed))
        .field(RT(ySpeed))
        .field(RT(maxSpeed))
        .method(RT(kill))
        .method(RT(update));
}
