/*
 * Sets up and tears down the engine's global state and carries out VwG's static requests.
 * initServices makes the engine-wide services once, and init adds what a game needs: its size,
 * render method, keyboard, mouse, gamepads, plugins, VCR and sound. reset restores the per-game
 * values at each (re)start. shutdown, which is also registered to run at exit, destroys the state,
 * cameras, sounds, timers and inputs and then nulls every service. State switches and game resets
 * are only recorded on the game object, whose loop acts on them later; the remaining functions
 * wrap frame rates, screen modes, the mouse, the post-process chain and overlap tests over a quad
 * tree built on worldBounds.
 */
#include "velder/VwG.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>

#include "platform/Lib.h"
#include "platform/display/Stage.h"
#include "platform/display/StageDisplayState.h"
#include "platform/media/Mixer.h"
#include "platform/net/URLRequest.h"
#include "runtime/Error.h"
#include "runtime/Number.h"
#include "runtime/Regex.h"
#include "velder/VwCamera.h"
#include "velder/VwGame.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/effects/VwFlicker.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/input/gamepad/VwGamepadManager.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/input/mouse/VwSwipe.h"
#include "velder/math/VwRandom.h"
#include "velder/math/VwRect.h"
#include "velder/objectUtil/VwCollision.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/system/VwQuadTree.h"
#include "velder/system/VwRenderMethod.h"
#include "velder/system/VwSplash.h"
#include "velder/system/VwVersion.h"
#include "velder/system/frontEnds/BitmapLogFrontEnd.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/frontEnds/ConsoleFrontEnd.h"
#include "velder/system/frontEnds/DebuggerFrontEnd.h"
#include "velder/system/frontEnds/LogFrontEnd.h"
#include "velder/system/frontEnds/PluginFrontEnd.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/system/frontEnds/VCRFrontEnd.h"
#include "velder/system/frontEnds/WatchFrontEnd.h"
#include "velder/system/scaleModes/RatioScaleMode.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/util/VwDestroyUtil.h"
#include "velder/util/VwSave.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::make;
using runtime::Ref;

// The MadeBy tag picks the error a null reach raises. A GAME service reached while no game exists
// names the missing game, and any other null reach reports the service as null.
VwService<VwCamera> VwG::camera("camera", MadeBy::GAME);
VwService<VwVersion> VwG::VERSION("VERSION", MadeBy::SERVICES);
VwService<VwGame> VwG::game("game", MadeBy::GAME);
VwService<VwRenderMethod> VwG::renderMethod("renderMethod", MadeBy::GAME);
VwService<BaseScaleMode> VwG::scaleMode_("scaleMode", MadeBy::SERVICES);
Ref<VwMouse> VwG::mouse_;
VwService<VwGamepadManager> VwG::gamepads("gamepads", MadeBy::GAME);
std::vector<Ref<VwSwipe>> VwG::swipes;
VwService<VwRect> VwG::worldBounds("worldBounds", MadeBy::SERVICES);
VwService<VwSave> VwG::save("save", MadeBy::SERVICES);
VwService<VwRandom> VwG::random("random", MadeBy::SERVICES);
VwService<InputFrontEnd> VwG::inputs("inputs", MadeBy::SERVICES);
VwService<ConsoleFrontEnd> VwG::console("console", MadeBy::SERVICES);
VwService<LogFrontEnd> VwG::log("log", MadeBy::SERVICES);
VwService<BitmapFrontEnd> VwG::bitmap("bitmap", MadeBy::SERVICES);
VwService<BitmapLogFrontEnd> VwG::bitmapLog("bitmapLog", MadeBy::SERVICES);
VwService<WatchFrontEnd> VwG::watch("watch", MadeBy::SERVICES);
VwService<DebuggerFrontEnd> VwG::debugger("debugger", MadeBy::SERVICES);
VwService<VCRFrontEnd> VwG::vcr("vcr", MadeBy::GAME);
VwService<CameraFrontEnd> VwG::cameras("cameras", MadeBy::SERVICES);
VwService<PluginFrontEnd> VwG::plugins("plugins", MadeBy::GAME);
VwService<SoundFrontEnd> VwG::sound("sound", MadeBy::GAME);
VwService<SignalFrontEnd> VwG::signals("signals", MadeBy::SERVICES);
VwService<VwKeyboard> VwG::keys("keys", MadeBy::GAME);

namespace {
// A manager and the timers or tweens it lists refer to each other: the lists are emptied and
// the managers let go before the other services.
void releaseTimersAndTweens() {
    // Flickers are stopped before the managers are cleared.
    VwFlicker::stopAll();
    if (VwTween::globalManager) VwTween::globalManager->clear();
    if (VwTimer::globalManager) VwTimer::globalManager->clear();
    // The lists are cleared before the managers are nulled, so no timer or tween keeps a manager
    // alive through the other.
    VwTween::globalManager = nullptr;
    VwTimer::globalManager = nullptr;
}
}  // namespace

// This is the hook VwService calls on a first reach. initServices returns at once when the
// services already exist.
void detail::makeServices() { VwG::initServices(); }

void detail::refuseService(const char* name, MadeBy maker) {
    // Example: reaching VwG.keys with no game gives "VwG.keys: no game is running (...)". A
    // SERVICES one such as VwG.log that is null gives "VwG.log is null".
    const std::string service = std::string("VwG.") + name;
    if (maker == MadeBy::GAME && !VwG::game)
        throw runtime::Error(service + ": no game is running (the game makes it as it starts)");
    throw runtime::Error(service + " is null");
}

// The values VwG starts with, as the fields' initialisers give them before any game exists.
void VwG::setStartValues() {
    autoPause = true;
    fixedTimestep = true;
    timeScale = 1;
    worldDivisions = 6;
    updateFramerate_ = 0;
    drawFramerate_ = 0;
    renderBlit = false;
    renderTile = false;
    elapsed = 0;
    maxElapsed = 0.1;
    width = height = 0;
    initialWidth = initialHeight = 0;
    initialZoom = 0;
}

void VwG::initServices() {
    // cameras stands for the whole set: it is made here and nulled by shutdown. A repeated call
    // between those two points does nothing, while a call after shutdown makes everything again.
    if (cameras) return;
    setStartValues();
    VERSION = make<VwVersion>(4, 3, 0);
    // Through set_scaleMode, so VwCamera::windowScale follows the new mode. When reached from
    // init, game is still null here, so no resize runs yet.
    set_scaleMode(make<RatioScaleMode>());
    // The bounds have zero size until reset sets them from the game's size.
    worldBounds = VwRect::get(0, 0, 0, 0);
    save = make<VwSave>();
    random = make<VwRandom>();
    inputs = make<InputFrontEnd>();
    console = make<ConsoleFrontEnd>();
    log = make<LogFrontEnd>();
    bitmap = make<BitmapFrontEnd>();
    bitmapLog = make<BitmapLogFrontEnd>();
    watch = make<WatchFrontEnd>();
    debugger = make<DebuggerFrontEnd>();
    cameras = make<CameraFrontEnd>();
    signals = make<SignalFrontEnd>();
    // The debugger is read at each call, so the precision falls back to 3 once the debugger is
    // gone. shutdown clears this function.
    VwStringUtil::debugPrecision = [] { return debugger ? debugger->precision : 3; };
    // Before static destruction, whose order would free objects that others still reach. The
    // mixer is made first so that it is destroyed after shutdown stops the sounds still playing.
    platform::Mixer::instance();
    // The function-local static registers shutdown only once per process, even when initServices
    // runs again after a shutdown.
    static const bool releasedAtExit = std::atexit(shutdown) == 0;
    (void)releasedAtExit;
}

void VwG::init(const Ref<VwGame>& gameObject, int32_t gameWidth, int32_t gameHeight, double zoom) {
    // The services must exist first: every line below reaches one of them.
    initServices();
    // game must be set before set_mouse below, which takes the game's input container.
    game = gameObject;
    // Negative sizes are taken by their size: -640 gives 640. The initial values are recorded from
    // these results.
    width = std::abs(gameWidth);
    height = std::abs(gameHeight);
    initRenderMethod();
    VwCamera::defaultZoom = zoom;
    initialZoom = zoom;
    initialWidth = width;
    initialHeight = height;
    platform::Stage* stage = get_stage();
    // Without a stage the scale mode is measured with 0 × 0.
    resizeGame(stage ? stage->get_stageWidth() : 0, stage ? stage->get_stageHeight() : 0);
    // keys and gamepads are registered with inputs, so inputs' reset and destroy reach them too.
    keys = inputs->add(make<VwKeyboard>());
    // On a first init mouse_ is null, so set_mouse simply adds this mouse to inputs. On a later
    // init it replaces the old one.
    set_mouse(make<VwMouse>(game->inputContainer()));
    gamepads = inputs->add(make<VwGamepadManager>());
    save->bind("velder");
    plugins = make<PluginFrontEnd>();
    vcr = make<VCRFrontEnd>();
    sound = make<SoundFrontEnd>();
}

void VwG::shutdown() {
    // Every step is guarded because shutdown may run twice (called directly, then at exit) or with
    // no game at all. The second run finds the services null and only repeats the assignments.
    if (game) {
        game->getTimer = &platform::Lib::getTimer;
        if (game->_state) game->_state->destroy();
        // The pending request is dropped too, so a loop step that still runs cannot switch to it.
        game->_state = game->_requestedState = nullptr;
    }
    if (cameras) {
        // Null entries are skipped. The list is emptied so the front end holds no destroyed
        // cameras.
        for (const auto& c : *cameras->list)
            if (c) c->destroy();
        cameras->list->clear();
    }
    // Sounds are stopped before the mixer, created in initServices, is destroyed at exit.
    if (sound) sound->destroy(true);
    releaseTimersAndTweens();
    if (inputs) inputs->destroy();
    if (bitmap) bitmap->clearCache();
    VwSplash::nextState = nullptr;
    VwStringUtil::debugPrecision = nullptr;
    camera = nullptr;
    VERSION = nullptr;
    game = nullptr;
    renderMethod = nullptr;
    scaleMode_ = nullptr;
    // This is cleared because set_scaleMode copied the mode's scale into it.
    VwCamera::windowScale = nullptr;
    worldBounds = nullptr;
    save = nullptr;
    random = nullptr;
    inputs = nullptr;
    console = nullptr;
    log = nullptr;
    bitmap = nullptr;
    bitmapLog = nullptr;
    watch = nullptr;
    debugger = nullptr;
    vcr = nullptr;
    cameras = nullptr;
    plugins = nullptr;
    sound = nullptr;
    signals = nullptr;
    keys = nullptr;
    mouse_ = nullptr;
    gamepads = nullptr;
    swipes.clear();
    // Puts the plain fields back to the same values the header initialisers give.
    setStartValues();
}

void VwG::reset() {
    // random, inputs and bitmap are reached unguarded. sound is guarded because only a game makes
    // it.
    random->resetInitialSeed();
    inputs->reset();
    bitmap->reset();
    if (sound) sound->destroy(true);
    timeScale = 1;
    autoPause = true;
    elapsed = 0;
    fixedTimestep = true;
    maxElapsed = 0.1;
    // A 10-pixel margin on every side. A 640 × 480 game gives bounds (-10, -10, 660, 500).
    worldBounds->set(-10, -10, width + 20, height + 20);
    worldDivisions = 6;
}

void VwG::switchState(const Ref<VwState>& nextState) {
    // unusableState gives a reason string or null. The check runs before the game check, so a bad
    // state is refused even with no game.
    if (const char* why = VwGame::unusableState(nextState.get()))
        throw runtime::Error(std::string("VwG.switchState: ") + why);
    // Before the first state exists there is nothing to ask: the request simply stands.
    if (!game) return;
    // With no current state the request is stored directly. Otherwise the current state's switchTo
    // decides, and a false answer keeps any earlier request.
    if (!game->_state || game->_state->switchTo(nextState)) game->_requestedState = nextState;
}

void VwG::resetState() {
    if (!game || !game->_state) return;
    // A new instance of the current state's runtime class. If create yields nothing castable to
    // VwState, nothing is requested.
    auto fresh = runtime::cast<VwState>(game->_state->classInfo().create());
    if (fresh) switchState(fresh);
}

void VwG::resetGame() {
    // Only a flag: the game's loop performs the reset.
    if (game) game->_resetGame = true;
}

// The scale mode does the measuring, so it must exist when this is called.
void VwG::resizeGame(int32_t newWidth, int32_t newHeight) { scaleMode_->onMeasure(newWidth, newHeight); }

void VwG::resizeWindow(int32_t newWidth, int32_t newHeight) {
    // With no stage the call does nothing.
    if (platform::Stage* stage = get_stage()) stage->windowResized(newWidth, newHeight);
}

namespace {
// Refuses a frame rate outside the range VwG::MAX_FRAMERATE gives, before anything changes.
void requireFramerate(const char* name, int32_t rate) {
    // Examples: 60 and -60 pass, while 0, 1001 and -1001 raise before any value changes.
    if (rate != 0 && rate >= -VwG::MAX_FRAMERATE && rate <= VwG::MAX_FRAMERATE) return;
    const std::string most = std::to_string(VwG::MAX_FRAMERATE);
    throw runtime::Error(std::string("VwG.") + name + " must be from 1 to " + most + " a second (or -1 to -" + most +
                         ", read as their size), not " + std::to_string(rate));
}
}  // namespace

int32_t VwG::set_updateFramerate(int32_t rate) {
    requireFramerate("updateFramerate", rate);
    // The sign is kept here and in the return value; only the step uses the size. With no game,
    // only this value is stored.
    updateFramerate_ = rate;
    if (!game) return rate;
    // Example: 60 (or -60) gives a step of 16.67 ms, that is 0.01667 s.
    game->_stepMS = std::abs(1000.0 / rate);
    game->_stepSeconds = game->_stepMS / 1000.0;
    // The accumulation limit is never below one step.
    if (game->_stepMS > game->_maxAccumulation) game->_maxAccumulation = game->_stepMS;
    return rate;
}

int32_t VwG::set_drawFramerate(int32_t rate) {
    requireFramerate("drawFramerate", rate);
    // Unlike updateFramerate_, only the size is stored, though the argument is returned as given.
    drawFramerate_ = std::abs(rate);
    if (!game) return rate;
    if (platform::Stage* stage = game->get_stage()) stage->set_frameRate(drawFramerate_);
    // Example: 60 gives 2000 / 60 - 1 = 32.33 ms. With updateFramerate 20 the step is 50 ms, so
    // the next line raises the limit to 50.
    game->_maxAccumulation = 2000.0 / drawFramerate_ - 1;
    if (game->_stepMS > game->_maxAccumulation) game->_maxAccumulation = game->_stepMS;
    return rate;
}

bool VwG::get_fullscreen() {
    platform::Stage* stage = get_stage();
    if (!stage) return false;
    const auto& state = stage->get_displayState();
    // Both full-screen states count as full screen.
    return state == platform::StageDisplayState::FULL_SCREEN ||
           state == platform::StageDisplayState::FULL_SCREEN_INTERACTIVE;
}

bool VwG::set_fullscreen(bool value) {
    if (platform::Stage* stage = get_stage())
        stage->set_displayState(value ? platform::StageDisplayState::FULL_SCREEN : platform::StageDisplayState::NORMAL);
    return value;
}

Ref<BaseScaleMode> VwG::set_scaleMode(const Ref<BaseScaleMode>& mode) {
    scaleMode_ = mode;
    // A null mode also clears the window scale. A running game is resized at once under the new
    // mode.
    VwCamera::windowScale = mode ? mode->scale : nullptr;
    if (game) game->onResize(nullptr);
    return mode;
}

Ref<VwState> VwG::get_state() { return game ? game->_state : nullptr; }

platform::Sprite* VwG::gameDisplay() { return game.get(); }

int32_t VwG::gameTicks() { return game ? game->ticks : 0; }

Ref<VwMouse> VwG::set_mouse(const Ref<VwMouse>& newMouse) {
    // Null, the installed mouse or missing inputs return the current mouse untouched.
    if (!newMouse || newMouse == mouse_ || !inputs) return mouse_;
    const auto startListener = [](const Ref<VwMouse>& m) {
        // The listener is bound per mouse, so the same lambda serves removing the old mouse and
        // adding the new one.
        return runtime::bindMethod<void()>(m.get(), &VwMouse::onGameStart);
    };
    bool started = false;
    if (!mouse_) {
        mouse_ = inputs->add(newMouse);
    } else {
        // When inputs refuses the replacement, the old mouse stays installed and newMouse is
        // neither installed nor destroyed.
        if (!inputs->replace(mouse_, newMouse)) return mouse_;
        Ref<VwMouse> old = mouse_;
        mouse_ = newMouse;
        if (signals) signals->gameStarted.remove(startListener(old));
        // Read before the old mouse is destroyed; it decides whether the new one starts at once
        // below.
        started = old->gameStarted();
        old->destroy();
    }
    // The gameStarted listener is only registered while the signals service exists.
    if (signals) signals->gameStarted.add(startListener(mouse_));
    // A mouse that comes after the game started shows its cursor at once.
    if (started) mouse_->onGameStart();
    return mouse_;
}

runtime::Ref<platform::DisplayObject> VwG::gameInputLayer() { return game ? game->inputContainer() : nullptr; }

VwSoundTray* VwG::gameSoundTray() { return game ? game->soundTray.get() : nullptr; }

platform::Stage* VwG::get_stage() {
    const auto& root = platform::Lib::current();
    // A missing root or stage gives null, which every caller treats as "no stage".
    return root ? root->get_stage() : nullptr;
}

void VwG::initRenderMethod() {
    // The method is always DRAW_TILES here, so renderTile is true and renderBlit false. The flags
    // are derived by comparison so they follow the method if it changes.
    renderMethod = VwRenderMethod::DRAW_TILES();
    renderBlit = renderMethod == VwRenderMethod::BLITTING();
    renderTile = renderMethod == VwRenderMethod::DRAW_TILES();
}

Ref<PostProcess> VwG::addPostProcess(const Ref<PostProcess>& postProcess) {
    auto& passes = game->postProcesses;
    // The duplicate check runs before the pass is added to the layer, so a refused pass changes
    // nothing. game must exist.
    if (std::find(passes.begin(), passes.end(), postProcess) != passes.end())
        throw runtime::Error("This post-process pass is already in the chain.");
    game->postProcessLayer->addChild(postProcess);  // raises for null, before anything changes
    // Example: with [A, B], adding C points B at C and gives [A, B, C]. C's own target is not set
    // here.
    if (!passes.empty()) passes.back()->set_to(postProcess);
    passes.push_back(postProcess);
    return postProcess;
}

void VwG::removePostProcess(const Ref<PostProcess>& postProcess) {
    auto& passes = game->postProcesses;
    auto found = std::find(passes.begin(), passes.end(), postProcess);
    // A pass not in the chain, null included, returns before anything changes.
    if (found == passes.end()) return;
    passes.erase(found);
    // The rest are relinked first: removing B from [A, B, C] points A at C and C at null. Then B's
    // target is cleared and B leaves the layer.
    chainPostProcesses();
    postProcess->set_to(nullptr);
    VwDestroyUtil::removeChild(game->postProcessLayer, postProcess);
}

void VwG::chainPostProcesses() {
    auto& passes = game->postProcesses;
    if (passes.empty()) return;
    // Each pass targets the next one. The last gets null, so it renders to the screen.
    for (size_t i = 0; i + 1 < passes.size(); ++i) passes[i]->set_to(passes[i + 1]);
    passes.back()->set_to(nullptr);
}

void VwG::openURL(const std::string& url, const std::string& target) {
    static runtime::Regex webScheme("^https?://");
    const std::string prefix = webScheme.match(url) ? "" : "http://";
    platform::Lib::getURL(make<platform::URLRequest>(prefix + url), target);
}

bool VwG::overlap(Ref<VwBasic> objectOrGroup1, Ref<VwBasic> objectOrGroup2, VwQuadTree::NotifyCallback notifyCallback,
                  VwQuadTree::ProcessCallback processCallback) {
    // A null first argument means the current state. With no state there is nothing to test and
    // the result is false.
    if (!objectOrGroup1) objectOrGroup1 = get_state();
    if (!objectOrGroup1) return false;  // no state yet: nothing to test
    // The same object passed twice is tested as one group against itself.
    if (objectOrGroup2 == objectOrGroup1) objectOrGroup2 = nullptr;
    const VwRect& bounds = *worldBounds;
    if (std::isnan(bounds.x) || std::isnan(bounds.y) || std::isnan(bounds.width) || std::isnan(bounds.height))
        throw runtime::Error("VwG.worldBounds (" + runtime::formatFloat(bounds.x) + ", " +
                             runtime::formatFloat(bounds.y) + ", " + runtime::formatFloat(bounds.width) + ", " +
                             runtime::formatFloat(bounds.height) +
                             ") holds no object: its x, y, width and height must be numbers");
    VwQuadTree::Call call;
    // The tree's static division count is set from worldDivisions on every call, before the tree
    // is taken.
    VwQuadTree::divisions = worldDivisions;
    Ref<VwQuadTree> tree = VwQuadTree::recycle(bounds.x, bounds.y, bounds.width, bounds.height);
    tree->load(objectOrGroup1, objectOrGroup2, std::move(notifyCallback), std::move(processCallback));
    // The result is saved before the tree is destroyed, so it outlives the tree.
    const bool result = tree->execute();
    tree->destroy();
    return result;
}

bool VwG::collide(Ref<VwBasic> objectOrGroup1, Ref<VwBasic> objectOrGroup2, VwQuadTree::NotifyCallback notifyCallback) {
    // A pair in which either side is not a VwObject is vetoed, so notify never hears it.
    static const ProcessCallback separate = [](Ref<VwBasic> a, Ref<VwBasic> b) {
        Ref<VwObject> first = runtime::cast<VwObject>(a), second = runtime::cast<VwObject>(b);
        return first && second && VwObject::separate(first, second);
    };
    return overlap(std::move(objectOrGroup1), std::move(objectOrGroup2), std::move(notifyCallback), separate);
}

bool VwG::pixelPerfectOverlap(Ref<VwSprite> sprite1, Ref<VwSprite> sprite2, int32_t alphaTolerance,
                              Ref<VwCamera> camera) {
    return VwCollision::pixelPerfectCheck(std::move(sprite1), std::move(sprite2), alphaTolerance, std::move(camera));
}

RUNTIME_DEFINE_CLASS(VwG) {
    // Registers the statics for lookup by name. The default lists fill trailing arguments:
    // pixelPerfectOverlap called with two sprites gets an alphaTolerance of 255, and openURL
    // called with one address gets "_blank".
    return runtime::ClassBuilder<Self>("velder.VwG", &runtime::Object::staticClass())
        .staticField(RT(autoPause))
        .staticField(RT(fixedTimestep))
        .staticField(RT(timeScale))
        .staticField(RT(worldDivisions))
        .staticField(RT(camera))
        .staticField(RT(VERSION))
        .staticField(RT(game))
        .staticProperty(RT_PROP(updateFramerate))
        .staticProperty(RT_PROP(drawFramerate))
        .staticField(RT(renderMethod))
        .staticField(RT(renderBlit))
        .staticField(RT(renderTile))
        .staticField(RT(elapsed))
        .staticField(RT(maxElapsed))
        .staticField(RT(width))
        .staticField(RT(height))
        .staticProperty(RT_PROP(scaleMode))
        .staticField(RT(worldBounds))
        .staticField(RT(save))
        .staticField(RT(random))
        .staticField(RT(inputs))
        .staticField(RT(keys))
        .staticProperty(RT_PROP(mouse))
        .staticField(RT(gamepads))
        .staticField(RT(swipes))
        .staticField(RT(console))
        .staticField(RT(log))
        .staticField(RT(bitmap))
        .staticField(RT(bitmapLog))
        .staticField(RT(watch))
        .staticField(RT(debugger))
        .staticField(RT(vcr))
        .staticField(RT(cameras))
        .staticField(RT(plugins))
        .staticField(RT(initialWidth))
        .staticField(RT(initialHeight))
        .staticField(RT(initialZoom))
        .staticField(RT(sound))
        .staticField(RT(signals))
        // initServices and shutdown, the engine's own start and end, are not reached by name: after
        // shutdown no service is left for a game's next call.
        .staticFunction(RT(init))
        .staticFunction(RT(reset))
        .staticFunction(RT(switchState))
        .staticFunction(RT(resetState))
        .staticFunction(RT(resetGame))
        .staticFunction(RT(resizeGame))
        .staticFunction(RT(resizeWindow))
        .staticFunction(RT(get_fullscreen))
        .staticFunction(RT(set_fullscreen))
        .staticFunction(RT(get_state))
        .staticFunction(RT(gameTicks))
        .staticFunction(RT(get_onMobile))
        .staticFunction(RT(initRenderMethod))
        .staticFunction(RT(overlap))
        .staticFunction(RT(collide))
        .staticFunction(RT(pixelPerfectOverlap), {runtime::Dynamic(), runtime::Dynamic(), 255})
        .staticFunction(RT(addPostProcess))
        .staticFunction(RT(removePostProcess))
        .staticFunction(RT(chainPostProcesses))
        .staticFunction(RT(openURL), {runtime::Dynamic(), "_blank"});
}

}  // namespace velder
