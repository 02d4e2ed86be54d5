#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace runtime::utf8 {

// The code point at `pos`, advancing `pos` past it; an invalid byte reads as U+FFFD and advances by one.
char32_t next(std::string_view s, size_t& pos) noexcept;
void append(std::string& out, char32_t cp);
bool isValid(std::string_view s) noexcept;
size_t length(std::string_view s) noexcept;  // in code points
std::u32string decode(std::string_view s);
std::string encode(std::u32string_view cps);
// The byte offset of code point `index` (the size when past the end).
size_t offsetOf(std::string_view s, size_t index) noexcept;

}  // namespace runtime::utf8
