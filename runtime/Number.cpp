/*
 * Converts between doubles and 32-bit Ints with wrapping, rounds, formats floats, and parses Int
 * and Float prefixes of text without throwing. roundInt and roundDecimal both pass through toInt,
 * so their out-of-range results wrap the same way.
 */
#include "Number.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

namespace runtime {

int32_t toInt(double x) noexcept {
    if (std::isnan(x)) return std::numeric_limits<int32_t>::min();
    const double t = std::trunc(x);
    if (t >= -2147483648.0 && t <= 2147483647.0) return static_cast<int32_t>(t);
    if (!(std::fabs(t) < 9223372036854775808.0)) return 0;
    return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(static_cast<int64_t>(t))));
}

double roundDecimal(double x, int32_t decimals) noexcept {
    double mult = 1.0;
    // Repeated multiplication gives 10^decimals, and zero or negative decimals leave 1. Example:
    // 3.14159 with 2 gives 314.159, rounded to 314, so 3.14.
    for (int32_t i = 0; i < decimals; ++i) mult *= 10;
    return roundInt(x * mult) / mult;
}

// Halves round upward: 2.5 gives 3, and -2.5 gives -2.
int32_t roundInt(double x) noexcept { return toInt(std::floor(x + 0.5)); }

std::string formatFloat(double x) {
    if (std::isnan(x)) return "NaN";
    if (std::isinf(x)) return x > 0 ? "Infinity" : "-Infinity";
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.15g", x);
    return buf;
}

static bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::optional<int32_t> parseInt(std::string_view s) noexcept {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    bool negative = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negative = s[i++] == '-';
    uint32_t value = 0;
    bool digits = false;
    // A sign may come before the hex prefix, so "-0x10" gives -16. "0x" with no hex digit gives no
    // number, because the 0 was taken as part of the prefix.
    if (i + 1 < s.size() && s[i] == '0' && (s[i + 1] == 'x' || s[i + 1] == 'X')) {
        for (i += 2; i < s.size(); ++i) {
            const char c = s[i];
            int d = c >= '0' && c <= '9'   ? c - '0'
                    : c >= 'a' && c <= 'f' ? c - 'a' + 10
                    : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                           : -1;
            if (d < 0) break;
            value = value * 16 + static_cast<uint32_t>(d);
            digits = true;
        }
    } else {
        for (; i < s.size() && s[i] >= '0' && s[i] <= '9'; ++i) {
            value = value * 10 + static_cast<uint32_t>(s[i] - '0');
            digits = true;
        }
    }
    if (!digits) return std::nullopt;
    // Digits accumulate in unsigned arithmetic and negation is 0u - value, so "4294967295" gives
    // -1.
    return static_cast<int32_t>(negative ? 0u - value : value);
}

double parseFloat(std::string_view s) noexcept {
    size_t i = 0;
    while (i < s.size() && isBlank(s[i])) ++i;
    const size_t start = i;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) ++i;
    size_t mantissa = 0;
    while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++mantissa;
    if (i < s.size() && s[i] == '.') {
        ++i;
        while (i < s.size() && s[i] >= '0' && s[i] <= '9') ++i, ++mantissa;
    }
    // A sign alone or a lone point gives NaN, while "5." and ".5" both count as numbers.
    if (mantissa == 0) return std::numeric_limits<double>::quiet_NaN();
    // The exponent is taken only when a digit follows it, so "2e" and "2e+" both read as 2.
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        size_t j = i + 1;
        if (j < s.size() && (s[j] == '-' || s[j] == '+')) ++j;
        if (j < s.size() && s[j] >= '0' && s[j] <= '9') {
            while (j < s.size() && s[j] >= '0' && s[j] <= '9') ++j;
            i = j;
        }
    }
    // strtod sees only the scanned prefix, so forms the scan excludes, such as hexadecimal or
    // "inf", never reach it.
    return std::strtod(std::string(s.substr(start, i - start)).c_str(), nullptr);
}

}  // namespace runtime
