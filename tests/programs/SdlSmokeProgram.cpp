// Opens a small window on the SDL backend, pushes a key through SDL's event queue, prints the key
// as the stage received it and saves the window's picture as a PNG file (the path is the argument).
#include <SDL.h>

#include <cstdio>
#include <fstream>

#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"

using namespace platform;

namespace {

constexpr int TIMEOUT_MS = 20000;

void pushKeypadOne() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_KP_1;
    e.key.keysym.sym = SDLK_KP_1;
    e.key.keysym.mod = KMOD_NUM;
    SDL_PushEvent(&e);
}

bool savePicture(const BitmapData& picture, const std::string& path) {
    runtime::Ref<ByteArray> png = picture.encode(picture.get_rect());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), png->get_length());
    return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return 2;
    }
    const std::string picturePath = argv[1];
    int exitCode = 1;
    const int rc = runtime::runMain([&] {
        auto backend = runtime::make<SdlBackend>();
        Lib::setBackend(backend);
        int frames = 0;
        bool keyArrived = false, captureAsked = false;
        Lib::create(
            [&] {
                auto square = runtime::make<Bitmap>(runtime::make<BitmapData>(16, 16, true, 0xFFFF0000));
                square->set_x(8);
                square->set_y(8);
                Lib::current()->addChild(square);
                Stage* stage = Lib::stage();
                stage->addEventListener(KeyboardEvent::KEY_DOWN, [&](Event& e) {
                    auto& key = static_cast<KeyboardEvent&>(e);
                    std::printf("keyDown %d %d %d\n", key.keyCode, key.charCode, key.keyLocation);
                    std::fflush(stdout);
                    keyArrived = true;
                });
                stage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
                    if (++frames == 2) pushKeypadOne();
                    if (keyArrived && !captureAsked) {
                        captureAsked = true;
                        backend->captureWindow([&](const runtime::Ref<BitmapData>& picture) {
                            std::printf("captured %d %d\n", picture->get_width(), picture->get_height());
                            if (savePicture(*picture, picturePath)) exitCode = 0;
                            Lib::exit();
                        });
                    }
                    if (Lib::getTimer() > TIMEOUT_MS) {
                        std::puts("timed out");
                        Lib::exit();
                    }
                });
            },
            64, 48, 60, 0x3366CC, 0, "Smoke");
    });
    return rc != 0 ? rc : exitCode;
}
