/*
 * Decodes and encodes UTF-8 one code point at a time. next is the only decoder, and isValid,
 * length, decode and offsetOf all walk the text through it. They therefore agree that each bad
 * byte reads as one U+FFFD.
 */
#include "Utf8.h"

namespace runtime::utf8 {

char32_t next(std::string_view s, size_t& pos) noexcept {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(s[i]); };
    // pos must be below s.size(); each loop in this file checks that before calling.
    const unsigned char c = byte(pos);
    int extra;
    char32_t cp;
    if (c < 0x80) {
        ++pos;
        return c;
    } else if ((c & 0xE0) == 0xC0) {
        extra = 1, cp = c & 0x1F;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, cp = c & 0x0F;
    } else if ((c & 0xF8) == 0xF0) {
        extra = 3, cp = c & 0x07;
    } else {
        ++pos;
        return 0xFFFD;
    }
    // The last continuation byte must lie inside s, so a truncated sequence gives U+FFFD.
    if (pos + extra >= s.size()) {
        ++pos;
        return 0xFFFD;
    }
    for (int i = 1; i <= extra; ++i) {
        if ((byte(pos + i) & 0xC0) != 0x80) {
            ++pos;
            return 0xFFFD;
        }
        cp = (cp << 6) | (byte(pos + i) & 0x3F);
    }
    // Rejects overlong forms (a two-byte value under 0x80), values above U+10FFFF, and UTF-16
    // surrogates.
    static constexpr char32_t minimum[] = {0, 0x80, 0x800, 0x10000};
    if (cp < minimum[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) {
        ++pos;
        return 0xFFFD;
    }
    pos += extra + 1;
    return cp;
}

// Picks the one-, two-, three- or four-byte form by the size of cp.
void append(std::string& out, char32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

bool isValid(std::string_view s) noexcept {
    for (size_t pos = 0; pos < s.size();) {
        const size_t before = pos;
        const char32_t cp = next(s, pos);
        // U+FFFD counts as valid only when the text holds its own three-byte encoding; a
        // replacement for a bad byte advances pos by just one.
        if (cp == 0xFFFD && !(pos - before == 3 && s.substr(before, 3) == "\xEF\xBF\xBD")) return false;
    }
    return true;
}

size_t length(std::string_view s) noexcept {
    size_t n = 0;
    for (size_t pos = 0; pos < s.size(); ++n) next(s, pos);
    return n;
}

std::u32string decode(std::string_view s) {
    std::u32string out;
    for (size_t pos = 0; pos < s.size();) out += next(s, pos);
    return out;
}

std::string encode(std::u32string_view cps) {
    std::string out;
    for (char32_t cp : cps) append(out, cp);
    return out;
}

size_t offsetOf(std::string_view s, size_t index) noexcept {
    size_t pos = 0;
    for (size_t i = 0; i < index && pos < s.size(); ++i) next(s, pos);
    return pos;
}

}  // namespace runtime::utf8
