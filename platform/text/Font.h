#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/text/FontFace.h"
#include "runtime/ClassInfo.h"

namespace platform {

// A font known to text fields by its family name. Fonts come from embedded resources (through
// an embedded font class's `resourceName`) or from files; the engine's two bundled fonts are
// always known, and a family nobody registered is drawn with the bundled sans.
class Font : public runtime::Object {
public:
    RUNTIME_CLASS(Font)

    // With a file name, loads and registers that font file. Without one, an instance of an
    // embedded font class takes the font its class's static `resourceName` names.
    explicit Font(const std::string& filename = "");
    void init() override;

    std::string fontName;
    std::string fontStyle;  // "regular"
    std::string fontType;   // "embedded"; empty when nothing was loaded

    // Registers the font held in the resource that the class's static `resourceName` names.
    // Raises runtime::Error when there is no such resource or it is not a font.
    static void registerFont(const runtime::ClassInfo& fontClass);
    // Registers font bytes under the family name they carry; the family, or empty when the
    // bytes are not a font. A family registered again keeps its first face.
    static std::string registerFontData(std::vector<uint8_t> bytes);
    // Every registered font.
    static std::vector<runtime::Ref<Font>> enumerateFonts(bool enumerateDeviceFonts = false);
    static bool hasFont(const std::string& family);

    // The face that draws a family: its own when registered (names compare without case),
    // else the bundled sans.
    static FontFace& face(const std::string& family);

    static constexpr const char* FALLBACK_FAMILY = "Monsterrat";
};

}  // namespace platform
