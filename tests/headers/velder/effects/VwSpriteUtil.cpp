// The utility's header alone is enough to draw on a sprite, flicker it and fade it, and to use
// what each call hands back.
#include "velder/effects/VwSpriteUtil.h"

namespace velder {

void callSpriteUtil() {
    auto sprite = runtime::make<VwSprite>();
    VwSpriteUtil::drawRect(sprite, 0, 0, 4, 4)->set_alpha(0.5);
    runtime::Ref<VwFlicker> flicker = VwSpriteUtil::flicker(sprite, 1, 0.1);
    flicker->stop();
    VwSpriteUtil::stopFlickering(sprite)->revive();
    VwSpriteUtil::fadeIn(sprite, 0.5)->kill();
}

}  // namespace velder
