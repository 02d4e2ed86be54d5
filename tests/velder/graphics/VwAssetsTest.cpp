/*
 * Tests VwAssets, which turns bitmap sources into bitmaps and cache keys. Those sources are
 * bitmaps, registered class names and asset ids. It also covers the engine's own beep, font names,
 * virtual pad frames and logo. Before each test AssetsTest registers a OneImageLibrary as
 * "default". After the test it removes that library and clears the platform's asset cache, so
 * loads in one test cannot feed the next. trace collects the warnings that missing assets produce,
 * and BlueTile covers resolving a bitmap by class name.
 */
#include "velder/graphics/VwAssets.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/Sprite.h"
#include "tests/support/TraceLines.h"
#include "tests/velder/graphics/GraphicsFixture.h"
#include "velder/VwSprite.h"
#include "velder/graphics/frames/VwAtlasFrames.h"

namespace velder::test {

// A bitmap class as the engine embeds them: made by name with two ignored arguments.
class BlueTile : public platform::BitmapData {
public:
    RUNTIME_CLASS(BlueTile)
    BlueTile(int32_t, int32_t) : BitmapData(3, 2, true, 0xFF0000FF) {}
};

// Registers the class under "velder.test.BlueTile" with its two-int constructor, so VwAssets can
// build it from that string.
RUNTIME_DEFINE_CLASS(BlueTile) {
    return runtime::ClassBuilder<Self>("velder.test.BlueTile", &platform::BitmapData::staticClass())
        .constructor<int32_t, int32_t>();
}

namespace {

using runtime::Dynamic;

// Serves one 5 × 4 image and counts what it is asked for.
class OneImageLibrary : public platform::AssetLibrary {
public:
    // Counts every getBitmapData call, whatever id is asked for.
    int made = 0;
    // Only this id exists; the tests read any other as a missing asset.
    bool exists(const std::string& id, std::optional<platform::AssetType>) override { return id == "img/one.png"; }
    runtime::Ref<platform::BitmapData> getBitmapData(const std::string& id) override {
        ++made;
        return id == "img/one.png" ? runtime::make<platform::BitmapData>(5, 4, true, 0xFFFF0000) : nullptr;
    }
};

class AssetsTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        library = runtime::make<OneImageLibrary>();
        platform::Assets::registerLibrary("default", library);
    }
    void TearDown() override {
        platform::Assets::registerLibrary("default", nullptr);
        // The platform's asset cache is cleared as well, so a bitmap loaded here cannot be served
        // to the next test.
        platform::Assets::cache().clear();
        GraphicsTest::TearDown();
    }
    runtime::Ref<OneImageLibrary> library;
    testsupport::TraceLines trace;
};

TEST_F(AssetsTest, BitmapOfEachKindOfSource) {
    auto bitmap = runtime::make<platform::BitmapData>(2, 2, true, 0);
    // A bitmap source resolves to that same bitmap.
    EXPECT_EQ(VwAssets::resolveBitmapData(Dynamic(bitmap)), bitmap);
    // A string naming a registered bitmap class is built through its constructor, and BlueTile is
    // 3 pixels wide.
    auto fromClass = VwAssets::resolveBitmapData(Dynamic(std::string("velder.test.BlueTile")));
    ASSERT_TRUE(fromClass);
    EXPECT_EQ(fromClass->get_width(), 3);
    // Each call builds a new instance, so this one differs from the instance resolved above.
    EXPECT_NE(VwAssets::getBitmapFromClass(&BlueTile::staticClass()), fromClass);  // a new instance each time
    auto asset = VwAssets::resolveBitmapData(Dynamic(std::string("img/one.png")));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->getPixel32(4, 3), 0xFFFF0000u);
    // Past the asset cache: every call asks the library again.
    VwAssets::getBitmapData("img/one.png");
    // Two loads made two library calls: resolveBitmapData and getBitmapData each asked the
    // library.
    EXPECT_EQ(library->made, 2);

    // An id that no library holds yields null and traces one warning.
    EXPECT_FALSE(VwAssets::resolveBitmapData(Dynamic(std::string("img/none.png"))));
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Warning: no image asset \"img/none.png\" in any asset library"});
    EXPECT_FALSE(VwAssets::resolveBitmapData(Dynamic(12)));
    EXPECT_FALSE(VwAssets::resolveBitmapData(Dynamic()));
    // A registered class whose instances are no bitmaps.
    EXPECT_FALSE(VwAssets::resolveBitmapData(Dynamic(std::string("velder.VwSprite"))));
    // A null class gives null.
    EXPECT_FALSE(VwAssets::getBitmapFromClass(nullptr));
}

TEST_F(AssetsTest, AMissingImageOrSoundSaysSoOnceAndIsStillNull) {
    EXPECT_FALSE(VwAssets::getBitmapData("img/missing.png"));
    // Asked a second time, it is still null, and no second warning is traced.
    EXPECT_FALSE(VwAssets::getBitmapData("img/missing.png"));
    // A sprite that loads it draws nothing, as before, and says no more.
    EXPECT_EQ(runtime::make<VwSprite>(0, 0, Dynamic(std::string("img/missing.png")))->frameWidth, 0);
    // Sounds are looked up with ".ogg" appended, as the warning's id shows.
    EXPECT_FALSE(VwAssets::getSound("sounds/missing"));
    EXPECT_FALSE(VwAssets::getSound("sounds/missing"));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               "Warning: no image asset \"img/missing.png\" in any asset library",
                               "Warning: no sound asset \"sounds/missing.ogg\" in any asset library",
                           }));
}

TEST_F(AssetsTest, TheEnginesOwnAssetsAreThereWithoutTheGamesLibrary) {
    // The game's library holds one image; the engine's beep and default image are still served.
    EXPECT_TRUE(VwAssets::getSound("velder/sounds/beep"));
    platform::Assets::registerLibrary("default", nullptr);
    // The beep is still found with the game's library gone.
    EXPECT_TRUE(VwAssets::getSound("velder/sounds/beep"));
    auto sprite = runtime::make<VwSprite>(0, 0);
    sprite->checkEmptyFrame();  // as its first draw does
    ASSERT_NE(sprite->graphic(), nullptr);
    EXPECT_EQ(sprite->graphic()->key, VwSprite::DEFAULT_GRAPHIC);
    // The default graphic gives 16 × 16 frames.
    EXPECT_EQ(sprite->frameWidth, 16);
    EXPECT_EQ(sprite->frameHeight, 16);
    sprite->destroy();
    // No warnings were traced: neither the beep nor the default graphic was missing.
    EXPECT_TRUE(trace.lines.empty());
}

TEST_F(AssetsTest, KeyOfEachKindOfSource) {
    struct Case {
        Dynamic source;
        std::optional<std::string> key, expected;
    };
    const Dynamic bitmap(runtime::make<platform::BitmapData>(2, 2, true, 0));
    // A given key always wins; without one, only string sources supply their own key, whether an
    // asset id or a class name.
    const Case cases[] = {
        {bitmap, "k", "k"},
        {bitmap, std::nullopt, std::nullopt},
        {Dynamic(std::string("assets/images/star.png")), std::nullopt, "assets/images/star.png"},
        {Dynamic(std::string("velder.test.BlueTile")), std::nullopt, "velder.test.BlueTile"},
        {Dynamic(7), std::nullopt, std::nullopt},
        {Dynamic(7), "given", "given"},
        {Dynamic(), std::nullopt, std::nullopt},
    };
    // The source's text names the failing case.
    for (const Case& c : cases) EXPECT_EQ(VwAssets::resolveKey(c.source, c.key), c.expected) << c.source.toString();
}

TEST_F(AssetsTest, FontNamesAreWritableAlsoByName) {
    const auto& cls = VwAssets::staticClass();
    const std::string before = VwAssets::FONT_DEFAULT;
    // Reading by name gives the same value as the C++ static.
    EXPECT_EQ(cls.readStatic("FONT_DEFAULT").asString(), "Nokia Cellphone FC Small");
    // A write by name lands in the static, and a C++ write shows up by name.
    cls.writeStatic("FONT_DEFAULT", Dynamic(std::string("Other")));
    EXPECT_EQ(VwAssets::FONT_DEFAULT, "Other");
    VwAssets::FONT_DEBUGGER = "Mono";
    EXPECT_EQ(cls.readStatic("FONT_DEBUGGER").asString(), "Mono");
    // Both names are restored so later tests see the starting values.
    VwAssets::FONT_DEFAULT = before;
    VwAssets::FONT_DEBUGGER = "Monsterrat";
}

TEST_F(AssetsTest, TheVirtualPadHasElevenFramesOfItsEmbeddedImage) {
    struct Frame {
        const char* name;
        Four rect;
    };
    // Each rect is x, y, width and height within the embedded image, listed in the collection's
    // frame order.
    const Frame expected[] = {
        {"base", {266, 46, 84, 84}}, {"thumb", {266, 131, 52, 52}}, {"a", {0, 0, 132, 45}},
        {"b", {0, 46, 132, 45}},     {"c", {0, 92, 132, 45}},       {"down", {0, 138, 132, 45}},
        {"left", {133, 0, 132, 45}}, {"right", {133, 46, 132, 45}}, {"up", {133, 92, 132, 45}},
        {"x", {266, 0, 132, 45}},    {"y", {133, 138, 132, 45}},
    };
    const auto frames = VwAssets::getVirtualInputFrames();
    ASSERT_TRUE(frames);
    // The collection holds these eleven frames and no more.
    ASSERT_EQ(frames->get_numFrames(), 11);
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(expected[i].name);
        EXPECT_EQ(frames->frames[i]->name, expected[i].name);
        EXPECT_EQ(rectOf(*frames->frames[i]->frame()), expected[i].rect);
        // Lookup by name returns the same frame object as the index does.
        EXPECT_EQ(frames->getByName(expected[i].name), frames->frames[i]);
    }
    ASSERT_TRUE(frames->parent);
    EXPECT_EQ(frames->parent->key, "velder.system.GraphicVirtualInput");
    const auto image = frames->parent->bitmap();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->get_width(), 399);
    EXPECT_EQ(image->get_height(), 183);

    // A frame paints its own region of the image.
    const auto thumb = frames->getByName("thumb")->paint();
    ASSERT_TRUE(thumb);
    ASSERT_EQ(thumb->get_width(), 52);
    int differing = 0, seen = 0;
    for (int32_t y = 0; y < 52; ++y)
        for (int32_t x = 0; x < 52; ++x) {
            // Each thumb pixel is compared with the image at the region's origin (266, 131) plus
            // its own position.
            differing += thumb->getPixel32(x, y) != image->getPixel32(266 + x, 131 + y);
            seen += (thumb->getPixel32(x, y) >> 24) != 0;
        }
    EXPECT_EQ(differing, 0);
    EXPECT_GT(seen, 52 * 52 / 4);  // the stick's thumb is there to see

    // Again: the cached graphic and the collection already cut from it.
    EXPECT_EQ(VwAssets::getVirtualInputFrames(), frames);
}

TEST_F(AssetsTest, TheLogoPartsTogetherAreTheLogo) {
    using Graphics = runtime::Ref<platform::Graphics>;
    // Draws onto a vector shape and rasterises it into a transparent 100 × 100 bitmap, so two
    // drawings can be compared pixel for pixel.
    const auto render = [](const std::function<void(const Graphics&)>& draw) {
        auto shape = runtime::make<platform::Sprite>();
        draw(shape->get_graphics());
        auto bitmap = runtime::make<platform::BitmapData>(100, 100, true, 0);
        bitmap->draw(*shape);
        return bitmap;
    };
    const auto logo = render([](const Graphics& g) { VwAssets::drawLogo(*g); });
    const auto parts = render([](const Graphics& g) {
        // Drawing every part in turn on one Graphics must give exactly the picture drawLogo draws.
        for (int32_t part = 0; part < VwAssets::LOGO_PARTS; ++part) VwAssets::drawLogoPart(g, part);
    });
    int differing = 0;
    for (int32_t y = 0; y < 100; ++y)
        for (int32_t x = 0; x < 100; ++x) differing += logo->getPixel32(x, y) != parts->getPixel32(x, y);
    EXPECT_EQ(differing, 0);

    // Each part alone, moved by the offset, in its own colour; a point inside each.
    const int32_t inside[VwAssets::LOGO_PARTS][2] = {{27, 33}, {43, 53}, {73, 33}, {57, 53}, {50, 20}};
    for (int32_t part = 0; part < VwAssets::LOGO_PARTS; ++part) {
        SCOPED_TRACE(part);
        // With offset (-10, 5) the part moves 10 left and 5 down, so its inside point is read
        // shifted by the same amounts.
        const auto alone = render([part](const Graphics& g) { VwAssets::drawLogoPart(g, part, -10, 5); });
        // logoColor has no alpha, so full alpha is added before comparing with the opaque drawn
        // pixel.
        EXPECT_EQ(alone->getPixel32(inside[part][0] - 10, inside[part][1] + 5), 0xFF000000 | VwAssets::logoColor(part));
        EXPECT_EQ(logo->getPixel32(inside[part][0], inside[part][1]), 0xFF000000 | VwAssets::logoColor(part));
    }
    // One part number below the valid range and one just past it.
    for (int32_t part : {-1, VwAssets::LOGO_PARTS}) {
        EXPECT_EQ(VwAssets::logoColor(part), 0u);
        const auto none = render([part](const Graphics& g) { VwAssets::drawLogoPart(g, part); });
        // (50, 20) lies inside the fifth part, so a blank pixel there shows an out-of-range part
        // drew nothing.
        EXPECT_EQ(none->getPixel32(50, 20), 0u);
    }
}

}  // namespace
}  // namespace velder::test
