/*
 * Checks the game's files built into the program. A parameterized suite runs one test per
 * kGameFiles entry, named by embeddedFileTestName and checked by the shared expectEmbeddedFile
 * helper. Further tests check that the resource table holds every file under both its resource
 * name and its path, and that the logo is opaque on white. They also check that a placeholder text
 * is empty and that the music can be opened for streaming from the program's own bytes.
 */
#include "game/EmbeddedAssets.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/assets/EmbeddedAssets.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/utils/ByteArray.h"
#include "tests/support/EmbeddedFiles.h"

using testsupport::EmbeddedFile;
using testsupport::FileKind;

namespace {

// The game's embedded files, by the names its asset classes read; the title logo is opaque.
const EmbeddedFile kGameFiles[] = {
    {"__ASSET__:bitmap___ASSET__assets_images_logo_png", FileKind::Png, 333, 263, nullptr, true},
    {"__ASSET__:file___ASSET__assets_music_music_goes_here_txt", FileKind::Text, 0, 0, ""},
    {"__ASSET__:file___ASSET__assets_sounds_sounds_go_here_txt", FileKind::Text, 0, 0, ""},
    {"__ASSET__:file___ASSET__assets_images_images_go_here_txt", FileKind::Text, 0, 0, ""},
    {"__ASSET__:bitmap___ASSET__assets_images_bug_png", FileKind::Png, 216, 48},
    {"__ASSET__:bitmap___ASSET__assets_images_star_png", FileKind::Png, 128, 64},
    {"__ASSET__:sound___ASSET__assets_music_powerhouse_ogg", FileKind::Ogg, 30000, 600000},
    {"__ASSET__:file___ASSET__assets_data_data_goes_here_txt", FileKind::Text, 0, 0, ""},
};

class GameResource : public testing::TestWithParam<EmbeddedFile> {};

// GetParam hands over the kGameFiles entry this instance was made for.
TEST_P(GameResource, DecodesToItsExpectedSize) { testsupport::expectEmbeddedFile(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Embedded, GameResource, testing::ValuesIn(kGameFiles),
                         [](const auto& info) { return testsupport::embeddedFileTestName(info.param); });

// The game's program holds the engine's 27 files and the game's 8, each under its resource name and its path.
TEST(GameResources, TheProgramHoldsTheEnginesFilesAndTheGames) {
    // Every file is listed twice, once per name, so 27 engine files plus 8 game files give 2 × 35
    // = 70 entries.
    EXPECT_EQ(platform::resources().size(), 2u * (27 + std::size(kGameFiles)));
    const platform::Resource* star = platform::findResource("assets/images/star.png");
    ASSERT_NE(star, nullptr);
    // Comparing data() pointers shows that the path lookup and the resource-name lookup reach the
    // same stored bytes.
    EXPECT_EQ(star->bytes.data(),
              platform::findResource("__ASSET__:bitmap___ASSET__assets_images_star_png")->bytes.data());
    EXPECT_NE(platform::findResource("velder/sounds/beep.ogg"), nullptr);
}

TEST(GameResources, TheTitleLogoIsOpaqueOnWhiteAndThePlaceholdersAreEmpty) {
    auto logo = platform::embeddedBitmapData("__ASSET__:bitmap___ASSET__assets_images_logo_png");
    ASSERT_NE(logo, nullptr);
    for (int y = 0; y < logo->get_height(); ++y)
        for (int x = 0; x < logo->get_width(); ++x) ASSERT_EQ(logo->getPixel32(x, y) >> 24, 255u);
    EXPECT_EQ(logo->getPixel32(2, 2), 0xFFFFFFFFu);  // white ground
    auto empty = platform::embeddedBytes("__ASSET__:file___ASSET__assets_data_data_goes_here_txt");
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(empty->get_length(), 0u);
}

TEST(GameResources, TheMusicStreamsFromTheProgramsOwnBytes) {
    // The true argument asks for a streamed sound, as the test's name says; the length check
    // confirms the stream decoded.
    auto music = platform::embeddedSound("__ASSET__:sound___ASSET__assets_music_powerhouse_ogg", true);
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->get_length(), 30000);
}

}  // namespace
