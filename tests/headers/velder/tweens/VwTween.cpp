// The tween's header alone is enough to start each kind of tween and to use the tween it hands back.
#include "velder/tweens/VwTween.h"

namespace velder {

void callTween() {
    auto sprite = runtime::make<VwSprite>();
    runtime::Ref<VarTween> fade = VwTween::tween(sprite, runtime::record({{"alpha", 0.0}}), 0.5);
    fade->then(VwTween::num(0, 1))->wait(0.25);
    VwTween::angle(sprite, 0, 90)->sprite->set_angle(45);
    VwTween::color(sprite, 1, 0xFF000000, 0xFFFFFFFF)->cancel();
    VwTween::linearMotion(sprite, 0, 0, 10, 10)->setObject(sprite);
    VwTween::quadMotion(sprite, 0, 0, 5, 5, 10, 10)->x += 1;
    VwTween::cubicMotion(sprite, 0, 0, 1, 1, 2, 2, 3, 3)->y += 1;
    VwTween::circularMotion(sprite, 0, 0, 5, 0, true)->restart();
    VwTween::linearPath(sprite, {})->addPoint(1, 1)->getPoint(0)->set(2, 2);
    VwTween::quadPath(sprite, {})->addPoint(1, 1);
    VwTween::globalManager->completeAll();
    fade->manager->clear();
}

}  // namespace velder
