/*
 * Tests a static pool of bitmaps held as a doubly linked list with the newest at the head. get
 * hands back a pooled bitmap whose transparency matches and which is at least as large as asked,
 * and otherwise makes a new one. put adds at the head and disposes the oldest when the pool is
 * full. Because the pool is shared static state, every test starts and ends with it emptied and
 * capped at 8. The pooled() helper reads the private head and tail links to check the list after
 * each step, and a disposed bitmap is recognised by its zero size.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/Internal.h"
#include "velder/util/VwBitmapDataPool.h"

using platform::BitmapData;
using runtime::Ref;
using velder::VwBitmapDataPool;
using velder::test::internalStatic;

namespace {

class VwBitmapDataPoolTest : public ::testing::Test {
protected:
    // Reset runs on both sides of each test, so a test that lowers the maximum or leaves bitmaps
    // pooled cannot affect the next one.
    void SetUp() override { reset(); }
    void TearDown() override { reset(); }
    static void reset() {
        VwBitmapDataPool::clear();
        // The eviction tests depend on this cap: nine puts must leave exactly eight pooled.
        VwBitmapDataPool::set_maxLength(8);
    }

    // Test bitmaps are filled with 0xFF112233 so a reused bitmap can be told apart from a new one,
    // which get fills with white by default.
    static Ref<BitmapData> bitmap(int32_t w, int32_t h, bool transparent = true) {
        return runtime::make<BitmapData>(w, h, transparent, 0xFF112233);
    }
    // The pooled bitmaps from newest to oldest, checked against the back links and the length.
    static std::vector<BitmapData*> pooled() {
        std::vector<BitmapData*> list;
        // Holds the node visited before, so each node's prev link can be compared with it.
        velder::VwBitmapDataPoolNode* last = nullptr;
        for (auto* node =
                 internalStatic<runtime::Ref<velder::VwBitmapDataPoolNode>>(VwBitmapDataPool::staticClass(), "_head")
                     .get();
             node; node = node->next.get()) {
            EXPECT_EQ(node->prev, last);
            list.push_back(node->bmd.get());
            last = node;
        }
        // After the walk, last is the final node and must equal the tail; on an empty pool both
        // are null.
        EXPECT_EQ(
            internalStatic<runtime::Ref<velder::VwBitmapDataPoolNode>>(VwBitmapDataPool::staticClass(), "_tail").get(),
            last);
        // The public length counter must equal the number of linked nodes.
        EXPECT_EQ(VwBitmapDataPool::length, static_cast<int32_t>(list.size()));
        return list;
    }
    static bool disposed(const Ref<BitmapData>& b) { return b->get_width() == 0 && b->get_height() == 0; }
};

}  // namespace

// The pool is empty here, so every get builds a new bitmap. VwColor(0) fills it with fully
// transparent black, and get never adds anything to the pool, so length stays 0.
TEST_F(VwBitmapDataPoolTest, NewBitmapIsWhiteOrTheFillColour) {
    auto white = VwBitmapDataPool::get(10, 10);
    EXPECT_EQ(white->get_width(), 10);
    EXPECT_EQ(white->get_height(), 10);
    EXPECT_TRUE(white->get_transparent());
    EXPECT_EQ(white->getPixel32(0, 0), 0xFFFFFFFFu);
    EXPECT_EQ(white->getPixel32(9, 9), 0xFFFFFFFFu);

    auto clear = VwBitmapDataPool::get(10, 10, true, velder::VwColor(0));
    EXPECT_EQ(clear->getPixel32(5, 5), 0u);

    auto opaque = VwBitmapDataPool::get(4, 3, false);
    EXPECT_FALSE(opaque->get_transparent());
    EXPECT_EQ(VwBitmapDataPool::length, 0);
}

// When an exact size is requested, the 20x20 bitmap is skipped and stays pooled. Without that flag
// the same object is returned at its full 20x20 size and unlinked.
TEST_F(VwBitmapDataPoolTest, LargerPooledBitmapServesUnlessExactSizeIsAsked) {
    auto big = bitmap(20, 20);
    VwBitmapDataPool::put(big);

    auto exact = VwBitmapDataPool::get(10, 10, true, std::nullopt, true);
    EXPECT_NE(exact, big);
    EXPECT_EQ(exact->get_width(), 10);
    EXPECT_EQ(pooled(), std::vector<BitmapData*>{big.get()});

    EXPECT_EQ(VwBitmapDataPool::get(10, 10), big);
    EXPECT_EQ(big->get_width(), 20);
    EXPECT_TRUE(pooled().empty());
}

TEST_F(VwBitmapDataPoolTest, TransparencyMustMatchAndTheSizeMustBeReached) {
    auto opaque = bitmap(50, 50, false);
    auto small = bitmap(5, 5);
    VwBitmapDataPool::put(opaque);
    VwBitmapDataPool::put(small);

    // Each case misses in one way: 10x10 is too big for small, and opaque cannot serve a
    // transparent request. 6x5 and 5x6 exceed small by one pixel in a single dimension, and 51x1
    // is one pixel wider than opaque. Because both bitmaps stay pooled, the exact-fit requests at
    // the end still find them.
    struct Case {
        int32_t w, h;
        bool transparent;
    };
    // An opaque bitmap never serves a transparent request; a smaller one serves no request.
    for (const Case& c : {Case{10, 10, true}, Case{6, 5, true}, Case{5, 6, true}, Case{51, 1, false}}) {
        auto got = VwBitmapDataPool::get(c.w, c.h, c.transparent);
        EXPECT_NE(got, opaque);
        EXPECT_NE(got, small);
        EXPECT_EQ(got->get_width(), c.w);
    }
    EXPECT_EQ(VwBitmapDataPool::get(50, 50, false), opaque);
    EXPECT_EQ(VwBitmapDataPool::get(5, 5, true), small);
}

// put links at the head and get searches from the head, so bitmaps come back last in, first out.
TEST_F(VwBitmapDataPoolTest, LastGivenBackIsHandedOutFirst) {
    auto first = bitmap(10, 10), second = bitmap(12, 12);
    VwBitmapDataPool::put(first);
    VwBitmapDataPool::put(second);
    EXPECT_EQ(VwBitmapDataPool::get(8, 8), second);
    EXPECT_EQ(VwBitmapDataPool::get(8, 8), first);
}

// Without a fill colour, the reused bitmap keeps its old pixels, including the green at (1,1).
// With fill 0 only the 2x2 area from (0,0) to (1,1) is cleared, so (2,2) and (3,0) keep
// 0xFF112233.
TEST_F(VwBitmapDataPoolTest, FillColourClearsOnlyTheAskedAreaAndNoFillKeepsOldPixels) {
    auto b = bitmap(4, 4);
    b->setPixel32(1, 1, 0xFF00FF00);
    VwBitmapDataPool::put(b);
    auto reused = VwBitmapDataPool::get(2, 2);
    ASSERT_EQ(reused, b);
    EXPECT_EQ(reused->getPixel32(1, 1), 0xFF00FF00u);

    VwBitmapDataPool::put(b);
    reused = VwBitmapDataPool::get(2, 2, true, velder::VwColor(0));
    ASSERT_EQ(reused, b);
    EXPECT_EQ(reused->getPixel32(1, 1), 0u);
    EXPECT_EQ(reused->getPixel32(0, 0), 0u);
    EXPECT_EQ(reused->getPixel32(2, 2), 0xFF112233u);
    EXPECT_EQ(reused->getPixel32(3, 0), 0xFF112233u);
}

// The ninth put overflows the cap of 8 and disposes the tail, given[0]. That leaves given[8] at
// the head and given[1] at the tail.
TEST_F(VwBitmapDataPoolTest, FullPoolEvictsTheOldest) {
    std::vector<Ref<BitmapData>> given;
    for (int i = 0; i < 9; ++i) {
        given.push_back(bitmap(1 + i, 1));
        VwBitmapDataPool::put(given.back());
    }
    EXPECT_TRUE(disposed(given[0]));
    EXPECT_EQ(VwBitmapDataPool::length, 8);
    auto list = pooled();
    ASSERT_EQ(list.size(), 8u);
    EXPECT_EQ(list.front(), given[8].get());
    EXPECT_EQ(list.back(), given[1].get());
    for (int i = 1; i < 9; ++i) EXPECT_FALSE(disposed(given[i]));
}

TEST_F(VwBitmapDataPoolTest, MaximumOfOneKeepsOnlyTheLast) {
    VwBitmapDataPool::set_maxLength(1);
    auto a = bitmap(3, 3), b = bitmap(3, 3);
    VwBitmapDataPool::put(a);
    VwBitmapDataPool::put(b);
    EXPECT_TRUE(disposed(a));
    EXPECT_EQ(pooled(), std::vector<BitmapData*>{b.get()});
}

// set_maxLength returns the new maximum and disposes the three oldest at once. Raising the maximum
// afterwards does not bring them back, so the length stays 2.
TEST_F(VwBitmapDataPoolTest, LoweringTheMaximumEvictsTheOldest) {
    std::vector<Ref<BitmapData>> given;
    for (int i = 0; i < 5; ++i) {
        given.push_back(bitmap(2, 2));
        VwBitmapDataPool::put(given.back());
    }
    EXPECT_EQ(VwBitmapDataPool::set_maxLength(2), 2);
    EXPECT_EQ(VwBitmapDataPool::maxLength(), 2);
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(disposed(given[i]));
    EXPECT_EQ(pooled(), (std::vector<BitmapData*>{given[4].get(), given[3].get()}));

    VwBitmapDataPool::set_maxLength(10);
    EXPECT_EQ(pooled().size(), 2u);
}

// Only b is large enough for 4x4, so it is unlinked from the middle and c must then link straight
// to a. Once both are taken, the head becomes null.
TEST_F(VwBitmapDataPoolTest, TakingFromTheMiddleKeepsTheListLinked) {
    auto a = bitmap(1, 1), b = bitmap(5, 5), c = bitmap(1, 1);
    for (auto& x : {a, b, c}) VwBitmapDataPool::put(x);
    EXPECT_EQ(VwBitmapDataPool::get(4, 4), b);
    EXPECT_EQ(pooled(), (std::vector<BitmapData*>{c.get(), a.get()}));
    EXPECT_EQ(VwBitmapDataPool::get(1, 1), c);
    EXPECT_EQ(VwBitmapDataPool::get(1, 1), a);
    EXPECT_TRUE(pooled().empty());
    EXPECT_EQ(internalStatic<runtime::Ref<velder::VwBitmapDataPoolNode>>(VwBitmapDataPool::staticClass(), "_head"),
              nullptr);
}

// A second put of the same bitmap is not linked again, so only one get returns it and the next get
// makes a new bitmap.
TEST_F(VwBitmapDataPoolTest, ABitmapGivenBackTwiceIsHandedToOneHolderOnly) {
    auto b = bitmap(4, 4);
    VwBitmapDataPool::put(b);
    VwBitmapDataPool::put(b);
    EXPECT_EQ(VwBitmapDataPool::length, 1);
    EXPECT_EQ(VwBitmapDataPool::get(4, 4), b);
    EXPECT_NE(VwBitmapDataPool::get(4, 4), b);
}

TEST_F(VwBitmapDataPoolTest, ClearDisposesEverything) {
    auto a = bitmap(2, 2), b = bitmap(2, 2);
    VwBitmapDataPool::put(a);
    VwBitmapDataPool::put(b);
    VwBitmapDataPool::clear();
    EXPECT_TRUE(disposed(a));
    EXPECT_TRUE(disposed(b));
    EXPECT_TRUE(pooled().empty());
}

// With no room, put disposes the given bitmap at once instead of pooling it.
TEST_F(VwBitmapDataPoolTest, WithoutRoomAGivenBitmapIsDisposed) {
    VwBitmapDataPool::set_maxLength(0);
    auto a = bitmap(2, 2);
    VwBitmapDataPool::put(a);
    EXPECT_TRUE(disposed(a));
    EXPECT_TRUE(pooled().empty());
}

// By name, get is called with only width and height, and length and maxLength are read as static
// properties.
TEST_F(VwBitmapDataPoolTest, ReachableByName) {
    const auto* cls = runtime::ClassInfo::find("velder.util.VwBitmapDataPool");
    ASSERT_NE(cls, nullptr);
    auto b = bitmap(3, 3);
    cls->findStatic("put")->invoke({runtime::Dynamic(b)});
    EXPECT_EQ(cls->readStatic("length").toInt(), 1);
    auto got = cls->findStatic("get")->invoke({2, 2});
    EXPECT_EQ(got.as<BitmapData>(), b);
    EXPECT_EQ(cls->readStatic("maxLength").toInt(), 8);
}
