/*
 * Checks that a file embedded in the program is found by name and really decodes as its kind. PNGs
 * go through libpng's simplified reader, Ogg Vorbis through vorbisfile fed from memory by a read
 * callback, fonts through FreeType, and text is compared exactly. It also turns a file's name into
 * one a parameterised test accepts.
 */
#include "tests/support/EmbeddedFiles.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <span>
#include <vector>

#include "platform/assets/Resources.h"

namespace testsupport {
namespace {

// A read cursor over an embedded file's bytes; `at` counts the bytes already handed out and never
// passes bytes.size().
struct Memory {
    std::span<const unsigned char> bytes;
    size_t at = 0;
};

// Works as fread does: it copies whatever is left, up to size × count bytes, and returns whole
// items. With size 1, count 4096 and 100 bytes left, it copies 100 and returns 100; a size of zero
// returns 0 rather than divide by it.
size_t readMemory(void* out, size_t size, size_t count, void* source) {
    auto& m = *static_cast<Memory*>(source);
    size_t n = std::min(size * count, m.bytes.size() - m.at);
    std::memcpy(out, m.bytes.data() + m.at, n);
    m.at += n;
    return size ? n / size : 0;
}

}  // namespace

void expectEmbeddedFile(const EmbeddedFile& e) {
    const platform::Resource* r = platform::findResource(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    switch (e.kind) {
        case FileKind::Png: {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            ASSERT_TRUE(png_image_begin_read_from_memory(&image, r->bytes.data(), r->bytes.size()));
            EXPECT_EQ(int(image.width), e.width);
            EXPECT_EQ(int(image.height), e.height);
            EXPECT_EQ((image.format & PNG_FORMAT_FLAG_ALPHA) == 0, e.opaque) << e.name;
            std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
            // Beginning the read checks only the header; finishing it decodes every pixel, so
            // damaged image data fails here.
            EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
            break;
        }
        case FileKind::Ogg: {
            Memory m{r->bytes};
            OggVorbis_File vf;
            ov_callbacks cb{readMemory, nullptr, nullptr, nullptr};
            ASSERT_EQ(ov_open_callbacks(&m, &vf, nullptr, 0, cb), 0);
            vorbis_info* info = ov_info(&vf, -1);
            EXPECT_EQ(info->channels, 2);
            EXPECT_EQ(info->rate, 44100);
            // Unseekable stream: count the decoded frames.
            long frames = 0;
            char buffer[8192];
            int section = 0;
            // ov_read asks for little-endian, 16-bit, signed samples, so each stereo frame is 4
            // bytes; 44100 frames make 1000 ms below.
            for (long n; (n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) frames += n / 4;
            ov_clear(&vf);
            // The decoded length is held between width, the minimum, and height, the maximum, as
            // EmbeddedFile uses them for Ogg.
            long ms = frames * 1000 / 44100;
            EXPECT_GE(ms, e.width);
            EXPECT_LE(ms, e.height);
            break;
        }
        case FileKind::Ttf: {
            FT_Library lib;
            ASSERT_EQ(FT_Init_FreeType(&lib), 0);
            FT_Face face;
            ASSERT_EQ(FT_New_Memory_Face(lib, r->bytes.data(), FT_Long(r->bytes.size()), 0, &face), 0);
            EXPECT_STREQ(face->family_name, e.family);
            EXPECT_EQ(FT_Get_Char_Index(face, 'A') != 0, true);
            FT_Done_Face(face);
            FT_Done_FreeType(lib);
            break;
        }
        case FileKind::Text:
            EXPECT_EQ(std::string(r->bytes.begin(), r->bytes.end()), e.family);
            break;
    }
}

std::string embeddedFileTestName(const EmbeddedFile& file) {
    std::string s = file.name;
    // The cast keeps isalnum defined for bytes above 127; "images/a.png" becomes "images_a_png".
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
}

}  // namespace testsupport
