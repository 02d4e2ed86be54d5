#pragma once
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

struct FT_FaceRec_;

namespace platform {

// One FreeType face over font bytes that it keeps alive, with its glyphs rendered to coverage
// and cached by size and style. Bold and italic are made from the regular outline.
class FontFace {
public:
    struct Metrics {
        int ascent = 0;   // pixels above the baseline
        int descent = 0;  // pixels below it
    };
    struct Glyph {
        int left = 0, top = 0;  // bitmap's offset from the pen: right, and up from the baseline
        int width = 0, height = 0;
        int advance = 0;                // whole pixels
        std::vector<uint8_t> coverage;  // width * height, 0..255
    };

    // Null when the bytes are not a font FreeType reads.
    static std::unique_ptr<FontFace> load(std::vector<uint8_t> bytes);
    ~FontFace();
    FontFace(const FontFace&) = delete;
    FontFace& operator=(const FontFace&) = delete;

    const std::string& family() const { return family_; }
    const std::string& style() const { return style_; }

    Metrics metrics(int size);
    const Glyph& glyph(char32_t c, int size, bool bold, bool italic);
    // Extra advance between two characters, in whole pixels.
    int kerning(char32_t left, char32_t right, int size);

private:
    FontFace() = default;
    void select(int size);

    std::vector<uint8_t> bytes_;
    FT_FaceRec_* face_ = nullptr;
    std::string family_, style_;
    int selected_ = -1;
    std::unordered_map<uint64_t, Glyph> glyphs_;
    std::unordered_map<int, Metrics> metrics_;
};

}  // namespace platform
