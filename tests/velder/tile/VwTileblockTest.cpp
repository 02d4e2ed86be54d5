/*
 * Tests VwTileblock, a still and immovable block whose bitmap is stamped with randomly chosen
 * tiles from a sheet. The fixture seeds VwG::random so the random choices repeat on every run. It
 * tracks each block it makes so TearDown can destroy them all. sheet builds four solid tiles, each
 * a different colour, so reading back one pixel colour per cell shows which tile was stamped
 * there.
 */
#include <gtest/gtest.h>

#include <set>

#include "platform/display/BitmapData.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/PixelProbe.h"
#include "velder/VwG.h"
#include "velder/graphics/frames/VwTileFrames.h"
#include "velder/math/VwRandom.h"
#include "velder/tile/VwTileblock.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

constexpr uint32_t COLORS[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00};

// Four solid 16 × 16 tiles in a row (or a column), each in its own colour.
Ref<platform::BitmapData> sheet(bool column = false) {
    auto bitmap = make<platform::BitmapData>(column ? 16 : 64, column ? 64 : 16);
    for (int i = 0; i < 4; ++i)
        bitmap->fillRect(column ? platform::Rectangle(0, i * 16, 16, 16) : platform::Rectangle(i * 16, 0, 16, 16),
                         COLORS[i]);
    return bitmap;
}

class VwTileblockTest : public ::testing::Test {
protected:
    // A fixed seed keeps the random picks, and the empty count in the weight test, the same on
    // every run.
    void SetUp() override { VwG::random->set_initialSeed(7); }
    // Blocks own their graphics, which only destroy lets go.
    void TearDown() override {
        for (const auto& b : made) b->destroy();
    }
    Ref<VwTileblock> block(int32_t x, int32_t y, int32_t w, int32_t h) {
        made.push_back(make<VwTileblock>(x, y, w, h));
        return made.back();
    }
    std::vector<Ref<VwTileblock>> made;

    // The colour of each cell of the block, checked to be one colour all over; 0 for empty.
    std::vector<uint32_t> cells(const Ref<VwTileblock>& block, int size = 16) {
        auto pixels = block->get_pixels();
        std::vector<uint32_t> out;
        // Steps of one tile size, so a 64 × 32 block gives 8 cells. Each cell must be one colour
        // all over, which means no stamp spills into the next cell.
        for (int y = 0; y < pixels->get_height(); y += size)
            for (int x = 0; x < pixels->get_width(); x += size) {
                const uint32_t c = pixels->getPixel32(x, y);
                EXPECT_TRUE(testsupport::boxIs(*pixels, x, y, size, size, c)) << x << ", " << y;
                out.push_back(c);
            }
        return out;
    }

    velder::test::FreshVwG fresh;
};

}  // namespace

TEST_F(VwTileblockTest, ANewBlockIsClearStillAndImmovable) {
    auto block = this->block(5, 6, 30, 20);
    EXPECT_EQ(block->x(), 5);
    EXPECT_EQ(block->y(), 6);
    EXPECT_EQ(block->get_width(), 30);
    EXPECT_EQ(block->get_height(), 20);
    EXPECT_FALSE(block->active());
    EXPECT_TRUE(block->immovable());
    EXPECT_FALSE(block->moves());
    EXPECT_EQ(block->tileSprite, nullptr);
    EXPECT_TRUE(testsupport::boxIs(*block->get_pixels(), 0, 0, 30, 20, 0));
}

TEST_F(VwTileblockTest, AWholeBlockKeepsItsBitmapAndEveryCellGetsATile) {
    auto block = this->block(0, 0, 64, 32);
    auto before = block->get_pixels();
    // The fill colour is not in COLORS, so any leftover would fail the colour check below.
    before->fillRect(platform::Rectangle(0, 0, 64, 32), 0xFF123456);  // cleared before stamping
    block->loadTiles(sheet(), 16, 16);
    // 64 × 32 is a whole number of 16-pixel tiles, so the same bitmap object is kept.
    EXPECT_EQ(block->get_pixels(), before);
    const auto got = cells(block);
    ASSERT_EQ(got.size(), 8u);
    for (uint32_t c : got) EXPECT_TRUE(std::count(std::begin(COLORS), std::end(COLORS), c)) << std::hex << c;
    EXPECT_GT(std::set<uint32_t>(got.begin(), got.end()).size(), 1u);  // chosen at random
    EXPECT_TRUE(block->dirty);
}

TEST_F(VwTileblockTest, ABlockGrowsToWholeTilesWithANewBitmap) {
    // 50 × 20 rounds up to whole tiles: 4 × 16 = 64 wide and 2 × 16 = 32 high, which needs a new
    // bitmap.
    auto block = this->block(0, 0, 50, 20);
    auto before = block->get_pixels();
    block->loadTiles(sheet(), 16, 16);
    EXPECT_EQ(block->get_width(), 64);
    EXPECT_EQ(block->get_height(), 32);
    EXPECT_NE(block->get_pixels(), before);
    EXPECT_EQ(block->get_pixels()->get_width(), 64);
    EXPECT_EQ(cells(block).size(), 8u);
}

TEST_F(VwTileblockTest, DefaultTileSizesComeFromTheSheetsSmallerSide) {
    for (bool column : {false, true}) {
        auto block = this->block(0, 0, 32, 32);
        // Given no sizes, a 64 × 16 sheet and a 16 × 64 sheet both give 16 × 16 tiles and 4
        // frames, so a 32 × 32 block holds 4 cells.
        block->loadTiles(sheet(column));
        ASSERT_TRUE(block->tileSprite);
        EXPECT_EQ(block->tileSprite->numFrames, 4);
        EXPECT_EQ(block->tileSprite->get_width(), 16);
        EXPECT_EQ(block->tileSprite->get_height(), 16);
        EXPECT_EQ(cells(block).size(), 4u);
    }
}

TEST_F(VwTileblockTest, EmptiesLeaveCellsClearByTheirWeight) {
    auto block = this->block(0, 0, 320, 320);
    // A 320 × 320 block holds 20 × 20 = 400 cells. The fourth argument is the weight of leaving a
    // cell empty.
    block->loadTiles(sheet(), 16, 16, 4);
    const auto got = cells(block);
    const auto empty = std::count(got.begin(), got.end(), 0u);
    EXPECT_GT(empty, 150);  // about half of 400, for this seed
    EXPECT_LT(empty, 250);
    // A weight of 0 leaves no cell empty.
    block->loadTiles(sheet(), 16, 16, 0);
    const auto full = cells(block);
    EXPECT_EQ(std::count(full.begin(), full.end(), 0u), 0);
}

TEST_F(VwTileblockTest, SetTileStampsOneCell) {
    auto block = this->block(0, 0, 64, 32);
    // Before loading there is no tile sprite to stamp with, so the call changes nothing.
    block->setTile(0, 0, 1);  // nothing to stamp with yet
    EXPECT_TRUE(testsupport::boxIs(*block->get_pixels(), 0, 0, 64, 32, 0));
    block->loadTiles(sheet(), 16, 16);
    // Cell (1, 1) starts at pixel (16, 16) and cell (3, 0) at pixel (48, 0).
    block->setTile(1, 1, 2);
    block->setTile(3, 0, 0);
    EXPECT_TRUE(testsupport::boxIs(*block->get_pixels(), 16, 16, 16, 16, COLORS[2]));
    EXPECT_TRUE(testsupport::boxIs(*block->get_pixels(), 48, 0, 16, 16, COLORS[0]));
}

TEST_F(VwTileblockTest, NothingUsableToLoadLeavesTheBlockAsItWas) {
    auto block = this->block(0, 0, 50, 20);
    auto before = block->get_pixels();
    // A null sheet, a negative tile width, null frames and empty frames are each ignored. The
    // bitmap, size and sprite stay as they were.
    block->loadTiles(runtime::Dynamic());
    block->loadTiles(sheet(), -4, 16);
    block->loadFrames(nullptr);
    block->loadFrames(make<VwTileFrames>());
    EXPECT_EQ(block->get_pixels(), before);
    EXPECT_EQ(block->get_width(), 50);
    EXPECT_EQ(block->tileSprite, nullptr);
}

TEST_F(VwTileblockTest, DestroyReleasesTheBrush) {
    auto block = this->block(0, 0, 32, 32);
    block->loadTiles(sheet(), 16, 16);
    block->destroy();
    EXPECT_EQ(block->tileSprite, nullptr);
    // After destroy, setTile must do nothing, and TearDown then destroys the same block a second
    // time.
    block->setTile(0, 0, 0);
}
