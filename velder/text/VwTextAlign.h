#pragma once
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"

namespace velder {

// A text alignment, held as the same four strings the platform's text format uses.
class VwTextAlign : public runtime::Object {
public:
    RUNTIME_CLASS(VwTextAlign)

    static const std::string LEFT;
    static const std::string CENTER;
    static const std::string RIGHT;
    static const std::string JUSTIFY;

    // "center", "justify" and "right" stay as they are; anything else, null included, is "left".
    static std::string fromPlatform(const std::optional<std::string>& align);
    static std::string toPlatform(const std::optional<std::string>& align);
};

}  // namespace velder
