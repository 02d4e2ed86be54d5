// Loads queued and a worker thread making them when main returns: the program still ends with
// status zero, the worker finishing what it was given and joined before the process goes.
#include "game/DefaultAssetLibrary.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"

int main() {
    return runtime::runMain([] {
        auto backend = platform::HeadlessBackend::install();
        platform::Lib::create(nullptr, 100, 100, 60, 0x000000);
        auto library = runtime::make<DefaultAssetLibrary>();
        int32_t handed = 0;
        for (int32_t i = 0; i < 20; ++i)
            library->loadBitmapData("assets/images/bug.png",
                                    [&handed](runtime::Ref<platform::BitmapData>) { ++handed; });
        library->loadFont("velder/fonts/nokiafc22.ttf", nullptr);
        backend->advanceFrames(1);  // the worker starts
    });
}
