/*
 * Wraps one FreeType face over bytes the object owns and turns its outlines into whole-pixel
 * metrics and 8-bit coverage bitmaps. Each query clamps the size to 1..1024, selects that size on
 * the face only when it differs from the last one, and caches its result. Bold and italic are made
 * by thickening and shearing the regular outline before it is rendered.
 */
#include "platform/text/FontFace.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H

#include <algorithm>
#include <cmath>

namespace platform {
namespace {

FT_Library library() {
    static FT_Library lib = [] {
        FT_Library l = nullptr;
        FT_Init_FreeType(&l);
        return l;
    }();
    return lib;
}

int pixels(FT_Pos v) { return int((v + 32) >> 6); }

constexpr int kMaxSize = 1024;

}  // namespace

std::unique_ptr<FontFace> FontFace::load(std::vector<uint8_t> bytes) {
    std::unique_ptr<FontFace> f(new FontFace());
    f->bytes_ = std::move(bytes);
    if (!library() || FT_New_Memory_Face(library(), f->bytes_.data(), FT_Long(f->bytes_.size()), 0, &f->face_) != 0) {
        f->face_ = nullptr;
        return nullptr;
    }
    if (!FT_IS_SCALABLE(f->face_)) return nullptr;
    f->family_ = f->face_->family_name ? f->face_->family_name : "";
    f->style_ = f->face_->style_name ? f->face_->style_name : "";
    return f;
}

FontFace::~FontFace() {
    if (face_) FT_Done_Face(face_);
}

void FontFace::select(int size) {
    if (size == selected_) return;
    FT_Set_Pixel_Sizes(face_, 0, FT_UInt(size));
    selected_ = size;
}

FontFace::Metrics FontFace::metrics(int size) {
    size = std::clamp(size, 1, kMaxSize);
    if (auto it = metrics_.find(size); it != metrics_.end()) return it->second;
    select(size);
    // The face's own ascender and descender, scaled: whole pixels so lines stack on pixel rows.
    Metrics m;
    m.ascent = pixels(face_->size->metrics.ascender);
    m.descent = -pixels(face_->size->metrics.descender);
    return metrics_[size] = m;
}

const FontFace::Glyph& FontFace::glyph(char32_t c, int size, bool bold, bool italic) {
    size = std::clamp(size, 1, kMaxSize);
    // The character sits from bit 16 up, and the size sits in bits 2 to 12 (1024 needs 11 bits, so
    // it stays below bit 16). Bold is bit 1 and italic is bit 0. For 'A' (65) at 12 px in bold: 65
    // << 16 | 48 | 2 = 4259890.
    uint64_t key = uint64_t(c) << 16 | uint64_t(size) << 2 | (bold ? 2 : 0) | (italic ? 1 : 0);
    if (auto it = glyphs_.find(key); it != glyphs_.end()) return it->second;
    // The entry is inserted before loading, so a glyph that fails to load or render stays cached
    // as empty with zero advance and is not retried. References into an unordered_map survive
    // rehashing, so returned references stay valid as more glyphs are added.
    Glyph& g = glyphs_[key];
    select(size);
    FT_UInt index = FT_Get_Char_Index(face_, FT_ULong(c));
    if (FT_Load_Glyph(face_, index, FT_LOAD_DEFAULT | FT_LOAD_NO_BITMAP) != 0) return g;
    FT_GlyphSlot slot = face_->glyph;
    g.advance = pixels(slot->advance.x);
    if (slot->format == FT_GLYPH_FORMAT_OUTLINE) {
        if (bold) {
            // The strength is a twenty-fourth of the em in 26.6 units, and at least one pixel
            // (64). At 48 px that is 48 * 64 / 24 = 128, or 2 pixels, and the advance grows by the
            // same 2 pixels.
            FT_Pos strength = std::max<FT_Pos>(64, FT_MulFix(face_->units_per_EM, face_->size->metrics.y_scale) / 24);
            FT_Outline_Embolden(&slot->outline, strength);
            g.advance += pixels(strength);
        }
        if (italic) {
            FT_Matrix shear{0x10000, 0x0366A, 0, 0x10000};  // about 12 degrees
            FT_Outline_Transform(&slot->outline, &shear);
        }
    }
    if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return g;
    const FT_Bitmap& bm = slot->bitmap;
    g.left = slot->bitmap_left;
    g.top = slot->bitmap_top;
    g.width = int(bm.width);
    g.height = int(bm.rows);
    g.coverage.resize(size_t(g.width) * size_t(g.height));
    for (int y = 0; y < g.height; ++y) {
        const unsigned char* row = bm.buffer + std::ptrdiff_t(y) * bm.pitch;
        if (bm.pixel_mode == FT_PIXEL_MODE_GRAY) {
            std::copy(row, row + g.width, g.coverage.begin() + std::ptrdiff_t(y) * g.width);
        } else if (bm.pixel_mode == FT_PIXEL_MODE_MONO) {
            for (int x = 0; x < g.width; ++x)
                g.coverage[size_t(y) * size_t(g.width) + size_t(x)] = (row[x >> 3] & (0x80 >> (x & 7))) ? 255 : 0;
        }
    }
    return g;
}

int FontFace::kerning(char32_t left, char32_t right, int size) {
    if (!FT_HAS_KERNING(face_)) return 0;
    select(std::clamp(size, 1, kMaxSize));
    FT_Vector delta{};
    // FT_KERNING_DEFAULT gives grid-fitted values for the selected size, which is why the size is
    // selected first.
    FT_Get_Kerning(face_, FT_Get_Char_Index(face_, FT_ULong(left)), FT_Get_Char_Index(face_, FT_ULong(right)),
                   FT_KERNING_DEFAULT, &delta);
    return pixels(delta.x);
}

}  // namespace platform
