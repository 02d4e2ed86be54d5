// The game on the headless stage: the menu, a game started from the keypad, bullets fired in
// every direction, and then main returns with everything left as it is: no clean-up by hand.
#include "game/ApplicationMain.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "runtime/Error.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"

int main() {
    return runtime::runMain([] {
        auto backend = platform::HeadlessBackend::install();
        ApplicationMain::main();
        int32_t now = 0;
        velder::VwG::game->getTimer = [&now] { return now; };
        auto frames = [&](int count) {
            for (int i = 0; i < count; ++i) {
                now += 17;
                backend->advanceFrames(1);
            }
        };
        auto press = [&](int key) {
            backend->keyDown(key, 0, 3);
            frames(1);
            backend->keyUp(key, 0, 3);
            frames(1);
        };
        frames(30);
        press(98);  // keypad 2: a game
        for (int key : {104, 102, 100, 98, 105, 103, 99, 97}) press(key);
        frames(10);
    });
}
