#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace runtime {

// Float to Int: truncation toward zero; NaN gives -2147483648; out-of-range values keep
// the low 32 bits of their 64-bit truncation (infinities and |x| >= 2^63 give 0, as that truncation does).
int32_t toInt(double x) noexcept;

// floor(x + 0.5), then toInt.
int32_t roundInt(double x) noexcept;

// x × 10^decimals rounded through a 32-bit Int, divided back.
double roundDecimal(double x, int32_t decimals) noexcept;

// "%.15g"; NaN and the infinities as "NaN", "Infinity", "-Infinity".
std::string formatFloat(double x);

// Leading blanks, a sign, "0x" hexadecimal or decimal digits; stops at the first other
// character. No digits gives no number. Values wrap to 32 bits.
std::optional<int32_t> parseInt(std::string_view text) noexcept;

// Leading blanks, then the longest decimal number (sign, digits, point, exponent); NaN when none.
double parseFloat(std::string_view text) noexcept;

// Int arithmetic that wraps modulo 2^32.
inline int32_t wrapAdd(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}
inline int32_t wrapSub(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) - static_cast<uint32_t>(b));
}
inline int32_t wrapMul(int32_t a, int32_t b) noexcept {
    return static_cast<int32_t>(static_cast<uint32_t>(a) * static_cast<uint32_t>(b));
}

}  // namespace runtime
