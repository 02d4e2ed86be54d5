/*
 * Checks the pure translations from SDL input values to the engine's values, with no window
 * opened. translateKey turns a scancode, keycode and modifier mask into a KeyInfo of key code,
 * location and character. The controller functions give button ids, axis indices, and axis values
 * scaled to −1..1. Each call is checked against a table or a fixed expected result.
 */
#include "platform/backend/sdl/SdlInput.h"

#include <gtest/gtest.h>

using namespace platform;

TEST(SdlInputTest, KeysGetTheEngineCodesAndCharacters) {
    // One key press: the SDL inputs, then the key code, location (0 standard, 1 left, 2 right, 3
    // keypad, as the cases use them) and character expected.
    struct Case {
        SDL_Scancode scancode;
        SDL_Keycode sym;
        Uint16 mod;
        int keyCode, location, charCode;
    };
    // A letter takes its code from the keycode when that is a Latin letter, as when the Q key
    // types a, and from the key's place otherwise; digits always go by place. Shift or Caps Lock
    // makes a letter's character upper case. Keypad digits and the keypad period type only with
    // Num Lock, while keypad +, − and * always do.
    const Case cases[] = {
        {SDL_SCANCODE_A, SDLK_a, 0, 65, 0, 'a'},
        {SDL_SCANCODE_A, SDLK_a, KMOD_LSHIFT, 65, 0, 'A'},
        {SDL_SCANCODE_Z, SDLK_z, KMOD_CAPS, 90, 0, 'Z'},
        {SDL_SCANCODE_Q, SDLK_a, 0, 65, 0, 'a'},          // a French layout's A key
        {SDL_SCANCODE_E, 0x435, 0, 69, 0, 'e'},           // a Cyrillic layout: the key's place decides
        {SDL_SCANCODE_1, SDLK_AMPERSAND, 0, 49, 0, '1'},  // digits by place
        {SDL_SCANCODE_0, SDLK_0, 0, 48, 0, '0'},
        {SDL_SCANCODE_KP_1, SDLK_KP_1, KMOD_NUM, 97, 3, '1'},
        {SDL_SCANCODE_KP_1, SDLK_END, 0, 97, 3, 0},  // Num Lock off: same key, no character
        {SDL_SCANCODE_KP_0, SDLK_KP_0, KMOD_NUM, 96, 3, '0'},
        {SDL_SCANCODE_KP_9, SDLK_KP_9, KMOD_NUM, 105, 3, '9'},
        {SDL_SCANCODE_KP_PLUS, SDLK_KP_PLUS, 0, 107, 3, '+'},
        {SDL_SCANCODE_KP_MINUS, SDLK_KP_MINUS, 0, 109, 3, '-'},
        {SDL_SCANCODE_KP_MULTIPLY, SDLK_KP_MULTIPLY, 0, 106, 3, '*'},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, KMOD_NUM, 110, 3, '.'},
        {SDL_SCANCODE_KP_PERIOD, SDLK_KP_PERIOD, 0, 110, 3, 0},
        {SDL_SCANCODE_MINUS, SDLK_MINUS, 0, 189, 0, '-'},
        {SDL_SCANCODE_EQUALS, SDLK_EQUALS, 0, 187, 0, '='},
        {SDL_SCANCODE_F1, SDLK_F1, 0, 112, 0, 0},
        {SDL_SCANCODE_F12, SDLK_F12, 0, 123, 0, 0},
        {SDL_SCANCODE_PRINTSCREEN, SDLK_PRINTSCREEN, 0, 301, 0, 0},
        {SDL_SCANCODE_RETURN, SDLK_RETURN, 0, 13, 0, 13},
        {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE, 0, 27, 0, 27},
        {SDL_SCANCODE_SPACE, SDLK_SPACE, 0, 32, 0, ' '},
        {SDL_SCANCODE_UP, SDLK_UP, 0, 38, 0, 0},
        {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN, 0, 34, 0, 0},
        {SDL_SCANCODE_GRAVE, SDLK_BACKQUOTE, 0, 192, 0, '`'},
        {SDL_SCANCODE_APOSTROPHE, SDLK_QUOTE, 0, 222, 0, '\''},
        {SDL_SCANCODE_RSHIFT, SDLK_RSHIFT, 0, 16, 2, 0},
        {SDL_SCANCODE_LCTRL, SDLK_LCTRL, 0, 17, 1, 0},
    };
    for (const Case& c : cases) {
        // Each failure names the scancode, and the character check adds the modifier mask.
        std::optional<KeyInfo> info = translateKey(c.scancode, c.sym, c.mod);
        ASSERT_TRUE(info) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(info->keyCode, c.keyCode) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(info->location, c.location) << SDL_GetScancodeName(c.scancode);
        EXPECT_EQ(info->charCode, c.charCode) << SDL_GetScancodeName(c.scancode) << " mod " << c.mod;
    }
}

TEST(SdlInputTest, LettersNeverLackACharacter) {
    // A letter without a character would read as another key to the engine's keyboard.
    for (int i = 0; i < 26; ++i) {
        // Relies on SDL numbering the letter scancodes A to Z, and the keycodes a to z,
        // consecutively.
        auto scancode = static_cast<SDL_Scancode>(SDL_SCANCODE_A + i);
        // Ctrl and Shift+Alt are tried too, because no modifier may take a letter's character
        // away.
        for (Uint16 mod : {Uint16(0), Uint16(KMOD_CTRL), Uint16(KMOD_SHIFT | KMOD_ALT)}) {
            std::optional<KeyInfo> info = translateKey(scancode, SDLK_a + i, mod);
            ASSERT_TRUE(info);
            EXPECT_NE(info->charCode, 0) << i;
        }
    }
}

TEST(SdlInputTest, UnknownKeysAreNotTranslated) {
    // Each of these keys, with an unknown keycode and no modifiers, yields an empty optional
    // rather than a KeyInfo.
    for (SDL_Scancode s : {SDL_SCANCODE_UNKNOWN, SDL_SCANCODE_MUTE, SDL_SCANCODE_AUDIOPLAY, SDL_SCANCODE_F24})
        EXPECT_FALSE(translateKey(s, SDLK_UNKNOWN, 0)) << s;
}

TEST(SdlInputTest, ControllersSpeakTheXInputLayout) {
    EXPECT_EQ(controllerButtonId(SDL_CONTROLLER_BUTTON_A), 0);
    EXPECT_EQ(controllerButtonId(SDL_CONTROLLER_BUTTON_LEFTSHOULDER), 4);
    EXPECT_EQ(controllerButtonId(SDL_CONTROLLER_BUTTON_BACK), 6);
    EXPECT_EQ(controllerButtonId(SDL_CONTROLLER_BUTTON_START), 7);
    EXPECT_EQ(controllerButtonId(SDL_CONTROLLER_BUTTON_GUIDE), 10);
    EXPECT_EQ(controllerButtonId(SDL_CONTROLLER_BUTTON_DPAD_RIGHT), 14);
    EXPECT_FALSE(controllerButtonId(SDL_CONTROLLER_BUTTON_MISC1));
    EXPECT_FALSE(controllerButtonId(-1));
    EXPECT_EQ(controllerAxisIndex(SDL_CONTROLLER_AXIS_LEFTX), 0);
    EXPECT_EQ(controllerAxisIndex(SDL_CONTROLLER_AXIS_TRIGGERLEFT), 2);
    EXPECT_EQ(controllerAxisIndex(SDL_CONTROLLER_AXIS_RIGHTY), 4);
    EXPECT_EQ(controllerAxisIndex(SDL_CONTROLLER_AXIS_TRIGGERRIGHT), 5);
    EXPECT_FALSE(controllerAxisIndex(SDL_CONTROLLER_AXIS_MAX));
    // Stick axes map the full signed 16-bit range to −1..1. Triggers, which rest at 0, map
    // 0..32767 to −1..1, so a trigger at rest reads −1.
    EXPECT_DOUBLE_EQ(controllerAxisValue(SDL_CONTROLLER_AXIS_LEFTX, -32768), -1);
    EXPECT_DOUBLE_EQ(controllerAxisValue(SDL_CONTROLLER_AXIS_LEFTX, 32767), 1);
    EXPECT_DOUBLE_EQ(controllerAxisValue(SDL_CONTROLLER_AXIS_TRIGGERLEFT, 0), -1);  // at rest
    EXPECT_DOUBLE_EQ(controllerAxisValue(SDL_CONTROLLER_AXIS_TRIGGERRIGHT, 32767), 1);
}
