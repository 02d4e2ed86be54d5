#pragma once
#include <string>
#include <vector>

#include "platform/backend/Backend.h"
#include "platform/backend/FramePacer.h"
#include "platform/display/Stage.h"

namespace platform {

// A stage without a window, for tests: its clock moves only when told to, input is injected,
// and the frame buffer is read back.
class HeadlessBackend : public Backend {
public:
    // Makes a headless backend and installs it as Lib's.
    static runtime::Ref<HeadlessBackend> install();

    // Builds nothing of its own: keeps the stage, calls `ready`, then reports the window
    // focused, as a window does once it shows.
    void run(Stage& stage, const WindowOptions& options, const std::function<void()>& ready) override;
    int32_t getTimer() const override { return now_; }
    void setDisplayState(const std::string& state) override { displayState_ = state; }
    void setCursorVisible(bool visible) override { cursorVisible_ = visible; }
    // The window takes the new size at once.
    void resizeWindow(int width, int height) override { resize(width, height); }
    bool openURL(const std::string& url) override;
    void quit() override { quitRequested_ = true; }

    // Moves the clock on; every enter-frame that falls due meanwhile runs at its due time.
    void advance(int32_t ms);
    // Moves the clock on to the moment `count` more frames have run.
    void advanceFrames(int count);
    int framesRun() const { return framesRun_; }

    // Input, as a window would deliver it. Pointer positions are in stage coordinates.
    void keyDown(int keyCode, int charCode = 0, int keyLocation = 0);
    void keyUp(int keyCode, int charCode = 0, int keyLocation = 0);
    void mouseMove(double x, double y);
    // button: 0 left, 1 middle, 2 right.
    void mouseDown(double x, double y, int button = 0);
    void mouseUp(double x, double y, int button = 0);
    void mouseWheel(int delta);
    void mouseLeave();
    // One of JoystickEvent's types; any other type is ignored.
    void joystick(const std::string& type, int device, int id = 0, double x = 0, double y = 0,
                  const std::vector<double>& axis = {});
    void focus(bool focused);
    void resize(int width, int height);

    // Renders the display list now and returns the frame.
    BitmapData& frameBuffer();
    // The frame as a PNG file; false when it cannot be written.
    bool saveScreenshot(const std::string& path);

    const WindowOptions& options() const { return options_; }
    const std::string& displayState() const { return displayState_; }
    bool cursorVisible() const { return cursorVisible_; }
    bool quitRequested() const { return quitRequested_; }
    const std::vector<std::string>& openedURLs() const { return openedURLs_; }

private:
    Stage& stage();
    void runDueFrames(int32_t until);

    runtime::Ref<Stage> stage_;
    WindowOptions options_;
    FramePacer pacer_;
    int32_t now_ = 0;
    int framesRun_ = 0;
    std::string displayState_;
    bool cursorVisible_ = true;
    bool quitRequested_ = false;
    std::vector<std::string> openedURLs_;
};

}  // namespace platform
