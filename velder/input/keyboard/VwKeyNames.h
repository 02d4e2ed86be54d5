/*
 * X-macro lists of the named keys: each group calls the caller's K_ once per key with its name and
 * code, and VW_KEYS and VW_KEY_LIST_KEYS splice the same groups in two orders. VW_KEYS drives the
 * VwKey constants, the name maps and VwKey::codes(), whose order the keyboard follows when it adds
 * its inputs. VW_KEY_LIST_KEYS drives the VwKeyList getters. A key belongs in exactly one group,
 * because a repeated name would declare the same VwKey constant twice and fail to compile. Codes
 * are not sorted; declaration order is the only order kept.
 */
#pragma once

// Every named key as K_(name, code), in groups, so that the key constants and the key lists
// (which order the keypad digits differently) are written once.
#define VW_KEYS_MAIN(K_)                                                                                               \
    K_(A, 65)                                                                                                          \
    K_(B, 66) K_(C, 67) K_(D, 68) K_(E, 69) K_(F, 70) K_(G, 71) K_(H, 72) K_(I, 73) K_(J, 74) K_(K, 75) K_(L, 76)      \
        K_(M, 77) K_(N, 78) K_(O, 79) K_(P, 80) K_(Q, 81) K_(R, 82) K_(S, 83) K_(T, 84) K_(U, 85) K_(V, 86) K_(W, 87)  \
            K_(X, 88) K_(Y, 89) K_(Z, 90) K_(ZERO, 48) K_(ONE, 49) K_(TWO, 50) K_(THREE, 51) K_(FOUR, 52) K_(FIVE, 53) \
                K_(SIX, 54) K_(SEVEN, 55) K_(EIGHT, 56) K_(NINE, 57) K_(PAGEUP, 33) K_(PAGEDOWN, 34) K_(HOME, 36)      \
                    K_(END, 35) K_(INSERT, 45) K_(ESCAPE, 27) K_(MINUS, 189) K_(PLUS, 187) K_(DELETE, 46)              \
                        K_(BACKSPACE, 8) K_(LBRACKET, 219) K_(RBRACKET, 221) K_(BACKSLASH, 220) K_(CAPSLOCK, 20)       \
                            K_(SEMICOLON, 186) K_(QUOTE, 222) K_(ENTER, 13) K_(SHIFT, 16) K_(COMMA, 188)               \
                                K_(PERIOD, 190) K_(SLASH, 191) K_(GRAVEACCENT, 192) K_(CONTROL, 17) K_(ALT, 18)        \
                                    K_(SPACE, 32) K_(UP, 38) K_(DOWN, 40) K_(LEFT, 37) K_(RIGHT, 39) K_(TAB, 9)        \
                                        K_(PRINTSCREEN, 301) K_(F1, 112) K_(F2, 113) K_(F3, 114) K_(F4, 115)           \
                                            K_(F5, 116) K_(F6, 117) K_(F7, 118) K_(F8, 119) K_(F9, 120) K_(F10, 121)   \
                                                K_(F11, 122) K_(F12, 123)

// A group of one, so the two orders below can put the keypad zero before or after the other
// digits.
#define VW_KEYS_NUMPAD_ZERO(K_) K_(NUMPADZERO, 96)

// Every line but a group's last ends in a backslash, so a key added at the end needs one on the
// line before.
#define VW_KEYS_NUMPAD_DIGITS(K_)                                                                    \
    K_(NUMPADONE, 97)                                                                                \
    K_(NUMPADTWO, 98) K_(NUMPADTHREE, 99) K_(NUMPADFOUR, 100) K_(NUMPADFIVE, 101) K_(NUMPADSIX, 102) \
        K_(NUMPADSEVEN, 103) K_(NUMPADEIGHT, 104) K_(NUMPADNINE, 105)

#define VW_KEYS_NUMPAD_OPERATORS(K_) \
    K_(NUMPADMINUS, 109) K_(NUMPADPLUS, 107) K_(NUMPADPERIOD, 110) K_(NUMPADMULTIPLY, 106)

// The constants' order: the keypad's zero before its other digits.
#define VW_KEYS(K_) VW_KEYS_MAIN(K_) VW_KEYS_NUMPAD_ZERO(K_) VW_KEYS_NUMPAD_DIGITS(K_) VW_KEYS_NUMPAD_OPERATORS(K_)

// The key lists' order: the keypad's zero after its other digits.
#define VW_KEY_LIST_KEYS(K_) \
    VW_KEYS_MAIN(K_) VW_KEYS_NUMPAD_DIGITS(K_) VW_KEYS_NUMPAD_ZERO(K_) VW_KEYS_NUMPAD_OPERATORS(K_)
