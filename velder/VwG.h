#pragma once
#include <cstdint>
#include <string>

#include "runtime/ClassInfo.h"
#include "velder/VwCamera.h"
#include "velder/math/VwRandom.h"
#include "velder/math/VwRect.h"
#include "velder/system/VwQuadTree.h"
#include "velder/system/VwRenderMethod.h"
#include "velder/system/VwVersion.h"
#include "velder/system/frontEnds/BitmapFrontEnd.h"
#include "velder/system/frontEnds/BitmapLogFrontEnd.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/frontEnds/ConsoleFrontEnd.h"
#include "velder/system/frontEnds/DebuggerFrontEnd.h"
#include "velder/system/frontEnds/InputFrontEnd.h"
#include "velder/system/frontEnds/LogFrontEnd.h"
#include "velder/system/frontEnds/PluginFrontEnd.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/system/frontEnds/VCRFrontEnd.h"
#include "velder/system/frontEnds/WatchFrontEnd.h"
#include "velder/system/scaleModes/BaseScaleMode.h"
#include "velder/util/VwSave.h"

namespace platform {
class Stage;
}

namespace velder {

class VwGame;
class VwState;
class VwKeyboard;
class VwSprite;

// The engine's static access point: the game object, the game's size, the timing values of
// the current step, the render flags and every global service. The services are made when
// the program starts; `init` (from the game object's constructor) and `reset` (at every game
// (re)start) fill in the rest.
class VwG : public runtime::Object {
public:
    RUNTIME_CLASS(VwG)

    static inline bool autoPause = true;
    static inline bool fixedTimestep = true;
    static inline double timeScale = 1;
    static inline int32_t worldDivisions = 6;
    static runtime::Ref<VwCamera> camera;
    static runtime::Ref<VwVersion> VERSION;
    static runtime::Ref<VwGame> game;
    static int32_t updateFramerate() { return updateFramerate_; }
    static int32_t drawFramerate() { return drawFramerate_; }
    static runtime::Ref<VwRenderMethod> renderMethod;
    static inline bool renderBlit = false;
    static inline bool renderTile = false;
    static inline double elapsed = 0;
    static inline double maxElapsed = 0.1;
    static inline int32_t width = 0;
    static inline int32_t height = 0;
    static const runtime::Ref<BaseScaleMode>& scaleMode() { return scaleMode_; }
    static runtime::Ref<VwRect> worldBounds;
    static runtime::Ref<VwSave> save;
    static runtime::Ref<VwRandom> random;
    static runtime::Ref<InputFrontEnd> inputs;
    static runtime::Ref<VwKeyboard> keys;
    static runtime::Ref<ConsoleFrontEnd> console;
    static runtime::Ref<LogFrontEnd> log;
    static runtime::Ref<BitmapFrontEnd> bitmap;  // the graphics cache
    static runtime::Ref<BitmapLogFrontEnd> bitmapLog;
    static runtime::Ref<WatchFrontEnd> watch;
    static runtime::Ref<DebuggerFrontEnd> debugger;
    static runtime::Ref<VCRFrontEnd> vcr;
    static runtime::Ref<CameraFrontEnd> cameras;
    static runtime::Ref<PluginFrontEnd> plugins;
    static inline int32_t initialWidth = 0;
    static inline int32_t initialHeight = 0;
    static inline double initialZoom = 0;
    static runtime::Ref<SoundFrontEnd> sound;
    static runtime::Ref<SignalFrontEnd> signals;

    // Called once by the game object's constructor.
    static void init(const runtime::Ref<VwGame>& gameObject, int32_t width, int32_t height, double zoom);
    // The game's (re)start: new seed, caches, inputs and sounds reset, timing values back.
    static void reset();

    // Requests that the game object's loop carries out.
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
    static platform::Stage* get_stage();
    static bool get_onMobile() { return false; }
    static void initRenderMethod();
    // Every pair of overlapping objects between two objects or groups (or within one; the
    // current state when the first is null), found through a quad tree over worldBounds.
    // A pair goes to process (which may veto it) and then to notify, once per call; true
    // when at least one pair got past process.
    static bool overlap(runtime::Ref<VwBasic> objectOrGroup1 = nullptr, runtime::Ref<VwBasic> objectOrGroup2 = nullptr,
                        VwQuadTree::NotifyCallback notifyCallback = nullptr,
                        VwQuadTree::ProcessCallback processCallback = nullptr);
    // overlap with VwObject::separate as process: overlapping objects are pushed apart.
    static bool collide(runtime::Ref<VwBasic> objectOrGroup1 = nullptr, runtime::Ref<VwBasic> objectOrGroup2 = nullptr,
                        VwQuadTree::NotifyCallback notifyCallback = nullptr);
    // Whether the two sprites have pixels on one screen point whose alphas both reach the
    // tolerance (fully opaque ones by default); VwG.camera when no camera is given.
    static bool pixelPerfectOverlap(runtime::Ref<VwSprite> sprite1, runtime::Ref<VwSprite> sprite2,
                                    int32_t alphaTolerance = 255, runtime::Ref<VwCamera> camera = nullptr);
    // Opens a web address, with "http://" in front when it has no web scheme.
    static void openURL(const std::string& url, const std::string& target = "_blank");

private:
    static inline int32_t updateFramerate_ = 0;
    static inline int32_t drawFramerate_ = 0;
    static runtime::Ref<BaseScaleMode> scaleMode_;
};

}  // namespace velder
