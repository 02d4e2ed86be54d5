/*
 * Checks the merged resource registry: platform::resources() gathers every registered table, and
 * findResource looks a name up in it. Each engine file appears twice, under the resource name its
 * classes read and under a plain path, and both entries point at the same bytes. A parameterised
 * suite decodes each engine file and checks its kind and size. The file registers a small table of
 * its own through ResourceRegistrar, so the merge can be seen taking in a program's files.
 */
#include "platform/assets/Resources.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>
#include <string>

#include "UndecodableResources.h"
#include "tests/support/EmbeddedFiles.h"

using platform::Resource;
using testsupport::EmbeddedFile;
using testsupport::FileKind;

namespace {

// The engine's embedded files, by the names its classes read.
const EmbeddedFile kEngineFiles[] = {
    {"__ASSET__:bitmap_velder_system_debug__VwDebugger_GraphicVelder", FileKind::Png, 12, 12},
    {"NME_font___ASSET__velder_fonts_monsterrat_ttf", FileKind::Ttf, 0, 0, "Monsterrat"},
    {"__ASSET__:bitmap___ASSET__velder_images_ui_button_png", FileKind::Png, 80, 60},
    {"__ASSET__:bitmap_velder_system_debug__Window_GraphicWindowHandle", FileKind::Png, 10, 10},
    {"__ASSET__:bitmap_velder_system_debug_GraphicLog", FileKind::Png, 11, 11},
    {"__ASSET__:sound___ASSET__velder_sounds_velder_ogg", FileKind::Ogg, 2400, 2600},
    {"__ASSET__:bitmap_velder_system_debug_GraphicArrowLeft", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_GraphicVirtualInput", FileKind::Png, 399, 183},
    {"__ASSET__:bitmap_velder_system_debug_interaction_tools_GraphicCursorCross", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_interaction_tools_GraphicMoverTool", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicInteractive", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap___ASSET__velder_images_logo_default_png", FileKind::Png, 16, 16},
    {"__ASSET__:bitmap_velder_system_debug_GraphicWatch", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicArrowRight", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug__VwDebugger_GraphicDrawDebug", FileKind::Png, 11, 11},
    {"__ASSET__:sound___ASSET__velder_sounds_beep_ogg", FileKind::Ogg, 60, 100},
    {"__ASSET__:bitmap_velder_system_debug_interaction_tools_GraphicEraserTool", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicConsole", FileKind::Png, 11, 11},
    {"NME_font___ASSET__velder_fonts_nokiafc22_ttf", FileKind::Ttf, 0, 0, "Nokia Cellphone FC Small"},
    {"__ASSET__:bitmap_velder_system_debug_stats__Stats_GraphicMinimizeButton", FileKind::Png, 10, 10},
    {"__ASSET__:bitmap_velder_input_mouse__VwMouse_GraphicCursor", FileKind::Png, 24, 32},
    {"__ASSET__:bitmap_velder_system_debug_GraphicStats", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicBitmapLog", FileKind::Png, 11, 11},
    {"__ASSET__:bitmap_velder_system_debug_GraphicCloseButton", FileKind::Png, 8, 8},
    {"__ASSET__:file_velder_system_VirtualInputData", FileKind::Text, 0, 0,
     "base = 266 46 84 84\r\nthumb = 266 131 52 52\r\na = 0 0 132 45\r\nb = 0 46 132 45\r\nc = 0 92 132 45\r\n"
     "down = 0 138 132 45\r\nleft = 133 0 132 45\r\nright = 133 46 132 45\r\nup = 133 92 132 45\r\n"
     "x = 266 0 132 45\r\ny = 133 138 132 45\r\n"},
    {"__ASSET__:bitmap_velder_system_GraphicLogo", FileKind::Png, 100, 100},
    {"__ASSET__:bitmap_velder_system_debug_stats__Stats_GraphicMaximizeButton", FileKind::Png, 10, 10},
};

// A table of this program's own beside the engine's, as a game adds its files.
const unsigned char kGreeting[] = {'h', 'i'};
// Both entries point at the same two bytes, so a name and a path share storage as the engine's do.
const Resource kTestTable[] = {{"tests/greeting.txt", kGreeting},
                               {"__ASSET__:file___ASSET__tests_greeting_txt", kGreeting}};
// As a namespace-scope object, it adds the table during static initialization, before any test
// runs.
const platform::ResourceRegistrar registrar(kTestTable);

class ResourceTable : public testing::TestWithParam<EmbeddedFile> {};

TEST_P(ResourceTable, DecodesToItsExpectedSize) { testsupport::expectEmbeddedFile(GetParam()); }

// Each instance is named from its entry, so a failure names the file that failed.
INSTANTIATE_TEST_SUITE_P(Embedded, ResourceTable, testing::ValuesIn(kEngineFiles),
                         [](const auto& info) { return testsupport::embeddedFileTestName(info.param); });

TEST(Resources, EveryTableIsMergedUnderNamesAndPaths) {
    // The engine's 27 files and this program's one, each under its resource name and its path, and
    // this program's damaged files under their paths.
    auto all = platform::resources();
    const auto undecodable = testsupport::undecodableResources();
    // Engine files count twice (name and path), the test table's two entries once each, and the
    // damaged files once each.
    EXPECT_EQ(all.size(), 2 * std::size(kEngineFiles) + std::size(kTestTable) + undecodable.size());
    EXPECT_TRUE(
        std::is_sorted(all.begin(), all.end(), [](const Resource& a, const Resource& b) { return a.name < b.name; }));
    // Every merged entry must share bytes with a known source: the greeting, a damaged file, or an
    // engine file found by its resource name. Pointer equality shows that the merge made no copy.
    for (const Resource& r : all) {
        bool known = r.bytes.data() == kGreeting;
        for (const Resource& damaged : undecodable) known |= r.bytes.data() == damaged.bytes.data();
        for (const EmbeddedFile& e : kEngineFiles) {
            const Resource* named = platform::findResource(e.name);
            known |= named && named->bytes.data() == r.bytes.data();
        }
        EXPECT_TRUE(known) << r.name;
    }
    const Resource* beep = platform::findResource("velder/sounds/beep.ogg");
    ASSERT_NE(beep, nullptr);
    // The path and the resource name resolve to the very same bytes.
    EXPECT_EQ(beep->bytes.data(),
              platform::findResource("__ASSET__:sound___ASSET__velder_sounds_beep_ogg")->bytes.data());
    const Resource* greeting = platform::findResource("tests/greeting.txt");
    ASSERT_NE(greeting, nullptr);
    EXPECT_EQ(std::string(greeting->bytes.begin(), greeting->bytes.end()), "hi");
}

TEST(Resources, UnknownNameIsNull) {
    EXPECT_EQ(platform::findResource("velder/sounds/none.ogg"), nullptr);
    EXPECT_EQ(platform::findResource(""), nullptr);
    // A name missing only its extension part does not match, because lookup is exact and not by
    // prefix.
    EXPECT_EQ(platform::findResource("__ASSET__:sound___ASSET__velder_sounds_beep"), nullptr);
}

// The engine carries none of the game's files.
TEST(Resources, TheEngineHoldsNoGameFile) {
    // find is case-sensitive, so the upper-case "__ASSET__" names pass while any lower-case
    // "assets" in a name fails.
    for (const Resource& r : platform::resources()) EXPECT_EQ(r.name.find("assets"), std::string_view::npos) << r.name;
}

}  // namespace
