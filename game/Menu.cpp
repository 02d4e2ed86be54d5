/*
 * Shows the title screen and waits for a start key: create fills the state with the logo and the
 * instructions on white, and each update checks the start keys and switches to a fresh PlayState.
 */
#include "game/Menu.h"

#include "game/PlayState.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/text/VwText.h"

using velder::VwKey;

// Keypad 1 to 8, five included; 9, which fires a bullet during play, does not start a game.
const std::vector<int32_t> Menu::START_KEYS = {VwKey::NUMPADONE,   VwKey::NUMPADTWO,  VwKey::NUMPADTHREE,
                                               VwKey::NUMPADFOUR,  VwKey::NUMPADFIVE, VwKey::NUMPADSIX,
                                               VwKey::NUMPADSEVEN, VwKey::NUMPADEIGHT};

void Menu::create() {
    VwState::create();
    set_bgColor(0xFFFFFFFF);
    auto logo = runtime::make<velder::VwSprite>(50, 50);
    logo->loadGraphic("assets/images/logo.png");
    add(logo);
    auto text = runtime::make<velder::VwText>(50, 620);
    text->set_text("Press any of the numpad keys to begin. \nI hope you have numpad keys!");
    text->setFormat("Arial", 24, 0xFF000000);
    add(text);
}

void Menu::update(double elapsed) {
    VwState::update(elapsed);
    // Only a press in this very update counts, so a key already held when the menu appears starts
    // nothing until pressed again.
    if (velder::VwG::keys->anyJustPressed(START_KEYS)) velder::VwG::switchState(runtime::make<PlayState>());
}

RUNTIME_DEFINE_CLASS(Menu) {
    return runtime::ClassBuilder<Self>("Menu", &velder::VwState::staticClass())
        .constructor<int32_t>()
        .method(RT(update))
        .method(RT(create));
}
