#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/display/BitmapData.h"

namespace platform {

class Stage;

// What Lib.create asks of the window.
struct WindowOptions {
    int width = 0;
    int height = 0;
    double frameRate = 60;
    uint32_t background = 0xFFFFFF;
    int flags = 0;
    std::string title;
    runtime::Ref<BitmapData> icon;
};

// Where the stage lives: a window with an event loop, or a headless stand-in for tests.
class Backend : public runtime::Object {
public:
    // Opens the window, calls `ready`, then runs the loop: the SDL backend until the window
    // closes, the headless one returns at once and is driven by its clock.
    virtual void run(Stage& stage, const WindowOptions& options, const std::function<void()>& ready) = 0;
    // Whole milliseconds since the backend started.
    virtual int32_t getTimer() const = 0;
    virtual void setDisplayState(const std::string& state) = 0;
    virtual void setCursorVisible(bool visible) = 0;
    // Asks for a window of this size; the stage hears of it as a resize.
    virtual void resizeWindow(int width, int height) = 0;
    // Opens an address with the desktop's opener (see openWithSystem).
    virtual bool openURL(const std::string& url);
    // Asks the loop to end after the current frame.
    virtual void quit() {}
};

}  // namespace platform
