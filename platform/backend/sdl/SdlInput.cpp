/*
 * Maps SDL keys and controller inputs to the engine's codes. translateKey tries letters, then
 * main-row and keypad digits, then function keys, then a table of keys known by position, and
 * returns nothing for any other key. The character it reports depends on Shift, Caps Lock and Num
 * Lock. The controller functions look up SDL's buttons and axes in small tables and scale axis
 * readings to -1..1.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <algorithm>
#include <utility>

namespace platform {

namespace {

// One table row: the engine's key code, its location as in KeyInfo, and the character typed when
// the text input does not say, 0 for none.
struct PhysicalKey {
    SDL_Scancode scancode;
    int keyCode;
    int location;
    int charCode;
};

// Keys known by their place on the keyboard. Digits and keypad characters are filled in below.
constexpr PhysicalKey PHYSICAL_KEYS[] = {
    {SDL_SCANCODE_RETURN, 13, 0, 13},
    {SDL_SCANCODE_ESCAPE, 27, 0, 27},
    {SDL_SCANCODE_BACKSPACE, 8, 0, 8},
    {SDL_SCANCODE_TAB, 9, 0, 9},
    {SDL_SCANCODE_SPACE, 32, 0, ' '},
    {SDL_SCANCODE_MINUS, 189, 0, '-'},
    {SDL_SCANCODE_EQUALS, 187, 0, '='},
    {SDL_SCANCODE_LEFTBRACKET, 219, 0, '['},
    {SDL_SCANCODE_RIGHTBRACKET, 221, 0, ']'},
    {SDL_SCANCODE_BACKSLASH, 220, 0, '\\'},
    {SDL_SCANCODE_SEMICOLON, 186, 0, ';'},
    {SDL_SCANCODE_APOSTROPHE, 222, 0, '\''},
    {SDL_SCANCODE_GRAVE, 192, 0, '`'},
    {SDL_SCANCODE_COMMA, 188, 0, ','},
    {SDL_SCANCODE_PERIOD, 190, 0, '.'},
    {SDL_SCANCODE_SLASH, 191, 0, '/'},
    {SDL_SCANCODE_CAPSLOCK, 20, 0, 0},
    {SDL_SCANCODE_PRINTSCREEN, 301, 0, 0},
    {SDL_SCANCODE_SCROLLLOCK, 145, 0, 0},
    {SDL_SCANCODE_PAUSE, 19, 0, 0},
    {SDL_SCANCODE_INSERT, 45, 0, 0},
    {SDL_SCANCODE_HOME, 36, 0, 0},
    {SDL_SCANCODE_PAGEUP, 33, 0, 0},
    {SDL_SCANCODE_DELETE, 46, 0, 127},
    {SDL_SCANCODE_END, 35, 0, 0},
    {SDL_SCANCODE_PAGEDOWN, 34, 0, 0},
    {SDL_SCANCODE_RIGHT, 39, 0, 0},
    {SDL_SCANCODE_LEFT, 37, 0, 0},
    {SDL_SCANCODE_DOWN, 40, 0, 0},
    {SDL_SCANCODE_UP, 38, 0, 0},
    {SDL_SCANCODE_NUMLOCKCLEAR, 144, 3, 0},
    {SDL_SCANCODE_KP_DIVIDE, 111, 3, '/'},
    {SDL_SCANCODE_KP_MULTIPLY, 106, 3, '*'},
    {SDL_SCANCODE_KP_MINUS, 109, 3, '-'},
    {SDL_SCANCODE_KP_PLUS, 107, 3, '+'},
    {SDL_SCANCODE_KP_ENTER, 13, 3, 13},
    {SDL_SCANCODE_KP_PERIOD, 110, 3, '.'},
    {SDL_SCANCODE_LCTRL, 17, 1, 0},
    {SDL_SCANCODE_RCTRL, 17, 2, 0},
    {SDL_SCANCODE_LSHIFT, 16, 1, 0},
    {SDL_SCANCODE_RSHIFT, 16, 2, 0},
    {SDL_SCANCODE_LALT, 18, 1, 0},
    {SDL_SCANCODE_RALT, 18, 2, 0},
    {SDL_SCANCODE_LGUI, 15, 1, 0},
    {SDL_SCANCODE_RGUI, 15, 2, 0},
    {SDL_SCANCODE_APPLICATION, 93, 0, 0},
};

// Keypad digits in SDL's order: 1..9, then 0.
constexpr SDL_Scancode KEYPAD_DIGITS[] = {SDL_SCANCODE_KP_1, SDL_SCANCODE_KP_2, SDL_SCANCODE_KP_3, SDL_SCANCODE_KP_4,
                                          SDL_SCANCODE_KP_5, SDL_SCANCODE_KP_6, SDL_SCANCODE_KP_7, SDL_SCANCODE_KP_8,
                                          SDL_SCANCODE_KP_9, SDL_SCANCODE_KP_0};

// In the same order as KEYPAD_DIGITS, so index i means the same digit in both tables.
constexpr SDL_Scancode ROW_DIGITS[] = {SDL_SCANCODE_1, SDL_SCANCODE_2, SDL_SCANCODE_3, SDL_SCANCODE_4, SDL_SCANCODE_5,
                                       SDL_SCANCODE_6, SDL_SCANCODE_7, SDL_SCANCODE_8, SDL_SCANCODE_9, SDL_SCANCODE_0};

// Index 9 is the 0 key, which comes last in SDL's order; every other index is one less than its
// digit. Index 0 gives 1, index 9 gives 0.
int digitOf(int indexInSdlOrder) { return indexInSdlOrder == 9 ? 0 : indexInSdlOrder + 1; }

}  // namespace

std::optional<KeyInfo> translateKey(SDL_Scancode scancode, SDL_Keycode sym, Uint16 mod) {
    const bool shift = (mod & KMOD_SHIFT) != 0;
    // Shift and Caps Lock cancel each other: with both on, a letter types lower case.
    const bool upper = shift != ((mod & KMOD_CAPS) != 0);
    // Letters follow the layout; a layout without Latin letters falls back to the key's place.
    int letter = -1;
    // The layout's sym wins. A key at the Q place that sends sym a reports letter 0, and a sym
    // outside a..z leaves the scancode to decide.
    if (sym >= SDLK_a && sym <= SDLK_z)
        letter = sym - SDLK_a;
    else if (scancode >= SDL_SCANCODE_A && scancode <= SDL_SCANCODE_Z)
        letter = scancode - SDL_SCANCODE_A;
    // keyCode is 65 plus the letter's index. For c, index 2, that gives 67, with 'c' or 'C' as the
    // character.
    if (letter >= 0) return KeyInfo{65 + letter, 0, (upper ? 'A' : 'a') + letter};

    // Main-row digit 5 gives keyCode 53 and '5'. Keypad codes start at 96, so keypad 0 is 96 and
    // keypad 9 is 105, with location 3.
    for (int i = 0; i < 10; ++i) {
        const int digit = digitOf(i);
        if (scancode == ROW_DIGITS[i]) return KeyInfo{48 + digit, 0, '0' + digit};
        // The keypad types its digit only with Num Lock on; its code is the same either way.
        if (scancode == KEYPAD_DIGITS[i]) return KeyInfo{96 + digit, 3, (mod & KMOD_NUM) ? '0' + digit : 0};
    }
    // F1..F12 map to 112..123 and F13..F15 to 124..126; other function keys fall through to the
    // table and then to nothing.
    if (scancode >= SDL_SCANCODE_F1 && scancode <= SDL_SCANCODE_F12)
        return KeyInfo{112 + (scancode - SDL_SCANCODE_F1), 0, 0};
    if (scancode >= SDL_SCANCODE_F13 && scancode <= SDL_SCANCODE_F15)
        return KeyInfo{124 + (scancode - SDL_SCANCODE_F13), 0, 0};
    // The table is searched in order and the first row with the scancode wins.
    for (const PhysicalKey& k : PHYSICAL_KEYS) {
        if (k.scancode != scancode) continue;
        // The keypad period is a delete key while Num Lock is off.
        const int charCode = scancode == SDL_SCANCODE_KP_PERIOD && !(mod & KMOD_NUM) ? 0 : k.charCode;
        return KeyInfo{k.keyCode, k.location, charCode};
    }
    return std::nullopt;
}

// Buttons not in the table give nothing, and the pads then send no event for them.
std::optional<int> controllerButtonId(int sdlButton) {
    // SDL's buttons in its own order, as XInput button ids.
    static constexpr std::pair<int, int> BUTTONS[] = {
        {SDL_CONTROLLER_BUTTON_A, 0},
        {SDL_CONTROLLER_BUTTON_B, 1},
        {SDL_CONTROLLER_BUTTON_X, 2},
        {SDL_CONTROLLER_BUTTON_Y, 3},
        {SDL_CONTROLLER_BUTTON_BACK, 6},
        {SDL_CONTROLLER_BUTTON_GUIDE, 10},
        {SDL_CONTROLLER_BUTTON_START, 7},
        {SDL_CONTROLLER_BUTTON_LEFTSTICK, 8},
        {SDL_CONTROLLER_BUTTON_RIGHTSTICK, 9},
        {SDL_CONTROLLER_BUTTON_LEFTSHOULDER, 4},
        {SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, 5},
        {SDL_CONTROLLER_BUTTON_DPAD_UP, 11},
        {SDL_CONTROLLER_BUTTON_DPAD_DOWN, 12},
        {SDL_CONTROLLER_BUTTON_DPAD_LEFT, 13},
        {SDL_CONTROLLER_BUTTON_DPAD_RIGHT, 14},
    };
    for (auto [sdl, id] : BUTTONS)
        if (sdl == sdlButton) return id;
    return std::nullopt;
}

std::optional<int> controllerAxisIndex(int sdlAxis) {
    static constexpr std::pair<int, int> AXES[] = {
        {SDL_CONTROLLER_AXIS_LEFTX, 0},  {SDL_CONTROLLER_AXIS_LEFTY, 1},  {SDL_CONTROLLER_AXIS_TRIGGERLEFT, 2},
        {SDL_CONTROLLER_AXIS_RIGHTX, 3}, {SDL_CONTROLLER_AXIS_RIGHTY, 4}, {SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 5},
    };
    for (auto [sdl, index] : AXES)
        if (sdl == sdlAxis) return index;
    return std::nullopt;
}

// Dividing by 32767 puts -32768 just below -1, hence the clamp. Triggers are mapped from 0..1 onto
// -1..1, and negative readings count as 0. So raw 0 gives -1, 16384 about 0, and 32767 gives 1.
double controllerAxisValue(int sdlAxis, Sint16 raw) {
    const double v = std::clamp(raw / 32767.0, -1.0, 1.0);
    const bool trigger = sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERLEFT || sdlAxis == SDL_CONTROLLER_AXIS_TRIGGERRIGHT;
    return trigger ? std::max(v, 0.0) * 2 - 1 : v;
}

}  // namespace platform
