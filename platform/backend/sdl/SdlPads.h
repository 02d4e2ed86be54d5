#pragma once
#include <SDL.h>

#include <string>
#include <vector>

namespace platform {

class Stage;

// Game controllers and other joysticks as the stage's joystick events. Each device takes the
// lowest free device index and gives it back when removed. Controllers speak the XInput layout;
// other joysticks report their own button, axis, hat and ball numbers as an unknown model.
class SdlPads {
public:
    SdlPads() = default;
    SdlPads(const SdlPads&) = delete;
    SdlPads& operator=(const SdlPads&) = delete;
    ~SdlPads() { closeAll(); }

    // Turns a controller or joystick event into the stage's joystick event; anything else,
    // and events of devices not opened here, are ignored.
    void handle(const SDL_Event& e, Stage& stage);
    void closeAll();

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_Joystick* joystick = nullptr;  // a joystick without a controller layout
        SDL_JoystickID instance = -1;
        std::vector<double> axes;
        bool open() const { return controller || joystick; }
    };

    void handleController(const SDL_Event& e, Stage& stage);
    void handleJoystick(const SDL_Event& e, Stage& stage);
    // Takes the lowest free index; -1 (and the device closed) when it is open already.
    int add(Pad pad);
    int find(SDL_JoystickID instance, bool controller) const;
    void remove(int device);
    void send(Stage& stage, const std::string& type, int device, int id = 0, double x = 0, double y = 0,
              bool withAxes = false);

    std::vector<Pad> pads_;
};

}  // namespace platform
