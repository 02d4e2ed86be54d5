/*
 * Runs a splash state that draws a logo in timed parts and then switches to the state class in
 * nextState. create checks nextState, saves and overrides the camera background, fixed timestep,
 * auto pause and keyboard, starts one timer per entry of _times, puts a sprite and a text on the
 * stage and plays the jingle. Each timer tick draws the next logo part and recolours the text;
 * after the last part both fade out, and the sprite's fade completion restores the saved settings
 * through leave and switches state. destroy also restores them when the splash goes while it is
 * still on the stage.
 */
#include "velder/system/VwSplash.h"

#include "platform/display/Stage.h"
#include "platform/text/TextFormat.h"
#include "runtime/Error.h"
#include "velder/VwG.h"
#include "velder/graphics/VwAssets.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/objectUtil/VwTimer.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/tweens/VwEase.h"
#include "velder/tweens/VwTween.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/VarTween.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

namespace {

// The logo is drawn around its centre, the origin of the sprite that holds it.
constexpr double LOGO_HALF = 50;

// Throws when no class is set, so create fails before it changes any global setting.
const runtime::ClassInfo& requireNextState() {
    if (!VwSplash::nextState) throw runtime::Error("VwSplash.nextState is not set: the splash has no state to start");
    return *VwSplash::nextState;
}

}  // namespace

void VwSplash::create() {
    requireNextState();

    _cachedBgColor = VwG::cameras->get_bgColor();
    VwG::cameras->set_bgColor(0xFF000000);
    _cachedTimestep = VwG::fixedTimestep;
    VwG::fixedTimestep = false;
    _cachedAutoPause = VwG::autoPause;
    VwG::autoPause = false;
    VwG::keys->enabled = false;

    // One timer is started per entry; a tick after every part is drawn does nothing.
    _times = {0.041, 0.184, 0.334, 0.495, 0.636};
    _colors.clear();
    _functions.clear();
    for (int32_t part = 0; part < VwAssets::LOGO_PARTS; ++part) {
        _colors.push_back(VwAssets::logoColor(part));
        // Plain captures: the splash clears these when it goes.
        _functions.emplace_back([this, part] { VwAssets::drawLogoPart(_gfx, part, -LOGO_HALF, -LOGO_HALF); });
    }
    for (double time : _times)
        runtime::make<VwTimer>()->start(time, VwTimerCallback::bind(this, &VwSplash::timerCallback), 1);

    platform::Stage* stage = VwG::get_stage();
    _sprite = runtime::make<platform::Sprite>();
    _gfx = _sprite->get_graphics();
    _text = runtime::make<platform::TextField>();
    _text->selectable = false;
    _text->embedFonts = true;
    _text->set_defaultTextFormat(
        runtime::make<platform::TextFormat>(VwAssets::FONT_DEFAULT, 16.0, 0xFFFFFFu, std::nullopt, std::nullopt,
                                            std::nullopt, std::nullopt, std::nullopt, std::string("center")));
    // Without a stage nothing is added, showing() stays false, and the timer callbacks and the
    // completion do nothing.
    if (stage) {
        stage->addChild(_sprite);
        stage->addChild(_text);
        // Laid out at once for the current stage size.
        onResize(stage->get_stageWidth(), stage->get_stageHeight());
    }

    // Without the jingle's asset the load gives no sound, and the splash runs silent.
    if (Ref<platform::Sound> jingle = VwAssets::getSound("velder/sounds/velder"))
        if (Ref<VwSound> sound = VwG::sound->load(runtime::Dynamic(Ref<runtime::Object>(jingle)))) sound->play();
}

void VwSplash::timerCallback(VwTimer*) {
    // Returns when the splash is off the stage or every part is already drawn.
    if (!showing() || _curPart >= int32_t(_functions.size())) return;
    _functions[_curPart]();
    _text->set_textColor(_colors[_curPart]);
    _text->set_text("Velderwick");
    _curPart += 1;
    // Only the tick that draws the last part starts the fades.
    if (_curPart < VwAssets::LOGO_PARTS) return;
    const auto quadOut = runtime::toDynamic(VwEaseFunction(&VwEase::quadOut));
    // Only the sprite's fade has a completion, so the state switches once.
    VwTween::tween(
        _sprite, runtime::record({{"alpha", 0.0}}), 3,
        runtime::record({{"ease", quadOut},
                         {"onComplete", runtime::toDynamic(VwTweenCallback::bind(this, &VwSplash::onComplete))}}));
    VwTween::tween(_text, runtime::record({{"alpha", 0.0}}), 3, runtime::record({{"ease", quadOut}}));
}

void VwSplash::onComplete(VwTween*) {
    // A splash that has already left the stage does not switch.
    if (!showing()) return;
    // The saved settings are restored before the next state is created and switched to.
    leave();
    auto next = runtime::cast<VwState>(requireNextState().create());
    // The class must create a VwState; any other result throws, naming the class.
    if (!next) throw runtime::Error("VwSplash.nextState is not a VwState: " + requireNextState().name());
    VwG::switchState(next);
    // startGame runs after the switch.
    if (startGame) startGame();
}

void VwSplash::onResize(int32_t width, int32_t height) {
    if (!_sprite) return;
    platform::Sprite* game = VwG::gameDisplay();
    const double scaleX = game ? game->get_scaleX() : 1;
    const double scaleY = game ? game->get_scaleY() : 1;
    _sprite->set_x(width * 0.5);
    _sprite->set_y(height * 0.5 - 20 * scaleY);
    // The text is sized in unscaled units, so after scaling it spans the stage width. For example,
    // a stage of 800 by 600 at scale 2 puts the sprite at (400, 260) and the text 400 wide at y
    // 420.
    _text->set_width(width / scaleX);
    _text->set_x(0);
    _text->set_y(_sprite->get_y() + 80 * scaleY);
    _sprite->set_scaleX(scaleX);
    _text->set_scaleX(scaleX);
    _sprite->set_scaleY(scaleY);
    _text->set_scaleY(scaleY);
}

// On the stage means its sprite has a parent; this becomes false after leave or when no stage was
// found.
bool VwSplash::showing() const { return _sprite && _sprite->get_parent(); }

void VwSplash::leave() {
    VwG::cameras->set_bgColor(_cachedBgColor.value);
    VwG::fixedTimestep = _cachedTimestep;
    VwG::autoPause = _cachedAutoPause;
    VwG::keys->enabled = true;
    // Removed from whatever parent holds them.
    if (auto* parent = _sprite->get_parent()) parent->removeChild(_sprite);
    if (auto* parent = _text->get_parent()) parent->removeChild(_text);
}

void VwSplash::destroy() {
    // Left before its end (a reset or another switch): nothing it changed may outlive it.
    if (showing() && VwG::cameras && VwG::keys) leave();
    _sprite = nullptr;
    _gfx = nullptr;
    _text = nullptr;
    _times.clear();
    _colors.clear();
    _functions.clear();
    startGame = nullptr;
    VwState::destroy();
}

RUNTIME_DEFINE_CLASS(VwSplash) {
    // nextState is registered as a static field, so it can be set by name before the splash
    // starts.
    return runtime::ClassBuilder<Self>("velder.system.VwSplash", &VwState::staticClass())
        .constructor<>()
        .field(RT(startGame))
        .field(RT(_sprite))
        .field(RT(_gfx))
        .field(RT(_text))
        .field(RT(_times))
        .field(RT(_colors))
        .field(RT(_functions))
        .field(RT(_curPart))
        .field(RT(_cachedBgColor))
        .field(RT(_cachedTimestep))
        .field(RT(_cachedAutoPause))
        .method(RT(create))
        .method(RT(onResize))
        .method(RT(destroy))
        .method(RT(timerCallback))
        .method(RT(onComplete))
        .staticField(RT(nextState));
}

}  // namespace velder
