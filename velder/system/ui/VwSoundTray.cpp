/*
 * Runs the volume tray: the constructor hides and scales it, init builds the panel, the label and
 * the bars and parks the tray above the view, and show beeps, drops the tray into view and lights
 * one bar per tenth of volume. update, called each frame while active, waits out the one-second
 * timer, slides the tray up at twice the game height per second, and on leaving the view hides the
 * tray, clears active and writes the mute and volume to the save slot. screenCenter places it
 * horizontally from the stage width.
 */
#include "velder/system/ui/VwSoundTray.h"

#include <cmath>

#include "platform/display/BitmapData.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"
#include "velder/VwG.h"
#include "velder/graphics/VwAssets.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/util/VwSave.h"

namespace velder {

using runtime::make;

namespace {
constexpr int32_t PANEL_HEIGHT = 30;
constexpr int BAR_COUNT = 10;
}  // namespace

VwSoundTray::VwSoundTray() {
    set_visible(false);
    set_scaleX(_defaultScale);
    set_scaleY(_defaultScale);
}

// Building the children hands `this` to them as their parent, so it waits for a reference.
void VwSoundTray::init() {
    platform::Sprite::init();
    // The panel is _width by 30 pixels, 80x30 by default, and sets the tray's unscaled size.
    auto panel = make<platform::Bitmap>(make<platform::BitmapData>(_width, PANEL_HEIGHT, true, 0x7F000000));
    screenCenter();
    addChild(panel);

    auto text = make<platform::TextField>();
    text->set_width(panel->get_width());
    text->set_height(panel->get_height());
    text->multiline = true;
    text->set_wordWrap(true);
    text->selectable = false;
    text->set_defaultTextFormat(make<platform::TextFormat>(VwAssets::FONT_DEFAULT, 10.0, 0xFFFFFFu, std::nullopt,
                                                           std::nullopt, std::nullopt, std::nullopt, std::nullopt,
                                                           std::string("center")));
    addChild(text);
    text->set_text("VOLUME");
    text->set_y(16);

    double barX = 10, barY = 14;
    for (int i = 0; i < BAR_COUNT; ++i) {
        // Bar i is 4 wide and i+1 tall at x 10+6i, y 14−i, so every bar's bottom is at y 15 and
        // the ten bars rise as a staircase.
        auto bar = make<platform::Bitmap>(make<platform::BitmapData>(4, i + 1, false, 0xFFFFFFFF));
        bar->set_x(barX);
        bar->set_y(barY);
        addChild(bar);
        _bars.push_back(bar);
        barX += 6;
        barY -= 1;
    }
    // Parked by its own height above the top, fully out of view.
    set_y(-get_height());
    set_visible(false);
}

void VwSoundTray::show(bool silent) {
    if (!silent && VwG::sound) {
        // The beep gives its sound back to the list once it has played.
        if (auto beep = VwAssets::getSound("velder/sounds/beep"))
            if (auto sound =
                    VwG::sound->load(runtime::Dynamic(runtime::Ref<runtime::Object>(beep)), 1, false, nullptr, true))
                sound->play();
    }
    // A new show restarts the one-second wait, even while the tray is still sliding away.
    _timer = 1;
    set_y(0);
    set_visible(true);
    active = true;
    int32_t lit = 0;
    // Volume rounds to tenths: 0.46 gives floor(5.1) = 5 lit bars; muted lights none.
    if (VwG::sound && !VwG::sound->muted) lit = static_cast<int32_t>(std::floor(VwG::sound->volume() * 10 + 0.5));
    for (int i = 0; i < static_cast<int>(_bars.size()); ++i) _bars[i]->set_alpha(i < lit ? 1 : 0.5);
}

void VwSoundTray::update(double elapsedMS) {
    // The slide starts on the first update after the timer reaches zero.
    if (_timer > 0) {
        _timer -= elapsedMS / 1000;
        return;
    }
    const double height = get_height();
    // Already above the view: nothing to move or save.
    if (get_y() <= -height) return;
    // Example: a game height of 240 and a 16 ms frame move the tray up about 7.7 pixels.
    set_y(get_y() - elapsedMS / 1000 * VwG::height * 2);
    // The save runs only on the frame the tray crosses out of view.
    if (get_y() > -height) return;
    set_visible(false);
    active = false;
    // Without a bound slot there is nowhere to keep the settings.
    if (VwG::save && VwG::save->data && VwG::sound) {
        VwG::save->data->set("mute", VwG::sound->muted);
        VwG::save->data->set("volume", VwG::sound->volume());
        VwG::save->flush();
    }
}

void VwSoundTray::screenCenter() {
    set_scaleX(_defaultScale);
    set_scaleY(_defaultScale);
    platform::Stage* stage = VwG::get_stage();
    const double stageWidth = stage ? stage->get_stageWidth() : 0;
    // Example: an 800-wide stage, the scaled width of 160 and the game display at x 40 give (800 −
    // 160) × 0.5 − 40 = 280.
    set_x((stageWidth - _width * _defaultScale) * 0.5 - (VwG::gameDisplay() ? VwG::gameDisplay()->get_x() : 0));
}

RUNTIME_DEFINE_CLASS(VwSoundTray) {
    return runtime::ClassBuilder<Self>("velder.system.ui.VwSoundTray", &platform::Sprite::staticClass())
        .constructor<>()
        .field(RT(active))
        .field(RT(_timer))
        .field(RT(_bars))
        .field(RT(_width))
        .field(RT(_defaultScale))
        .method(RT(show))
        .method(RT(update))
        .method(RT(screenCenter));
}

}  // namespace velder
