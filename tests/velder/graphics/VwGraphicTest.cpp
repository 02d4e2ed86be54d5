/*
 * Exercises how VwGraphic objects are made, keyed, shared and released through the bitmap cache
 * VwG::bitmap, bound here as cache. Graphics come from asset identifiers, solid rectangles,
 * bitmaps, other graphics, frames and runtime classes. Repeated requests must return the cached
 * graphic, unique requests get a fresh key and their own pixels, and uncached ones leave the
 * cache's private record untouched. The fixture installs MarkedLibrary as the default asset
 * library before each test and removes it afterwards, also clearing the platform asset cache, so
 * its made counter shows every load. Later tests cover dumping and rebuilding pixels, the use
 * count, destroy, empty frames and access by property name.
 */
#include "tests/support/Internal.h"
#include "velder/graphics/VwGraphic.h"

#include <gtest/gtest.h>

#include "GraphicsFixture.h"
#include "platform/assets/Assets.h"
#include "tests/support/TraceLines.h"
#include "velder/graphics/frames/VwImageFrame.h"

namespace velder::test {

// A bitmap class as the engine embeds them: made by name with two ignored arguments.
class TestStripe : public platform::BitmapData {
public:
    // Registered with the runtime so that VwGraphic::fromClass can build it from its class. The
    // two integers are accepted and ignored, and every instance is the same 6 x 2 opaque green
    // bitmap.
    RUNTIME_CLASS(TestStripe)
    TestStripe(int32_t, int32_t) : BitmapData(6, 2, true, 0xFF00FF00) {}
};

// The full name given here is what fromClass uses as the graphic's key, and the two-integer
// constructor is the one it calls.
RUNTIME_DEFINE_CLASS(TestStripe) {
    return runtime::ClassBuilder<Self>("velder.test.TestStripe", &platform::BitmapData::staticClass())
        .constructor<int32_t, int32_t>();
}

namespace {

using platform::BitmapData;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using velder::test::internal;
using velder::test::setInternal;

// Serves one image, "test/marked.png", made afresh on every request.
class MarkedLibrary : public platform::AssetLibrary {
public:
    // Counts the bitmaps handed out, so a test can tell a cache hit from a second load.
    int32_t made = 0;
    bool exists(const std::string& id, std::optional<platform::AssetType>) override { return id == "test/marked.png"; }
    Ref<BitmapData> getBitmapData(const std::string& id) override {
        if (id != "test/marked.png") return nullptr;
        ++made;
        // Each call builds a new 8 x 4 marked bitmap, so a reload restores the marker pixels
        // whatever was drawn over the old one.
        return markedBitmap(8, 4);
    }
};

class VwGraphicTest : public GraphicsTest {
protected:
    void SetUp() override {
        GraphicsTest::SetUp();
        // The library is installed after the base setup. TearDown reverses this and also empties
        // the platform asset cache.
        platform::Assets::registerLibrary("default", library);
    }
    void TearDown() override {
        GraphicsTest::TearDown();
        platform::Assets::registerLibrary("default", nullptr);
        platform::Assets::cache().clear();
    }
    BitmapFrontEnd& cache = *VwG::bitmap;
    Ref<MarkedLibrary> library = make<MarkedLibrary>();
};

TEST_F(VwGraphicTest, AssetsAreLoadedOnceUnderTheirIdentifier) {
    auto g = VwGraphic::fromAssetKey("test/marked.png");
    ASSERT_TRUE(g);
    // The cache key and the asset key are both the identifier itself. A second request and
    // cache.add with the identifier as a Dynamic string both return the same graphic, and the
    // library was asked only once.
    EXPECT_EQ(g->key, "test/marked.png");
    EXPECT_EQ(g->assetsKey, "test/marked.png");
    EXPECT_EQ(g->width, 8);
    EXPECT_EQ(VwGraphic::fromAssetKey("test/marked.png"), g);
    EXPECT_EQ(cache.add(Dynamic("test/marked.png")), g);
    EXPECT_EQ(library->made, 1);

    // Unique: the identifier followed by the next counter value, with its own pixels.
    int32_t next = internal<int32_t>(&cache, "_lastUniqueKeyIndex") + 1;
    auto own = VwGraphic::fromAssetKey("test/marked.png", true);
    EXPECT_EQ(own->key, "test/marked.png" + std::to_string(next));
    EXPECT_TRUE(own->unique);
    EXPECT_NE(own->bitmap(), g->bitmap());

    // Uncached: a graphic without key or source, and the cache is untouched.
    size_t before = runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().size();
    // The fourth argument false asks for no caching, and in that case the key argument "k" is not
    // used either.
    auto loose = VwGraphic::fromAssetKey("test/marked.png", false, "k", false);
    EXPECT_FALSE(loose->key);
    EXPECT_FALSE(loose->assetsKey);
    EXPECT_EQ(runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().size(), before);
    loose->destroy();
}

TEST_F(VwGraphicTest, AssetGraphicsAreRebuiltFromTheirSource) {
    auto g = VwGraphic::fromAssetKey("test/marked.png");
    // get_canBeDumped is true for a graphic with an asset source, unlike the plain bitmap in
    // PlainBitmapsCannotBeDumped.
    EXPECT_TRUE(g->get_canBeDumped());
    g->bitmap()->fillRect(platform::Rectangle(0, 0, 8, 4), 0);
    platform::Event change("change");
    // A "change" event makes the cache reload asset graphics. The cleared pixels come back because
    // MarkedLibrary hands over a fresh marked bitmap.
    cache.onAssetsReload(change);
    EXPECT_EQ(g->bitmap()->getPixel32(7, 3), marker(7, 3));
    g->dump();
    // onContext leaves a dumped graphic dumped. undumpCache and dumpCache then switch the cached
    // graphics, this one included.
    cache.onContext();
    EXPECT_TRUE(g->isDumped);
    cache.undumpCache();
    EXPECT_FALSE(g->isDumped);
    cache.dumpCache();
    EXPECT_TRUE(g->isDumped);
    // The tile sheet is made over the pixels, undumping on the way and dumping again.
    auto sheet = g->get_tilesheet();
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->get_bitmap(), g->bitmap());
    EXPECT_TRUE(g->isDumped);
    EXPECT_EQ(g->get_tilesheet(), sheet);
}

TEST_F(VwGraphicTest, SolidRectanglesAreKeyedBySizeAndColour) {
    // The key is the width, "x", the height, a colon and the colour read as a signed 32-bit
    // integer. So 0xFFFFFFFF gives -1 and 0xFFFF0000 gives -65536.
    auto white = VwGraphic::fromRectangle(10, 10, 0xFFFFFFFF);
    EXPECT_EQ(white->key, "10x10:-1");
    EXPECT_EQ(VwGraphic::fromRectangle(10, 10, 0xFFFFFFFF), white);
    EXPECT_EQ(cache.get("10x10:-1"), white);
    EXPECT_EQ(white->bitmap()->getPixel32(9, 9), 0xFFFFFFFFu);
    EXPECT_EQ(white->width, 10);

    // The fourth argument gives a second graphic under its own key; it is still cached, and its
    // unique flag stays false.
    auto other = VwGraphic::fromRectangle(10, 10, 0xFFFFFFFF, true);
    EXPECT_NE(other, white);
    EXPECT_NE(other->key, white->key);
    EXPECT_FALSE(other->unique);
    EXPECT_EQ(cache.get(*other->key), other);
    EXPECT_EQ(VwGraphic::fromRectangle(16, 16, 0xFFFF0000)->key, "16x16:-65536");
}

TEST_F(VwGraphicTest, BitmapsAreFoundAgainAndUniqueCopiesOwnTheirPixels) {
    auto bitmap = markedBitmap(4, 4);
    // A bitmap already wrapped by a graphic leads back to that graphic.
    auto first = VwGraphic::fromBitmapData(bitmap);
    EXPECT_EQ(first->bitmap(), bitmap);
    EXPECT_EQ(VwGraphic::fromBitmapData(bitmap), first);
    first->assetsKey = "from/an/asset.png";

    // A unique copy gets its pixels in a new bitmap and keeps the assetsKey set on the first
    // graphic.
    auto copy = VwGraphic::fromBitmapData(bitmap, true);
    EXPECT_NE(copy, first);
    EXPECT_TRUE(copy->unique);
    EXPECT_NE(copy->bitmap(), bitmap);
    EXPECT_EQ(copy->bitmap()->getPixel32(3, 2), marker(3, 2));
    EXPECT_EQ(copy->assetsKey, "from/an/asset.png");
    EXPECT_EQ(cache.get(*copy->key), copy);
}

TEST_F(VwGraphicTest, UnnamedBitmapsTakePixelsKeys) {
    // An unnamed bitmap takes the key "pixels" while that key is free; the next one gets "pixels"
    // followed by the next counter value.
    auto a = VwGraphic::fromBitmapData(markedBitmap(1, 1));
    EXPECT_EQ(a->key, "pixels");
    int32_t next = internal<int32_t>(&cache, "_lastUniqueKeyIndex") + 1;
    auto b = VwGraphic::fromBitmapData(markedBitmap(1, 1));
    EXPECT_EQ(b->key, "pixels" + std::to_string(next));
    auto loose = VwGraphic::fromBitmapData(markedBitmap(1, 1), false, "ignored", false);
    EXPECT_FALSE(loose->key);
    // The record holds two entries, a and b. The uncached graphic, whose key argument is ignored,
    // adds none.
    EXPECT_EQ(runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().size(), 2u);
    loose->destroy();
}

TEST_F(VwGraphicTest, FromGraphicAndFromFrames) {
    auto g = VwGraphic::fromRectangle(4, 4, 0xFF123456);
    // Without unique, fromGraphic hands back the same graphic even when another key is passed.
    // fromFrames finds the graphic that owns the image frame.
    EXPECT_EQ(VwGraphic::fromGraphic(g), g);
    EXPECT_EQ(VwGraphic::fromGraphic(g, false, "other"), g);
    EXPECT_EQ(VwGraphic::fromFrames(g->get_imageFrame()), g);
    auto copy = VwGraphic::fromGraphic(g, true);
    EXPECT_NE(copy, g);
    EXPECT_TRUE(copy->unique);
    EXPECT_NE(copy->bitmap(), g->bitmap());
    EXPECT_EQ(copy->bitmap()->getPixel32(0, 0), 0xFF123456u);
    EXPECT_EQ(cache.get(*copy->key), copy);
}

TEST_F(VwGraphicTest, FramesBecomeGraphicsUnderParentAndName) {
    auto hero = cache.add(Dynamic(markedBitmap(16, 8)), false, "hero");
    auto frame = frameOf(hero, 8, 0, 8, 8);
    frame->name = "walk0";
    // The key joins the parent's key and the frame name with a colon. The new bitmap is the
    // frame's 8 x 8 region, so its (0, 0) holds source pixel (8, 0), and its image frame keeps the
    // name.
    auto g = VwGraphic::fromFrame(frame);
    EXPECT_EQ(g->key, "hero:walk0");
    EXPECT_EQ(VwGraphic::fromFrame(frame), g);
    EXPECT_EQ(g->width, 8);
    EXPECT_EQ(g->bitmap()->getPixel32(0, 0), marker(8, 0));
    EXPECT_EQ(g->get_imageFrame()->get_frame()->name, "walk0");

    auto loose = graphic(8, 8);
    auto unnamed = frameOf(loose, 0, 0, 4, 4);
    auto fromLoose = VwGraphic::fromFrame(unnamed);
    // With no parent key and no frame name, the key falls back to "null" and the frame rectangle's
    // text.
    EXPECT_EQ(fromLoose->key, "null:(x: 0 | y: 0 | w: 4 | h: 4)");
}

TEST_F(VwGraphicTest, ClassesAreKeyedByTheirFullName) {
    auto g = VwGraphic::fromClass(&TestStripe::staticClass());
    EXPECT_EQ(g->key, "velder.test.TestStripe");
    EXPECT_EQ(g->assetsClass, &TestStripe::staticClass());
    EXPECT_EQ(g->width, 6);
    EXPECT_EQ(VwGraphic::fromClass(&TestStripe::staticClass()), g);
    EXPECT_TRUE(g->get_canBeDumped());

    // Rebuilding from the class restores the pixels.
    g->bitmap()->setPixel32(0, 0, 0);
    // onAssetsReload builds a new TestStripe, so the cleared pixel is green again and the graphic
    // is left undumped.
    g->onAssetsReload();
    EXPECT_EQ(g->bitmap()->getPixel32(0, 0), 0xFF00FF00u);
    EXPECT_FALSE(g->isDumped);
    g->dump();
    EXPECT_TRUE(g->isDumped);
    g->onContext();
    EXPECT_TRUE(g->isDumped);
    g->undump();
    EXPECT_FALSE(g->isDumped);
}

TEST_F(VwGraphicTest, PlainBitmapsCannotBeDumped) {
    auto g = VwGraphic::fromBitmapData(markedBitmap(2, 2));
    EXPECT_FALSE(g->get_canBeDumped());
    // With canBeDumped false, dump leaves the graphic undumped.
    g->dump();
    EXPECT_FALSE(g->isDumped);
}

TEST_F(VwGraphicTest, MissingAssetsGiveNothing) {
    size_t before = runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().size();
    testsupport::TraceLines trace;
    EXPECT_FALSE(VwGraphic::fromAssetKey("no/such/image.png"));
    EXPECT_FALSE(VwGraphic::fromAssetKey("no/such/image.png", false, std::nullopt, false));
    EXPECT_EQ(runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().size(), before);
    // The two failed requests, cached and uncached, log one warning between them and add nothing
    // to the cache.
    EXPECT_EQ(trace.lines,
              std::vector<std::string>{"Warning: no image asset \"no/such/image.png\" in any asset library"});
}

TEST_F(VwGraphicTest, UseCountDecidesWhenAGraphicGoes) {
    struct Case {
        bool persist, destroyOnNoUse, removed;
    };
    // Each row gives persist, _destroyOnNoUse and whether removal is expected. In these rows the
    // graphic and its pixels go only when it does not persist and _destroyOnNoUse is set. A unique
    // rectangle gives each row a fresh key. The flag is written directly because its setter can
    // remove an idle graphic at once, as the next test shows.
    const Case cases[] = {{false, true, true}, {true, true, false}, {false, false, false}};
    for (const auto& c : cases) {
        auto g = VwGraphic::fromRectangle(3, 3, 0xFF000000, true);
        std::string key = *g->key;
        g->persist = c.persist;
        setInternal<bool>(g, "_destroyOnNoUse", c.destroyOnNoUse);
        // Raising the count to 1 and dropping it back to 0 is when a graphic without users is
        // judged.
        g->set_useCount(1);
        g->set_useCount(0);
        EXPECT_EQ(!cache.checkCache(key), c.removed) << key;
        EXPECT_EQ(g->get_useCount(), 0);
        EXPECT_EQ(!g->bitmap(), c.removed);
    }
}

TEST_F(VwGraphicTest, TurningDestroyOnNoUseOnRemovesAnIdleGraphic) {
    auto g = VwGraphic::fromRectangle(3, 3, 0xFF000000);
    setInternal<bool>(g, "_destroyOnNoUse", false);
    // Turning the flag on while the graphic has no users removes the cached graphic at once.
    g->set_destroyOnNoUse(true);
    EXPECT_FALSE(cache.checkCache("3x3:-16777216"));

    auto loose = graphic(2, 2);
    // For the fixture's loose graphic, the same toggle keeps both the flag and the bitmap.
    loose->set_destroyOnNoUse(false);
    loose->set_destroyOnNoUse(true);
    EXPECT_TRUE(loose->get_destroyOnNoUse());
    EXPECT_TRUE(loose->bitmap());
}

TEST_F(VwGraphicTest, DestroyReleasesEverythingOnce) {
    auto g = cache.add(Dynamic(markedBitmap(8, 8)), false, "g");
    auto image = g->get_imageFrame();
    auto frame = image->get_frame();
    auto bitmap = g->bitmap();
    // Removal from the cache destroys the graphic. Its key and bitmap are cleared, the old bitmap
    // is disposed down to width 0, and the image frame and its frame lose their parent.
    cache.remove(g);
    EXPECT_FALSE(g->key);
    EXPECT_FALSE(g->bitmap());  // nothing left to dispose a second time
    EXPECT_EQ(bitmap->get_width(), 0);
    EXPECT_FALSE(frame->parent);
    EXPECT_FALSE(image->parent);
    EXPECT_FALSE(internal<runtime::Ref<VwImageFrame>>(g, "_imageFrame"));
    g->destroy();
    EXPECT_FALSE(g->bitmap());
}

TEST_F(VwGraphicTest, EmptyFramesOfAGraphic) {
    auto g = graphic(4, 4);
    // An empty frame takes the size it is given as its source size and has a zero-size frame
    // rectangle. It registers no collection type on the graphic.
    auto frame = g->getEmptyFrame(VwPoint::weak(16, 8));
    EXPECT_EQ(frame->type, VwFrame::TYPE_EMPTY);
    EXPECT_EQ(frame->parent, g);
    EXPECT_EQ(frame->sourceSize->x(), 16);
    EXPECT_EQ(frame->frame()->width, 0);
    EXPECT_TRUE(g->frameCollectionTypes.empty());
}

TEST_F(VwGraphicTest, PropertiesByName) {
    auto g = VwGraphic::fromRectangle(5, 5, 0xFF000000);
    // Properties and fields can be reached by name through the runtime. Setting useCount back to 0
    // by name removes this idle rectangle from the cache, as set_useCount does.
    EXPECT_EQ(runtime::getPropertyByName(g.get(), "useCount").toInt(), 0);
    runtime::setPropertyByName(g.get(), "useCount", 2);
    EXPECT_EQ(g->get_useCount(), 2);
    EXPECT_EQ(runtime::getFieldByName(g.get(), "key").toString(), "5x5:-16777216");
    EXPECT_EQ(runtime::getPropertyByName(g.get(), "imageFrame").as<VwImageFrame>(), g->get_imageFrame());
    EXPECT_FALSE(runtime::getPropertyByName(g.get(), "canBeDumped").toBool());
    runtime::setPropertyByName(g.get(), "useCount", 0);
    EXPECT_FALSE(cache.checkCache("5x5:-16777216"));
}

}  // namespace
}  // namespace velder::test
