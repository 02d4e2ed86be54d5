/*
 * Checks the default asset library against the game's registered assets. It covers which
 * identifiers exist for which kind, how many each kind lists, image sizes and alpha, and loading
 * of sounds, text and fonts. It also checks that unknown identifiers give null or nullopt, that a
 * wrong-kind request throws, and that asset classes are found by their registered names. Each test
 * gets a library of its own from the fixture.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "game/DefaultAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"

using platform::AssetType;

namespace {

class AssetLibraryTest : public ::testing::Test {
protected:
    // Each TEST_F builds a fresh fixture, so nothing one test loads is seen by another.
    runtime::Ref<DefaultAssetLibrary> library = runtime::make<DefaultAssetLibrary>();
};

}  // namespace

// The sound and music kinds answer for each other: an ogg under the music folder exists as SOUND,
// and one under sounds exists as MUSIC. An image also exists as BINARY and with no kind given
// (nullopt), but not as SOUND. An unknown id is false whether or not a kind is given.
TEST_F(AssetLibraryTest, ExistsFollowsKindsAndAnswersForSoundsAndMusicTogether) {
    struct Case {
        const char* id;
        std::optional<AssetType> type;
        bool expected;
    };
    for (const Case& c : {
             Case{"assets/music/powerhouse.ogg", AssetType::SOUND, true},
             Case{"velder/sounds/beep.ogg", AssetType::MUSIC, true},
             Case{"assets/images/star.png", AssetType::SOUND, false},
             Case{"assets/images/star.png", AssetType::BINARY, true},
             Case{"assets/images/star.png", std::nullopt, true},
             Case{"assets/images/star.png", AssetType::IMAGE, true},
             Case{"assets/data/data-goes-here.txt", AssetType::TEXT, true},
             Case{"assets/data/data-goes-here.txt", AssetType::IMAGE, false},
             Case{"velder/fonts/nokiafc22.ttf", AssetType::FONT, true},
             Case{"assets/images/nothing.png", std::nullopt, false},
             Case{"assets/images/nothing.png", AssetType::BINARY, false},
         })
        EXPECT_EQ(library->exists(c.id, c.type), c.expected) << c.id;
}

TEST_F(AssetLibraryTest, ListsByKind) {
    // With no kind filter the library lists fourteen assets, five of them images.
    EXPECT_EQ(library->list(std::nullopt).size(), 14u);
    auto images = library->list(AssetType::IMAGE);
    EXPECT_EQ(images.size(), 5u);
    EXPECT_NE(std::find(images.begin(), images.end(), "assets/images/logo.png"), images.end());
    auto sounds = library->list(AssetType::SOUND);
    // The list is sorted before the comparison, so the check does not depend on the order list
    // returns.
    std::sort(sounds.begin(), sounds.end());
    // The SOUND list holds the music track too, matching the shared kind that exists reports.
    EXPECT_EQ(sounds, (std::vector<std::string>{"assets/music/powerhouse.ogg", "velder/sounds/beep.ogg",
                                                "velder/sounds/velder.ogg"}));
}

TEST_F(AssetLibraryTest, ImagesAreDecodedAfreshAtTheirOwnSize) {
    struct Case {
        const char* id;
        int32_t width, height;
    };
    for (const Case& c : {Case{"assets/images/star.png", 128, 64}, Case{"assets/images/bug.png", 216, 48},
                          Case{"assets/images/logo.png", 333, 263}, Case{"velder/images/ui/button.png", 80, 60},
                          Case{"velder/images/logo/default.png", 16, 16}}) {
        auto a = library->getBitmapData(c.id);
        ASSERT_TRUE(a) << c.id;
        EXPECT_EQ(a->get_width(), c.width) << c.id;
        EXPECT_EQ(a->get_height(), c.height) << c.id;
        // EXPECT_NE on the two refs expects two separate bitmaps from two calls, one decoded per
        // call.
        EXPECT_NE(a, library->getBitmapData(c.id)) << c.id;
    }
    // The logo is opaque; the star has transparent corners.
    auto logo = library->getBitmapData("assets/images/logo.png");
    // Shifting the 32-bit ARGB pixel right by 24 leaves only its alpha byte: 0xFF is fully opaque
    // and 0 is fully transparent.
    EXPECT_EQ(logo->getPixel32(0, 0) >> 24, 0xFFu);
    EXPECT_EQ(library->getBitmapData("assets/images/star.png")->getPixel32(0, 0) >> 24, 0u);
}

TEST_F(AssetLibraryTest, SoundsTextsAndFonts) {
    auto music = library->getMusic("assets/music/powerhouse.ogg");
    ASSERT_TRUE(music);
    // The music's length must fall within 2000 of 176880, and the beep's must lie strictly between
    // 0 and 200.
    EXPECT_NEAR(music->get_length(), 176880, 2000);
    auto beep = library->getSound("velder/sounds/beep.ogg");
    ASSERT_TRUE(beep);
    EXPECT_GT(beep->get_length(), 0);
    EXPECT_LT(beep->get_length(), 200);

    // The placeholder file is empty, so getText gives an engaged optional holding an empty string;
    // an unknown id gives nullopt instead.
    EXPECT_EQ(library->getText("assets/data/data-goes-here.txt"), std::optional<std::string>(""));
    auto font = library->getFont("velder/fonts/nokiafc22.ttf");
    ASSERT_TRUE(font);
    // Loading the font registers its name, so Font::hasFont finds it afterwards.
    EXPECT_EQ(font->fontType, "embedded");
    EXPECT_TRUE(platform::Font::hasFont(font->fontName));
}

TEST_F(AssetLibraryTest, UnknownIdentifiersGiveNullAndNoPath) {
    EXPECT_FALSE(library->getBitmapData("assets/images/missing.png"));
    EXPECT_FALSE(library->getSound("assets/sounds/missing.ogg"));
    EXPECT_FALSE(library->getMusic("assets/sounds/missing.ogg"));
    EXPECT_FALSE(library->getBytes("missing"));
    EXPECT_FALSE(library->getFont("missing"));
    EXPECT_EQ(library->getText("missing"), std::nullopt);
    // Every listed asset, known ones included, gives nullopt from getPath.
    for (const std::string& id : library->list(std::nullopt)) EXPECT_EQ(library->getPath(id), std::nullopt) << id;
}

TEST_F(AssetLibraryTest, AnAssetOfAnotherKindIsAnInvalidCast) {
    try {
        // Asking for bytes under an image's id throws runtime::Error with the message Invalid
        // Cast. If the call returns instead, FAIL marks the test failed.
        library->getBytes("assets/images/star.png");
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Invalid Cast");
    }
}

TEST_F(AssetLibraryTest, ClassesAreReachableByTheirRegisteredNames) {
    // Class names are __ASSET__ followed by the path with slashes and dots turned into
    // underscores. Each class's static resourceName adds a prefix for its kind: bitmap for the
    // star, a font prefix for the font.
    const runtime::ClassInfo* star = runtime::ClassInfo::find("__ASSET__assets_images_star_png");
    ASSERT_TRUE(star);
    EXPECT_EQ(star->readStatic("resourceName").toString(), "__ASSET__:bitmap___ASSET__assets_images_star_png");
    EXPECT_EQ(runtime::ClassInfo::find("__ASSET__velder_fonts_monsterrat_ttf")->readStatic("resourceName").toString(),
              "NME_font___ASSET__velder_fonts_monsterrat_ttf");
    EXPECT_TRUE(runtime::ClassInfo::find("DefaultAssetLibrary"));
}
