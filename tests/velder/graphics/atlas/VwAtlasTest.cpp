/*
 * Tests VwAtlas, which packs images into one growing bitmap as a binary tree of VwNode regions,
 * each node one border wider and taller than its image. The cases cover constructor sizes and
 * power-of-two rounding, where each image lands and how the root grows right or down, rotated
 * placement and exact pixel copies. They also cover the frames collection and cached graphic built
 * over the bitmap, the size setters, queued packing, LibGdx export and read-back, sheets packed
 * with spaces and borders, clear and destroy, and which atlases outlive a state switch. The
 * fixture remembers every atlas it makes and destroys them in TearDown, before the base teardown.
 */
#include "velder/graphics/atlas/VwAtlas.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/TraceLines.h"
#include "tests/velder/HeadlessGame.h"
#include "tests/velder/graphics/GraphicsFixture.h"
#include "velder/VwState.h"
#include "velder/graphics/frames/VwAtlasFrames.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/graphics/frames/VwTileFrames.h"

using namespace velder;
using namespace velder::test;
using platform::BitmapData;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

// Marked pixels let a check tell which source coordinate landed where.
Ref<BitmapData> image(int w, int h) { return markedBitmap(w, h); }

// Returns the node's bounds as a Four of x, y, width and height, so whole rectangles can be
// compared at once.
Four nodeRect(const Ref<VwNode>& node) {
    return {double(node->get_x()), double(node->get_y()), double(node->get_width()), double(node->get_height())};
}

class AtlasTest : public GraphicsTest {
protected:
    void TearDown() override {
        for (auto& a : atlases) a->destroy();
        GraphicsTest::TearDown();
    }
    Ref<VwAtlas> atlas(const std::string& name = "atlas", bool pow2 = false, int border = 1, bool rotate = false,
                       Ref<VwPoint> min = nullptr, Ref<VwPoint> max = nullptr) {
        // The arguments are name, power of two, border, rotation allowed, minimum size and maximum
        // size. The atlas is kept so that TearDown can destroy it.
        auto a = make<VwAtlas>(name, pow2, border, rotate, min, max);
        atlases.push_back(a);
        return a;
    }
    static Ref<VwNode> add(const Ref<VwAtlas>& a, int w, int h, const std::string& key) {
        // The image goes in as a Dynamic bitmap, together with the key the node is found by.
        return a->addNode(Dynamic(image(w, h)), key);
    }
    std::vector<Ref<VwAtlas>> atlases;
};

TEST_F(AtlasTest, ConstructorSizes) {
    struct Case {
        const char* name;
        bool pow2;
        Ref<VwPoint> min, max;
        int minW, minH, maxW, maxH, rootW, rootH;
    };
    // Each row gives the constructor inputs, then the expected minimum, maximum and root sizes.
    // Defaults give 128 and 1024, with the root at the minimum. Power of two keeps the minimum at
    // 100 but rounds the root up to 128. A 2000 minimum above the 1024 maximum falls back to 128,
    // and the maximum comes out as 128 too. A maximum height of 256, not above the 512 minimum,
    // takes 512, while the width keeps 64 to 256.
    const Case cases[] = {
        {"defaults", false, nullptr, nullptr, 128, 128, 1024, 1024, 128, 128},
        {"power of two raises the root only", true, make<VwPoint>(100, 100), nullptr, 100, 100, 1024, 1024, 128, 128},
        {"minimum above the maximum is ignored", false, make<VwPoint>(2000, 2000), nullptr, 128, 128, 128, 128, 128,
         128},
        {"maximum not above the minimum takes it", false, make<VwPoint>(64, 512), make<VwPoint>(256, 256), 64, 512, 256,
         512, 64, 512},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = atlas(c.name, c.pow2, 1, false, c.min, c.max);
        EXPECT_EQ(a->minWidth(), c.minW);
        EXPECT_EQ(a->minHeight(), c.minH);
        EXPECT_EQ(a->maxWidth(), c.maxW);
        EXPECT_EQ(a->maxHeight(), c.maxH);
        EXPECT_EQ(a->get_width(), c.rootW);
        EXPECT_EQ(a->get_height(), c.rootH);
        // No bitmap, graphic or frames exist before the first image is added.
        EXPECT_EQ(a->border, 1);
        EXPECT_FALSE(a->bitmapData());
        EXPECT_FALSE(a->get_graphic());
        EXPECT_FALSE(a->getAtlasFrames());
    }
}

TEST_F(AtlasTest, NextPowerOfTwo) {
    // Zero and negative values give 1, exact powers stay as they are, and fractions round up, so
    // 200.9 gives 256.
    const std::pair<double, int> cases[] = {{0, 1}, {-5, 1}, {1, 1}, {3, 4}, {128, 128}, {129, 256}, {200.9, 256}};
    for (auto [n, p] : cases) EXPECT_EQ(VwAtlas::getNextPowerOfTwo(n), p) << n;
}

TEST_F(AtlasTest, Placements) {
    struct Image {
        int w, h;
        Four node;  // x, y, width, height; a width of -1 means refused
        bool rotated = false;
    };
    struct Case {
        const char* name;
        bool pow2, rotate;
        std::vector<Image> images;
        int rootW, rootH, bitmapW, bitmapH;
    };
    // Each node is the image plus the 1-pixel border, so a 30 x 20 image takes 31 x 21. For a 64 x
    // 64 node beside a full 128 x 128 root, growing right gives 192 x 128 and growing down 128 x
    // 192; this tie is settled to the right. With power of two the root rounds to 256 wide, while
    // the bitmap stays at 192. A 201 x 11 node would make the root 329 x 128 growing right or 201
    // x 139 growing down, so it goes down.
    const Case cases[] = {
        {"first image, then into the free space below",
         false,
         false,
         {{30, 20, {0, 0, 31, 21}}, {100, 50, {0, 21, 101, 51}}},
         128,
         128,
         128,
         128},
        {"growing right on a tie",
         false,
         false,
         {{127, 127, {0, 0, 128, 128}}, {63, 63, {128, 0, 64, 64}}},
         192,
         128,
         192,
         128},
        {"growing right with power of two leaves the bitmap behind",
         true,
         false,
         {{127, 127, {0, 0, 128, 128}}, {63, 63, {128, 0, 64, 64}}},
         256,
         128,
         192,
         128},
        {"growing down when smaller",
         false,
         false,
         {{127, 127, {0, 0, 128, 128}}, {200, 10, {0, 128, 201, 11}}},
         201,
         139,
         201,
         139},
        {"turned when rotation is allowed",
         false,
         true,
         {{127, 127, {0, 0, 128, 128}}, {100, 10, {128, 0, 11, 101}, true}},
         139,
         128,
         139,
         128},
        {"the largest first image", false, false, {{1023, 1023, {0, 0, 1024, 1024}}}, 1024, 1024, 1024, 1024},
        {"too large a first image", false, false, {{1024, 1024, {0, 0, -1, 0}}}, 128, 128, 0, 0},
        {"equal free leaves: the first met",
         false,
         false,
         {{30, 20, {0, 0, 31, 21}}, {30, 20, {31, 0, 31, 21}}, {30, 20, {62, 0, 31, 21}}},
         128,
         128,
         128,
         128},
    };
    // With rotation allowed, a 100 x 10 image is turned into an 11 x 101 node and fits to the
    // right, giving 139 x 128. A 1023 image fills the 1024 maximum exactly, while 1024 would need
    // 1025 and is refused. Equal free leaves are filled left to right.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto a = atlas(c.name, c.pow2, 1, c.rotate);
        int index = 0;
        for (const Image& i : c.images) {
            auto node = add(a, i.w, i.h, "k" + std::to_string(index++));
            // A width of -1 in the expectation marks a refused image: the call gives null and
            // nothing else is checked for it.
            if (i.node[2] < 0) {
                EXPECT_FALSE(node);
                continue;
            }
            ASSERT_TRUE(node);
            EXPECT_EQ(nodeRect(node), i.node);
            EXPECT_EQ(node->rotated, i.rotated);
            EXPECT_TRUE(node->filled);
        }
        // The bitmap trails the root where power of two rounds the root up. It is absent, counted
        // as 0 x 0, when the only image was refused.
        EXPECT_EQ(a->get_width(), c.rootW);
        EXPECT_EQ(a->get_height(), c.rootH);
        EXPECT_EQ(a->bitmapData() ? a->bitmapData()->get_width() : 0, c.bitmapW);
        EXPECT_EQ(a->bitmapData() ? a->bitmapData()->get_height() : 0, c.bitmapH);
    }
}

TEST_F(AtlasTest, FirstImageSplitsTheRootVertically) {
    auto a = atlas();
    add(a, 30, 20, "a");
    // The first image becomes root->left. The row to its right, 128 - 31 = 97 wide, is that node's
    // right child, and everything below row 21 is root->right, 128 - 21 = 107 high.
    auto first = a->root->left;
    EXPECT_EQ(nodeRect(first->right), (Four{31, 0, 97, 21}));
    EXPECT_EQ(nodeRect(a->root->right), (Four{0, 21, 128, 107}));
    auto frame = a->getAtlasFrames()->getByName("a");
    // The frame rectangle leaves out the border: it is 30 x 20, not 31 x 21.
    EXPECT_EQ(rectOf(*frame->frame()), (Four{0, 0, 30, 20}));
}

TEST_F(AtlasTest, TurnedImageFrame) {
    auto a = atlas("turned", false, 1, true);
    add(a, 127, 127, "big");
    add(a, 100, 10, "bar");
    auto frame = a->getAtlasFrames()->getByName("bar");
    // The stored region is 10 x 100 at (128, 0), without the border. The source size stays the
    // upright 100 x 10, and the angle -90 records the turn.
    EXPECT_EQ(rectOf(*frame->frame()), (Four{128, 0, 10, 100}));
    EXPECT_EQ(frame->sourceSize->x(), 100);
    EXPECT_EQ(frame->sourceSize->y(), 10);
    EXPECT_EQ(frame->angle, -90);
}

TEST_F(AtlasTest, SameKeyGivesTheFirstNodeAndABitmapNeedsAKey) {
    auto a = atlas();
    auto node = add(a, 10, 10, "same");
    // A repeated key returns the first node and ignores the new image, so only one node remains.
    EXPECT_EQ(add(a, 50, 50, "same"), node);
    EXPECT_EQ(a->nodes.size(), 1u);
    // A bitmap without a key is refused. A string is looked up as an asset identifier, and a
    // missing one logs a warning and is refused.
    EXPECT_FALSE(a->addNode(Dynamic(image(4, 4))));
    testsupport::TraceLines trace;
    EXPECT_FALSE(a->addNode(Dynamic(std::string("no/such/image.png"))));
    EXPECT_EQ(trace.lines,
              std::vector<std::string>{"Warning: no image asset \"no/such/image.png\" in any asset library"});
    EXPECT_TRUE(a->hasNodeWithName("same"));
    EXPECT_EQ(a->getNode("same"), node);
    EXPECT_FALSE(a->getNode("other"));
}

TEST_F(AtlasTest, PackedPixelsReadBackExactly) {
    auto a = atlas("pixels", false, 1, true);
    auto plain = image(20, 12);
    auto half = make<BitmapData>(6, 5, true, 0x80FF0000);
    half->setPixel32(1, 1, 0x4000FF00);
    add(a, 127, 127, "big");
    auto turnedSource = image(100, 10);
    // Semi-transparent, nearly transparent and fully transparent pixels must all survive the copy
    // unchanged.
    turnedSource->setPixel32(5, 5, 0x80123456);
    turnedSource->setPixel32(3, 2, 0x01FFFFFF);
    turnedSource->setPixel32(99, 9, 0);
    auto turned = a->addNode(Dynamic(turnedSource), std::string("bar"));
    auto p = a->addNode(Dynamic(plain), std::string("plain"));
    auto h = a->addNode(Dynamic(half), std::string("half"));
    ASSERT_TRUE(turned && p && h);
    ASSERT_TRUE(turned->rotated);
    const BitmapData& atlasBits = *a->bitmapData();
    // A turned image is stored a quarter turn clockwise: its top edge becomes the right edge.
    auto mismatches = [&](const Ref<VwNode>& node, const BitmapData& source) {
        int wrong = 0;
        const int w = source.get_width(), h = source.get_height();
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const int ax = node->rotated ? node->get_x() + h - 1 - y : node->get_x() + x;
                const int ay = node->rotated ? node->get_y() + x : node->get_y() + y;
                wrong += atlasBits.getPixel32(ax, ay) != source.getPixel32(x, y);
            }
        return wrong;
    };
    const int wrong = mismatches(p, *plain) + mismatches(h, *half) + mismatches(turned, *turnedSource);
    EXPECT_EQ(wrong, 0);
    // The border strip stays empty.
    EXPECT_EQ(atlasBits.getPixel32(turned->get_x() + 10, turned->get_y()), 0u);
    // Each frame paints back to its upright image.
    auto frames = a->getAtlasFrames();
    for (auto [key, source] : {std::pair{"bar", turnedSource}, {"plain", plain}, {"half", half}}) {
        // paint turns a rotated frame back upright, so all three frames must match their sources
        // pixel for pixel at the source's width.
        auto painted = frames->getByName(key)->paint();
        ASSERT_EQ(painted->get_width(), source->get_width()) << key;
        int off = 0;
        for (int y = 0; y < source->get_height(); ++y)
            for (int x = 0; x < source->get_width(); ++x) off += painted->getPixel32(x, y) != source->getPixel32(x, y);
        EXPECT_EQ(off, 0) << key;
    }
}

TEST_F(AtlasTest, FramesRegisteredBeforeAndAfterTheFirstCollection) {
    auto a = atlas();
    add(a, 10, 10, "before");
    // The collection exists once an image has been packed. Images added later join it, and the
    // same collection object comes back each time.
    auto frames = a->getAtlasFrames();
    ASSERT_TRUE(frames);
    EXPECT_TRUE(frames->getByName("before"));
    add(a, 12, 12, "after");
    EXPECT_TRUE(frames->getByName("after"));
    EXPECT_EQ(a->getAtlasFrames(), frames);
    EXPECT_EQ(frames->get_numFrames(), 2);
    // The atlas's graphic is cached under the atlas name.
    EXPECT_EQ(a->get_graphic()->key, "atlas");
    EXPECT_EQ(VwG::bitmap->get("atlas"), a->get_graphic());
    // After growing, the graphic shows the new bitmap.
    add(a, 200, 10, "wide");
    EXPECT_EQ(a->get_graphic()->bitmap(), a->bitmapData());
    EXPECT_EQ(a->get_graphic()->width, a->get_width());
}

TEST_F(AtlasTest, NodeFrames) {
    auto a = atlas();
    auto node = add(a, 32, 16, "sheet");
    // The node's image frame covers the image without its border.
    auto image = node->getImageFrame();
    ASSERT_TRUE(image);
    EXPECT_EQ(rectOf(*image->get_frame()->frame()), (Four{0, 0, 32, 16}));
    // Tiles of 8 x 8 over 32 x 16 give 4 across and 2 down, 8 frames in all.
    auto tiles = node->getTileFrames(VwPoint::get(8, 8));
    ASSERT_TRUE(tiles);
    EXPECT_EQ(tiles->get_numFrames(), 8);
    EXPECT_FALSE(a->root->right->getImageFrame());  // a free node has no frame
}

TEST_F(AtlasTest, SizeSetters) {
    auto a = atlas();
    add(a, 127, 127, "big");
    add(a, 63, 63, "small");  // 192 × 128
    // Turning on power of two rounds the 192 width up to 256, and the small node keeps its x of
    // 128.
    EXPECT_TRUE(a->set_powerOfTwo(true));
    EXPECT_EQ(a->get_width(), 256);
    EXPECT_EQ(a->getNode("small")->get_x(), 128);

    auto refused = atlas("refused");
    add(refused, 127, 127, "big");
    add(refused, 63, 63, "small");
    // With a maximum of 200, rounding 192 up to 256 is not allowed, so the setter returns false
    // and nothing changes.
    EXPECT_EQ(refused->set_maxWidth(200), 200);
    EXPECT_FALSE(refused->set_powerOfTwo(true));
    EXPECT_FALSE(refused->powerOfTwo());
    EXPECT_EQ(refused->get_width(), 192);
    // Each setter returns the value in force. A maximum below the 192 root keeps 200, and a
    // minimum above the 200 maximum keeps 128.
    EXPECT_EQ(refused->set_maxWidth(100), 200);  // below the root
    EXPECT_EQ(refused->set_minWidth(300), 128);  // above the maximum

    for (bool pow2 : {false, true}) {
        auto wide = atlas(pow2 ? "wide2" : "wide", pow2);
        add(wide, 30, 20, "a");
        // A larger minimum widens an atlas that already holds an image, to 300 or, with power of
        // two, to 512. The packed node stays at x 0.
        EXPECT_EQ(wide->set_minWidth(300), 300);
        EXPECT_EQ(wide->get_width(), pow2 ? 512 : 300);
        EXPECT_EQ(wide->getNode("a")->get_x(), 0);
    }

    auto empty = atlas("empty");
    empty->set_minWidth(300);
    EXPECT_EQ(empty->get_width(), 300);
    auto node = add(empty, 30, 20, "a");
    EXPECT_EQ(nodeRect(node), (Four{300, 0, 31, 21}));
    EXPECT_EQ(empty->get_width(), 331);
    EXPECT_EQ(empty->get_height(), 128);
}

TEST_F(AtlasTest, ImagesThatFitTheFreeSpaceAreNeverRefused) {
    // A refused image wraps the root; the atlas cannot grow, but free space remains.
    auto wrapped = atlas("wrapped", false, 1, false, nullptr, make<VwPoint>(128, 128));
    add(wrapped, 30, 20, "a");
    // The 121 x 121 node fits neither the free space nor the 128 maximum. The 11 x 11 node for b
    // still finds the free row beside a.
    EXPECT_FALSE(add(wrapped, 120, 120, "huge"));
    auto node = add(wrapped, 10, 10, "b");
    ASSERT_TRUE(node);
    EXPECT_EQ(nodeRect(node), (Four{31, 0, 11, 11}));

    // A minimum enlarging an empty root up to the maximum.
    auto full = atlas("full", false, 1, false, nullptr, make<VwPoint>(256, 128));
    // A minimum of 256 already reaches the maximum width, so the first image goes to (0, 0) and
    // the width stays at 256.
    full->set_minWidth(256);
    node = add(full, 30, 20, "a");
    ASSERT_TRUE(node);
    EXPECT_EQ(nodeRect(node), (Four{0, 0, 31, 21}));
    EXPECT_EQ(full->get_width(), 256);

    // No maximum (a minimum and maximum of 0): the free leaves are still searched.
    auto unbounded = atlas("unbounded", false, 1, false, make<VwPoint>(0, 0), make<VwPoint>(0, 0));
    ASSERT_EQ(unbounded->maxWidth(), 0);
    add(unbounded, 30, 20, "a");
    // b grows the root right to 31 + 101 = 132. c, an 11 x 6 node, then goes into the free space
    // below b at (31, 11), within the 21-row height.
    EXPECT_EQ(nodeRect(add(unbounded, 100, 10, "b")), (Four{31, 0, 101, 11}));
    node = add(unbounded, 10, 5, "c");
    EXPECT_EQ(nodeRect(node), (Four{31, 11, 11, 6}));
    EXPECT_EQ(unbounded->get_width(), 132);
    EXPECT_EQ(unbounded->get_height(), 21);
}

TEST_F(AtlasTest, AtlasGraphicOutlivesItsLastUser) {
    auto a = atlas();
    add(a, 10, 10, "a");
    auto graphic = a->get_graphic();
    // Even with its use count back at 0, the atlas graphic stays in the cache, and its pixels
    // survive a later addition.
    graphic->set_useCount(1);
    graphic->set_useCount(0);
    EXPECT_EQ(VwG::bitmap->get("atlas"), graphic);
    EXPECT_EQ(a->bitmapData()->getPixel32(3, 4), marker(3, 4));
    EXPECT_TRUE(add(a, 5, 5, "b"));
    EXPECT_EQ(a->bitmapData()->getPixel32(3, 4), marker(3, 4));
}

TEST_F(AtlasTest, ClearAndDestroy) {
    auto a = atlas("cleared", false, 2, true);
    add(a, 30, 20, "a");
    a->getAtlasFrames();
    // clear returns the root to the minimum width of 128, with no children, bitmap, nodes or
    // cached graphic. The border and rotation settings stay, and the atlas takes images again.
    a->clear();
    EXPECT_EQ(a->get_width(), 128);
    EXPECT_FALSE(a->root->left);
    EXPECT_FALSE(a->bitmapData());
    EXPECT_TRUE(a->nodes.empty());
    EXPECT_FALSE(VwG::bitmap->get("cleared"));
    EXPECT_EQ(a->border, 2);
    EXPECT_TRUE(a->allowRotation);
    EXPECT_TRUE(add(a, 5, 5, "again"));

    auto node = a->getNode("again");
    // After destroy the root is gone and each node drops its atlas. Later adds and frame requests
    // give null or zero, and a second clear or destroy does nothing more.
    a->destroy();
    EXPECT_FALSE(a->root);
    EXPECT_FALSE(node->atlas);
    EXPECT_FALSE(VwG::bitmap->get("cleared"));
    // A destroyed atlas and its nodes stay safe to touch.
    EXPECT_FALSE(add(a, 5, 5, "late"));
    EXPECT_FALSE(a->getAtlasFrames());
    EXPECT_FALSE(node->getImageFrame());
    EXPECT_FALSE(node->getTileFrames(VwPoint::get(2, 2)));
    EXPECT_EQ(node->get_width(), 0);
    a->clear();
    a->destroy();
}

TEST_F(AtlasTest, QueuesPackLargestFirst) {
    for (bool rotate : {false, true}) {
        auto a = atlas(rotate ? "queue rotating" : "queue", false, 1, rotate);
        // createQueue and addToQueue return the atlas for chaining, and nothing is packed until
        // generateFromQueue is called.
        a->createQueue()
            ->addToQueue(image(10, 40), "thin")
            ->addToQueue(image(30, 20), "low")
            ->addToQueue(image(30, 50), "tall");
        EXPECT_TRUE(a->nodes.empty());
        EXPECT_EQ(a->generateFromQueue(), a);
        // The largest lands first, at the top-left.
        EXPECT_EQ(nodeRect(a->getNode("tall")), (Four{0, 0, 31, 51}));
        // The LibGdx text lists nodes in packing order. The order tall, low, thin matches their
        // areas: 30 x 50 = 1500, 30 x 20 = 600 and 10 x 40 = 400.
        auto order = a->getLibGdxData();
        EXPECT_LT(order.find("\ntall\n"), order.find("\nlow\n"));
        EXPECT_LT(order.find("\nlow\n"), order.find("\nthin\n"));
        // The queue is gone.
        add(a, 1, 1, "x");
        // A second generate adds nothing: the three queued nodes plus x make four.
        EXPECT_EQ(a->generateFromQueue(), a);
        EXPECT_EQ(a->nodes.size(), 4u);
    }
    auto a = atlas("lists");
    a->addToQueue(image(5, 5), "dropped");
    // Lists of unequal length are refused and add nothing; matched lists add each image under its
    // key.
    EXPECT_FALSE(a->addNodes({image(4, 4)}, {"one", "two"}));
    EXPECT_TRUE(a->nodes.empty());
    EXPECT_EQ(a->addNodes({image(4, 4), image(8, 8)}, {"one", "two"}), a);
    EXPECT_TRUE(a->hasNodeWithName("one") && a->hasNodeWithName("two"));
    // The image queued before addNodes is not packed by this later generate.
    a->generateFromQueue();
    EXPECT_FALSE(a->hasNodeWithName("dropped"));
}

TEST_F(AtlasTest, LibGdxExport) {
    auto a = atlas("sheet");
    // An empty atlas exports only the header: a blank line, the name, then the format, filter and
    // repeat lines.
    EXPECT_EQ(a->getLibGdxData(), "\nsheet\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n");
    add(a, 30, 20, "icon");
    // Position, size and orig are the node's values, border included, so a 30 x 20 image shows 31
    // x 21, with index -1.
    EXPECT_EQ(a->getLibGdxData(),
              "\nsheet\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
              "icon\n  rotate: false\n  xy: 0, 0\nsize: 31, 21\norig: 31, 21\n  offset: 0, 0\n  index: -1\n");

    auto turned = atlas("turned", false, 1, true);
    add(turned, 127, 127, "big");
    add(turned, 100, 10, "bar");
    const std::string text = turned->getLibGdxData();
    // A turned node is written with rotate: true and its upright size including the border, 101 x
    // 11.
    EXPECT_NE(text.find("bar\n  rotate: true\n  xy: 128, 0\nsize: 101, 11\norig: 101, 11\n"), std::string::npos);

    // Read back, the layout gives the same regions (with the border) on the same pixels.
    auto readBack = VwAtlasFrames::fromLibGdx(
        Dynamic(VwG::bitmap->add(Dynamic(turned->bitmapData()->clone()), false, std::string("copy"))), text);
    ASSERT_TRUE(readBack);
    // Read back, the turned region is 11 x 101 with angle 90, whereas the atlas's own frame used
    // -90 and left out the border. The big region is its full 128 x 128 node.
    EXPECT_EQ(rectOf(*readBack->getByName("bar")->frame()), (Four{128, 0, 11, 101}));
    EXPECT_EQ(readBack->getByName("bar")->angle, 90);
    EXPECT_EQ(rectOf(*readBack->getByName("big")->frame()), (Four{0, 0, 128, 128}));
}

TEST_F(AtlasTest, SheetWithSpacesAndBordersIsPackedOnce) {
    auto a = atlas("tiles");
    auto sheet = Dynamic(VwG::bitmap->add(Dynamic(image(32, 16)), false, std::string("sheet"))->bitmap());
    auto size = VwPoint::get(16, 16);
    auto tiles =
        a->addNodeWithSpacesAndBorders(sheet, std::string("sheet"), size, VwPoint::get(2, 2), VwPoint::get(1, 1));
    ASSERT_TRUE(tiles);
    EXPECT_EQ(size->x(), 18);  // enlarged in place
    EXPECT_EQ(tiles->get_numFrames(), 2);
    EXPECT_EQ(a->nodes.size(), 1u);
    // The second tile's pixels are the sheet's right half.
    auto painted = tiles->getByIndex(1)->paint();
    EXPECT_EQ(painted->getPixel32(0, 0), marker(16, 0));
    EXPECT_EQ(painted->getPixel32(15, 15), marker(31, 15));

    // The same sheet, key and spacing with a fresh 16 x 16 point finds the first collection
    // without packing again.
    auto again = a->addNodeWithSpacesAndBorders(sheet, std::string("sheet"), VwPoint::get(16, 16), VwPoint::get(2, 2),
                                                VwPoint::get(1, 1));
    EXPECT_EQ(a->nodes.size(), 1u);
    EXPECT_EQ(again, tiles);
    // The enlarged point names another combination: packed a second time.
    a->addNodeWithSpacesAndBorders(sheet, std::string("sheet"), size, VwPoint::get(2, 2), VwPoint::get(1, 1));
    EXPECT_EQ(a->nodes.size(), 2u);
    // A raw bitmap with no key cannot be packed, so the call gives null.
    EXPECT_FALSE(a->addNodeWithSpacesAndBorders(Dynamic(image(4, 4)), std::nullopt, VwPoint::get(2, 2), nullptr));
}

// One empty state, to switch to.
class Blank : public VwState {
public:
    RUNTIME_CLASS(Blank)
};

}  // namespace

// Registered by name with a default constructor so that it can be built as a runtime class.
RUNTIME_DEFINE_CLASS(Blank) {
    return runtime::ClassBuilder<Self>("velder.test.AtlasBlank", &VwState::staticClass()).constructor<>();
}

TEST(AtlasStateSwitch, OnlyPersistentAtlasesInUseSurvive) {
    // A headless game running Blank, advanced by a frame before the atlases are made and again
    // after each switch.
    HeadlessGame headless(Blank::staticClass());
    headless.frame(17);
    // Four atlases. plain does not persist. kept persists, and its graphic has a user. unseen
    // persists with no image and so no graphic. unused persists and has frames, but its graphic
    // has no user.
    auto plain = make<VwAtlas>("plain");
    plain->addNode(Dynamic(image(4, 4)), std::string("a"));
    auto kept = make<VwAtlas>("kept");
    kept->set_persist(true);
    kept->addNode(Dynamic(image(4, 4)), std::string("a"));
    kept->get_graphic()->set_useCount(1);
    auto unseen = make<VwAtlas>("unseen");  // persistent without a graphic
    unseen->set_persist(true);
    auto unused = make<VwAtlas>("unused");  // persistent, its graphic without users
    unused->set_persist(true);
    unused->addNode(Dynamic(image(4, 4)), std::string("a"));
    unused->getAtlasFrames();

    VwG::switchState(make<Blank>());
    headless.frame(17);
    // Across the switch, the persistent atlases whose graphic is in use or that have no graphic at
    // all keep their root, and kept keeps its frames too.
    EXPECT_FALSE(plain->root);
    EXPECT_TRUE(kept->root);
    EXPECT_TRUE(kept->getAtlasFrames()->getByName("a"));
    EXPECT_TRUE(unseen->root);
    EXPECT_FALSE(unused->root);

    // Once kept's graphic loses its last user, the next switch destroys kept as well, while unseen
    // stays until the test destroys it here.
    kept->get_graphic()->set_useCount(0);
    VwG::switchState(make<Blank>());
    headless.frame(17);
    EXPECT_FALSE(kept->root);
    EXPECT_TRUE(unseen->root);
    unseen->destroy();
}
