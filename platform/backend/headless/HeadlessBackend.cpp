/*
 * Drives a Stage without a window, for tests. run() stores the stage and starts the FramePacer at
 * the backend's own millisecond clock, which moves only through advance() and advanceFrames().
 * Input methods forward straight to the stage, and frameBuffer() renders on demand. Every method
 * that needs the stage throws until run() has been called.
 */
#include "platform/backend/headless/HeadlessBackend.h"

#include <cmath>
#include <fstream>

#include "platform/Lib.h"
#include "platform/backend/SystemOpener.h"
#include "platform/ui/Mouse.h"
#include "platform/utils/ByteArray.h"

namespace platform {

runtime::Ref<HeadlessBackend> HeadlessBackend::install() {
    auto backend = runtime::make<HeadlessBackend>();
    Lib::setBackend(backend);
    return backend;
}

void HeadlessBackend::run(Stage& stage, const WindowOptions& options, const std::function<void()>& ready) {
    stage_ = runtime::Ref<Stage>(&stage);
    options_ = options;
    displayState_ = stage.get_displayState();
    cursorVisible_ = Mouse::isVisible();
    pacer_.start(now_, stage.effectiveFrameRate());
    ready();
    // Focus is given after ready(), so the stage starts out focused.
    stage.focusChanged(true);
}

Stage& HeadlessBackend::stage() {
    if (!stage_) throw runtime::Error("The headless backend has no stage: call Lib::create first.");
    return *stage_;
}

bool HeadlessBackend::openURL(const std::string& url) {
    // These are the same checks the real opener makes, so a test sees the same refusals. Accepted
    // addresses are recorded, not opened.
    if (!isOpenableAddress(url)) return false;
    openedURLs_.push_back(url);
    return true;
}

void HeadlessBackend::runDueFrames(int32_t until) {
    Stage& s = stage();
    for (;;) {
        // The rate is read afresh for each frame, so a change made during one frame applies from
        // the next.
        const double due = pacer_.nextDue(s.effectiveFrameRate());
        if (due > until) break;
        // The clock moves to the frame's due time rounded up and never back. At 60 fps from 0, the
        // clock reads 17 while the first frame runs.
        now_ = std::max(now_, static_cast<int32_t>(std::ceil(due)));
        // The pacer is told the due time itself, so it never measures any lag and every frame is
        // run, however long the advance.
        pacer_.frameRan(due);
        ++framesRun_;
        s.runFrame();
    }
}

void HeadlessBackend::advance(int32_t ms) {
    if (ms < 0) return;  // the clock never runs backwards
    // At 60 fps from 0, advance(50) runs the frames due at 16.67, 33.33 and 50 ms and leaves the
    // clock at 50.
    const int32_t until = now_ + ms;
    runDueFrames(until);
    now_ = until;
}

void HeadlessBackend::advanceFrames(int count) {
    Stage& s = stage();
    for (int i = 0; i < count; ++i) {
        const double due = pacer_.nextDue(s.effectiveFrameRate());
        // Runs the next due frame, plus any other frame due by the same whole millisecond.
        runDueFrames(static_cast<int32_t>(std::ceil(due)));
    }
}

void HeadlessBackend::keyDown(int keyCode, int charCode, int keyLocation) {
    stage().keyEvent(true, keyCode, charCode, keyLocation);
}

void HeadlessBackend::keyUp(int keyCode, int charCode, int keyLocation) {
    stage().keyEvent(false, keyCode, charCode, keyLocation);
}

void HeadlessBackend::mouseMove(double x, double y) { stage().mouseMove(x, y); }
void HeadlessBackend::mouseDown(double x, double y, int button) { stage().mouseButton(button, true, x, y); }
void HeadlessBackend::mouseUp(double x, double y, int button) { stage().mouseButton(button, false, x, y); }
void HeadlessBackend::mouseWheel(int delta) { stage().mouseWheel(delta); }
void HeadlessBackend::mouseLeave() { stage().mouseLeave(); }

void HeadlessBackend::joystick(const std::string& type, int device, int id, double x, double y,
                               const std::vector<double>& axis) {
    static const std::string* const known[] = {&JoystickEvent::AXIS_MOVE,     &JoystickEvent::BALL_MOVE,
                                               &JoystickEvent::BUTTON_DOWN,   &JoystickEvent::BUTTON_UP,
                                               &JoystickEvent::HAT_MOVE,      &JoystickEvent::DEVICE_ADDED,
                                               &JoystickEvent::DEVICE_REMOVED};
    // A type outside the seven joystick event types is dropped without reaching the stage.
    if (std::none_of(std::begin(known), std::end(known), [&](const std::string* t) { return *t == type; })) return;
    auto event = runtime::make<JoystickEvent>(type, false, false, device, id, x, y);
    event->axis = axis;
    stage().joystickEvent(*event);
}

void HeadlessBackend::focus(bool focused) { stage().focusChanged(focused); }
void HeadlessBackend::resize(int width, int height) { stage().windowResized(width, height); }

BitmapData& HeadlessBackend::frameBuffer() { return stage().render(); }

bool HeadlessBackend::saveScreenshot(const std::string& path) {
    BitmapData& frame = frameBuffer();
    // A stage of zero size gives false and writes no file.
    if (frame.get_width() <= 0 || frame.get_height() <= 0) return false;
    runtime::Ref<ByteArray> png = frame.encode(frame.get_rect());
    std::ofstream out(path, std::ios::binary);
    out.write(reinterpret_cast<const char*>(png->data()), static_cast<std::streamsize>(png->get_length()));
    // The stream's state turns false when the file cannot be opened or written.
    return static_cast<bool>(out);
}

}  // namespace platform
