#include "velder/graphics/VwAssets.h"

#include <gtest/gtest.h>

#include <functional>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/Sprite.h"
#include "tests/velder/graphics/GraphicsFixture.h"
#include "velder/VwSprite.h"

namespace velder::test {

// A bitmap class as the engine embeds them: made by name with two ignored arguments.
class BlueTile : public platform::BitmapData {
public:
    RUNTIME_CLASS(BlueTile)
    BlueTile(int32_t, int32_t) : BitmapData(3, 2, true, 0xFF0000FF) {}
};

RUNTIME_DEFINE_CLASS(BlueTile) {
    return runtime::ClassBuilder<Self>("velder.test.BlueTile", &platform::BitmapData::staticClass())
        .constructor<int32_t, int32_t>();
}

namespace {

using runtime::Dynamic;

// Serves one 5 × 4 image and counts what it is asked for.
class OneImageLibrary : public platform::AssetLibrary {
public:
    int made = 0;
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
        platform::Assets::cache().clear();
        GraphicsTest::TearDown();
    }
    runtime::Ref<OneImageLibrary> library;
};

TEST_F(AssetsTest, BitmapOfEachKindOfSource) {
    auto bitmap = runtime::make<platform::BitmapData>(2, 2, true, 0);
    EXPECT_EQ(VwAssets::resolveBitmapData(Dynamic(bitmap)), bitmap);
    auto fromClass = VwAssets::resolveBitmapData(Dynamic(std::string("velder.test.BlueTile")));
    ASSERT_TRUE(fromClass);
    EXPECT_EQ(fromClass->get_width(), 3);
    EXPECT_NE(VwAssets::getBitmapFromClass(&BlueTile::staticClass()), fromClass);  // a new instance each time
    auto asset = VwAssets::resolveBitmapData(Dynamic(std::string("img/one.png")));
    ASSERT_TRUE(asset);
    EXPECT_EQ(asset->getPixel32(4, 3), 0xFFFF0000u);
    // Past the asset cache: every call asks the library again.
    VwAssets::getBitmapData("img/one.png");
    EXPECT_EQ(library->made, 2);

    EXPECT_FALSE(VwAssets::resolveBitmapData(Dynamic(std::string("img/none.png"))));
    EXPECT_FALSE(VwAssets::resolveBitmapData(Dynamic(12)));
    EXPECT_FALSE(VwAssets::resolveBitmapData(Dynamic()));
    // A registered class whose instances are no bitmaps.
    EXPECT_FALSE(VwAssets::resolveBitmapData(Dynamic(std::string("velder.VwSprite"))));
    EXPECT_FALSE(VwAssets::getBitmapFromClass(nullptr));
}

TEST_F(AssetsTest, KeyOfEachKindOfSource) {
    struct Case {
        Dynamic source;
        std::optional<std::string> key, expected;
    };
    const Dynamic bitmap(runtime::make<platform::BitmapData>(2, 2, true, 0));
    const Case cases[] = {
        {bitmap, "k", "k"},
        {bitmap, std::nullopt, std::nullopt},
        {Dynamic(std::string("assets/images/star.png")), std::nullopt, "assets/images/star.png"},
        {Dynamic(std::string("velder.test.BlueTile")), std::nullopt, "velder.test.BlueTile"},
        {Dynamic(7), std::nullopt, std::nullopt},
        {Dynamic(7), "given", "given"},
        {Dynamic(), std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(VwAssets::resolveKey(c.source, c.key), c.expected) << c.source.toString();
}

TEST_F(AssetsTest, FontNamesAreWritableAlsoByName) {
    const auto& cls = VwAssets::staticClass();
    const std::string before = VwAssets::FONT_DEFAULT;
    EXPECT_EQ(cls.readStatic("FONT_DEFAULT").asString(), "Nokia Cellphone FC Small");
    cls.writeStatic("FONT_DEFAULT", Dynamic(std::string("Other")));
    EXPECT_EQ(VwAssets::FONT_DEFAULT, "Other");
    VwAssets::FONT_DEBUGGER = "Mono";
    EXPECT_EQ(cls.readStatic("FONT_DEBUGGER").asString(), "Mono");
    VwAssets::FONT_DEFAULT = before;
    VwAssets::FONT_DEBUGGER = "Monsterrat";
}

TEST_F(AssetsTest, TheLogoPartsTogetherAreTheLogo) {
    using Graphics = runtime::Ref<platform::Graphics>;
    const auto render = [](const std::function<void(const Graphics&)>& draw) {
        auto shape = runtime::make<platform::Sprite>();
        draw(shape->get_graphics());
        auto bitmap = runtime::make<platform::BitmapData>(100, 100, true, 0);
        bitmap->draw(*shape);
        return bitmap;
    };
    const auto logo = render([](const Graphics& g) { VwAssets::drawLogo(*g); });
    const auto parts = render([](const Graphics& g) {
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
        const auto alone = render([part](const Graphics& g) { VwAssets::drawLogoPart(g, part, -10, 5); });
        EXPECT_EQ(alone->getPixel32(inside[part][0] - 10, inside[part][1] + 5), 0xFF000000 | VwAssets::logoColor(part));
        EXPECT_EQ(logo->getPixel32(inside[part][0], inside[part][1]), 0xFF000000 | VwAssets::logoColor(part));
    }
    for (int32_t part : {-1, VwAssets::LOGO_PARTS}) {
        EXPECT_EQ(VwAssets::logoColor(part), 0u);
        const auto none = render([part](const Graphics& g) { VwAssets::drawLogoPart(g, part); });
        EXPECT_EQ(none->getPixel32(50, 20), 0u);
    }
}

}  // namespace
}  // namespace velder::test
