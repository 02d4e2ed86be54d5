/*
 * Runs the stage inside an SDL window. open sets up the window, icon, cursor, storage folder, text
 * input and audio. run then loops: it waits for events until the next frame falls due, hands each
 * event to the stage, and runs and presents a frame when one is due. Keyboard, mouse and window
 * events are translated here, and controller and joystick events go to the pads. Each frame the
 * stage renders is copied, scaled when its size differs, into the window's surface with black bars
 * around it, and a pending capture callback is handed that surface once.
 */
#include "platform/backend/sdl/SdlBackend.h"

#include <chrono>
#include <thread>

#include "platform/Lib.h"
#include "platform/display/StageDisplayState.h"
#include "platform/events/EventLoop.h"
#include "platform/net/Storage.h"
#include "platform/ui/Mouse.h"
#include "runtime/Error.h"
#include "runtime/Utf8.h"

namespace platform {

namespace {

constexpr Uint32 PIXEL_FORMAT = SDL_PIXELFORMAT_ARGB8888;  // matches BitmapData's 32-bit ARGB words

// Turns an SDL failure into an exception that carries SDL's own message, so open stops at the
// first step that fails.
[[noreturn]] void sdlFailure(const char* what) { throw runtime::Error(std::string(what) + ": " + SDL_GetError()); }

// runtime::fatal has written the line to stderr already: the window's report is the box alone.
void reportFatal(const std::string& title, const std::string& text) {
    SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, title.c_str(), text.c_str(), nullptr);
}

// The first character of a text input event, as a code point.
int firstCharacter(const char* text) {
    std::string_view s(text);
    size_t at = 0;
    // An empty text yields 0, which handleKey takes as no character; otherwise only the first code
    // point is decoded and the rest are dropped.
    if (s.empty()) return 0;
    return static_cast<int>(runtime::utf8::next(s, at));
}

}  // namespace

SdlBackend::SdlBackend() : start_(std::chrono::steady_clock::now()) {}

SdlBackend::~SdlBackend() { close(); }

double SdlBackend::nowMs() const {
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start_).count();
}

// Milliseconds since construction, truncated toward zero.
int32_t SdlBackend::getTimer() const { return static_cast<int32_t>(nowMs()); }

void SdlBackend::open(const WindowOptions& options) {
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER) != 0) sdlFailure("SDL_Init");
    runtime::setFatalReporter(reportFatal);
    Uint32 flags = SDL_WINDOW_SHOWN;
    if (options.flags & Lib::RESIZABLE) flags |= SDL_WINDOW_RESIZABLE;
    if (options.flags & Lib::BORDERLESS) flags |= SDL_WINDOW_BORDERLESS;
    // FULLSCREEN uses the desktop's mode, so the window takes the display's size without a video
    // mode change.
    if (options.flags & Lib::FULLSCREEN) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width,
                               options.height, flags);
    if (!window_) sdlFailure("SDL_CreateWindow");
    // Frames are drawn in software: the window's own surface shows them for the least work. A texture
    // framebuffer would go through a GL renderer, which without a GPU is software GL.
    SDL_SetHintWithPriority(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0", SDL_HINT_DEFAULT);
    // An icon of zero width is skipped. The surface wraps the bitmap's pixels without copying them
    // and is freed right after being handed to the window.
    if (options.icon && options.icon->get_width() > 0) {
        BitmapData& icon = *options.icon;
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(icon.pixels(), icon.get_width(), icon.get_height(),
                                                                  32, icon.get_width() * 4, PIXEL_FORMAT);
        if (surface) {
            SDL_SetWindowIcon(window_, surface);
            SDL_FreeSurface(surface);
        }
    }
    SDL_ShowCursor(Mouse::isVisible() ? SDL_ENABLE : SDL_DISABLE);
    // Storage gets SDL's per-user preference folder only when Lib::file is set; otherwise its
    // folder is left as it was.
    if (!Lib::file().empty()) {
        if (char* folder = SDL_GetPrefPath(Lib::company().c_str(), Lib::file().c_str())) {
            Storage::setFolder(folder);
            SDL_free(folder);
        }
    }
    // Text input must be on for SDL_TEXTINPUT events to follow key presses, and handleKey peeks at
    // those events for the typed character.
    SDL_StartTextInput();
    // The result is ignored: without a sound output the audio device runs the mixer silently and
    // the program goes on.
    audio_.open();
}

void SdlBackend::close() {
    // Audio and pads are closed even when no window was made. A second call finds window_ null and
    // shuts no subsystem down twice.
    audio_.close();
    pads_.closeAll();
    if (window_) SDL_DestroyWindow(window_);
    if (window_) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
    window_ = nullptr;
}

void SdlBackend::run(Stage& stage, const WindowOptions& options, const std::function<void()>& ready) {
    // The stage is held as a Ref for the whole run, because handle and present reach it through
    // stage_.
    stage_ = runtime::Ref<Stage>(&stage);
    open(options);
    // Once open has succeeded, Closer runs close on every way out of run, including an exception
    // thrown from ready or from a frame.
    struct Closer {
        SdlBackend& self;
        ~Closer() { self.close(); }
    } closer{*this};
    running_ = true;
    // The pacer starts at the current time, before ready runs, so the first frame's due time does
    // not wait on how long ready takes.
    pacer_.start(nowMs(), stage.effectiveFrameRate());
    ready();
    SDL_Event e;
    while (running_) {
        const double due = pacer_.nextDue(stage.effectiveFrameRate());
        // The wait is truncated to whole milliseconds. A due time already passed gives 0, and the
        // wait then only polls.
        const int wait = static_cast<int>(std::max(0.0, due - nowMs()));
        if (SDL_WaitEventTimeout(&e, wait)) {
            handle(e);
            while (running_ && SDL_PollEvent(&e)) handle(e);
        }
        if (!running_) break;
        const double now = nowMs();
        // The due time is asked again with the current frame rate, so a rate changed while
        // handling events counts at once.
        const double left = pacer_.nextDue(stage.effectiveFrameRate()) - now;
        // For example, due at 1000.4 and now at 999.9 leaves 0.5 ms. The next wait would truncate
        // that to 0 and spin, so it is slept here instead.
        if (left > 0) {
            EventLoop::runPumps();  // a frame runs them itself, before enter-frame
            // The event wait counts whole milliseconds: what is left below one is slept, not spun.
            if (left < 1) std::this_thread::sleep_for(std::chrono::duration<double, std::milli>(left));
            continue;
        }
        // The pacer records the frame as started before runFrame, so the time the frame takes is
        // not added to the next due time.
        pacer_.frameRan(now);
        stage.runFrame();
        present();
    }
}

void SdlBackend::handle(const SDL_Event& e) {
    Stage& stage = *stage_;
    switch (e.type) {
        case SDL_QUIT:
            running_ = false;
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            handleKey(e.key, e.type == SDL_KEYDOWN);
            break;
        case SDL_MOUSEMOTION: {
            const Point p = toStage(e.motion.x, e.motion.y);
            stage.mouseMove(p.x, p.y);
            break;
        }
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            // Buttons other than left, middle and right are passed on as -1, and the stage decides
            // what to do with them.
            const int button = e.button.button == SDL_BUTTON_LEFT     ? 0
                               : e.button.button == SDL_BUTTON_MIDDLE ? 1
                               : e.button.button == SDL_BUTTON_RIGHT  ? 2
                                                                      : -1;
            const Point p = toStage(e.button.x, e.button.y);
            stage.mouseButton(button, e.type == SDL_MOUSEBUTTONDOWN, p.x, p.y);
            break;
        }
        case SDL_MOUSEWHEEL: {
            // Flipped scrolling is undone so a given physical direction always gives the same
            // sign. A purely horizontal scroll has y 0 and is not sent.
            const int delta = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -e.wheel.y : e.wheel.y;
            if (delta != 0) stage.mouseWheel(delta);
            break;
        }
        case SDL_WINDOWEVENT:
            handleWindow(e.window);
            break;
        default:
            pads_.handle(e, stage);  // controllers and joysticks; everything else is ignored
            break;
    }
}

void SdlBackend::handleKey(const SDL_KeyboardEvent& key, bool down) {
    // Keys that translateKey does not know send neither a down nor an up event.
    const std::optional<KeyInfo> info = translateKey(key.keysym.scancode, key.keysym.sym, key.keysym.mod);
    if (!info) return;  // a key the engine has no code for
    int charCode = info->charCode;
    if (down) {
        // The text input that follows the key knows what the layout typed. An empty one says
        // nothing: a letter must never read as typing no character.
        SDL_Event next;
        // The text event is only peeked, not removed. It goes through handle afterwards, where it
        // falls to the pads, which ignore it.
        if (SDL_PeepEvents(&next, 1, SDL_PEEKEVENT, SDL_FIRSTEVENT, SDL_LASTEVENT) == 1 && next.type == SDL_TEXTINPUT) {
            if (const int typed = firstCharacter(next.text.text)) charCode = typed;
        }
        typed_[key.keysym.scancode] = charCode;
    } else {
        // A key up reports the character stored at its key down. So letting go of a after Shift is
        // released still reports 'A', and a key with no recorded down reads 0.
        charCode = typed_[key.keysym.scancode];
    }
    const Uint16 mod = key.keysym.mod;
    // Either side's Ctrl, Alt or Shift sets the flag, since SDL's KMOD_ masks cover both keys.
    stage_->keyEvent(down, info->keyCode, charCode, info->location, (mod & KMOD_CTRL) != 0, (mod & KMOD_ALT) != 0,
                     (mod & KMOD_SHIFT) != 0);
}

void SdlBackend::handleWindow(const SDL_WindowEvent& w) {
    switch (w.event) {
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            stage_->focusChanged(true);
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            stage_->focusChanged(false);
            break;
        case SDL_WINDOWEVENT_LEAVE:
            stage_->mouseLeave();
            break;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            stage_->windowResized(w.data1, w.data2);
            break;
        default:
            break;
    }
}

Point SdlBackend::toStage(int x, int y) const { return stage_->windowToStage(x, y); }

void SdlBackend::setDisplayState(const std::string& state) {
    if (!window_) return;
    // Any state other than NORMAL goes to desktop fullscreen, and NORMAL returns to a window.
    SDL_SetWindowFullscreen(window_, state == StageDisplayState::NORMAL ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void SdlBackend::resizeWindow(int width, int height) {
    // A width or height of zero or less is ignored, and so is any call before open.
    if (window_ && width > 0 && height > 0) SDL_SetWindowSize(window_, width, height);
}

void SdlBackend::setCursorVisible(bool visible) {
    if (window_) SDL_ShowCursor(visible ? SDL_ENABLE : SDL_DISABLE);
}

void SdlBackend::captureWindow(std::function<void(const runtime::Ref<BitmapData>&)> onCaptured) {
    // Only one callback waits at a time: a second call before the next frame is presented replaces
    // the first.
    capture_ = std::move(onCaptured);
}

namespace {

// Fills what lies outside `inside`: the bars the presented frame leaves.
void fillAround(SDL_Surface& surface, const SDL_Rect& inside, Uint32 color) {
    // Top and bottom bars span the full width; left and right bars cover only the frame's rows.
    // For example, on an 800x600 surface with the frame at {100, 0, 600, 600}, top and bottom have
    // height 0 and are skipped, and left and right are each 100 wide.
    const int right = inside.x + inside.w, bottom = inside.y + inside.h;
    const SDL_Rect bars[] = {{0, 0, surface.w, inside.y},
                             {0, bottom, surface.w, surface.h - bottom},
                             {0, inside.y, inside.x, inside.h},
                             {right, inside.y, surface.w - right, inside.h}};
    for (const SDL_Rect& bar : bars)
        if (bar.w > 0 && bar.h > 0) SDL_FillRect(&surface, &bar, color);
}

}  // namespace

void SdlBackend::present() {
    // The stage renders even when the window has no surface, so rendering does not depend on the
    // window being shown.
    BitmapData& frame = stage_->render();
    SDL_Surface* screen = SDL_GetWindowSurface(window_);
    if (!screen) return;  // nothing to show into, e.g. a window of no size
    const Uint32 black = SDL_MapRGB(screen->format, 0, 0, 0);
    const Rectangle r = stage_->presentationRect();
    // The presentation rectangle is truncated to whole pixels.
    SDL_Rect dest{static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width), static_cast<int>(r.height)};
    const int w = frame.get_width(), h = frame.get_height();
    SDL_Surface* source = w > 0 && h > 0 && dest.w > 0 && dest.h > 0
                              ? SDL_CreateRGBSurfaceWithFormatFrom(frame.pixels(), w, h, 32, w * 4, PIXEL_FORMAT)
                              : nullptr;
    if (source) {
        // The frame is opaque: copied, never blended, and only the bars around it are cleared.
        SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_NONE);
        fillAround(*screen, dest, black);
        // At exactly the frame's size a plain copy is used; any other size goes through the
        // scaling blit.
        if (dest.w == w && dest.h == h)
            SDL_BlitSurface(source, nullptr, screen, &dest);
        else
            SDL_BlitScaled(source, nullptr, screen, &dest);
        SDL_FreeSurface(source);
    } else {
        // With an empty frame or an empty destination, the whole window is cleared to black.
        SDL_FillRect(screen, nullptr, black);
    }
    if (capture_) {
        // The picture starts opaque black at the surface's size, so a surface of no size still
        // gets a valid empty picture.
        auto picture = runtime::make<BitmapData>(screen->w, screen->h, false, 0xFF000000);
        if (screen->w > 0 && screen->h > 0)
            SDL_ConvertPixels(screen->w, screen->h, screen->format->format, screen->pixels, screen->pitch, PIXEL_FORMAT,
                              picture->pixels(), screen->w * 4);
        // The callback is moved out and cleared before it runs, so it can call captureWindow again
        // for the next frame without that request being wiped.
        auto done = std::move(capture_);
        capture_ = nullptr;
        done(picture);
    }
    // The capture is read before the window is updated, so it holds exactly what this update
    // shows.
    SDL_UpdateWindowSurface(window_);
}

}  // namespace platform
