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
    return runtime::ClassBuilder<Main>("Main", &platform::Sprite::staticClass())
        .constructor<>()
        .field("gameHeight", &Main::gameHeight)
        .field("gameWidth", &Main::gameWidth)
        .field("zoom", &Main::zoom)
        .field("framerate", &Main::framerate)
        .field("skipSplash", &Main::skipSplash)
        .field("startFullScreen", &Main::startFullScreen)
        .staticField("music", &Main::music);
}
