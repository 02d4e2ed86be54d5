/*
 * An enemy that spawns at a random entry of startPoints and, on each update, steps toward the
 * player. It ends the game on touching the player and dies with the first bullet it touches,
 * scoring one point.
 */
#include "game/Enemy.h"

#include <algorithm>
#include <cmath>

#include "game/Bullet.h"
#include "game/PlayState.h"
#include "game/Player.h"
#include "runtime/Random.h"
#include "velder/animation/VwAnimationController.h"
#include "velder/objectUtil/VwCollision.h"

Enemy::Enemy(int32_t type) : VwSprite(0, 0), type_(type) {}

void Enemy::init() {
    VwSprite::init();
    loadGraphic("assets/images/bug.png", true, 54, 48, true);
    get_animation()->set_frameIndex(type_);
    // ceil(u × 8) − 1 is −1 for u = 0: that draw takes the first point.
    const int32_t count = static_cast<int32_t>(startPoints.size());
    // With four points, u = 0.6 gives ceil(2.4) − 1 = 2, and the clamp keeps the index within 0 to
    // count − 1.
    const int32_t i = std::clamp(static_cast<int32_t>(std::ceil(runtime::Random::next() * count)) - 1, 0, count - 1);
    startPoint = runtime::make<velder::VwVector>(startPoints[i][0], startPoints[i][1]);
    set_x(startPoint->x());
    set_y(startPoint->y());
    offset->set_x(27);
    offset->set_y(24);
}

void Enemy::update(double elapsed) {
    const runtime::Ref<Player> p(&PlayState::runningPlayer("Enemy.update"));
    VwSprite::update(elapsed);
    // The step runs from the fixed start point to the player's current position plus 32, divided
    // by speed. A player at x 400, a start at 0 and speed 100 give 4.32 pixels per update.
    const double dx = (p->x() + 32 - startPoint->x()) / speed;
    const double dy = (p->y() + 32 - startPoint->y()) / speed;
    set_x(x() + dx);
    set_y(y() + dy);
    if (velder::VwCollision::pixelPerfectCheck(runtime::Ref<VwSprite>(this), p)) PlayState::gameOver();

    // A dead enemy tests no more bullets: one hit scores once, and the bullets after it are
    // left for the other enemies.
    auto& bullets = PlayState::bulletArray;
    for (size_t i = 0; i < bullets.size(); ++i) {
        runtime::Ref<Bullet> b = bullets[i];
        if (!velder::VwCollision::pixelPerfectCheck(runtime::Ref<VwSprite>(this), b)) continue;
        ++PlayState::score;
        // b->kill erases the bullet from bulletArray, which shifts the entries after i; the break
        // keeps the loop from reading the shifted list.
        b->kill();
        kill();
        break;
    }
}

RUNTIME_DEFINE_CLASS(Enemy) {
    return runtime::ClassBuilder<Self>("Enemy", &velder::VwSprite::staticClass())
        .constructor<int32_t>()
        .field(RT(startPoints))
        .field(RT(speed))
        .field(RT(startPoint))
        .method(RT(update));
}
