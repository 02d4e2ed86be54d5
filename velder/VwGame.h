#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/Event.h"
#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/VwState.h"
#include "velder/effects/postprocess/PostProcess.h"
#include "velder/system/ui/VwFocusLostScreen.h"
#include "velder/system/ui/VwSoundTray.h"

namespace velder {

// The game object: a sprite on the stage that owns the main loop. Every frame it measures
// the time since the last one, runs zero or more logic steps of a fixed length (or one of a
// variable length) and draws once; between steps it switches states and resets the game.
class VwGame : public platform::Sprite {
public:
    RUNTIME_CLASS(VwGame)

    // A width or height of 0 takes the stage's; a null state class means VwState.
    VwGame(int32_t gameWidth = 0, int32_t gameHeight = 0, const runtime::ClassInfo* initialState = nullptr,
           double zoom = 1, int32_t updateFramerate = 60, int32_t drawFramerate = 60, bool skipSplash = false,
           bool startFullscreen = false);
    // Makes this the game of VwG; done here, once a reference holds the object.
    void init() override;

    int32_t focusLostFramerate = 10;
    runtime::Ref<VwSoundTray> soundTray;
    int32_t ticks = 0;
    bool filtersEnabled = true;
    runtime::Ref<platform::Sprite> postProcessLayer;
    // The passes over the finished frame, in chain order (VwG adds and removes them); the first
    // captures the cameras' drawing and is the only one the loop advances.
    std::vector<runtime::Ref<PostProcess>> postProcesses;
    // The loop's millisecond clock; replaceable (tests and replays drive time through it).
    runtime::Function<int32_t()> getTimer;

    void create(platform::Event& event);
    void onEnterFrame(platform::Event& event);
    void step();
    void update();
    void draw();
    // Carries out the switch VwG.switchState asked for. Within a step or a draw the running
    // state is in use, so the switch is left to the loop, before the next step.
    void switchState();
    void resetGame();
    void onFocus(platform::Event& event);
    void onFocusLost(platform::Event& event);
    // A null event: measure again as if the stage had been resized.
    void onResize(platform::Event* event);
    void resizeGame(int32_t width, int32_t height);
    int32_t getTicks();
    void updateElapsed();
    void updateInput();
    void gameStart();
    void setFilters(const runtime::Dynamic& filters);
    void handleReplayRequests();

    // The sprite under the cameras' sprites that takes the input.
    const runtime::Ref<platform::Sprite>& inputContainer() const { return _inputContainer; }

private:
    // VwG switches and resets states and sets the step lengths of the loop.
    friend class VwG;

    void onResizeEvent(platform::Event& event) { onResize(&event); }

    // Why the state cannot become the current one, or null when it can.
    static const char* unusableState(const VwState* state);
    // The switch itself, from the requested state's check on.
    void carryOutSwitch();

    bool _gameJustStarted = false;
    const runtime::ClassInfo* _initialState = nullptr;
    runtime::Ref<VwState> _state;
    int32_t _total = 0;
    int32_t _startTime = 0;
    double _accumulator = 0;
    double _elapsedMS = 0;
    double _stepMS = 0;
    double _stepSeconds = 0;
    double _maxAccumulation = 0;
    bool _lostFocus = false;
    runtime::Dynamic _filters;
    bool _onFocusFiredOnce = false;
    runtime::Ref<VwFocusLostScreen> _focusLostScreen;
    runtime::Ref<platform::Sprite> _inputContainer;
    const runtime::ClassInfo* _customSoundTray = nullptr;
    const runtime::ClassInfo* _customFocusLostScreen = nullptr;
    bool _skipSplash = false;
    bool _startFullscreen = false;
    runtime::Ref<VwState> _requestedState;
    bool _resetGame = false;
    bool _inFrame = false;  // within a step or a draw

    int32_t argWidth_, argHeight_;
    double argZoom_;
    int32_t argUpdateFramerate_, argDrawFramerate_;
};

}  // namespace velder
