/*
 * Checks EmbeddedAssetLibrary, a library over the engine's embedded resources limited to a list of
 * folder prefixes. Identifiers are resource paths under those folders, the kind comes from the
 * extension, and getters decode a new object on every call. sounds() builds one over the sound
 * folder and the UI image folder, and both tests use it.
 */
#include "platform/assets/EmbeddedAssetLibrary.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

using platform::AssetType;
using platform::EmbeddedAssetLibrary;

namespace {

runtime::Ref<EmbeddedAssetLibrary> sounds() {
    return runtime::make<EmbeddedAssetLibrary>(std::vector<std::string>{"velder/sounds/", "velder/images/ui/"});
}

TEST(EmbeddedAssetLibrary, ServesTheEmbeddedFilesOfItsFoldersByPath) {
    struct Case {
        const char* id;
        std::optional<AssetType> type;
        bool expected;
    };
    auto library = sounds();
    // The folder prefix alone is not a file, and resource names in their class-name form are not
    // paths, so neither exists here.
    for (const Case& c : {
             Case{"velder/sounds/beep.ogg", AssetType::SOUND, true},
             Case{"velder/sounds/beep.ogg", AssetType::MUSIC, true},
             Case{"velder/sounds/beep.ogg", AssetType::IMAGE, false},
             Case{"velder/images/ui/button.png", AssetType::IMAGE, true},
             Case{"velder/images/ui/button.png", std::nullopt, true},
             Case{"velder/images/logo/default.png", std::nullopt, false},  // embedded, outside the folders
             Case{"velder/sounds/none.ogg", std::nullopt, false}, Case{"velder/sounds/", std::nullopt, false},
             Case{"__ASSET__:sound___ASSET__velder_sounds_beep_ogg", std::nullopt, false},  // a class's name
         })
        EXPECT_EQ(library->exists(c.id, c.type), c.expected) << c.id;
    // Lists every embedded path under the prefixes in path order, filtered by kind when one is
    // given.
    EXPECT_EQ(library->list(std::nullopt),
              (std::vector<std::string>{"velder/images/ui/button.png", "velder/sounds/beep.ogg",
                                        "velder/sounds/velder.ogg"}));
    EXPECT_EQ(library->list(AssetType::IMAGE), std::vector<std::string>{"velder/images/ui/button.png"});
}

TEST(EmbeddedAssetLibrary, GettersMakeFreshObjectsOfTheirKind) {
    auto library = sounds();
    auto button = library->getBitmapData("velder/images/ui/button.png");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->get_width(), 80);
    // Each get decodes again, so two calls return distinct objects.
    EXPECT_NE(library->getBitmapData("velder/images/ui/button.png"), button);
    EXPECT_NEAR(library->getSound("velder/sounds/velder.ogg")->get_length(), 2480, 20);
    EXPECT_NEAR(library->getMusic("velder/sounds/velder.ogg")->get_length(), 2480, 20);
    // Bytes are the raw file contents; an Ogg stream begins with its "OggS" capture pattern.
    EXPECT_EQ(library->getBytes("velder/sounds/beep.ogg")->readUTFBytes(4), "OggS");
    auto fonts = runtime::make<EmbeddedAssetLibrary>(std::vector<std::string>{"velder/fonts/"});
    EXPECT_EQ(fonts->getFont("velder/fonts/nokiafc22.ttf")->fontName, "Nokia Cellphone FC Small");
    // Nothing of the kind asked for, or outside the folders: null.
    EXPECT_EQ(library->getBitmapData("velder/sounds/beep.ogg"), nullptr);
    // The fonts folder is outside this library's prefixes, so even an embedded font gives null
    // here.
    EXPECT_EQ(library->getFont("velder/fonts/nokiafc22.ttf"), nullptr);
    EXPECT_EQ(library->getSound("velder/images/ui/button.png"), nullptr);
}

}  // namespace
