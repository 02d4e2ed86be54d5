// What a game sees when it asks the engine for an asset whose file does not decode: a picture or a
// font raises an error naming the file; a sound or music plays nothing and the engine says why once,
// as it does for a missing one.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/assets/Assets.h"
#include "platform/assets/FolderAssetLibrary.h"
#include "runtime/Error.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/TraceLines.h"
#include "tests/support/UndecodableAssets.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwAssets.h"
#include "velder/system/VwSound.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/text/VwText.h"

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using testsupport::raised;
using testsupport::UndecodableAsset;
namespace fs = std::filesystem;

namespace velder {
namespace {

// A game's folder holding every damaged file, served as the library "default".
class UndecodableAssetsTest : public testing::Test {
protected:
    void SetUp() override {
        VwG::sound = make<SoundFrontEnd>();  // as a game's start makes it
        serveFolder();
    }
    void TearDown() override {
        platform::Assets::registerLibrary("default", nullptr);
        platform::Assets::cache().clear();
    }
    // Registered anew, the library is worth a word again.
    void serveFolder() {
        platform::Assets::registerLibrary("default", make<platform::FolderAssetLibrary>(root.string()));
    }
    const UndecodableAsset& file(const std::string& kind, const std::string& extension) const {
        for (const UndecodableAsset& f : files)
            if (f.kind == kind && f.id.ends_with(extension)) return f;
        throw std::logic_error("no such fixture");
    }

    velder::test::FreshVwG fresh;
    testsupport::TraceLines trace;
    testsupport::UndecodableFolder game{"game"};
    const std::vector<UndecodableAsset>& files = game.files;
    const fs::path& root = game.root;
};

TEST_F(UndecodableAssetsTest, APictureOrAFontRaisesAnErrorNamingTheFile) {
    struct Case {
        const char* call;
        const UndecodableAsset& file;
        std::function<void(const std::string&)> run;
    };
    const UndecodableAsset& image = file("image", ".png");
    const Case cases[] = {
        {"VwG.bitmap.add", image, [](const std::string& id) { VwG::bitmap->add(Dynamic(id)); }},
        {"VwSprite.loadGraphic", image, [](const std::string& id) { make<VwSprite>()->loadGraphic(Dynamic(id)); }},
        {"VwAssets.getBitmapData", image, [](const std::string& id) { VwAssets::getBitmapData(id); }},
        {"VwText.set_font", file("font", ".ttf"), [](const std::string& id) { make<VwText>()->set_font(id); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        EXPECT_EQ(raised([&] { c.run(c.file.id); }), c.file.error());
        EXPECT_FALSE(VwG::bitmap->checkCache(c.file.id));
    }
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(UndecodableAssetsTest, ASoundOrMusicPlaysNothingAndTheEngineSaysWhyOnce) {
    struct Case {
        const char* call;
        // Loads the asset and plays it; whether anything plays.
        std::function<bool(const std::string&)> play;
        bool oggOnly = false;
    };
    const Case cases[] = {
        {"VwG.sound.load", [](const std::string& id) { return VwG::sound->load(Dynamic(id))->play()->get_playing(); }},
        {"VwG.sound.play", [](const std::string& id) { return VwG::sound->play(Dynamic(id))->get_playing(); }},
        {"VwG.sound.playMusic",
         [](const std::string& id) {
             VwG::sound->playMusic(Dynamic(id));
             return VwG::sound->music->get_playing();
         }},
        {"VwG.sound.cache", [](const std::string& id) { return VwG::sound->cache(id) != nullptr; }},
        // Without its extension, which the engine adds.
        {"VwAssets.getSound",
         [](const std::string& id) { return VwAssets::getSound(id.substr(0, id.size() - 4)) != nullptr; }, true},
    };
    for (const Case& c : cases)
        for (const UndecodableAsset& f : files) {
            if (f.kind != "sound" && f.kind != "music") continue;
            if (c.oggOnly && !f.id.ends_with(".ogg")) continue;
            SCOPED_TRACE(std::string(c.call) + " " + f.id);
            serveFolder();
            trace.lines.clear();
            EXPECT_FALSE(c.play(f.id));
            EXPECT_FALSE(c.play(f.id));
            // The engine asks for every sound as a sound, music too.
            const std::string why = "Could not decode sound \"" + f.id + "\": " + f.why;
            EXPECT_EQ(trace.lines, std::vector<std::string>{"Warning: " + why});
        }
}

}  // namespace
}  // namespace velder
