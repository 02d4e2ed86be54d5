#include "platform/assets/Assets.h"

#include <gtest/gtest.h>

#include <map>

#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

using platform::AssetLibrary;
using platform::Assets;
using platform::AssetType;
using runtime::Ref;

namespace {

// Serves a few embedded files under their paths.
class EmbeddedLibrary : public AssetLibrary {
public:
    std::map<std::string, AssetType> types{
        {"assets/images/star.png", AssetType::IMAGE},
        {"assets/data/data-goes-here.txt", AssetType::TEXT},
        {"velder/images/classes/velder.system.VirtualInputData.txt", AssetType::TEXT},
        {"velder/fonts/nokiafc22.ttf", AssetType::FONT},
        {"velder/sounds/beep.ogg", AssetType::SOUND},
        {"assets/music/powerhouse.ogg", AssetType::MUSIC}};
    int made = 0;

    bool exists(const std::string& id, std::optional<AssetType> type) override {
        auto it = types.find(id);
        if (it == types.end()) return false;
        auto audio = [](AssetType t) { return t == AssetType::SOUND || t == AssetType::MUSIC; };
        return !type || *type == it->second || *type == AssetType::BINARY || (audio(*type) && audio(it->second));
    }
    Ref<platform::BitmapData> getBitmapData(const std::string& id) override {
        ++made;
        const platform::Resource* r = platform::findResource(id);
        return platform::BitmapData::fromPNG(r->bytes.data(), r->bytes.size());
    }
    Ref<platform::ByteArray> getBytes(const std::string& id) override {
        const platform::Resource* r = platform::findResource(id);
        return platform::ByteArray::fromBytes(r->bytes.data(), r->bytes.size());
    }
    Ref<platform::Font> getFont(const std::string& id) override {
        const platform::Resource* r = platform::findResource(id);
        auto f = runtime::make<platform::Font>();
        f->fontName = platform::Font::registerFontData({r->bytes.begin(), r->bytes.end()});
        return f;
    }
    Ref<platform::Sound> getSound(const std::string& id) override { return sound(id, false); }
    Ref<platform::Sound> getMusic(const std::string& id) override { return sound(id, true); }
    Ref<platform::Sound> sound(const std::string& id, bool music) {
        auto s = runtime::make<platform::Sound>();
        auto bytes = getBytes(id);
        s->loadCompressedDataFromByteArray(bytes, bytes->get_length(), music);
        return s;
    }
    std::vector<std::string> list(std::optional<AssetType> type) override {
        std::vector<std::string> ids;
        for (const auto& [id, t] : types)
            if (exists(id, type)) ids.push_back(id);
        return ids;
    }
};

class AssetsTest : public testing::Test {
protected:
    void SetUp() override {
        library = runtime::make<EmbeddedLibrary>();
        Assets::registerLibrary("default", library);
    }
    void TearDown() override {
        Assets::registerLibrary("default", nullptr);
        Assets::registerLibrary("extra", nullptr);
        Assets::cache().clear();
        Assets::cache().enabled = true;
    }
    Ref<EmbeddedLibrary> library;
};

TEST_F(AssetsTest, ExistsAsksTheLibraryByType) {
    EXPECT_TRUE(Assets::exists("assets/images/star.png"));
    EXPECT_TRUE(Assets::exists("assets/images/star.png", AssetType::IMAGE));
    EXPECT_TRUE(Assets::exists("assets/images/star.png", AssetType::BINARY));
    EXPECT_FALSE(Assets::exists("assets/images/star.png", AssetType::SOUND));
    EXPECT_FALSE(Assets::exists("assets/images/none.png"));
    Assets::registerLibrary("default", nullptr);
    EXPECT_FALSE(Assets::exists("assets/images/star.png"));
    EXPECT_EQ(Assets::getBitmapData("assets/images/star.png"), nullptr);
}

TEST_F(AssetsTest, BitmapDataIsCachedUnlessAskedOtherwise) {
    auto a = Assets::getBitmapData("assets/images/star.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->get_width(), 128);
    EXPECT_EQ(a->get_height(), 64);
    EXPECT_EQ(Assets::getBitmapData("assets/images/star.png"), a);
    EXPECT_EQ(library->made, 1);
    auto fresh = Assets::getBitmapData("assets/images/star.png", false);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(library->made, 2);
    Assets::removeBitmapData("assets/images/star.png");
    EXPECT_NE(Assets::getBitmapData("assets/images/star.png"), a);
    EXPECT_EQ(library->made, 3);
    Assets::cache().enabled = false;
    EXPECT_NE(Assets::getBitmapData("assets/images/star.png"), Assets::getBitmapData("assets/images/star.png"));
}

TEST_F(AssetsTest, WrongKindOrMissingGivesNull) {
    EXPECT_EQ(Assets::getBitmapData("assets/data/data-goes-here.txt"), nullptr);
    EXPECT_EQ(Assets::getBitmapData("nothing.png"), nullptr);
    EXPECT_EQ(Assets::getFont("assets/images/star.png"), nullptr);
    EXPECT_FALSE(Assets::getText("nothing.txt").has_value());
}

TEST_F(AssetsTest, TextAndBytes) {
    auto empty = Assets::getText("assets/data/data-goes-here.txt");
    ASSERT_TRUE(empty.has_value());
    EXPECT_EQ(*empty, "");
    auto pad = Assets::getText("velder/images/classes/velder.system.VirtualInputData.txt");
    ASSERT_TRUE(pad.has_value());
    EXPECT_EQ(pad->substr(0, 21), "base = 266 46 84 84\r\n");
    auto bytes = Assets::getBytes("assets/images/star.png");
    ASSERT_NE(bytes, nullptr);
    EXPECT_EQ(bytes->readUnsignedByte(), 0x89);  // PNG signature
}

TEST_F(AssetsTest, FontsAreCachedAndNamed) {
    auto font = Assets::getFont("velder/fonts/nokiafc22.ttf");
    ASSERT_NE(font, nullptr);
    EXPECT_EQ(font->fontName, "Nokia Cellphone FC Small");
    EXPECT_EQ(Assets::getFont("velder/fonts/nokiafc22.ttf"), font);
}

TEST_F(AssetsTest, SoundsAndMusicShareTheCache) {
    auto beep = Assets::getSound("velder/sounds/beep.ogg");
    ASSERT_NE(beep, nullptr);
    EXPECT_NEAR(beep->get_length(), 80, 10);
    EXPECT_EQ(Assets::getSound("velder/sounds/beep.ogg"), beep);
    EXPECT_EQ(Assets::getMusic("velder/sounds/beep.ogg"), beep);
    EXPECT_NE(Assets::getSound("velder/sounds/beep.ogg", false), beep);
    auto music = Assets::getMusic("assets/music/powerhouse.ogg");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->get_length(), 30000);
    Assets::removeSound("velder/sounds/beep.ogg");
    EXPECT_NE(Assets::getSound("velder/sounds/beep.ogg"), beep);
    EXPECT_EQ(Assets::getSound("assets/images/star.png"), nullptr);
    EXPECT_EQ(Assets::getSound("velder/sounds/none.ogg"), nullptr);
}

TEST_F(AssetsTest, ListByTypeAndNamedLibraries) {
    auto images = Assets::list(AssetType::IMAGE);
    EXPECT_EQ(images, std::vector<std::string>{"assets/images/star.png"});
    EXPECT_EQ(Assets::list().size(), 6u);
    EXPECT_EQ(Assets::list(AssetType::SOUND).size(), 2u);
    auto extra = runtime::make<EmbeddedLibrary>();
    extra->types = {{"logo", AssetType::IMAGE}};
    Assets::registerLibrary("extra", extra);
    EXPECT_TRUE(Assets::exists("extra:logo"));
    EXPECT_FALSE(Assets::exists("logo"));
    images = Assets::list(AssetType::IMAGE);
    EXPECT_EQ(images, (std::vector<std::string>{"assets/images/star.png", "extra:logo"}));
    // A colon that names no library is part of the identifier.
    EXPECT_FALSE(Assets::exists("nolib:assets/images/star.png"));
}

TEST_F(AssetsTest, ChangeEventOnRegistrationAndFromLibraries) {
    int changes = 0;
    platform::EventListener count([&changes](platform::Event& e) {
        EXPECT_EQ(e.type, platform::Event::CHANGE);
        ++changes;
    });
    Assets::addEventListener(platform::Event::CHANGE, count);
    Assets::registerLibrary("extra", runtime::make<EmbeddedLibrary>());
    EXPECT_EQ(changes, 1);
    platform::Event change(platform::Event::CHANGE);
    Assets::getLibrary("extra")->dispatchEvent(change);
    EXPECT_EQ(changes, 2);
    auto old = Assets::getLibrary("extra");
    Assets::registerLibrary("extra", nullptr);
    EXPECT_EQ(changes, 3);
    platform::Event again(platform::Event::CHANGE);
    old->dispatchEvent(again);  // no longer registered: not forwarded
    EXPECT_EQ(changes, 3);
    Assets::removeEventListener(platform::Event::CHANGE, count);
}

}  // namespace

TEST_F(AssetsTest, TheBaseLibraryLoadsAtOnceWithItsGetters) {
    std::vector<std::string> seen;
    library->loadBitmapData("assets/images/star.png", [&](Ref<platform::BitmapData> b) {
        seen.push_back("image " + std::to_string(b->get_width()));
    });
    EXPECT_EQ(library->made, 1);
    library->loadFont("velder/fonts/nokiafc22.ttf",
                      [&](Ref<platform::Font> f) { seen.push_back("font " + std::string(f ? "made" : "null")); });
    library->loadSound("velder/sounds/beep.ogg", [&](Ref<platform::Sound> s) { seen.push_back(s ? "sound" : "null"); });
    library->loadMusic("velder/sounds/beep.ogg", [&](Ref<platform::Sound> s) { seen.push_back(s ? "music" : "null"); });
    library->loadText("assets/data/data-goes-here.txt",
                      [&](std::optional<std::string> t) { seen.push_back("text \"" + t.value_or("absent") + "\""); });
    EXPECT_EQ(seen, (std::vector<std::string>{"image 128", "font made", "sound", "music", "text \"\""}));

    // Without bytes there is no text; without a handler nothing is called, and nothing breaks.
    auto empty = runtime::make<AssetLibrary>();
    std::optional<std::string> text = "unset";
    empty->loadText("anything", [&](std::optional<std::string> t) { text = t; });
    EXPECT_EQ(text, std::nullopt);
    empty->loadText("anything", nullptr);
    library->loadBitmapData("assets/images/star.png", nullptr);
    EXPECT_EQ(library->made, 2);
}
