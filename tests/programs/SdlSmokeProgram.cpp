// Opens a small window on the SDL backend and, frame by frame: pushes keys and a mouse button through
// SDL's event queue, plugs in a virtual game controller and a virtual plain joystick and works them,
// unplugs them, saves the window's picture as a PNG file (the path is the argument), then asks for a
// larger window and saves its picture beside the first ("-resized" before the extension). Everything
// the stage receives is printed.
#include <SDL.h>

#include <cstdio>
#include <fstream>

#include "platform/Lib.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/events/JoystickEvent.h"
#include "platform/events/KeyboardEvent.h"
#include "platform/events/MouseEvent.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"

using namespace platform;

namespace {

// Checked against Lib::getTimer in every frame. It ends the run if the captures and the resize
// never bring Lib::exit.
constexpr int TIMEOUT_MS = 20000;

// The keypad 1 key with num lock held, pushed straight into SDL's queue. The stage's keyDown
// listener shows what key code, char code and location the backend makes of it.
void pushKeypadOne() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_KP_1;
    e.key.keysym.sym = SDLK_KP_1;
    e.key.keysym.mod = KMOD_NUM;
    SDL_PushEvent(&e);
}

// The A key of a layout that types "é" there: the key event, then its text.
void pushLetterTypingText() {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.state = SDL_PRESSED;
    e.key.keysym.scancode = SDL_SCANCODE_A;
    e.key.keysym.sym = SDLK_a;
    SDL_PushEvent(&e);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    // The two bytes are "é" in UTF-8. The copy is bounded by the event's text buffer.
    SDL_strlcpy(text.text.text, "\xC3\xA9", sizeof(text.text.text));
    SDL_PushEvent(&text);
}

// The coordinates are window pixels. The mouseDown listener prints them as the stage coordinates
// it receives.
void pushLeftButton(int x, int y) {
    SDL_Event e{};
    e.type = SDL_MOUSEBUTTONDOWN;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.state = SDL_PRESSED;
    e.button.x = x;
    e.button.y = y;
    SDL_PushEvent(&e);
}

// Two virtual devices. The first is typed as a game controller, with 6 axes, 15 buttons and no
// hat. The second is of unknown type, with 2 axes, 4 buttons and 1 hat, so it stays a plain
// joystick.
struct VirtualPads {
    SDL_Joystick* controller = nullptr;
    SDL_Joystick* joystick = nullptr;

    void plugIn() {
        controller = SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_GAMECONTROLLER, 6, 15, 0));
        joystick = SDL_JoystickOpen(SDL_JoystickAttachVirtual(SDL_JOYSTICK_TYPE_UNKNOWN, 2, 4, 1));
    }
    void work() {
        SDL_JoystickSetVirtualButton(controller, SDL_CONTROLLER_BUTTON_A, SDL_PRESSED);
        SDL_JoystickSetVirtualHat(joystick, 0, SDL_HAT_LEFTUP);
        SDL_JoystickSetVirtualButton(joystick, 3, SDL_PRESSED);
        // -32768 is the lowest value of SDL's axis range, so axis 1 is pushed fully to its
        // negative end.
        SDL_JoystickSetVirtualAxis(joystick, 1, -32768);
    }
    void unplug() {
        // The instance ID is read before the device is closed. Detaching takes a device index,
        // which is found again by matching instance IDs, since the indexes shift as devices go.
        for (SDL_Joystick* j : {joystick, controller}) {
            const SDL_JoystickID id = SDL_JoystickInstanceID(j);
            SDL_JoystickClose(j);
            for (int i = 0; i < SDL_NumJoysticks(); ++i)
                if (SDL_JoystickGetDeviceInstanceID(i) == id) SDL_JoystickDetachVirtual(i);
        }
    }
};

void printJoystick(Event& e) {
    auto& j = static_cast<JoystickEvent&>(e);
    std::printf("joy %s %d %d %g %g", j.type.c_str(), j.device, j.id, j.x, j.y);
    for (double a : j.axis) std::printf(" %g", a);
    std::printf("\n");
}

// The whole picture is encoded as a PNG. The result is false when the file could not be opened or
// written.
bool savePicture(const BitmapData& picture, const std::string& path) {
    runtime::Ref<ByteArray> png = picture.encode(picture.get_rect());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), png->get_length());
    return static_cast<bool>(out);
}

// "out/pic.png" becomes "out/pic-resized.png", and "pic" with no dot becomes "pic-resized".
std::string resizedPath(const std::string& path) {
    const size_t dot = path.rfind('.');
    return dot == std::string::npos ? path + "-resized" : path.substr(0, dot) + "-resized" + path.substr(dot);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: %s picture.png\n", argv[0]);
        return 2;
    }
    const std::string picturePath = argv[1];
    // Stays 1 unless the first picture is saved. A failed save of the resized picture sets it back
    // to 1.
    int exitCode = 1;
    const int rc = runtime::runMain([&] {
        auto backend = runtime::make<SdlBackend>();
        Lib::setBackend(backend);
        int frames = 0;
        VirtualPads pads;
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
                });
                for (const std::string* type :
                     {&JoystickEvent::DEVICE_ADDED, &JoystickEvent::DEVICE_REMOVED, &JoystickEvent::BUTTON_DOWN,
                      &JoystickEvent::HAT_MOVE, &JoystickEvent::AXIS_MOVE})
                    stage->addEventListener(*type, printJoystick);
                stage->addEventListener(MouseEvent::MOUSE_DOWN, [&](Event& e) {
                    auto& mouse = static_cast<MouseEvent&>(e);
                    std::printf("mouseDown %g %g\n", mouse.stageX, mouse.stageY);
                });
                // Fired by the stage->resize(80, 60) of frame 10's capture. It prints the new
                // size, captures again, saves beside the first picture and ends the program.
                stage->addEventListener(Event::RESIZE, [&](Event&) {
                    std::printf("resize %d %d\n", Lib::stage()->get_stageWidth(), Lib::stage()->get_stageHeight());
                    backend->captureWindow([&](const runtime::Ref<BitmapData>& picture) {
                        std::printf("captured %d %d\n", picture->get_width(), picture->get_height());
                        if (!savePicture(*picture, resizedPath(picturePath))) exitCode = 1;
                        Lib::exit();
                    });
                });
                stage->addEventListener(Event::ENTER_FRAME, [&](Event&) {
                    // Input and devices come at frame 2, pad changes at 5, unplugging at 8 and the
                    // capture at 10. The frames between them let SDL's queue be pumped and the
                    // events reach the stage before the next step.
                    switch (++frames) {
                        case 2:
                            pushKeypadOne();
                            pushLetterTypingText();
                            pushLeftButton(10, 12);
                            pads.plugIn();
                            break;
                        case 5:
                            pads.work();
                            break;
                        case 8:
                            pads.unplug();
                            break;
                        case 10:
                            backend->captureWindow([&](const runtime::Ref<BitmapData>& picture) {
                                std::printf("captured %d %d\n", picture->get_width(), picture->get_height());
                                if (savePicture(*picture, picturePath)) exitCode = 0;
                                Lib::stage()->resize(80, 60);
                            });
                            break;
                        default:
                            break;
                    }
                    if (Lib::getTimer() > TIMEOUT_MS) {
                        std::puts("timed out");
                        Lib::exit();
                    }
                });
            },
            64, 48, 60, 0x3366CC, 0, "Smoke");
    });
    // A non-zero status from runMain wins. Otherwise the outcome of the picture saves decides the
    // exit code.
    return rc != 0 ? rc : exitCode;
}
