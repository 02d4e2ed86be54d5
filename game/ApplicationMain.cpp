/*
 * main hands the package details and window settings to Lib::create, which calls onWindowReady
 * once the window exists. onWindowReady fixes the stage's alignment and scaling, moves to the
 * executable's folder, initialises the assets, then starts the game one of two ways: a static main
 * on Main if there is one, otherwise a new DocumentClass.
 */
#include "game/ApplicationMain.h"

#include "game/DocumentClass.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageScaleMode.h"
#include "runtime/Error.h"

using platform::Lib;

// Definitions of the static members; the sprites start null and the forced sizes start at 0.
runtime::Ref<platform::Sprite> ApplicationMain::barA;
runtime::Ref<platform::Sprite> ApplicationMain::barB;
runtime::Ref<platform::Sprite> ApplicationMain::container;
int32_t ApplicationMain::forceWidth = 0;
int32_t ApplicationMain::forceHeight = 0;

void ApplicationMain::main() {
    Lib::setPackage("Morsk", "Tarvik", "com.morsk.tarvik", "0.0.1");
    int flags = Lib::VSYNC | Lib::RESIZABLE | Lib::ALLOW_SHADERS | Lib::HARDWARE;
    Lib::create(onWindowReady, 800, 800, 60.0, 0x000000, flags, "Tarvik", nullptr);
}

void ApplicationMain::onWindowReady() {
    platform::Stage* stage = Lib::current()->get_stage();
    stage->align = platform::StageAlign::TOP_LEFT;
    stage->set_scaleMode(platform::StageScaleMode::NO_SCALE);
    // Assets are embedded, so a folder that cannot be entered changes nothing.
    try {
        // The working directory is set before Assets::initialize so that asset setup already runs
        // from the executable's folder.
        Lib::setWorkingDirectory(Lib::executableFolder());
    } catch (const std::exception&) {
    }
    platform::Assets::initialize();

    const runtime::ClassInfo& mainClass = Main::staticClass();
    // A static main on Main wins: it is called and the return skips DocumentClass entirely.
    if (mainClass.findStatic("main")) {
        mainClass.readStatic("main").call({});
        return;
    }
    runtime::Ref<runtime::Object> entry = DocumentClass::staticClass().create();
    // The entry joins the display list only when it is a DisplayObject; any other object is
    // created and left unattached.
    if (auto sprite = runtime::cast<platform::DisplayObject>(entry)) Lib::current()->addChild(sprite);
}
