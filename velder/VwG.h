#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/util/VwService.h"

namespace platform {
class DisplayObject;
class Sprite;
class Stage;
}  // namespace platform

namespace velder {

class BaseScaleMode;
class BitmapFrontEnd;
class BitmapLogFrontEnd;
class CameraFrontEnd;
class ConsoleFrontEnd;
class DebuggerFrontEnd;
class InputFrontEnd;
class LogFrontEnd;
class PostProcess;
class PluginFrontEnd;
class SignalFrontEnd;
class SoundFrontEnd;
class VCRFrontEnd;
class VwBasic;
class VwCamera;
class VwGame;
class VwGamepadManager;
class VwKeyboard;
class VwMouse;
class VwRandom;
class VwRect;
class VwRenderMethod;
class VwSave;
class VwSoundTray;
class VwSprite;
class VwState;
class VwSwipe;
class VwVersion;
class WatchFrontEnd;

// The engine's static access point: the game object, the game's size, the timing values of
// the current step, the render flags and every global service. The services are made by
// `initServices` (the game object's `init` calls it through `init`, and so does the first reach of
// one before any game: see VwService) and released by `shutdown`, which also runs at exit, so nothing
// the engine made waits for static destruction; `reset` (at every game (re)start) sets the per-game
// values back. What only a game makes (its camera, keyboard, gamepads, sound, plugins and VCR, and
// the game object) raises an error when reached before a game.
class VwG : public runtime::Object {
public:
    RUNTIME_CLASS(VwG)

    static inline bool autoPause = true;
    static inline bool fixedTimestep = true;
    static inline double timeScale = 1;
    static inline int32_t worldDivisions = 6;
    static VwService<VwCamera> camera;
    static VwService<VwVersion> VERSION;
    static VwService<VwGame> game;
    // The most updates or draws a second a game may ask for. Both rates go from 1 to it, or from
    // -1 to its negation, which count by their size; the setters refuse the rest. 0 would stop
    // the loop, and far above it a frame would run more steps than it can finish.
    static constexpr int32_t MAX_FRAMERATE = 1000;
    static int32_t updateFramerate() { return updateFramerate_; }
    static int32_t drawFramerate() { return drawFramerate_; }
    static VwService<VwRenderMethod> renderMethod;
    static inline bool renderBlit;
    static inline bool renderTile;
    static inline double elapsed;
    static inline double maxElapsed = 0.1;
    static inline int32_t width;
    static inline int32_t height;
    static const runtime::Ref<BaseScaleMode>& scaleMode() { return scaleMode_.reach(); }
    static VwService<VwRect> worldBounds;
    static VwService<VwSave> save;
    static VwService<VwRandom> random;
    static VwService<InputFrontEnd> inputs;
    static VwService<VwKeyboard> keys;
    static const runtime::Ref<VwMouse>& mouse() { return mouse_; }
    // Installs the mouse, replacing (and destroying) the one in VwG.inputs; null, the installed
    // mouse itself or a mouse that cannot take the old one's place change nothing. Returns the
    // mouse installed afterwards.
    static runtime::Ref<VwMouse> set_mouse(const runtime::Ref<VwMouse>& newMouse);
    // The gamepads, made once by init; nothing in the engine replaces it.
    static VwService<VwGamepadManager> gamepads;
    // The swipes of the update in progress; emptied at its end.
    static std::vector<runtime::Ref<VwSwipe>> swipes;
    static VwService<ConsoleFrontEnd> console;
    static VwService<LogFrontEnd> log;
    static VwService<BitmapFrontEnd> bitmap;  // the graphics cache
    static VwService<BitmapLogFrontEnd> bitmapLog;
    static VwService<WatchFrontEnd> watch;
    static VwService<DebuggerFrontEnd> debugger;
    static VwService<VCRFrontEnd> vcr;
    static VwService<CameraFrontEnd> cameras;
    static VwService<PluginFrontEnd> plugins;
    static inline int32_t initialWidth;
    static inline int32_t initialHeight;
    static inline double initialZoom;
    static VwService<SoundFrontEnd> sound;
    static VwService<SignalFrontEnd> signals;

    // Pair pointers of overlap and collide: notify hears a pair, process may veto it.
    using NotifyCallback = runtime::Function<void(runtime::Ref<VwBasic>, runtime::Ref<VwBasic>)>;
    using ProcessCallback = runtime::Function<bool(runtime::Ref<VwBasic>, runtime::Ref<VwBasic>)>;

    // Makes the services a game needs before it has a size; does nothing when they exist.
    static void initServices();
    // The game object's set-up, once: the services, the game's size and its own services.
    static void init(const runtime::Ref<VwGame>& gameObject, int32_t width, int32_t height, double zoom);
    // Lets the game's state and cameras go and releases every service; every static is back at
    // its start value.
    static void shutdown();
    // The game's (re)start: new seed, caches, inputs and sounds reset, timing values back.
    static void reset();

    // Requests that the game object's loop carries out. A switch needs a state that can run:
    // null and a destroyed state are refused.
    static void switchState(const runtime::Ref<VwState>& nextState);
    static void resetState();
    static void resetGame();

    static void resizeGame(int32_t width, int32_t height);
    static void resizeWindow(int32_t width, int32_t height);
    static int32_t set_updateFramerate(int32_t rate);
    static int32_t set_drawFramerate(int32_t rate);
    static bool get_fullscreen();
    static bool set_fullscreen(bool value);
    static runtime::Ref<BaseScaleMode> set_scaleMode(const runtime::Ref<BaseScaleMode>& mode);
    static runtime::Ref<VwState> get_state();
    // The game object's parts that the services below it place things in or against: the game as
    // a display object, its input layer and its sound tray; null before the game exists.
    static platform::Sprite* gameDisplay();
    static runtime::Ref<platform::DisplayObject> gameInputLayer();
    static VwSoundTray* gameSoundTray();
    // VwG.game's ticks: milliseconds since the game started; 0 before the game exists.
    static int32_t gameTicks();
    static platform::Stage* get_stage();
    static bool get_onMobile() { return false; }
    static void initRenderMethod();
    // Every pair of overlapping objects between two objects or groups (or within one; the
    // current state when the first is null), found through a quad tree over worldBounds:
    // objects outside those bounds are not seen, and bounds with a NaN raise an error.
    // A pair goes to process (which may veto it) and then to notify, once per call; true
    // when at least one pair got past process. A callback may run an overlap of its own.
    static bool overlap(runtime::Ref<VwBasic> objectOrGroup1 = nullptr, runtime::Ref<VwBasic> objectOrGroup2 = nullptr,
                        NotifyCallback notifyCallback = nullptr, ProcessCallback processCallback = nullptr);
    // overlap with VwObject::separate as process: overlapping objects are pushed apart.
    static bool collide(runtime::Ref<VwBasic> objectOrGroup1 = nullptr, runtime::Ref<VwBasic> objectOrGroup2 = nullptr,
                        NotifyCallback notifyCallback = nullptr);
    // Whether the two sprites have pixels on one screen point whose alphas both reach the
    // tolerance (fully opaque ones by default); VwG.camera when no camera is given.
    static bool pixelPerfectOverlap(runtime::Ref<VwSprite> sprite1, runtime::Ref<VwSprite> sprite2,
                                    int32_t alphaTolerance = 255, runtime::Ref<VwCamera> camera = nullptr);
    // Appends a pass to the game's chain: the last pass so far renders into it, and it joins the
    // post-process layer. A pass already in the chain raises an error (it would sample its own target).
    static runtime::Ref<PostProcess> addPostProcess(const runtime::Ref<PostProcess>& postProcess);
    // Takes a pass out of the chain and the layer and relinks the rest; a pass not in it changes nothing.
    static void removePostProcess(const runtime::Ref<PostProcess>& postProcess);
    // Each pass renders into the next, the last to the screen.
    static void chainPostProcesses();
    // Opens a web address, with "http://" in front when it has no web scheme.
    static void openURL(const std::string& url, const std::string& target = "_blank");

private:
    static void setStartValues();

    static inline int32_t updateFramerate_;
    static inline int32_t drawFramerate_;
    static VwService<BaseScaleMode> scaleMode_;
    static runtime::Ref<VwMouse> mouse_;
};

}  // namespace velder
