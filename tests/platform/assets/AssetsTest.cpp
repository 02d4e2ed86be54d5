/*
 * Exercises the static Assets facade over registered AssetLibrary objects. It routes an identifier
 * to a library: a known name before a colon picks that library, otherwise "default". It falls back
 * to the engine's embedded files, caches made objects per identifier, warns once per missing
 * identifier and kind, and forwards CHANGE events. EmbeddedLibrary maps game-style identifiers
 * onto embedded resources and counts bitmap decodes, so a test can tell a cache hit from a fresh
 * load. Assets keeps its libraries, cache and listeners statically, so the fixture registers the
 * fake before each test and undoes everything after it.
 */
#include "platform/assets/Assets.h"

#include <gtest/gtest.h>

#include <functional>
#include <map>

#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "tests/support/TraceLines.h"

using platform::AssetLibrary;
using platform::Assets;
using platform::AssetType;
using runtime::Ref;

namespace {

// Serves a few of the engine's embedded files under identifiers of its own, and an empty text.
class EmbeddedLibrary : public AssetLibrary {
public:
    // The kind an identifier answers as, and the embedded resource that supplies its bytes.
    struct Entry {
        AssetType type;
        std::string resource;  // empty: no bytes
    };
    // Some entries reuse engine resources under game identifiers (the jingle, the pad text). Two
    // use engine paths themselves, so tests can see the game library's answer win over, or add to,
    // the engine's.
    std::map<std::string, Entry> entries{
        {"game/images/button.png", {AssetType::IMAGE, "velder/images/ui/button.png"}},
        {"game/data/empty.txt", {AssetType::TEXT, ""}},
        {"game/data/pad.txt", {AssetType::TEXT, "velder/images/classes/velder.system.VirtualInputData.txt"}},
        {"velder/fonts/nokiafc22.ttf", {AssetType::FONT, "velder/fonts/nokiafc22.ttf"}},
        {"velder/sounds/beep.ogg", {AssetType::SOUND, "velder/sounds/beep.ogg"}},
        {"game/music/jingle.ogg", {AssetType::MUSIC, "velder/sounds/velder.ogg"}}};
    // Number of bitmap decodes; the cache tests compare it to show whether a get reached the
    // library at all.
    int made = 0;

    // An unknown identifier and a kind the entry cannot answer for both give false; a null type
    // accepts any kind.
    bool exists(const std::string& id, std::optional<AssetType> type) override {
        auto it = entries.find(id);
        return it != entries.end() && platform::assetTypeAnswers(it->second.type, type);
    }
    // An empty resource yields an empty span, so game/data/empty.txt reads as zero bytes rather
    // than as a failure. entries.at throws std::out_of_range for an unknown identifier.
    std::span<const unsigned char> bytesOf(const std::string& id) {
        const std::string& resource = entries.at(id).resource;
        return resource.empty() ? std::span<const unsigned char>() : platform::findResource(resource)->bytes;
    }
    // Only this getter bumps made, so the count reflects bitmap decodes alone.
    Ref<platform::BitmapData> getBitmapData(const std::string& id) override {
        ++made;
        const auto bytes = bytesOf(id);
        return platform::BitmapData::fromPNG(bytes.data(), bytes.size());
    }
    Ref<platform::ByteArray> getBytes(const std::string& id) override {
        const auto bytes = bytesOf(id);
        return platform::ByteArray::fromBytes(bytes.data(), bytes.size());
    }
    Ref<platform::Font> getFont(const std::string& id) override {
        const auto bytes = bytesOf(id);
        auto f = runtime::make<platform::Font>();
        // The font's name is whatever registerFontData reports for the bytes.
        f->fontName = platform::Font::registerFontData({bytes.begin(), bytes.end()});
        return f;
    }
    Ref<platform::Sound> getSound(const std::string& id) override { return sound(id, false); }
    Ref<platform::Sound> getMusic(const std::string& id) override { return sound(id, true); }
    // Sound and music share one path; the flag passed to loadCompressedDataFromByteArray is the
    // only difference.
    Ref<platform::Sound> sound(const std::string& id, bool music) {
        auto s = runtime::make<platform::Sound>();
        auto bytes = getBytes(id);
        s->loadCompressedDataFromByteArray(bytes, bytes->get_length(), music);
        return s;
    }
    // Filtering through exists keeps list and exists in agreement. std::map iteration yields
    // identifiers in sorted order.
    std::vector<std::string> list(std::optional<AssetType> type) override {
        std::vector<std::string> ids;
        for (const auto& [id, entry] : entries)
            if (exists(id, type)) ids.push_back(id);
        return ids;
    }
};

class AssetsTest : public testing::Test {
protected:
    // Registered as "default", the fake answers every identifier that carries no library prefix.
    void SetUp() override {
        library = runtime::make<EmbeddedLibrary>();
        Assets::registerLibrary("default", library);
    }
    // Without this reset, the registrations, cached objects or a disabled cache of one test would
    // carry into the next.
    void TearDown() override {
        Assets::registerLibrary("default", nullptr);
        Assets::registerLibrary("extra", nullptr);
        Assets::cache().clear();
        Assets::cache().enabled = true;
    }
    Ref<EmbeddedLibrary> library;
    // What the gets say; the tests that ask for missing assets read it.
    testsupport::TraceLines trace;
};

TEST_F(AssetsTest, ExistsAsksTheLibraryByType) {
    EXPECT_TRUE(Assets::exists("game/images/button.png"));
    EXPECT_TRUE(Assets::exists("game/images/button.png", AssetType::IMAGE));
    EXPECT_TRUE(Assets::exists("game/images/button.png", AssetType::BINARY));
    EXPECT_FALSE(Assets::exists("game/images/button.png", AssetType::SOUND));
    EXPECT_FALSE(Assets::exists("game/images/none.png"));
    // After the only game library is removed, the same identifier neither exists nor loads,
    // because it is not one of the engine's files.
    Assets::registerLibrary("default", nullptr);
    EXPECT_FALSE(Assets::exists("game/images/button.png"));
    EXPECT_EQ(Assets::getBitmapData("game/images/button.png"), nullptr);
}

TEST_F(AssetsTest, BitmapDataIsCachedUnlessAskedOtherwise) {
    auto a = Assets::getBitmapData("game/images/button.png");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->get_width(), 80);
    EXPECT_EQ(a->get_height(), 60);
    // The second get is served from the cache: same object, and made is still 1.
    EXPECT_EQ(Assets::getBitmapData("game/images/button.png"), a);
    EXPECT_EQ(library->made, 1);
    // Passing false bypasses the cache: a new decode (made 2) and a distinct object.
    auto fresh = Assets::getBitmapData("game/images/button.png", false);
    EXPECT_NE(fresh, a);
    EXPECT_EQ(library->made, 2);
    // Evicting the identifier forces the next cached get to decode again, so made reaches 3.
    Assets::removeBitmapData("game/images/button.png");
    EXPECT_NE(Assets::getBitmapData("game/images/button.png"), a);
    EXPECT_EQ(library->made, 3);
    Assets::cache().enabled = false;
    // With the cache disabled, two gets using the default argument still return distinct objects.
    EXPECT_NE(Assets::getBitmapData("game/images/button.png"), Assets::getBitmapData("game/images/button.png"));
}

// An entry held as TEXT cannot answer IMAGE, and a PNG cannot answer FONT. Missing text is an
// empty optional, not an empty string.
TEST_F(AssetsTest, WrongKindOrMissingGivesNull) {
    EXPECT_EQ(Assets::getBitmapData("game/data/empty.txt"), nullptr);
    EXPECT_EQ(Assets::getBitmapData("nothing.png"), nullptr);
    EXPECT_EQ(Assets::getFont("game/images/button.png"), nullptr);
    EXPECT_FALSE(Assets::getText("nothing.txt").has_value());
}

TEST_F(AssetsTest, TextAndBytes) {
    auto empty = Assets::getText("game/data/empty.txt");
    ASSERT_TRUE(empty.has_value());
    // Zero bytes give a present, empty string, which tells an empty file apart from a missing one.
    EXPECT_EQ(*empty, "");
    auto pad = Assets::getText("game/data/pad.txt");
    ASSERT_TRUE(pad.has_value());
    // The text keeps its CR LF line endings byte for byte.
    EXPECT_EQ(pad->substr(0, 21), "base = 266 46 84 84\r\n");
    auto bytes = Assets::getBytes("game/images/button.png");
    ASSERT_NE(bytes, nullptr);
    // getBytes works on an image identifier because IMAGE answers BINARY.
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
    // A sound already cached also satisfies getMusic for the same identifier, so the two kinds
    // share one cache slot.
    EXPECT_EQ(Assets::getMusic("velder/sounds/beep.ogg"), beep);
    EXPECT_NE(Assets::getSound("velder/sounds/beep.ogg", false), beep);
    // The game identifier maps to the engine's longer jingle, so its length lies well above the
    // beep's.
    auto music = Assets::getMusic("game/music/jingle.ogg");
    ASSERT_NE(music, nullptr);
    EXPECT_GE(music->get_length(), 2000);
    Assets::removeSound("velder/sounds/beep.ogg");
    EXPECT_NE(Assets::getSound("velder/sounds/beep.ogg"), beep);
    // An image identifier cannot answer SOUND, and an unknown one gives null as well.
    EXPECT_EQ(Assets::getSound("game/images/button.png"), nullptr);
    EXPECT_EQ(Assets::getSound("velder/sounds/none.ogg"), nullptr);
}

TEST_F(AssetsTest, ListByTypeAndNamedLibraries) {
    // The game's identifiers, then the engine's that the game's library does not hold.
    const std::vector<std::string> engineImages{"velder/images/logo/default.png", "velder/images/ui/button.png"};
    auto images = Assets::list(AssetType::IMAGE);
    // Game identifiers come first, then the engine images the game library does not hold. The
    // button bitmap appears twice, once under the game identifier and once under the engine path.
    EXPECT_EQ(images, (std::vector<std::string>{"game/images/button.png", engineImages[0], engineImages[1]}));
    // Six game entries plus four engine files. The engine has six, but the game library already
    // lists its nokiafc22.ttf and beep.ogg paths, so only four are added.
    EXPECT_EQ(Assets::list().size(), 6u + 4u);
    // jingle is held as MUSIC yet is listed for SOUND, because the two kinds answer each other.
    EXPECT_EQ(
        Assets::list(AssetType::SOUND),
        (std::vector<std::string>{"game/music/jingle.ogg", "velder/sounds/beep.ogg", "velder/sounds/velder.ogg"}));
    auto extra = runtime::make<EmbeddedLibrary>();
    extra->entries = {{"logo", {AssetType::IMAGE, "velder/images/ui/button.png"}}};
    Assets::registerLibrary("extra", extra);
    // A named library's identifiers are reached only through its prefix, and list output carries
    // that prefix.
    EXPECT_TRUE(Assets::exists("extra:logo"));
    EXPECT_FALSE(Assets::exists("logo"));
    images = Assets::list(AssetType::IMAGE);
    // The named library's entry sits after default's identifiers and before the engine's.
    EXPECT_EQ(images,
              (std::vector<std::string>{"game/images/button.png", "extra:logo", engineImages[0], engineImages[1]}));
    // A colon that names no library is part of the identifier.
    EXPECT_FALSE(Assets::exists("nolib:game/images/button.png"));
    // A named library answers alone: the engine's assets are not behind it.
    EXPECT_FALSE(Assets::exists("extra:velder/sounds/beep.ogg"));
}

TEST_F(AssetsTest, TheEngineAssetsAreServedWhateverLibraryTheGameBrings) {
    // Not in the game's library: the engine's own image.
    auto logo = Assets::getBitmapData("velder/images/logo/default.png");
    ASSERT_NE(logo, nullptr);
    EXPECT_EQ(logo->get_width(), 16);
    // The engine file was served without touching the game library, so made stays 0.
    EXPECT_EQ(library->made, 0);
    // A game's library may hold an engine identifier itself, and then its own answer wins.
    library->entries["velder/images/logo/default.png"] = {AssetType::IMAGE, "velder/images/ui/button.png"};
    // The cache is bypassed so the earlier logo is not returned. A width of 80 shows the game's
    // button bitmap answered in place of the engine's 16-wide logo.
    EXPECT_EQ(Assets::getBitmapData("velder/images/logo/default.png", false)->get_width(), 80);
    EXPECT_EQ(library->made, 1);
    // Without any library the engine's fonts, sounds and images are still there, and only they.
    Assets::registerLibrary("default", nullptr);
    for (const char* id : {"velder/fonts/nokiafc22.ttf", "velder/fonts/monsterrat.ttf", "velder/sounds/beep.ogg",
                           "velder/sounds/velder.ogg", "velder/images/logo/default.png", "velder/images/ui/button.png"})
        EXPECT_TRUE(Assets::exists(id)) << id;
    EXPECT_EQ(Assets::getFont("velder/fonts/monsterrat.ttf")->fontName, "Monsterrat");
    EXPECT_NEAR(Assets::getSound("velder/sounds/beep.ogg")->get_length(), 80, 10);
    EXPECT_EQ(Assets::getBytes("velder/images/ui/button.png")->readUnsignedByte(), 0x89);  // PNG signature
    // Exactly the six engine files remain listed.
    EXPECT_EQ(Assets::list().size(), 6u);
    EXPECT_FALSE(Assets::exists("game/images/button.png"));
    // The engine's class images are made by their classes, not asked for by identifier.
    EXPECT_FALSE(Assets::exists("velder/images/classes/velder.system.GraphicLogo.png"));
    // Every get here found its asset and exists never warns, so nothing was traced.
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(AssetsTest, AGetThatFindsNothingSaysSoOncePerIdentifierAndKind) {
    struct Case {
        const char* kind;
        std::function<bool(const std::string&)> givesNothing;
    };
    const Case cases[] = {
        {"image", [](const std::string& id) { return !Assets::getBitmapData(id); }},
        {"bytes", [](const std::string& id) { return !Assets::getBytes(id); }},
        {"font", [](const std::string& id) { return !Assets::getFont(id); }},
        {"text", [](const std::string& id) { return !Assets::getText(id); }},
        {"sound", [](const std::string& id) { return !Assets::getSound(id); }},
        {"music", [](const std::string& id) { return !Assets::getMusic(id); }},
    };
    // Clearing before each case shows that every kind keeps its own once-only warning.
    for (const Case& c : cases) {
        trace.lines.clear();
        const std::string id = std::string("game/missing.") + c.kind;
        // Two failed gets of the same identifier and kind leave exactly one line, whose kind word
        // is the case's name.
        EXPECT_TRUE(c.givesNothing(id)) << c.kind;
        EXPECT_TRUE(c.givesNothing(id)) << c.kind;
        EXPECT_EQ(trace.lines, std::vector<std::string>{"Warning: no " + std::string(c.kind) + " asset \"" + id +
                                                        "\" in any asset library"});
    }
}

TEST_F(AssetsTest, OnlyAGetForWhatIsNotThereSaysAnything) {
    // Asking whether it exists is the quiet way; what is there, or kept, says nothing.
    EXPECT_FALSE(Assets::exists("game/images/none.png", AssetType::IMAGE));
    EXPECT_NE(Assets::getBitmapData("game/images/button.png"), nullptr);
    EXPECT_NE(Assets::getBitmapData("game/images/button.png"), nullptr);
    EXPECT_TRUE(Assets::getText("game/data/empty.txt").has_value());
    EXPECT_TRUE(trace.lines.empty());
    // What is there as another kind is missing as the kind asked for.
    EXPECT_EQ(Assets::getBitmapData("game/data/empty.txt"), nullptr);
    EXPECT_EQ(trace.lines,
              std::vector<std::string>{"Warning: no image asset \"game/data/empty.txt\" in any asset library"});
    // Once the libraries change, a missing asset is worth a word again.
    Assets::registerLibrary("extra", runtime::make<EmbeddedLibrary>());
    EXPECT_EQ(Assets::getBitmapData("game/data/empty.txt"), nullptr);
    EXPECT_EQ(trace.lines.size(), 2u);
}

TEST_F(AssetsTest, ChangeEventOnRegistrationAndFromLibraries) {
    int changes = 0;
    platform::EventListener count([&changes](platform::Event& e) {
        EXPECT_EQ(e.type, platform::Event::CHANGE);
        ++changes;
    });
    Assets::addEventListener(platform::Event::CHANGE, count);
    // Registering a library dispatches one CHANGE.
    Assets::registerLibrary("extra", runtime::make<EmbeddedLibrary>());
    EXPECT_EQ(changes, 1);
    platform::Event change(platform::Event::CHANGE);
    // A CHANGE dispatched by a registered library is forwarded to the listeners on Assets.
    Assets::getLibrary("extra")->dispatchEvent(change);
    EXPECT_EQ(changes, 2);
    auto old = Assets::getLibrary("extra");
    // Unregistering counts as a change too.
    Assets::registerLibrary("extra", nullptr);
    EXPECT_EQ(changes, 3);
    platform::Event again(platform::Event::CHANGE);
    old->dispatchEvent(again);  // no longer registered: not forwarded
    EXPECT_EQ(changes, 3);
    // Listeners on Assets are static, so this one must be removed before the captured local
    // counter goes out of scope.
    Assets::removeEventListener(platform::Event::CHANGE, count);
}

}  // namespace

TEST_F(AssetsTest, TheBaseLibraryLoadsAtOnceWithItsGetters) {
    std::vector<std::string> seen;
    // The base load methods call the handler synchronously with the getter's result. So made rises
    // at once, and seen fills in call order.
    library->loadBitmapData("game/images/button.png", [&](Ref<platform::BitmapData> b) {
        seen.push_back("image " + std::to_string(b->get_width()));
    });
    EXPECT_EQ(library->made, 1);
    library->loadFont("velder/fonts/nokiafc22.ttf",
                      [&](Ref<platform::Font> f) { seen.push_back("font " + std::string(f ? "made" : "null")); });
    library->loadSound("velder/sounds/beep.ogg", [&](Ref<platform::Sound> s) { seen.push_back(s ? "sound" : "null"); });
    library->loadMusic("velder/sounds/beep.ogg", [&](Ref<platform::Sound> s) { seen.push_back(s ? "music" : "null"); });
    library->loadText("game/data/empty.txt",
                      [&](std::optional<std::string> t) { seen.push_back("text \"" + t.value_or("absent") + "\""); });
    EXPECT_EQ(seen, (std::vector<std::string>{"image 80", "font made", "sound", "music", "text \"\""}));

    // Without bytes there is no text; without a handler nothing is called, and nothing breaks.
    auto empty = runtime::make<AssetLibrary>();
    // A bare AssetLibrary has no bytes for any identifier, so loadText hands the handler nullopt,
    // replacing the sentinel.
    std::optional<std::string> text = "unset";
    empty->loadText("anything", [&](std::optional<std::string> t) { text = t; });
    EXPECT_EQ(text, std::nullopt);
    // A null handler is accepted; the load still runs, as the second decode counted below shows.
    empty->loadText("anything", nullptr);
    library->loadBitmapData("game/images/button.png", nullptr);
    EXPECT_EQ(library->made, 2);
}

// The engine's tests link no game: there is no class "DefaultAssetLibrary" to make.
TEST(AssetsInitialize, WithoutAGameLibrarySaysWhyAndServesTheEngineAssets) {
    testsupport::TraceLines trace;
    Assets::initialize();
    // Calling initialize again adds no second warning line.
    Assets::initialize();
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Warning: no asset library: no class is named DefaultAssetLibrary, "
                                                    "so only the engine's own assets are served"});
    // No default library is registered, yet engine assets still load.
    EXPECT_EQ(Assets::getLibrary("default"), nullptr);
    EXPECT_NE(Assets::getBitmapData("velder/images/logo/default.png", false), nullptr);
}
