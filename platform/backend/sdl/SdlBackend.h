#pragma once
#include <SDL.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/FramePacer.h"
#include "platform/backend/sdl/SdlAudioDevice.h"
#include "platform/backend/sdl/SdlInput.h"
#include "platform/backend/sdl/SdlPads.h"
#include "platform/display/Stage.h"

namespace platform {

// The stage in an SDL window: events in, the frame buffer out through the window's own surface.
class SdlBackend : public Backend {
public:
    SdlBackend();
    ~SdlBackend() override;

    void run(Stage& stage, const WindowOptions& options, const std::function<void()>& ready) override;
    int32_t getTimer() const override;
    void setDisplayState(const std::string& state) override;
    void setCursorVisible(bool visible) override;
    void resizeWindow(int width, int height) override;
    void quit() override { running_ = false; }

    SDL_Window* window() const { return window_; }
    // Reads back the window's picture at the next presented frame and hands it over.
    void captureWindow(std::function<void(const runtime::Ref<BitmapData>&)> onCaptured);

private:
    void open(const WindowOptions& options);
    void close();
    void handle(const SDL_Event& e);
    void handleKey(const SDL_KeyboardEvent& key, bool down);
    void handleWindow(const SDL_WindowEvent& w);
    Point toStage(int x, int y) const;
    void present();
    double nowMs() const;

    std::chrono::steady_clock::time_point start_;
    SDL_Window* window_ = nullptr;
    runtime::Ref<Stage> stage_;
    FramePacer pacer_;
    bool running_ = false;
    SdlPads pads_;
    std::array<int, SDL_NUM_SCANCODES> typed_{};  // the character each held key typed
    std::function<void(const runtime::Ref<BitmapData>&)> capture_;
    SdlAudioDevice audio_;  // silent when the system has no sound output
};

}  // namespace platform
