/*
 * Checks VwTileFrames cutting a graphic, a region of it or a single frame into equal tiles. Tiles
 * are numbered row by row, spacing leaves gaps and any leftover width is not cut. Identical
 * requests return the same grid, and degenerate sizes still give a grid. A missing asset name
 * gives null and one warning.
 */
#include "velder/graphics/frames/VwTileFrames.h"

#include <gtest/gtest.h>

#include "../GraphicsFixture.h"
#include "tests/support/TraceLines.h"

namespace velder::test {
namespace {

using runtime::Dynamic;

class VwTileFramesTest : public GraphicsTest {};

TEST_F(VwTileFramesTest, AGraphicIsCutRowByRow) {
    auto grid = VwTileFrames::fromGraphic(cached(64, 32, "sheet"), VwPoint::get(16, 16));
    EXPECT_EQ(grid->numCols, 4);
    EXPECT_EQ(grid->numRows, 2);
    ASSERT_EQ(grid->get_numFrames(), 8);
    EXPECT_EQ(grid->type, VwFrameCollectionType::TILES());
    // Index 5 = row 1 × 4 columns + column 1, at (16, 16).
    EXPECT_EQ(rectOf(*grid->frames[5]->frame()), (Four{16, 16, 16, 16}));
    EXPECT_EQ(grid->getByTilePosition(1, 1), grid->frames[5]);
    EXPECT_EQ(grid->getByTilePosition(4, 0), grid->frames[4]);  // past the row: the next one
    // Row 2 is past the last row and column −1 is before the first; both give null.
    EXPECT_FALSE(grid->getByTilePosition(0, 2));
    EXPECT_FALSE(grid->getByTilePosition(-1, 0));
    // With no region given, the whole 64 × 32 graphic is used.
    EXPECT_EQ(rectOf(*grid->region), (Four{0, 0, 64, 32}));
}

TEST_F(VwTileFramesTest, SpacingSkipsGapsAndTheRemainderIsNotCut) {
    auto g = cached(70, 16, "spaced");
    // Tiles start every 16 + 2 = 18 pixels: 0, 18, 36 and 54. The fourth ends exactly at 70, and a
    // fifth would need up to 88.
    auto grid = VwTileFrames::fromGraphic(g, VwPoint::get(16, 16), nullptr, VwPoint::get(2, 2));
    ASSERT_EQ(grid->get_numFrames(), 4);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(grid->frames[i]->frame()->x, 18 * i);
    auto wider = VwTileFrames::fromGraphic(cached(71, 16, "wider"), VwPoint::get(16, 16), nullptr, VwPoint::get(2, 2));
    // One spare pixel at width 71 is not enough for another tile.
    EXPECT_EQ(wider->get_numFrames(), 4);
}

TEST_F(VwTileFramesTest, EqualRequestsShareOneGrid) {
    auto g = cached(64, 32, "sheet");
    auto first = VwTileFrames::fromGraphic(g, VwPoint::get(16, 16));
    EXPECT_EQ(VwTileFrames::fromGraphic(g, VwPoint::get(16, 16)), first);
    // A different tile size or a different region gives a different grid.
    EXPECT_NE(VwTileFrames::fromGraphic(g, VwPoint::get(16, 8)), first);
    EXPECT_NE(VwTileFrames::fromGraphic(g, VwPoint::get(16, 16), VwRect::get(0, 0, 32, 32)), first);
    // Fractional sizes are floored after the lookup, so they never find their grid again.
    auto fractional = VwTileFrames::fromGraphic(g, VwPoint::get(17.9, 16));
    EXPECT_EQ(fractional->tileSize->x(), 17);
    EXPECT_NE(VwTileFrames::fromGraphic(g, VwPoint::get(17.9, 16)), fractional);
}

TEST_F(VwTileFramesTest, DegenerateSizes) {
    auto g = cached(64, 32, "sheet");
    auto noWidth = VwTileFrames::fromGraphic(g, VwPoint::get(0, 16));
    // A zero tile width yields one column, while the rows follow the 16-pixel height: 32 / 16 = 2.
    EXPECT_EQ(noWidth->numCols, 1);
    EXPECT_EQ(noWidth->numRows, 2);
    auto tooSmall = VwTileFrames::fromGraphic(g, VwPoint::get(16, 16), VwRect::get(0, 0, 10, 10));
    // A 10 × 10 region cannot hold a 16 × 16 tile, so the grid is empty.
    EXPECT_EQ(tooSmall->get_numFrames(), 0);
    auto edge = VwTileFrames::fromGraphic(g, VwPoint::get(16, 16), VwRect::get(32, 16, 0, 0));
    EXPECT_EQ(rectOf(*edge->region), (Four{32, 16, 32, 16}));  // zero sizes reach the edge
    // From (32, 16) to the graphic's edge is 32 × 16, room for two tiles.
    EXPECT_EQ(edge->get_numFrames(), 2);
}

TEST_F(VwTileFramesTest, AFrameIsCutIntoItsOwnTiles) {
    auto g = cached(64, 32, "sheet");
    auto whole = VwTileFrames::fromGraphic(g, VwPoint::get(32, 32));
    auto source = whole->frames[1];  // x 32..64
    auto grid = VwTileFrames::fromFrame(source, VwPoint::get(16, 16));
    // The grid remembers the frame it was cut from.
    EXPECT_EQ(grid->atlasFrame, source);
    ASSERT_EQ(grid->get_numFrames(), 4);
    // Tile positions are in the graphic's coordinates. The source starts at x 32, so tile 3 (row
    // 1, column 1) is at (32 + 16, 16).
    EXPECT_EQ(rectOf(*grid->frames[3]->frame()), (Four{48, 16, 16, 16}));
    // The same frame and size return the same grid; another frame gets its own.
    EXPECT_EQ(VwTileFrames::fromFrame(source, VwPoint::get(16, 16)), grid);
    EXPECT_NE(VwTileFrames::fromFrame(whole->frames[0], VwPoint::get(16, 16)), grid);
    testsupport::TraceLines trace;
    // An asset name that resolves to no image gives null.
    EXPECT_FALSE(VwTileFrames::fromRectangle(Dynamic("no/such/asset.png"), VwPoint::get(8, 8)));
    EXPECT_EQ(trace.lines,
              std::vector<std::string>{"Warning: no image asset \"no/such/asset.png\" in any asset library"});
}

}  // namespace
}  // namespace velder::test
