#include "platform/assets/Resources.h"

#include <ft2build.h>
#include FT_FREETYPE_H
#include <gtest/gtest.h>
#include <png.h>
#include <vorbis/vorbisfile.h>

#include <cctype>
#include <cstring>
#include <string>

using platform::Resource;

namespace {

enum class Kind { Png, Ogg, Ttf, Text };

struct Expected {
    const char* name;
    Kind kind;
    int width = 0;                 // PNG: pixels; Ogg: minimum length in milliseconds
    int height = 0;                // PNG: pixels; Ogg: maximum length in milliseconds
    const char* family = nullptr;  // TTF family; text: exact content
};

// The resources the game and the engine read by name.
const Expected kTable[] = {
    {"__ASSET__:bitmap___ASSET__assets_images_logo_png", Kind::Png, 333, 263},
    {"__ASSET__:bitmap_velder_system_debug__VwDebugger_GraphicVelder", Kind::Png, 12, 12},
    {"__ASSET__:file___ASSET__assets_music_music_goes_here_txt", Kind::Text, 0, 0, ""},
    {"__ASSET__:file___ASSET__assets_sounds_sounds_go_here_txt", Kind::Text, 0, 0, ""},
    {"NME_font___ASSET__velder_fonts_monsterrat_ttf", Kind::Ttf, 0, 0, "Monsterrat"},
    {"__ASSET__:bitmap___ASSET__velder_images_ui_button_png", Kind::Png, 80, 60},
    {"__ASSET__:bitmap_velder_system_debug__Window_GraphicWindowHandle", Kind::Png, 10, 10},
    {"__ASSET__:bitmap_velder_system_debug_GraphicLog", Kind::Png, 11, 11},
    {"__ASSET__:file___ASSET__assets_images_images_go_here_txt", Kind::Text, 0, 0, ""},
    {"__ASSET__:sound___ASSET__velder_sounds_velder_ogg", Kind::Ogg, 2400, 2600},
    {"__ASSET__:bitmap_velder_system_debug_GraphicArrowLeft", Kind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_GraphicVirtualInput", Kind::Png, 399, 183},
    {"__ASSET__:bitmap_velder_system_debug_interaction_tools_GraphicCursorCross", Kind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_interaction_tools_GraphicMoverTool", Kind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicInteractive", Kind::Png, 11, 11},
    {"__ASSET__:bitmap___ASSET__assets_images_bug_png", Kind::Png, 216, 48},
    {"__ASSET__:bitmap___ASSET__velder_images_logo_default_png", Kind::Png, 16, 16},
    {"__ASSET__:bitmap_velder_system_debug_GraphicWatch", Kind::Png, 11, 11},
    {"__ASSET__:bitmap___ASSET__assets_images_star_png", Kind::Png, 128, 64},
    {"__ASSET__:bitmap_velder_system_debug_GraphicArrowRight", Kind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug__VwDebugger_GraphicDrawDebug", Kind::Png, 11, 11},
    {"__ASSET__:sound___ASSET__velder_sounds_beep_ogg", Kind::Ogg, 60, 100},
    {"__ASSET__:bitmap_velder_system_debug_interaction_tools_GraphicEraserTool", Kind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicConsole", Kind::Png, 11, 11},
    {"NME_font___ASSET__velder_fonts_nokiafc22_ttf", Kind::Ttf, 0, 0, "Nokia Cellphone FC Small"},
    {"__ASSET__:bitmap_velder_system_debug_stats__Stats_GraphicMinimizeButton", Kind::Png, 10, 10},
    {"__ASSET__:bitmap_velder_input_mouse__VwMouse_GraphicCursor", Kind::Png, 24, 32},
    {"__ASSET__:sound___ASSET__assets_music_powerhouse_ogg", Kind::Ogg, 30000, 600000},
    {"__ASSET__:file___ASSET__assets_data_data_goes_here_txt", Kind::Text, 0, 0, ""},
    {"__ASSET__:bitmap_velder_system_debug_GraphicStats", Kind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicBitmapLog", Kind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicCloseButton", Kind::Png, 8, 8},
    {"__ASSET__:file_velder_system_VirtualInputData", Kind::Text, 0, 0,
     "base = 266 46 84 84\r\nthumb = 266 131 52 52\r\na = 0 0 132 45\r\nb = 0 46 132 45\r\nc = 0 92 132 45\r\n"
     "down = 0 138 132 45\r\nleft = 133 0 132 45\r\nright = 133 46 132 45\r\nup = 133 92 132 45\r\n"
     "x = 266 0 132 45\r\ny = 133 138 132 45\r\n"},
    {"__ASSET__:bitmap_velder_system_GraphicLogo", Kind::Png, 100, 100},
    {"__ASSET__:bitmap_velder_system_debug_stats__Stats_GraphicMaximizeButton", Kind::Png, 10, 10},
};

struct Memory {
    std::span<const unsigned char> bytes;
    size_t at = 0;
};

size_t readMemory(void* out, size_t size, size_t count, void* source) {
    auto& m = *static_cast<Memory*>(source);
    size_t n = std::min(size * count, m.bytes.size() - m.at);
    std::memcpy(out, m.bytes.data() + m.at, n);
    m.at += n;
    return size ? n / size : 0;
}

class ResourceTable : public testing::TestWithParam<Expected> {};

TEST_P(ResourceTable, DecodesToItsExpectedSize) {
    const Expected& e = GetParam();
    const Resource* r = platform::findResource(e.name);
    ASSERT_NE(r, nullptr) << e.name;
    switch (e.kind) {
        case Kind::Png: {
            png_image image{};
            image.version = PNG_IMAGE_VERSION;
            ASSERT_TRUE(png_image_begin_read_from_memory(&image, r->bytes.data(), r->bytes.size()));
            EXPECT_EQ(int(image.width), e.width);
            EXPECT_EQ(int(image.height), e.height);
            // The title logo is opaque; every other image carries alpha.
            bool opaque = std::string(e.name).find("assets_images_logo") != std::string::npos;
            EXPECT_EQ((image.format & PNG_FORMAT_FLAG_ALPHA) == 0, opaque);
            std::vector<unsigned char> pixels(PNG_IMAGE_SIZE(image));
            EXPECT_TRUE(png_image_finish_read(&image, nullptr, pixels.data(), 0, nullptr));
            break;
        }
        case Kind::Ogg: {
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
            for (long n; (n = ov_read(&vf, buffer, sizeof buffer, 0, 2, 1, &section)) > 0;) frames += n / 4;
            ov_clear(&vf);
            long ms = frames * 1000 / 44100;
            EXPECT_GE(ms, e.width);
            EXPECT_LE(ms, e.height);
            break;
        }
        case Kind::Ttf: {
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
        case Kind::Text:
            EXPECT_EQ(std::string(r->bytes.begin(), r->bytes.end()), e.family);
            break;
    }
}

INSTANTIATE_TEST_SUITE_P(Embedded, ResourceTable, testing::ValuesIn(kTable), [](const auto& info) {
    std::string s = info.param.name;
    for (char& c : s)
        if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
    return s;
});

TEST(Resources, EveryEntryIsANamedResourceOrItsPath) {
    // 35 files, each under its resource name and its path.
    auto all = platform::resources();
    EXPECT_EQ(all.size(), 2 * std::size(kTable));
    for (const Resource& r : all) {
        bool known = false;
        for (const Expected& e : kTable) {
            const Resource* named = platform::findResource(e.name);
            known |= named && named->bytes.data() == r.bytes.data();
        }
        EXPECT_TRUE(known) << r.name;
    }
    const Resource* star = platform::findResource("assets/images/star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->bytes.data(),
              platform::findResource("__ASSET__:bitmap___ASSET__assets_images_star_png")->bytes.data());
}

TEST(Resources, UnknownNameIsNull) {
    EXPECT_EQ(platform::findResource("assets/images/none.png"), nullptr);
    EXPECT_EQ(platform::findResource(""), nullptr);
    EXPECT_EQ(platform::findResource("__ASSET__:bitmap___ASSET__assets_images_star"), nullptr);
}

}  // namespace
