// A game of one state on the engine alone, run headless: it draws a picture from its own asset
// folder, and the program checks what the screen shows and that no other game's assets came along.
#include <cstdio>
#include <string>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/assets/Resources.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "runtime/Error.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"

using namespace velder;

// The game's one state: its 8 × 8 picture at (40, 40) on a black field.
class PlayState : public VwState {
public:
    RUNTIME_CLASS(PlayState)

    void create() override {
        VwG::camera->bgColor = 0xFF000000;
        add(runtime::make<VwSprite>(40, 40, runtime::Dynamic(std::string("images/square.png"))));
    }
};

// The game object makes its states by class, so a state registers its class.
RUNTIME_DEFINE_CLASS(PlayState) {
    return runtime::ClassBuilder<Self>("PlayState", &VwState::staticClass()).constructor<>();
}

namespace {

int failures = 0;

void check(bool holds, const std::string& what) {
    std::printf("%s: %s\n", holds ? "ok" : "FAILED", what.c_str());
    if (!holds) ++failures;
}

}  // namespace

int main() {
    runtime::runMain([] {
        // No window: the screen is a frame buffer, and time moves when the program says so.
        auto screen = platform::HeadlessBackend::install();
        platform::Assets::registerLibrary("default", runtime::make<platform::FolderAssetLibrary>(GAME_ASSETS));
        platform::Lib::create(
            [] {
                // 100 × 100, first state PlayState, zoom 1, 60 updates and draws a second, no splash.
                platform::Lib::current()->addChild(
                    runtime::make<VwGame>(100, 100, &PlayState::staticClass(), 1.0, 60, 60, true));
            },
            100, 100);
        screen->advanceFrames(2);

        check(screen->frameBuffer().getPixel32(44, 44) == 0xFF3366CC, "the picture from the game's folder is drawn");
        check(screen->frameBuffer().getPixel32(20, 80) == 0xFF000000, "the field around it is black");
        check(platform::Assets::exists("velder/sounds/beep.ogg"), "the engine's own assets are served");
        for (const char* id : {"assets/images/star.png", "assets/music/powerhouse.ogg"}) {
            check(!platform::Assets::exists(id), std::string("no asset ") + id);
            check(!platform::findResource(id), std::string("no embedded file ") + id);
        }
    });
    return failures == 0 ? 0 : 1;
}
