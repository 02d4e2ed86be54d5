/*
 * Starts the game: init places the game object, opening on the menu, under this sprite, and the
 * class registration names the start-up settings and the shared music for the runtime.
 */
#include "game/Main.h"

#include "game/Menu.h"
#include "velder/VwGame.h"

runtime::Ref<velder::VwSound> Main::music;

void Main::init() {
    Sprite::init();
    addChild(runtime::make<velder::VwGame>(gameWidth, gameHeight, &Menu::staticClass(), zoom, framerate, framerate,
                                           skipSplash, startFullScreen));
}

RUNTIME_DEFINE_CLASS(Main) {
    return runtime::ClassBuilder<Self>("Main", &platform::Sprite::staticClass())
        .constructor<>()
        .field(RT(gameHeight))
        .field(RT(gameWidth))
        .field(RT(zoom))
        .field(RT(framerate))
        .field(RT(skipSplash))
        .field(RT(startFullScreen))
        .staticField(RT(music));
}
