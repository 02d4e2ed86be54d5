#pragma once
#include <cstdint>
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/text/TextField.h"
#include "runtime/Function.h"
#include "velder/VwState.h"
#include "velder/util/VwColor.h"

namespace velder {

class VwTimer;
class VwTween;

// The intro state shown once per process unless skipped: the engine's logo appears part by
// part over the stage, with the engine's name and a jingle, fades out and hands over to
// `nextState`. While it runs the background is black, the keys are off, lost focus does not
// pause and the time step is variable; leaving it, by its end or early, gives all that back.
class VwSplash : public VwState {
public:
    RUNTIME_CLASS(VwSplash)

    // The state class that follows the splash; set by the game object when it shows it.
    static inline const runtime::ClassInfo* nextState = nullptr;

    // Run once the state after the splash is current. The game object that shows the splash
    // hands it down, so that the game's start is signalled after that state's create.
    runtime::Function<void()> startGame;

    // Raises an error when there is no `nextState`, before anything is changed.
    void create() override;
    void onResize(int32_t width, int32_t height) override;
    void destroy() override;

    // Draws the next logo part; after the last, starts the fades.
    void timerCallback(VwTimer* timer);
    // The end of the fade: settings back, then the switch to a new `nextState`.
    void onComplete(VwTween* tween);

private:
    // Whether the logo and the text are still on the stage, that is the settings still changed.
    bool showing() const;
    // Gives the four settings back and takes the logo and the text off the stage.
    void leave();

    runtime::Ref<platform::Sprite> _sprite;
    runtime::Ref<platform::Graphics> _gfx;
    runtime::Ref<platform::TextField> _text;
    std::vector<double> _times;
    std::vector<uint32_t> _colors;
    std::vector<runtime::Function<void()>> _functions;
    int32_t _curPart = 0;
    VwColor _cachedBgColor;
    bool _cachedTimestep = false;
    bool _cachedAutoPause = false;
};

}  // namespace velder
