// Opens a window on the SDL backend with the engine's keyboard, pushes keypad keys through SDL's
// event queue with Num Lock on and off, and prints every key the keyboard sees just pressed.
#include <SDL.h>

#include <cstdio>

#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "runtime/Error.h"
#include "velder/input/keyboard/VwKeyboard.h"

using namespace platform;

namespace {

void pushKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = scancode;
    e.key.keysym.sym = sym;
    e.key.keysym.mod = mod;
    SDL_PushEvent(&e);
}

}  // namespace

int main() {
    return runtime::runMain([] {
        Lib::setBackend(runtime::make<SdlBackend>());
        runtime::Ref<velder::VwKeyboard> keys;
        int frames = 0;
        Lib::create(
            [&] {
                keys = runtime::make<velder::VwKeyboard>();
                Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) {
                    keys->update();
                    for (const auto& input : keys->getIsDown())
                        if (input->get_justPressed()) std::printf("justPressed %d\n", input->ID);
                    switch (++frames) {
                        case 2:
                            pushKey(SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM);   // Num Lock on
                            pushKey(SDL_SCANCODE_KP_7, SDLK_HOME, KMOD_NONE);  // Num Lock off: the key's other use
                            break;
                        case 6:
                            keys->destroy();
                            Lib::exit();
                            break;
                        default:
                            break;
                    }
                });
            },
            64, 48, 60, 0, 0, "Keypad");
    });
}
