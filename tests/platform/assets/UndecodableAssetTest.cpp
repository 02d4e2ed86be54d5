// An asset whose file does not decode, of each kind, through a game's folder, through the embedded
// files and through the registry: the libraries raise an error naming it, the registry passes on
// an image's or a font's and takes a sound or music as missing, saying why once.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "UndecodableResources.h"
#include "platform/assets/Assets.h"
#include "platform/assets/EmbeddedAssetLibrary.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "runtime/Error.h"
#include "tests/support/TraceLines.h"
#include "tests/support/UndecodableAssets.h"

using platform::AssetLibrary;
using platform::Assets;
using runtime::Ref;
using testsupport::UndecodableAsset;
namespace fs = std::filesystem;
using testsupport::raised;

namespace {

// The getter of a library that asks for an asset of that kind.
Ref<runtime::Object> get(AssetLibrary& library, const std::string& kind, const std::string& id) {
    if (kind == "image") return library.getBitmapData(id);
    if (kind == "sound") return library.getSound(id);
    if (kind == "music") return library.getMusic(id);
    return library.getFont(id);
}

// The same through the registry.
Ref<runtime::Object> getFromAssets(const std::string& kind, const std::string& id) {
    if (kind == "image") return Assets::getBitmapData(id);
    if (kind == "sound") return Assets::getSound(id);
    if (kind == "music") return Assets::getMusic(id);
    return Assets::getFont(id);
}

// A game's folder holding every damaged file, served as the library "default".
class UndecodableAssetTest : public testing::Test {
protected:
    void TearDown() override {
        Assets::registerLibrary("default", nullptr);
        Assets::cache().clear();
    }

    testsupport::UndecodableFolder game{"library"};
    const std::vector<UndecodableAsset>& files = game.files;
    const fs::path& root = game.root;
    Ref<platform::FolderAssetLibrary> folder = runtime::make<platform::FolderAssetLibrary>(root.string());
};

TEST_F(UndecodableAssetTest, AFolderLibraryRaisesAnErrorNamingTheFile) {
    for (const UndecodableAsset& file : files)
        EXPECT_EQ(raised([&] { get(*folder, file.kind, file.id); }), file.error()) << file.id;
}

TEST_F(UndecodableAssetTest, TheEmbeddedLibraryRaisesAnErrorNamingTheResource) {
    auto embedded =
        runtime::make<platform::EmbeddedAssetLibrary>(std::vector<std::string>{testsupport::UNDECODABLE_FOLDER});
    for (const UndecodableAsset& file : files) {
        const std::string id = testsupport::UNDECODABLE_FOLDER + file.id;
        ASSERT_TRUE(embedded->exists(id, std::nullopt)) << id;
        EXPECT_EQ(raised([&] { get(*embedded, file.kind, id); }), file.error(id)) << id;
    }
}

// A sound a game asks for and cannot have is a silence it plays on through, as for a missing one;
// a picture or a font it cannot have is an error that names the file.
TEST_F(UndecodableAssetTest, TheRegistryRaisesForAnImageOrFontAndWarnsOnceForASoundOrMusic) {
    testsupport::TraceLines trace;
    Assets::registerLibrary("default", folder);
    for (const UndecodableAsset& file : files) {
        SCOPED_TRACE(file.id);
        trace.lines.clear();
        const bool audio = file.kind == "sound" || file.kind == "music";
        for (int ask = 0; ask < 2; ++ask) {
            Ref<runtime::Object> got;
            const std::string error = raised([&] { got = getFromAssets(file.kind, file.id); });
            EXPECT_EQ(error, audio ? "" : file.error());
            EXPECT_EQ(got, nullptr);
        }
        EXPECT_EQ(trace.lines,
                  audio ? std::vector<std::string>{"Warning: " + file.error()} : std::vector<std::string>{});
    }
    // Nothing was kept of it: the file mended is read again.
    const platform::Resource* beep = platform::findResource("velder/sounds/beep.ogg");
    std::ofstream(root / "sounds/bad.ogg", std::ios::binary) << std::string(beep->bytes.begin(), beep->bytes.end());
    EXPECT_NE(Assets::getSound("sounds/bad.ogg"), nullptr);
}

}  // namespace
