#pragma once
#include <cstdint>
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"

namespace platform {

// The alignments a text format names.
struct TextFormatAlign {
    static constexpr const char* LEFT = "left";
    static constexpr const char* CENTER = "center";
    static constexpr const char* RIGHT = "right";
    static constexpr const char* JUSTIFY = "justify";
};

// Character formatting; every attribute may be unset (std::nullopt), and applying a format
// changes only the attributes it sets.
class TextFormat : public runtime::Object {
public:
    RUNTIME_CLASS(TextFormat)

    template <class T>
    using Opt = std::optional<T>;

    explicit TextFormat(const Opt<std::string>& font = {}, Opt<double> size = {}, Opt<uint32_t> color = {},
                        Opt<bool> bold = {}, Opt<bool> italic = {}, Opt<bool> underline = {},
                        const Opt<std::string>& url = {}, const Opt<std::string>& target = {},
                        const Opt<std::string>& align = {}, Opt<double> leftMargin = {}, Opt<double> rightMargin = {},
                        Opt<double> indent = {}, Opt<double> leading = {});

    Opt<std::string> font;
    Opt<double> size;
    Opt<uint32_t> color;  // RGB
    Opt<bool> bold;
    Opt<bool> italic;
    Opt<bool> underline;
    Opt<std::string> url;
    Opt<std::string> target;
    Opt<std::string> align;  // TextFormatAlign
    Opt<double> leftMargin;
    Opt<double> rightMargin;
    Opt<double> indent;
    Opt<double> leading;

    // Sets here every attribute that `other` sets.
    void merge(const TextFormat& other);
    runtime::Ref<TextFormat> clone() const;
};

}  // namespace platform
