/*
 * Runs the game's main loop as a sprite on the stage. The constructor only stores its arguments;
 * init hands the sizes and framerates to VwG and waits for ADDED_TO_STAGE. Then create adds the
 * layers, sound tray and focus-lost screen, resets the game, makes the first state current and
 * hooks the frame, focus and resize events. Each frame, onEnterFrame measures the ticks since the
 * last one, runs fixed-length steps from an accumulator or one variable step, then draws once. A
 * requested state becomes current in carryOutSwitch, which switchState calls at once outside a
 * step or draw, and update calls otherwise.
 */
#include "velder/VwGame.h"

#include <string>
#include <utility>

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/display/Graphics.h"
#include "platform/display/Stage.h"
#include "platform/display/StageAlign.h"
#include "platform/display/StageScaleMode.h"
#include "platform/events/FocusEvent.h"
#include "runtime/Error.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/input/mouse/VwSwipe.h"
#include "velder/system/VwSplash.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/frontEnds/PluginFrontEnd.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/system/frontEnds/VCRFrontEnd.h"
#include "velder/system/scaleModes/BaseScaleMode.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using platform::Event;
using runtime::Ref;

namespace {
// The stage as VwG returns it, not this sprite's own get_stage(); init reads it before the
// ADDED_TO_STAGE handler has run, and it may be null.
platform::Stage* rootStage() { return VwG::get_stage(); }
}  // namespace

VwGame::VwGame(int32_t gameWidth, int32_t gameHeight, const runtime::ClassInfo* initialState, double zoom,
               int32_t updateFramerate, int32_t drawFramerate, bool skipSplash, bool startFullscreen)
    : postProcessLayer(runtime::make<platform::Sprite>()),
      getTimer(&platform::Lib::getTimer),
      _customSoundTray(&VwSoundTray::staticClass()),
      _customFocusLostScreen(&VwFocusLostScreen::staticClass()),
      argWidth_(gameWidth),
      argHeight_(gameHeight),
      argZoom_(zoom),
      argUpdateFramerate_(updateFramerate),
      argDrawFramerate_(drawFramerate) {
    _startFullscreen = startFullscreen;
    _skipSplash = skipSplash;
    _initialState = initialState ? initialState : &VwState::staticClass();
}

void VwGame::init() {
    Sprite::init();
    _inputContainer = runtime::make<platform::Sprite>();
    platform::Stage* stage = rootStage();
    // A zero size takes the stage's only when a stage exists; otherwise the 0 goes to VwG::init
    // unchanged. With argWidth_ 0 and a stage 800 wide the width is 800; with argWidth_ 640 it
    // stays 640.
    const int32_t width = argWidth_ == 0 && stage ? stage->get_stageWidth() : argWidth_;
    const int32_t height = argHeight_ == 0 && stage ? stage->get_stageHeight() : argHeight_;
    VwG::init(runtime::Ref<VwGame>(this), width, height, argZoom_);
    VwG::set_updateFramerate(argUpdateFramerate_);
    VwG::set_drawFramerate(argDrawFramerate_);
    // _stepMS is read after the framerates reach VwG, which sets the step lengths; starting at one
    // full step gives the first fixed-timestep frame a step's time in hand.
    _accumulator = _stepMS;
    addEventListener(Event::ADDED_TO_STAGE, platform::EventListener::bind(this, &VwGame::create));
}

void VwGame::create(Event&) {
    platform::Stage* stage = get_stage();
    // Without a stage the listener stays, and the next ADDED_TO_STAGE tries again.
    if (!stage) return;
    // Removed once setup goes ahead, so adding the sprite again does not build everything twice.
    removeEventListener(Event::ADDED_TO_STAGE, platform::EventListener::bind(this, &VwGame::create));
    // _startTime is taken first so getTicks counts from here; _total starts near 0, and the first
    // frame's elapsed time is the time since create.
    _startTime = getTimer();
    _total = getTicks();
    VwG::set_fullscreen(_startFullscreen);
    stage->set_scaleMode(platform::StageScaleMode::NO_SCALE);
    stage->align = platform::StageAlign::TOP_LEFT;
    stage->set_frameRate(VwG::drawFramerate());
    // Stacked in the order added: the input container lowest, then the post-process layer and the
    // sound tray, with the focus-lost screen on top.
    addChild(_inputContainer);
    addChild(postProcessLayer);
    soundTray = runtime::cast<VwSoundTray>(_customSoundTray->create());
    addChild(soundTray);
    _focusLostScreen = runtime::cast<VwFocusLostScreen>(_customFocusLostScreen->create());
    addChild(_focusLostScreen);
    stage->addEventListener(platform::FocusEvent::FOCUS_OUT, platform::EventListener::bind(this, &VwGame::onFocusLost));
    stage->addEventListener(platform::FocusEvent::FOCUS_IN, platform::EventListener::bind(this, &VwGame::onFocus));
    // resetGame only requests the first state; carryOutSwitch makes it current before any frame
    // runs, and throws if it is unusable.
    resetGame();
    carryOutSwitch();
    // The frame listener is added once a state is current; the RESIZE listener hears only later
    // changes, so resizeGame measures the starting size explicitly.
    stage->addEventListener(Event::ENTER_FRAME, platform::EventListener::bind(this, &VwGame::onEnterFrame));
    stage->addEventListener(Event::RESIZE, platform::EventListener::bind(this, &VwGame::onResizeEvent));
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
}

void VwGame::onEnterFrame(Event&) {
    ticks = getTicks();
    _elapsedMS = ticks - _total;
    _total = ticks;
    // The sound tray gets raw milliseconds before any pause check, so it keeps running while the
    // game is paused.
    if (soundTray && soundTray->active) soundTray->update(_elapsedMS);
    // With autoPause on, a game without focus neither steps nor draws.
    if (_lostFocus && VwG::autoPause) return;
    // While the VCR is paused, a requested single step is consumed and the frame runs; otherwise
    // it runs only when a state switch is pending.
    if (VwG::vcr->paused) {
        if (VwG::vcr->stepRequested)
            VwG::vcr->stepRequested = false;
        else if (_state == _requestedState)
            return;
    }
    if (VwG::fixedTimestep) {
        // With _stepMS 16.67, 5 ms left over and a 40 ms frame, the accumulator reaches 45, two
        // steps run and 11.66 ms carry over. The cap bounds how many steps a long stall can queue.
        _accumulator += _elapsedMS;
        if (_accumulator > _maxAccumulation) _accumulator = _maxAccumulation;
        while (_accumulator >= _stepMS) {
            step();
            _accumulator -= _stepMS;
        }
    } else {
        step();
    }
    // One draw per frame, whether zero, one or several steps ran.
    draw();
}

namespace {
// Marks the loop as within a step or a draw while it lives.
struct InFrame {
    // Restoring the saved value rather than false keeps the flag set when a step runs inside a
    // draw or another step.
    explicit InFrame(bool& flag) : flag(flag), was(std::exchange(flag, true)) {}
    ~InFrame() { flag = was; }
    bool& flag;
    const bool was;
};
}  // namespace

void VwGame::step() {
    // While this lives, switchState leaves the switch to the next update instead of destroying the
    // state in use.
    const InFrame inFrame(_inFrame);
    // A reset requested by VwG runs first; it only requests the new state, which update below
    // switches to in this same step.
    if (_resetGame) {
        resetGame();
        _resetGame = false;
    }
    update();
}

void VwGame::update() {
    if (!_state) return;
    // An inactive state holds the whole update, a requested switch too. A state that no longer
    // exists updates nothing either, but a switch away from it goes ahead: a game that kills
    // its state and moves on would otherwise stop for good.
    const bool switching = _state != _requestedState;
    if (_state->exists() ? !_state->active() : !switching) return;
    // The switch comes before elapsed time and input are read, so the new state gets its first
    // update in this step.
    if (switching) carryOutSwitch();
    updateElapsed();
    VwG::signals->preUpdate.dispatch();
    updateInput();
    if (!postProcesses.empty() && postProcesses[0]) postProcesses[0]->update(VwG::elapsed);
    // Sound and plugins advance before the state, the cameras after it, so the cameras see the
    // positions this update produced.
    VwG::sound->update(VwG::elapsed);
    VwG::plugins->update(VwG::elapsed);
    _state->tryUpdate(VwG::elapsed);
    VwG::cameras->update(VwG::elapsed);
    VwG::signals->postUpdate.dispatch();
    // Cleared after the state has seen them, so each swipe lasts one update.
    VwG::swipes.clear();
    // Set every update; with filtersEnabled false an empty Dynamic replaces the filters until it
    // is true again.
    set_filters(filtersEnabled ? _filters : runtime::Dynamic());
}

void VwGame::draw() {
    // A missing, invisible or destroyed state draws nothing, and no draw signals fire.
    if (!_state || !_state->visible() || !_state->exists()) return;
    const InFrame inFrame(_inFrame);
    VwG::signals->preDraw.dispatch();
    // The first pass captures before the cameras render, so their drawing goes into it.
    if (!postProcesses.empty() && postProcesses[0]) postProcesses[0]->capture();
    VwG::cameras->lock();
    VwG::plugins->draw();
    _state->draw();
    VwG::cameras->render();
    VwG::cameras->unlock();
    VwG::signals->postDraw.dispatch();
}

const char* VwGame::unusableState(const VwState* state) {
    if (!state) return "the next state is null";
    if (!state->members) return "the next state was destroyed (a state left once is gone): make a new one";
    return nullptr;
}

void VwGame::switchState() {
    // _state equal to _requestedState means no switch is pending.
    if (_state == _requestedState)
        throw runtime::Error("VwGame.switchState: no state was requested; VwG.switchState requests one");
    // Deferred inside a step or draw: update sees _state differing from _requestedState and
    // switches then.
    if (!_inFrame) carryOutSwitch();
}

void VwGame::carryOutSwitch() {
    // Refused before the running state is given up: the game goes on with it.
    if (const char* why = unusableState(_requestedState.get())) {
        // Resetting the request to the running state stops the next update retrying the bad one;
        // the caller still gets the error.
        _requestedState = _state;
        throw runtime::Error(std::string("VwGame.switchState: ") + why);
    }
    // Cameras, input, sound and listeners are wound down before the old state is destroyed, and
    // the bitmap cache cleared after it, all before the new state's create.
    VwG::cameras->reset();
    VwG::inputs->onStateSwitch();
    VwG::sound->destroy(false);
    VwG::signals->stateSwitched.dispatch();
    if (_state) _state->destroy();
    VwG::bitmap->clearCache();
    _state = _requestedState;
    VwG::signals->preStateCreate.dispatch(_state);
    Ref<VwState> created = _state;  // kept while it builds itself
    if (created) created->create();
    // gameStarted fires only after the new state's create, on the switch following a marked start.
    if (_gameJustStarted) gameStart();
}

void VwGame::resetGame() {
    VwG::signals->preGameReset.dispatch();
    // With the splash skipped, or a splash already holding its next state, the initial state is
    // built directly.
    if (_skipSplash || VwSplash::nextState) {
        _requestedState = runtime::cast<VwState>(_initialState->create());
        // Marked here only when no splash state is pending; otherwise the splash's startGame
        // callback marks it.
        if (!VwSplash::nextState) _gameJustStarted = true;
    } else {
        // The splash is told to go on to the initial state; _skipSplash set below makes later
        // resets skip it.
        VwSplash::nextState = _initialState;
        auto splash = runtime::make<VwSplash>();
        // The state after the splash starts the game; the splash goes before the game does.
        splash->startGame = [this] { _gameJustStarted = true; };
        _requestedState = splash;
        _skipSplash = true;
    }
    // VwG is reset after the new state is requested, and postGameReset is dispatched last.
    VwG::reset();
    VwG::signals->postGameReset.dispatch();
}

void VwGame::onFocus(Event&) {
    // The first FOCUS_IN is only recorded.
    if (!_onFocusFiredOnce) {
        _onFocusFiredOnce = true;
        return;
    }
    _lostFocus = false;
    VwG::signals->focusGained.dispatch();
    if (_state) _state->onFocus();
    // Without autoPause only the signal and the state hear of it; screen, framerate, sound and
    // input stay as they are.
    if (!VwG::autoPause) return;
    if (_focusLostScreen) _focusLostScreen->set_visible(false);
    if (platform::Stage* stage = get_stage()) stage->set_frameRate(VwG::drawFramerate());
    VwG::sound->onFocus();
    VwG::inputs->onFocus();
}

void VwGame::onFocusLost(Event&) {
    _lostFocus = true;
    VwG::signals->focusLost.dispatch();
    if (_state) _state->onFocusLost();
    if (!VwG::autoPause) return;
    if (_focusLostScreen) _focusLostScreen->set_visible(true);
    // Drops to focusLostFramerate (10 unless changed); onFocus restores the draw framerate.
    if (platform::Stage* stage = get_stage()) stage->set_frameRate(focusLostFramerate);
    VwG::sound->onFocusLost();
    VwG::inputs->onFocusLost();
}

void VwGame::onResize(Event*) {
    platform::Stage* stage = rootStage();
    if (!stage) return;
    resizeGame(stage->get_stageWidth(), stage->get_stageHeight());
    if (VwG::renderTile) VwG::bitmap->onContext();
}

void VwGame::resizeGame(int32_t width, int32_t height) {
    // The scale mode measures first; the state, cameras, listeners and on-screen widgets then
    // respond to the new size.
    VwG::scaleMode()->onMeasure(width, height);
    if (_state) _state->onResize(width, height);
    VwG::cameras->resize();
    VwG::signals->gameResized.dispatch(width, height);
    if (_focusLostScreen) _focusLostScreen->draw();
    if (soundTray) soundTray->screenCenter();
    for (const auto& pass : postProcesses) pass->rebuild();
}

// Milliseconds since create set _startTime, the timer's raw value before that; a null getTimer
// counts as 0.
int32_t VwGame::getTicks() { return (getTimer ? getTimer() : 0) - _startTime; }

void VwGame::updateElapsed() {
    if (VwG::fixedTimestep) {
        // Fixed steps always report the same scaled length, whatever the frame took.
        VwG::elapsed = VwG::timeScale * _stepSeconds;
    } else {
        // With timeScale 1 and maxElapsed 0.1, a 50 ms frame gives 0.05 and a 250 ms frame is
        // capped to 0.1.
        VwG::elapsed = VwG::timeScale * (_elapsedMS / 1000.0);
        const double most = VwG::maxElapsed * VwG::timeScale;
        if (VwG::elapsed > most) VwG::elapsed = most;
    }
}

void VwGame::updateInput() { VwG::inputs->update(); }

void VwGame::gameStart() {
    VwG::signals->gameStarted.dispatch();
    // Clearing the flag makes gameStarted fire once per start.
    _gameJustStarted = false;
}

void VwGame::setFilters(const runtime::Dynamic& filters) { _filters = filters; }

void VwGame::handleReplayRequests() {}

// Registers the class with the runtime; the constructor defaults repeat the header's.
RUNTIME_DEFINE_CLASS(VwGame) {
    return runtime::ClassBuilder<Self>("velder.VwGame", &platform::Sprite::staticClass())
        .constructor<int32_t, int32_t, const runtime::ClassInfo*, double, int32_t, int32_t, bool, bool>(
            {0, 0, runtime::Dynamic(), 1.0, 60, 60, false, false})
        .field(RT(focusLostFramerate))
        .field(RT(soundTray))
        .field(RT(ticks))
        .field(RT(filtersEnabled))
        .field(RT(_gameJustStarted))
        .field(RT(_initialState))
        .field(RT(_state))
        .field(RT(_total))
        .field(RT(_startTime))
        .field(RT(_accumulator))
        .field(RT(_elapsedMS))
        .field(RT(_stepMS))
        .field(RT(_stepSeconds))
        .field(RT(_maxAccumulation))
        .field(RT(_lostFocus))
        .field(RT(_filters))
        .field(RT(_onFocusFiredOnce))
        .field(RT(_focusLostScreen))
        .field(RT(_inputContainer))
        .field(RT(_customSoundTray))
        .field(RT(_customFocusLostScreen))
        .field(RT(_skipSplash))
        .field(RT(_startFullscreen))
        .field(RT(_requestedState))
        .field(RT(_resetGame))
        .field(RT(postProcessLayer))
        .field(RT(postProcesses))
        .field(RT(getTimer))
        .method(RT(step))
        .method(RT(update))
        .method(RT(draw))
        .method(RT(switchState))
        .method(RT(resetGame))
        .method(RT(resizeGame))
        .method(RT(getTicks))
        .method(RT(updateElapsed))
        .method(RT(updateInput))
        .method(RT(gameStart))
        .method(RT(setFilters))
        .method(RT(handleReplayRequests));
}

}  // namespace velder
