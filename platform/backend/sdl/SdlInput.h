#pragma once
#include <SDL.h>

#include <optional>

namespace platform {

// A key as the engine names it.
struct KeyInfo {
    int keyCode = 0;
    int location = 0;  // 0 standard, 1 left, 2 right, 3 numeric keypad
    int charCode = 0;  // the character the key types, when the text input does not say
};

// The engine's key code of an SDL key: letters by the layout's letter, everything else by its
// physical place (the numeric keypad whatever Num Lock says). Nothing for keys the engine has
// no code for.
std::optional<KeyInfo> translateKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod);

// A controller button as the raw button id of an XInput pad.
std::optional<int> controllerButtonId(int sdlButton);
// A controller axis as its index in an XInput pad's axis list.
std::optional<int> controllerAxisIndex(int sdlAxis);
// An SDL axis reading in -1..1; triggers rest at -1 and reach 1.
double controllerAxisValue(int sdlAxis, Sint16 raw);
// Axes of a pad's list: left stick x, y, left trigger, right stick x, y, right trigger.
constexpr int CONTROLLER_AXES = 6;

}  // namespace platform
