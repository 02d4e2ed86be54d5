/*
 * Implements the engine's text helpers and publishes them to the runtime as
 * "velder.util.VwStringUtil". Small helpers in the unnamed namespace do the shared work. They
 * lower-case ASCII for hosts and sorting, percent-decode for getHost, and split on commas and read
 * hex-aware integers for toIntArray. csvRows lays out the values of both arrayToCSV and
 * bitmapToCSV. Each imageToCSV only finds a bitmap and hands it to bitmapToCSV. The registration
 * at the end adapts calls by name: classOf turns a name or object into a class, and csvWithMap
 * copies a runtime array into colours for bitmapToCSV and writes the results back.
 */
#include "velder/util/VwStringUtil.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <functional>

#include "platform/assets/Assets.h"
#include "platform/display/BitmapData.h"
#include "runtime/Number.h"
#include "runtime/Regex.h"
#include "runtime/Utf8.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Dynamic;
using runtime::Ref;

namespace {

// Works on its own copy; bytes outside A to Z, including every byte of a multi-byte UTF-8
// character, pass unchanged.
std::string lowerAscii(std::string s) {
    for (char& c : s)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return s;
}

std::string number(double x) { return runtime::formatFloat(x); }

// Pads 0 to 9 to two characters: 7 gives "07", 42 stays "42".
std::string twoDigits(int32_t n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Returns -1 for a non-hex character, which is why callers test the result against 0.
int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// A "%" not followed by two hexadecimal digits stays as written.
std::string urlDecode(const std::string& s) {
    std::string out;
    for (size_t i = 0; i < s.size(); ++i) {
        // "a%2Fb" gives "a/b"; "%zz" and a "%" with fewer than two characters after it are copied
        // as they are.
        if (s[i] == '%' && i + 2 < s.size() && hexDigit(s[i + 1]) >= 0 && hexDigit(s[i + 2]) >= 0) {
            out += static_cast<char>(hexDigit(s[i + 1]) * 16 + hexDigit(s[i + 2]));
            // Skips the two digits just consumed; the loop's own increment moves past the last
            // one.
            i += 2;
        } else {
            out += s[i];
        }
    }
    return out;
}

// n separators give n + 1 pieces, and empty pieces are kept: "1,,2" gives "1", "", "2".
std::vector<std::string> splitAt(const std::string& s, char separator) {
    std::vector<std::string> pieces;
    size_t start = 0;
    for (size_t at; (at = s.find(separator, start)) != std::string::npos; start = at + 1)
        pieces.push_back(s.substr(start, at - start));
    // The text after the last separator, empty when the string ends with one.
    pieces.push_back(s.substr(start));
    return pieces;
}

int32_t readInt(const std::string& piece) {
    // A "0x" prefix reads hex digits up to the first non-hex character, so "0x1Fz" gives 31 and a
    // bare "0x" gives 0.
    if (piece.size() >= 2 && piece[0] == '0' && (piece[1] == 'x' || piece[1] == 'X')) {
        uint32_t value = 0;
        for (size_t i = 2; i < piece.size() && hexDigit(piece[i]) >= 0; ++i) value = value * 16 + hexDigit(piece[i]);
        // The unsigned accumulator wraps past eight digits, and the cast lets "0xFFFFFFFF" read as
        // -1.
        return static_cast<int32_t>(value);
    }
    // Anything parseInt gives no value for becomes 0.
    return runtime::parseInt(piece).value_or(0);
}

// Writes values as rows of `width`: bare first, "\n" before a row, ", " within one.
template <class Value>
std::string csvRows(int32_t rows, int32_t width, Value value) {
    // For rows 2 and width 2 with values 1, 2, 3, 4 this builds "1, 2\n3, 4"; `value` is called
    // with (row, column).
    std::string csv;
    for (int32_t row = 0; row < rows; ++row)
        for (int32_t column = 0; column < width; ++column) {
            if (column == 0) {
                if (row > 0) csv += '\n';
            } else {
                csv += ", ";
            }
            csv += std::to_string(value(row, column));
        }
    return csv;
}

}  // namespace

std::string VwStringUtil::formatTicks(int32_t startTicks, int32_t endTicks) {
    // wrapSub keeps the span right across a counter wrap, and fabs makes the argument order
    // irrelevant: 1000 to 2500 gives 1500 ms, "1.5s".
    const int32_t span = runtime::wrapSub(endTicks, startTicks);
    const double ms = std::fabs(static_cast<double>(span));
    return number(ms / 1000) + "s";
}

std::string VwStringUtil::formatTime(double seconds, bool showMS) {
    // For 125.5 seconds the minutes are 2, the seconds 125 % 60 = 5 padded to "05", and the
    // hundredths (0.5 × 100) "50", giving "2:05.50".
    std::string text = std::to_string(runtime::toInt(seconds / 60)) + ":";
    const int32_t secs = runtime::toInt(seconds) % 60;
    text += (secs < 10 ? "0" : "") + std::to_string(secs);
    if (showMS) {
        const int32_t hundredths = runtime::toInt((seconds - runtime::toInt(seconds)) * 100);
        text += "." + std::string(hundredths < 10 ? "0" : "") + std::to_string(hundredths);
    }
    return text;
}

std::string VwStringUtil::formatArray(const std::vector<Dynamic>& items) {
    std::string text;
    // The separator goes before every element except the first.
    for (size_t i = 0; i < items.size(); ++i) text += (i ? ", " : "") + items[i].toString();
    return text;
}

std::string VwStringUtil::formatStringMap(const Ref<runtime::Record>& map) {
    if (!map) return "";
    std::string text;
    // Each key gets a trailing ", ", and the last one is cut off below; an empty record yields "".
    for (const auto& [key, value] : map->fields()) text += key + ", ";
    return text.substr(0, text.size() >= 2 ? text.size() - 2 : 0);
}

std::string VwStringUtil::formatMoney(double amount, bool showDecimal, bool englishStyle) {
    // The sign is taken off so grouping works on the magnitude, and it is put back in front at the
    // end.
    const bool negative = amount < 0;
    amount = std::fabs(amount);
    std::string text, separator;
    int32_t whole = runtime::toInt(std::floor(amount));
    while (whole > 0) {
        // The separator is set only once a group is already written, so nothing follows the lowest
        // group.
        if (!text.empty() && separator.empty()) separator = englishStyle ? "," : ".";
        const int32_t group = whole - whole / 1000 * 1000;
        whole /= 1000;
        std::string zeros;
        // Only groups with higher groups to their left are padded to three digits. For 1005.5 the
        // first group is 5, padded to "005" because 1 remains, giving "1,005".
        if (whole > 0) {
            if (group < 100) zeros += "0";
            if (group < 10) zeros += "0";
        }
        text = zeros + std::to_string(group) + separator + text;
    }
    // Amounts below 1, including 0, still show a whole part of "0".
    if (text.empty()) text = "0";
    if (showDecimal) {
        // The cents are truncated rather than rounded: floor(100550) − 1005 × 100 = 50, so 1005.5
        // ends as "1,005.50".
        const int32_t cents = runtime::wrapSub(runtime::toInt(std::floor(amount * 100)),
                                               runtime::wrapMul(runtime::toInt(std::floor(amount)), 100));
        text += englishStyle ? "." : ",";
        text += twoDigits(cents);
    }
    return negative ? "-" + text : text;
}

std::string VwStringUtil::formatBytes(double bytes, int32_t precision) {
    static const char* const units[] = {"Bytes", "kB", "MB", "GB", "TB", "PB"};
    size_t unit = 0;
    // The factor is exactly 1/1024. The loop stops at PB, so larger counts stay in PB: 1536
    // becomes 1.5, "1.5kB".
    while (bytes >= 1024 && unit + 1 < std::size(units)) {
        bytes *= 0.0009765625;
        ++unit;
    }
    // Rounding happens after scaling, so `precision` counts decimals of the chosen unit.
    return number(runtime::roundDecimal(bytes, precision)) + units[unit];
}

std::string VwStringUtil::filterDigits(const std::string& input) {
    std::string digits;
    for (char c : input)
        if (c >= '0' && c <= '9') digits += c;
    return digits;
}

std::string VwStringUtil::htmlFormat(const std::string& text, int32_t size, const std::string& color, bool bold,
                                     bool italics, bool underlined) {
    std::string open = "<font size='" + std::to_string(size) + "' color='#" + color + "'>";
    std::string close = "</font>";
    // Each tag is wrapped outside the previous opening, and the closings are appended in the same
    // order, so the nesting mirrors. Bold with italics gives "<i><b><font…>text</font></b></i>".
    if (bold) open = "<b>" + open, close += "</b>";
    if (italics) open = "<i>" + open, close += "</i>";
    if (underlined) open = "<u>" + open, close += "</u>";
    return open + text + close;
}

std::optional<std::string> VwStringUtil::getClassName(const runtime::ClassInfo* cls, bool simple) {
    // A null class or a class with an empty name gives no name at all.
    if (!cls || cls->name().empty()) return std::nullopt;
    std::string name = cls->name();
    // Every "::" becomes ".": "velder::util::Foo" gives "velder.util.Foo", and with `simple` only
    // "Foo".
    for (size_t at; (at = name.find("::")) != std::string::npos;) name.replace(at, 2, ".");
    if (simple) {
        const size_t dot = name.rfind('.');
        if (dot != std::string::npos) name = name.substr(dot + 1);
    }
    return name;
}

std::optional<std::string> VwStringUtil::getClassName(const runtime::Object* object, bool simple) {
    return object ? getClassName(&object->classInfo(), simple) : std::nullopt;
}

bool VwStringUtil::sameClassName(const runtime::Object* a, const runtime::Object* b, bool simple) {
    // Two null objects both give no name and therefore compare equal.
    return getClassName(a, simple) == getClassName(b, simple);
}

std::string VwStringUtil::getHost(const std::string& url) {
    runtime::Regex host(
        R"(^(?:[a-z][a-z0-9+\-.]*://)?(?:[a-z0-9\-._~%!$&'()*+,;=]+@)?([a-z0-9\-._~%]{3,}|\[[a-f0-9:.]+\])?(?::[0-9]+)?)",
        "i");
    if (!host.match(url)) return "";
    const std::string matched = host.matched(1);
    // Decoding before lower-casing means escaped capitals are lowered too.
    return matched.empty() ? "" : lowerAscii(urlDecode(matched));
}

std::string VwStringUtil::getDomain(const std::string& url) {
    const std::string host = getHost(url);
    // Matches "localhost", dotted digits and bracketed addresses, all of which give no domain.
    runtime::Regex local(R"(^(localhost|[0-9.]+|\[[a-f0-9:.]+\])$)", "i");
    // Needs at least one dot and captures the last two labels: "a.b.example.com" gives
    // "example.com", while a single-label host fails and gives "".
    runtime::Regex domain(R"(^(?:[a-z0-9\-]+\.)*([a-z0-9\-]+\.[a-z0-9\-]+)$)", "i");
    if (!local.match(host) && domain.match(host)) return lowerAscii(domain.matched(1));
    return "";
}

std::optional<std::vector<int32_t>> VwStringUtil::toIntArray(const std::optional<std::string>& data) {
    // Null or empty text gives no array rather than an empty one.
    if (isNullOrEmpty(data)) return std::nullopt;
    std::vector<int32_t> values;
    // "3,0x1F,,7" gives 3, 31, 0, 7.
    for (const std::string& piece : splitAt(*data, ',')) values.push_back(readInt(piece));
    return values;
}

std::optional<std::vector<double>> VwStringUtil::toFloatArray(const std::optional<std::string>& data) {
    if (isNullOrEmpty(data)) return std::nullopt;
    std::vector<double> values;
    for (const std::string& piece : splitAt(*data, ',')) values.push_back(runtime::parseFloat(piece));
    return values;
}

std::string VwStringUtil::arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert) {
    // A zero width is rejected before it is used as a divisor.
    if (width == 0) return "";
    // The row count is truncated, so trailing elements that do not fill a row are dropped: 7
    // elements at width 3 give 2 rows and omit the seventh.
    const int32_t rows = runtime::toInt(static_cast<double>(data.size()) / width);
    if (rows <= 0 || width < 0) return "";
    return csvRows(rows, width, [&](int32_t row, int32_t column) {
        const int32_t v = data[static_cast<size_t>(row) * width + column];
        // Only 0 and 1 are swapped; every other value passes through.
        return invert && (v == 0 || v == 1) ? 1 - v : v;
    });
}

std::string VwStringUtil::bitmapToCSV(const platform::BitmapData* bitmap, bool invert, int32_t scale,
                                      std::vector<VwColor>* colorMap) {
    if (!bitmap) return "";
    Ref<platform::BitmapData> scaled;
    // A scale below 2 uses the bitmap as given.
    if (scale >= 2) {
        const int32_t w = bitmap->get_width(), h = bitmap->get_height();
        // Each source pixel becomes a scale × scale block. `scaled` keeps the new bitmap alive for
        // the raw pointer taken below.
        scaled = runtime::make<platform::BitmapData>(w * scale, h * scale);
        for (int32_t y = 0; y < h; ++y)
            for (int32_t x = 0; x < w; ++x) {
                const uint32_t rgb = bitmap->getPixel(x, y);
                for (int32_t k = 0; k < scale; ++k)
                    for (int32_t m = 0; m < scale; ++m) scaled->setPixel(x * scale + k, y * scale + m, rgb);
            }
        bitmap = scaled.get();
    }
    // The entries are rewritten to 24 bits in place before matching, so they are compared with
    // each pixel as 24-bit colours.
    if (colorMap)
        for (VwColor& entry : *colorMap) entry = entry.to24Bit();
    // The rows are the bitmap's height and the columns its width, so the callback receives (y, x).
    return csvRows(bitmap->get_height(), bitmap->get_width(), [&](int32_t y, int32_t x) -> int32_t {
        const uint32_t rgb = bitmap->getPixel(x, y);
        if (colorMap) {
            const auto found = std::find(colorMap->begin(), colorMap->end(), VwColor(rgb));
            // A colour missing from the map gives -1; with duplicate entries the first index wins.
            return found == colorMap->end() ? -1 : static_cast<int32_t>(found - colorMap->begin());
        }
        // Without a map, invert marks any non-zero pixel with 1; otherwise only pixels of value 0
        // get 1.
        if (invert) return rgb > 0 ? 1 : 0;
        return rgb == 0 ? 1 : 0;
    });
}

std::string VwStringUtil::imageToCSV(const std::string& assetId, bool invert, int32_t scale,
                                     std::vector<VwColor>* colorMap) {
    return bitmapToCSV(platform::Assets::getBitmapData(assetId, false).get(), invert, scale, colorMap);
}

std::string VwStringUtil::imageToCSV(const runtime::ClassInfo* cls, bool invert, int32_t scale,
                                     std::vector<VwColor>* colorMap) {
    // A null class gives a null instance; otherwise every call creates a new instance just to read
    // its bitmap.
    const Ref<runtime::Object> instance = cls ? cls->create() : nullptr;
    const auto bitmap = runtime::getFieldByName(instance.get(), "bitmapData").as<platform::BitmapData>();
    return bitmapToCSV(bitmap.get(), invert, scale, colorMap);
}

std::string VwStringUtil::getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs) {
    if (pairs.empty()) return "()";
    std::string text = "(";
    for (size_t i = 0; i < pairs.size(); ++i) {
        LabelValuePair& pair = *pairs[i];
        text += pair.label ? *pair.label : "null";
        text += ": ";
        // The precision is fetched for each numeric value, falling back to 3 when no function is
        // set.
        if (pair.value.isNumber())
            text += runtime::Dynamic(runtime::roundDecimal(pair.value.toFloat(), debugPrecision ? debugPrecision() : 3))
                        .toString();
        else
            text += pair.value.toString();
        text += " | ";
        // Returned to its pool only after its label and value have been read.
        pair.put();
    }
    // Drops the final "| " and leaves a trailing space, which the trim below removes: "(start: 3 |
    // end: 5 | " ends as "(start: 3 | end: 5)".
    text.resize(text.size() >= 2 ? text.size() - 2 : 0);
    const char* blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(blanks) - first + 1);
    return text + ")";
}

bool VwStringUtil::contains(const std::optional<std::string>& s, const std::string& part) {
    // A null string never contains anything; an empty part is found in any non-null string.
    return s && s->find(part) != std::string::npos;
}

std::string VwStringUtil::remove(const std::string& s, const std::string& part) {
    // The guard is needed because find of an empty part always matches at `start`, which would
    // never advance.
    if (part.empty()) return s;
    std::string out;
    size_t start = 0;
    // Matches are taken left to right without overlap: removing "aa" from "aaa" leaves "a".
    for (size_t at; (at = s.find(part, start)) != std::string::npos; start = at + part.size())
        out += s.substr(start, at - start);
    return out + s.substr(start);
}

std::string VwStringUtil::insert(const std::string& s, int32_t pos, const std::string& insertion) {
    // A negative position counts as 0, and offsetOf turns the code-point position into a byte
    // offset, so position 1 in "éa" falls after the two bytes of "é".
    const size_t at = runtime::utf8::offsetOf(s, static_cast<size_t>(std::max(pos, 0)));
    return s.substr(0, at) + insertion + s.substr(at);
}

std::vector<std::string>& VwStringUtil::sortAlphabetically(std::vector<std::string>& list) {
    // Stable, so texts equal once lowered, such as "b" and "B", keep their relative order.
    std::stable_sort(list.begin(), list.end(), [](const std::string& a, const std::string& b) {
        return lowerAscii(a) < lowerAscii(b);  // std::string compares as unsigned bytes
    });
    return list;
}

namespace {

// A class value crosses by name as its dotted name; any other value names its own class.
const runtime::ClassInfo* classOf(const Dynamic& v) {
    if (v.isString()) return runtime::ClassInfo::find(v.asString());
    const Ref<runtime::Object> object = v.as<runtime::Object>();
    // A value that is neither a string nor an object gives no class.
    return object ? &object->classInfo() : nullptr;
}

std::vector<VwColor> colorsOf(const Ref<runtime::Array>& map) {
    std::vector<VwColor> colors;
    // Each array entry is read with toInt and becomes a colour through fromInt.
    for (const Dynamic& entry : map->items) colors.push_back(VwColor::fromInt(entry.toInt()));
    return colors;
}

// By name the colour map is the caller's own array, rewritten in place.
std::string csvWithMap(const Ref<runtime::Array>& map, const std::function<std::string(std::vector<VwColor>*)>& csv) {
    // With no array, bitmapToCSV works without a colour map.
    if (!map) return csv(nullptr);
    std::vector<VwColor> colors = colorsOf(map);
    const std::string text = csv(&colors);
    // Written back only after the CSV is built, entry by entry, so the caller's array ends up
    // holding the 24-bit colours.
    for (size_t i = 0; i < colors.size(); ++i) map->items[i] = colors[i].toInt();
    return text;
}

}  // namespace

RUNTIME_DEFINE_CLASS(VwStringUtil) {
    // The brace lists repeat the C++ defaults, with {} standing for a leading parameter that has
    // none.
    return runtime::ClassBuilder<Self>("velder.util.VwStringUtil", &runtime::Object::staticClass())
        .staticFunction(RT(formatTicks))
        .staticFunction(RT(formatTime))
        .staticFunction(RT(formatArray))
        .staticFunction(RT(formatStringMap))
        .staticFunction(RT(formatMoney), {{}, true, true})
        .staticFunction(RT(formatBytes), {{}, 2})
        .staticFunction(RT(filterDigits))
        .staticFunction(RT(htmlFormat), {{}, 12, "FFFFFF"})
        .staticFunction(
            "getClassName",
            +[](Dynamic objectOrClass, bool simple) { return getClassName(classOf(objectOrClass), simple); })
        .staticFunction(RT(getHost))
        .staticFunction(RT(getDomain))
        .staticFunction("sameClassName",
                        +[](Dynamic a, Dynamic b, bool simple) {
                            // Unlike the C++ overload, this by-name form accepts a class name or
                            // any object on either side.
                            return getClassName(classOf(a), simple) == getClassName(classOf(b), simple);
                        },
                        {{}, {}, true})
        .staticFunction(RT(toIntArray))
        .staticFunction(RT(toFloatArray))
        .staticFunction(RT(arrayToCSV))
        .staticFunction("bitmapToCSV",
                        +[](Ref<platform::BitmapData> bitmap, bool invert, int32_t scale, Ref<runtime::Array> map) {
                            return csvWithMap(
                                map, [&](auto* colors) { return bitmapToCSV(bitmap.get(), invert, scale, colors); });
                        },
                        {{}, false, 1})
        .staticFunction("imageToCSV",
                        +[](Dynamic image, bool invert, int32_t scale, Ref<runtime::Array> map) {
                            return csvWithMap(map, [&](auto* colors) {
                                // A string is always taken as an asset id, never as a class name;
                                // any other value is resolved through classOf.
                                return image.isString() ? imageToCSV(image.asString(), invert, scale, colors)
                                                        : imageToCSV(classOf(image), invert, scale, colors);
                            });
                        },
                        {{}, false, 1})
        .staticFunction(RT(getDebugString))
        .staticFunction(RT(contains))
        .staticFunction(RT(remove))
        .staticFunction(RT(insert))
        .staticFunction(
            "sortAlphabetically",
            +[](Ref<runtime::Array> list) {
                // A null list is handed back unchanged.
                if (!list) return list;
                std::vector<std::string> texts;
                // The sort compares the items' texts, but the original values are moved into
                // place, so non-string items keep their type.
                for (const Dynamic& item : list->items) texts.push_back(item.toString());
                std::vector<size_t> order(texts.size());
                for (size_t i = 0; i < order.size(); ++i) order[i] = i;
                // Sorting indexes instead of the items keeps each text tied to its item, and
                // stability keeps case-only ties in their original order.
                std::stable_sort(order.begin(), order.end(),
                                 [&](size_t a, size_t b) { return lowerAscii(texts[a]) < lowerAscii(texts[b]); });
                std::vector<Dynamic> sorted;
                for (size_t i : order) sorted.push_back(list->items[i]);
                list->items = std::move(sorted);
                return list;
            })
        .staticFunction("isNullOrEmpty", &isNullOrEmpty);
}

}  // namespace velder
