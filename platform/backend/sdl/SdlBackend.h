#pragma once
#include <SDL.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/FramePacer.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/display/Stage.h"

namespace platform {

// The stage in an SDL window: events in, the frame buffer out through one streaming texture.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    void run(Stage& stage, const WindowOptions& options, const std::function<void()>& ready) override;
    int32_t getTimer() const override;
    void setDisplayState(const std::string& state) override;
    void setCursorVisible(bool visible) override;
    void quit() override { running_ = false; }

    SDL_Window* window() const { return window_; }
    // Reads back the window's picture at the next presented frame and hands it over.
    void captureWindow(std::function<void(const runtime::Ref<BitmapData>&)> onCaptured);

private:
    struct Pad {
        SDL_GameController* controller = nullptr;
        SDL_JoystickID instance = -1;
        std::array<double, CONTROLLER_AXES> axes{};
    };

    void open(const WindowOptions& options);
    void close();
    void handle(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleWindow(const SDL_WindowEvent& w);
    void handleController(const SDL_Event& e);
    void sendJoystick(const std::string& type, int device, int id = 0, double x = 0, const Pad* pad = nullptr);
    int padSlot(SDL_JoystickID instance) const;
    Point toStage(int x, int y) const;
    void present();
    double nowMs() const;

    std::chrono::steady_clock::time_point start_;
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* texture_ = nullptr;
    int textureWidth_ = 0;
    int textureHeight_ = 0;
    runtime::Ref<Stage> stage_;
    FramePacer pacer_;
    bool running_ = false;
    std::vector<Pad> pads_;                       // by device index; a closed pad leaves its slot for the next one
    std::array<int, SDL_NUM_SCANCODES> typed_{};  // the character each held key typed
    std::function<void(const runtime::Ref<BitmapData>&)> capture_;
};

}  // namespace platform
