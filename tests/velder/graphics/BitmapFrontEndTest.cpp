/*
 * Exercises the bitmap cache on its own: how keys are made, what clearing, removal and reset keep,
 * what add accepts, and the refusal of bitmaps too large to hold. Each test gets a fresh VwG
 * through GraphicsTest, whose TearDown resets the cache. put() stores a new 2 × 2 marked bitmap
 * under exactly the key it is given. Some checks read or write private fields such as _useCount
 * and _lastUniqueKeyIndex through the runtime's by-name access. This sets up states that the
 * public calls reach only indirectly.
 */
#include "tests/support/Internal.h"
#include "velder/graphics/BitmapFrontEnd.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "GraphicsFixture.h"
#include "runtime/Error.h"
#include "tests/support/TraceLines.h"
#include "velder/VwSprite.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/util/VwBitmapDataPool.h"

namespace velder::test {
namespace {

using platform::BitmapData;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using velder::test::internal;
using velder::test::setInternal;

class BitmapFrontEndTest : public GraphicsTest {
protected:
    // Bound when the fixture is built, after the base class and its FreshVwG have been
    // constructed.
    BitmapFrontEnd& cache = *VwG::bitmap;
    Ref<VwGraphic> put(const std::string& key) { return cache.add(Dynamic(markedBitmap(2, 2)), false, key); }
};

TEST_F(BitmapFrontEndTest, UniqueKeysShareOneGrowingCounter) {
    // The counter is read, not assumed, so the test holds whatever value earlier work in this VwG
    // left it at.
    int32_t start = internal<int32_t>(&cache, "_lastUniqueKeyIndex");
    // A base that is not yet cached comes back unchanged and leaves the counter alone.
    EXPECT_EQ(cache.getUniqueKey("hero"), "hero");
    EXPECT_EQ(internal<int32_t>(&cache, "_lastUniqueKeyIndex"), start);
    put("hero");
    // Now that "hero" is taken, the counter moves one step and its new value is appended.
    EXPECT_EQ(cache.getUniqueKey("hero"), "hero" + std::to_string(start + 1));
    put("pixels");
    put("pixels" + std::to_string(start + 2));
    // The counter skips taken candidates and never goes back.
    EXPECT_EQ(cache.getUniqueKey(std::nullopt), "pixels" + std::to_string(start + 3));
    EXPECT_EQ(internal<int32_t>(&cache, "_lastUniqueKeyIndex"), start + 3);
}

TEST_F(BitmapFrontEndTest, GenerateKeyPrefersTheCallersKey) {
    put("b");
    // The caller's key wins over the base even though "b" is already cached, because unique was
    // not asked for.
    EXPECT_EQ(cache.generateKey("a", "b"), "b");
    EXPECT_EQ(cache.generateKey("a", std::nullopt), "a");
    // Asked to be unique, "a" is still free and so is kept.
    EXPECT_EQ(cache.generateKey("a", std::nullopt, true), "a");
    EXPECT_EQ(cache.generateKey(std::nullopt, std::nullopt), "pixels");
    // With unique set, the cached "b" gives way to a fresh name.
    EXPECT_NE(cache.generateKey("a", "b", true), "b");
}

TEST_F(BitmapFrontEndTest, KeysForPaddedGraphics) {
    auto region = VwRect::get(0, 0, 64, 32);
    // Each part appears only when it is given, in the order region, frame size, spaces, border,
    // joined by underscores.
    EXPECT_EQ(
        cache.getKeyWithSpacesAndBorders("img", VwPoint::get(16, 16), VwPoint::get(2, 2), VwPoint::get(1, 1), region),
        "img_Region:0_0_64_32_FrameSize:16_16_Spaces:2_2_Border:1_1");
    EXPECT_EQ(cache.getKeyWithSpacesAndBorders("tiles.png", VwPoint::get(16, 16)), "tiles.png_FrameSize:16_16");
    // A fractional 0.5 keeps its fraction, while 2 prints with no decimal point.
    EXPECT_EQ(cache.getKeyWithSpacesAndBorders("t", nullptr, VwPoint::get(0.5, 2)), "t_Spaces:0.5_2");
    region->put();
}

TEST_F(BitmapFrontEndTest, ClearCacheKeepsPersistentAndUsedGraphics) {
    auto persistent = put("persistent");
    persistent->persist = true;
    auto used = put("used");
    setInternal<int32_t>(used, "_useCount", 1);
    auto idle = put("idle");
    auto negative = put("negative");
    // A negative count protects nothing; only counts above zero keep a graphic, as the clear below
    // shows.
    setInternal<int32_t>(negative, "_useCount", -1);
    cache.clearCache();
    EXPECT_TRUE(cache.checkCache("persistent"));
    EXPECT_TRUE(cache.checkCache("used"));
    EXPECT_FALSE(cache.checkCache("idle"));
    EXPECT_FALSE(cache.checkCache("negative"));
    // A dropped graphic loses its key and its bitmap, not just its place in the cache.
    EXPECT_FALSE(idle->key);
    EXPECT_FALSE(idle->bitmap());
}

TEST_F(BitmapFrontEndTest, RemoveIfNoUseCountsOnlyZero) {
    auto g = put("g");
    setInternal<int32_t>(g, "_useCount", -1);
    // removeIfNoUse acts only at a count of exactly zero, so at -1 the graphic stays cached.
    cache.removeIfNoUse(g);
    EXPECT_TRUE(cache.checkCache("g"));
    // clearUnused drops it anyway.
    cache.clearUnused();
    EXPECT_FALSE(cache.checkCache("g"));

    auto kept = put("kept");
    // With _destroyOnNoUse off, clearUnused passes this graphic over.
    setInternal<bool>(kept, "_destroyOnNoUse", false);
    cache.clearUnused();
    EXPECT_TRUE(cache.checkCache("kept"));
    setInternal<int32_t>(kept, "_useCount", 0);
    // At a count of zero, removeIfNoUse removes it despite the flag, so the flag only guards
    // clearUnused.
    cache.removeIfNoUse(kept);
    EXPECT_FALSE(cache.checkCache("kept"));
    // Null is accepted and does nothing.
    cache.removeIfNoUse(nullptr);
}

TEST_F(BitmapFrontEndTest, ResetRemovesEverythingAndTheWhitePixelComesBack) {
    auto pixel = cache.get_whitePixel();
    // Later reads hand back the same frame while its holder lives.
    EXPECT_EQ(cache.get_whitePixel(), pixel);
    // parent is locked to get the graphic that holds the frame.
    auto holder = pixel->parent.lock();
    ASSERT_TRUE(holder);
    EXPECT_TRUE(holder->persist);
    EXPECT_EQ(holder->key, "whitePixels");
    EXPECT_EQ(holder->bitmap()->getPixel32(9, 9), 0xFFFFFFFFu);
    // The holder's bitmap is white at (9, 9), and the frame is 10 pixels wide.
    EXPECT_EQ(pixel->frame()->width, 10);

    put("x")->persist = true;
    // Unlike clearCache, reset removes persistent graphics too.
    cache.reset();
    EXPECT_TRUE(runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().empty());
    EXPECT_FALSE(holder->key);
    // A later read makes a fresh white pixel rather than handing out the destroyed one.
    auto fresh = cache.get_whitePixel();
    EXPECT_NE(fresh, pixel);
    // The new frame's holder has a live bitmap, unlike the old holder, whose key is now empty.
    EXPECT_TRUE(fresh->parent->bitmap());
}

TEST_F(BitmapFrontEndTest, RemovalEdges) {
    // Made directly rather than through the cache, so it has no key.
    auto loose = VwGraphic::fromBitmapData(markedBitmap(2, 2), false, std::nullopt, false);
    EXPECT_FALSE(loose->key);
    put("a");
    // Removing a graphic the cache does not hold leaves the one cached entry in place but still
    // destroys that graphic's bitmap.
    cache.remove(loose);
    EXPECT_EQ(runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().size(), 1u);
    EXPECT_FALSE(loose->bitmap());
    cache.remove(nullptr);
    cache.removeByKey(std::nullopt);
    cache.removeByKey("missing");
    cache.removeKey(std::nullopt);
    // None of the null or unknown removals above touched the cache.
    EXPECT_EQ(runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().size(), 1u);
    // A bitmap that was never added has no key, and get with an unknown key gives null.
    EXPECT_FALSE(cache.findKeyForBitmap(markedBitmap(1, 1)));
    EXPECT_FALSE(cache.get("missing"));
}

TEST_F(BitmapFrontEndTest, AddTakesGraphicsBitmapsAndIdentifiers) {
    auto bitmap = markedBitmap(3, 3);
    auto g = cache.add(Dynamic(bitmap));
    EXPECT_EQ(cache.findKeyForBitmap(bitmap), g->key);
    // Adding the same bitmap again finds it by bitmap and returns the cached graphic instead of
    // making a second one.
    EXPECT_EQ(cache.add(Dynamic(bitmap)), g);
    EXPECT_EQ(cache.add(Dynamic(g)), g);
    testsupport::TraceLines trace;
    // A string is looked up in the asset libraries; a missing one traces a warning and yields
    // null.
    EXPECT_FALSE(cache.add(Dynamic("no/such/asset.png")));
    // Null is the identifier "null": a key given with it finds what is stored there.
    EXPECT_FALSE(cache.add(Dynamic()));
    EXPECT_EQ(trace.lines, (std::vector<std::string>{
                               "Warning: no image asset \"no/such/asset.png\" in any asset library",
                               "Warning: no image asset \"null\" in any asset library",
                           }));
    auto stored = put("k");
    // Given a key, add returns the graphic already stored under it, even with no source.
    EXPECT_EQ(cache.add(Dynamic(), false, "k"), stored);
    auto solid = cache.create(4, 2, 0xFFFF0000);
    // A created graphic's key is width x height, then the colour as a signed 32-bit integer:
    // 0xFFFF0000 is -65536.
    EXPECT_EQ(solid->key, "4x2:-65536");
    EXPECT_EQ(solid->bitmap()->getPixel32(3, 1), 0xFFFF0000u);
}

TEST_F(BitmapFrontEndTest, ByName) {
    put("a");
    auto record = runtime::getPropertyByName(&cache, "_cache").asRecord();
    ASSERT_TRUE(record);
    EXPECT_TRUE(record->get("a").as<VwGraphic>());
    // Reading by name and calling the getter report the same maximum texture size.
    EXPECT_EQ(runtime::getPropertyByName(&cache, "maxTextureSize").toInt(), cache.get_maxTextureSize());
    // create by name takes width, height and colour; -1 is 0xFFFFFFFF as a signed integer, hence
    // the key "8x8:-1".
    auto created = runtime::getFieldByName(&cache, "create").call({8, 8, -1}).as<VwGraphic>();
    ASSERT_TRUE(created);
    EXPECT_EQ(created->key, "8x8:-1");
}

// Every way a game makes a bitmap at a size of its choosing refuses one past the image bound with
// the PNG reader's reason, and leaves the cache and the sprite as they were.
TEST_F(BitmapFrontEndTest, BitmapsPastTheImageBoundAreRefusedAndChangeNothing) {
    auto sprite = make<VwSprite>();
    sprite->makeGraphic(4, 4, 0xFF00FF00);
    // Kept so the loop can check that a refused size leaves the sprite on its old graphic and
    // frames.
    const Ref<VwGraphic> before = sprite->graphic();
    // Counts the cache's keys by name, so the loop can show that a refusal adds no entry.
    const auto cacheSize = [this] { return runtime::getPropertyByName(&cache, "_cache").asRecord()->fields().size(); };
    const size_t cachedBefore = cacheSize();
    struct Path {
        const char* name;
        std::function<void(int32_t, int32_t)> make;
    };
    const std::vector<Path> paths = {
        {"makeGraphic", [&](int32_t w, int32_t h) { sprite->makeGraphic(w, h); }},
        {"unique makeGraphic", [&](int32_t w, int32_t h) { sprite->makeGraphic(w, h, 0xFFFF0000, true, "big"); }},
        {"create", [&](int32_t w, int32_t h) { cache.create(w, h, 0xFFFFFFFF); }},
        {"create by name",
         [&](int32_t w, int32_t h) {
             runtime::getFieldByName(&cache, "create").call({w, h, -1});
         }},
        {"bitmap pool", [](int32_t w, int32_t h) { VwBitmapDataPool::get(w, h); }},
    };
    struct Size {
        int32_t width, height;
    };
    for (const Path& path : paths)
        for (Size s : {Size{100000, 100000}, Size{65536, 65536}, Size{46341, 46341}, Size{2147483647, 1}}) {
            const std::string size = std::to_string(s.width) + " x " + std::to_string(s.height);
            try {
                path.make(s.width, s.height);
                ADD_FAILURE() << path.name << " made " << size;
            } catch (const runtime::Error& e) {
                // The message states the size as it was asked for, width first.
                EXPECT_EQ(std::string(e.message()), "Could not make a bitmap: " + size +
                                                        " pixels is more than an image may hold (268435456 pixels)")
                    << path.name;
            }
            // After each refusal nothing has changed: the same graphic, the same frames and the
            // same number of cache entries.
            EXPECT_EQ(sprite->graphic(), before) << path.name << " " << size;
            EXPECT_EQ(sprite->frames(), before->get_imageFrame()) << path.name << " " << size;
            EXPECT_EQ(cacheSize(), cachedBefore) << path.name << " " << size;
        }
    // A sheet of pre-rotated copies is a bitmap too, sized by the number of rotations.
    sprite->makeGraphic(100, 100);
    const Ref<VwGraphic> brush = sprite->graphic();
    try {
        // 100000 rotations need a sheet past the bound, and the error comes before the sprite's
        // graphic is replaced.
        sprite->loadRotatedGraphic(runtime::Dynamic(brush), 100000);
        ADD_FAILURE() << "100000 rotations made a sheet";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.message()),
                  "Could not make a bitmap: 31700 x 31600 pixels is more than an image may hold (268435456 pixels)");
    }
    EXPECT_EQ(sprite->graphic(), brush);
    sprite->destroy();
}

}  // namespace
}  // namespace velder::test
