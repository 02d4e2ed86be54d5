#pragma once
#include <string>

#include "platform/backend/Backend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/events/JoystickEvent.h"

namespace platform {

// The top of the display list: the window's size, frame rate and colour, and the place where
// the backends deliver input. Each frame it renders its children into an opaque frame buffer.
class Stage : public DisplayObjectContainer {
public:
    RUNTIME_CLASS(Stage)

    Stage(int width = 0, int height = 0, uint32_t color = 0xFFFFFF, Backend* backend = nullptr);

    std::string align;
    // What keyboard events are sent to; the stage itself when null or off stage.
    runtime::Ref<InteractiveObject> focus;

    const std::string& get_scaleMode() const { return scaleMode_; }
    // NO_SCALE gives the stage the window's size at once.
    void set_scaleMode(const std::string& mode);
    int get_stageWidth() const { return width_; }
    int get_stageHeight() const { return height_; }
    uint32_t get_color() const { return color_; }
    void set_color(uint32_t rgb) { color_ = rgb & 0xFFFFFF; }
    double get_frameRate() const { return frameRate_; }
    // Kept within 0.01..1000 frames per second.
    void set_frameRate(double fps);
    const std::string& get_displayState() const { return displayState_; }
    // One of StageDisplayState's values; raises an error for anything else.
    void set_displayState(const std::string& state);
    // Asks for an application window of this size; the "resize" event follows once it has it.
    void resize(int width, int height);
    // Whether the window has the keyboard focus.
    bool get_focused() const { return focused_; }
    // The pace enter-frame runs at: the frame rate, at most 10 while the window lacks focus.
    double effectiveFrameRate() const;

    // The pointer's last position on the stage.
    Point pointer() const { return pointer_; }
    static Point pointerOf(const Stage* stage) { return stage ? stage->pointer_ : Point(); }

    // --- Called by the backends ---

    // Runs the main-thread pumps, then sends enter-frame to every display object listening for it.
    void runFrame();
    // The container's own render stays reachable beside the stage's.
    using DisplayObjectContainer::render;
    // Renders the display list into the frame buffer and returns it (empty while the stage is 0 × 0).
    BitmapData& render();
    BitmapData& frameBuffer() { return *frame_; }

    // Key events go to the focus (bubbling to the stage).
    void keyEvent(bool down, int keyCode, int charCode, int keyLocation = 0, bool ctrl = false, bool alt = false,
                  bool shift = false);
    // Pointer events in stage coordinates go to the interactive object under the pointer.
    void mouseMove(double x, double y);
    // button: 0 left, 1 middle, 2 right; anything else is ignored.
    void mouseButton(int button, bool down, double x, double y);
    void mouseWheel(int delta);
    void mouseLeave();
    void focusChanged(bool focused);
    // The window's new size; with NO_SCALE the stage takes it. Negative sizes count as 0.
    void windowResized(int width, int height);
    int windowWidth() const { return windowWidth_; }
    int windowHeight() const { return windowHeight_; }
    // Where the frame buffer is shown in the window, by the scale mode and alignment.
    Rectangle presentationRect() const;
    // A window position in stage coordinates.
    Point windowToStage(double x, double y) const;
    // Dispatches a joystick event on the stage.
    void joystickEvent(JoystickEvent& event);

    Backend* backend() const { return backend_; }

private:
    // The interactive object that receives pointer events at a stage point.
    InteractiveObject* mouseTarget(const Point& p);
    void sendMouse(InteractiveObject* target, const std::string& type, int delta = 0);
    void updateOver(InteractiveObject* target);

    int width_ = 0;
    int height_ = 0;
    int windowWidth_ = 0;
    int windowHeight_ = 0;
    uint32_t color_ = 0xFFFFFF;
    double frameRate_ = 60;
    std::string scaleMode_;
    std::string displayState_;
    bool focused_ = true;
    bool focusReported_ = false;
    Point pointer_;
    bool buttonsDown_[3] = {false, false, false};
    // Pointer targets, held strongly unless they are the stage itself (no cycle through this).
    struct Held {
        InteractiveObject* object = nullptr;
        runtime::Ref<InteractiveObject> keep;
    };
    void hold(Held& held, InteractiveObject* object);

    Held over_;
    Held pressed_[3];
    runtime::Ref<BitmapData> frame_;
    runtime::Ref<Event> enterFrame_;
    Backend* backend_ = nullptr;
};

}  // namespace platform
