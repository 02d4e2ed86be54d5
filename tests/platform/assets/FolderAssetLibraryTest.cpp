/*
 * Tests FolderAssetLibrary, which serves the files beneath one directory as assets. Identifiers
 * are relative paths, the extension picks the kind, getters reread the file on each call, and
 * identifiers resolving outside the directory name nothing. Each test gets a fresh temp directory
 * holding a PNG encoded here, an embedded font and sound copied out, plain text files, and a file
 * beside the asset folder that must stay unreachable. TearDown also clears the global Assets
 * registration and cache, because one test registers the library as "default".
 */
#include "platform/assets/FolderAssetLibrary.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "tests/support/TraceLines.h"

using platform::AssetType;
using platform::FolderAssetLibrary;
namespace fs = std::filesystem;

namespace {

// A game's folder: a 3 × 2 red picture in a subfolder, a note, a font, a sound and a data file,
// with a secret beside the folder that no identifier may reach.
class FolderAssetLibraryTest : public testing::Test {
protected:
    void SetUp() override {
        // The process id and test name keep parallel runs and different tests from sharing a
        // directory; remove_all clears leftovers from an interrupted run.
        root = fs::temp_directory_path() / ("velder-folder-" + std::to_string(::getpid()) + "-" +
                                            testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "assets" / "images");
        // Filled with 0xFFFF0000, which getPixel32 must return unchanged after the PNG round trip.
        auto picture = runtime::make<platform::BitmapData>(3, 2, true, 0xFFFF0000);
        auto png = picture->encode(picture->get_rect());
        write("assets/images/red.png", std::string(reinterpret_cast<const char*>(png->data()), png->get_length()));
        write("assets/note.txt", "hello, folder");
        write("assets/level.json", "{\"w\": 3}");
        copyEmbedded("velder/fonts/nokiafc22.ttf", "assets/small.ttf");
        // The upper-case extension checks that kind detection ignores case.
        copyEmbedded("velder/sounds/beep.ogg", "assets/beep.OGG");
        write("secret.txt", "not an asset");
        // The library's root is the assets subfolder, so secret.txt lies one level above it.
        library = runtime::make<FolderAssetLibrary>((root / "assets").string());
    }
    void TearDown() override {
        platform::Assets::registerLibrary("default", nullptr);
        platform::Assets::cache().clear();
        fs::remove_all(root);
    }
    void write(const std::string& name, const std::string& content) {
        // Binary mode keeps the bytes unaltered; the temporary stream flushes and closes at the
        // end of the statement.
        std::ofstream(root / name, std::ios::binary) << content;
    }
    void copyEmbedded(const std::string& resource, const std::string& name) {
        const platform::Resource* r = platform::findResource(resource);
        write(name, std::string(r->bytes.begin(), r->bytes.end()));
    }

    fs::path root;
    runtime::Ref<FolderAssetLibrary> library;
};

TEST_F(FolderAssetLibraryTest, FilesAreAssetsOfTheKindTheirExtensionNames) {
    struct Case {
        const char* id;
        std::optional<AssetType> type;
        bool expected;
    };
    // level.json is typed BINARY by its extension, and BINARY answers a TEXT request. A directory
    // or an empty identifier is no asset.
    for (const Case& c : {
             Case{"images/red.png", AssetType::IMAGE, true},
             Case{"images/red.png", AssetType::BINARY, true},
             Case{"images/red.png", std::nullopt, true},
             Case{"images/red.png", AssetType::SOUND, false},
             Case{"beep.OGG", AssetType::SOUND, true},
             Case{"beep.OGG", AssetType::MUSIC, true},
             Case{"small.ttf", AssetType::FONT, true},
             Case{"note.txt", AssetType::TEXT, true},
             Case{"level.json", AssetType::TEXT, true},
             Case{"level.json", AssetType::IMAGE, false},
             Case{"images/none.png", std::nullopt, false},
             Case{"images", std::nullopt, false},  // a folder is no asset
             Case{"", std::nullopt, false},
         })
        EXPECT_EQ(library->exists(c.id, c.type), c.expected) << c.id;
}

TEST_F(FolderAssetLibraryTest, AnIdentifierThatClimbsOutOfTheFolderNamesNothing) {
    // A relative climb, an absolute path to the same file and a dot-prefixed climb are refused
    // alike by exists, getBytes and getPath.
    for (const std::string& id : {std::string("../secret.txt"), std::string("images/../../secret.txt"),
                                  (root / "secret.txt").string(), std::string("./../secret.txt")}) {
        EXPECT_FALSE(library->exists(id, std::nullopt)) << id;
        EXPECT_EQ(library->getBytes(id), nullptr) << id;
        EXPECT_EQ(library->getPath(id), std::nullopt) << id;
    }
    // Inside the folder, a step down and back up is still inside.
    EXPECT_TRUE(library->exists("images/../note.txt", AssetType::TEXT));
}

TEST_F(FolderAssetLibraryTest, GettersReadTheFilesAfresh) {
    auto red = library->getBitmapData("images/red.png");
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->get_width(), 3);
    EXPECT_EQ(red->get_height(), 2);
    EXPECT_EQ(red->getPixel32(2, 1), 0xFFFF0000u);
    // Each get rereads the file, so the result is a new object.
    EXPECT_NE(library->getBitmapData("images/red.png"), red);
    EXPECT_EQ(library->getText("note.txt"), "hello, folder");
    EXPECT_EQ(library->getText("level.json"), "{\"w\": 3}");
    EXPECT_EQ(library->getFont("small.ttf")->fontName, "Nokia Cellphone FC Small");
    auto beep = library->getSound("beep.OGG");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->get_length(), 80, 10);
    auto streamed = library->getMusic("beep.OGG");
    ASSERT_NE(streamed, nullptr);
    EXPECT_NEAR(streamed->get_length(), 80, 10);
    // getPath joins the identifier to the library folder.
    EXPECT_EQ(library->getPath("note.txt"), (root / "assets" / "note.txt").string());
    // Nothing of the kind asked for: null, whatever the file holds.
    EXPECT_EQ(library->getBitmapData("note.txt"), nullptr);
    EXPECT_EQ(library->getSound("images/red.png"), nullptr);
    EXPECT_EQ(library->getFont("images/none.ttf"), nullptr);
}

TEST_F(FolderAssetLibraryTest, ListsEveryFileOfAKindByPath) {
    // Listing descends into subfolders and gives sorted, slash-separated paths relative to the
    // root.
    EXPECT_EQ(library->list(std::nullopt),
              (std::vector<std::string>{"beep.OGG", "images/red.png", "level.json", "note.txt", "small.ttf"}));
    EXPECT_EQ(library->list(AssetType::IMAGE), std::vector<std::string>{"images/red.png"});
    EXPECT_EQ(library->list(AssetType::MUSIC), std::vector<std::string>{"beep.OGG"});
    // A folder that does not exist lists nothing rather than failing.
    EXPECT_TRUE(runtime::make<FolderAssetLibrary>((root / "none").string())->list(std::nullopt).empty());
}

// What a game does in one line: its folder as the library "default", beside the engine's own assets.
TEST_F(FolderAssetLibraryTest, RegisteredAsTheDefaultItServesTheGameBesideTheEngine) {
    testsupport::TraceLines trace;
    platform::Assets::registerLibrary("default", library);
    EXPECT_EQ(platform::Assets::getBitmapData("images/red.png")->getPixel32(0, 0), 0xFFFF0000u);
    EXPECT_EQ(platform::Assets::getText("note.txt"), "hello, folder");
    EXPECT_NE(platform::Assets::getSound("velder/sounds/beep.ogg"), nullptr);
    // The game folder answers unprefixed identifiers, the engine's sound still comes through, and
    // nothing warns.
    EXPECT_TRUE(trace.lines.empty());
    // The library is made by name too, as a game's start-up may do.
    auto byName = runtime::ClassInfo::find("platform.assets.FolderAssetLibrary")->create({(root / "assets").string()});
    auto made = runtime::cast<FolderAssetLibrary>(byName);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->folder(), (root / "assets").string());
    EXPECT_TRUE(made->exists("note.txt", AssetType::TEXT));
}

}  // namespace
