#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/util/LabelValuePair.h"
#include "velder/util/VwColor.h"

namespace platform {
class BitmapData;
}

namespace velder {

// Text functions of the engine. Numbers are written as integers or "%.15g"; "characters" are
// code points; lower-casing touches only A to Z.
class VwStringUtil : public runtime::Object {
public:
    RUNTIME_CLASS(VwStringUtil)

    // The debugger's precision, handed down when the engine's services are made; 3 without it.
    static inline runtime::Function<int32_t()> debugPrecision;

    // The span between two tick counts in seconds: "1.5s".
    static std::string formatTicks(int32_t startTicks, int32_t endTicks);
    // "2:05", with hundredths "2:05.50".
    static std::string formatTime(double seconds, bool showMS = false);
    // The elements as text, separated by ", "; empty for no elements.
    static std::string formatArray(const std::vector<runtime::Dynamic>& items);
    // The record's keys in order, separated by ", ".
    static std::string formatStringMap(const runtime::Ref<runtime::Record>& map);
    // "12,345.67" in English style, "12.345,67" otherwise.
    static std::string formatMoney(double amount, bool showDecimal = true, bool englishStyle = true);
    // "1.5kB": the largest unit of 1024 that keeps the count at 1 or more, up to PB.
    static std::string formatBytes(double bytes, int32_t precision = 2);
    static std::string filterDigits(const std::string& input);
    static std::string htmlFormat(const std::string& text, int32_t size = 12, const std::string& color = "FFFFFF",
                                  bool bold = false, bool italics = false, bool underlined = false);
    // The registered name with "::" made "."; with `simple`, only what follows the last ".".
    static std::optional<std::string> getClassName(const runtime::Object* object, bool simple = false);
    static std::optional<std::string> getClassName(const runtime::ClassInfo* cls, bool simple = false);
    static bool sameClassName(const runtime::Object* a, const runtime::Object* b, bool simple = true);
    // The host of a URL, percent escapes decoded and lower-cased; empty when there is none.
    static std::string getHost(const std::string& url);
    // The last two labels of the host; empty for local hosts and numeric addresses.
    static std::string getDomain(const std::string& url);
    // Comma-separated numbers; a piece without digits gives 0 (NaN for floats); null for no text.
    static std::optional<std::vector<int32_t>> toIntArray(const std::optional<std::string>& data);
    static std::optional<std::vector<double>> toFloatArray(const std::optional<std::string>& data);
    // Rows of `width` elements, ", " within a row and "\n" between rows; invert swaps 0 and 1.
    static std::string arrayToCSV(const std::vector<int32_t>& data, int32_t width, bool invert = false);
    // One value per pixel: 1 for black (0 with invert), or the pixel's index in the colour map,
    // whose entries lose their alpha in place.
    static std::string bitmapToCSV(const platform::BitmapData* bitmap, bool invert = false, int32_t scale = 1,
                                   std::vector<VwColor>* colorMap = nullptr);
    // bitmapToCSV of an image asset (uncached) or of the "bitmapData" of a new instance of a class;
    // empty when there is no bitmap.
    static std::string imageToCSV(const std::string& assetId, bool invert = false, int32_t scale = 1,
                                  std::vector<VwColor>* colorMap = nullptr);
    static std::string imageToCSV(const runtime::ClassInfo* cls, bool invert = false, int32_t scale = 1,
                                  std::vector<VwColor>* colorMap = nullptr);

    // "(label: value | label: value)": numbers rounded to the debugger front end's precision,
    // read anew for every pair. Every pair goes back to its pool; the list itself is left as it was.
    // An empty list gives "()".
    static std::string getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs);

    static bool contains(const std::optional<std::string>& s, const std::string& part);
    // Every occurrence of the part taken out; an empty part takes nothing out.
    static std::string remove(const std::string& s, const std::string& part);
    // The position is held within the text.
    static std::string insert(const std::string& s, int32_t pos, const std::string& insertion);
    // Stable, by the lower-cased texts; returns the same list.
    static std::vector<std::string>& sortAlphabetically(std::vector<std::string>& list);
    static bool isNullOrEmpty(const std::optional<std::string>& s) { return !s || s->empty(); }
};

}  // namespace velder
