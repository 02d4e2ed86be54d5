/*
 * Checks the ways VwTileFrames builds a grid of equal tiles other than plain cutting. Grids come
 * from existing frames, from atlas frames picked by name prefix, from a source copied onto a new
 * sheet with spacing and repeated-edge borders, from several grids or graphics merged into one
 * sheet, and by insetting every tile with addBorder. Pixel checks go through offMarks, so a zero
 * count proves a frame shows exactly the source area starting at the given offset. Repeated
 * identical requests are expected to return the same grid object, and bad inputs give null or an
 * empty grid.
 */
#include <gtest/gtest.h>

#include <functional>

#include "../GraphicsFixture.h"
#include "tests/support/TraceLines.h"
#include "velder/graphics/frames/VwAtlasFrames.h"
#include "velder/graphics/frames/VwTileFrames.h"

namespace velder::test {
namespace {

using runtime::Dynamic;
using runtime::Ref;

// Grids built from frames, atlas names, padded copies and several grids at once.
class TileFramesBuildTest : public GraphicsTest {
protected:
    // Parses description lines of the form name = x y w h over a 64 × 64 cached graphic, so every
    // named frame is a rectangle of that graphic.
    static Ref<VwAtlasFrames> atlasOf(const std::string& key, const std::string& description) {
        return VwAtlasFrames::fromSpriteSheetPacker(Dynamic(cached(64, 64, key)), description);
    }
    // Pixels of the frame's painting that differ from the cached graphic's marks at (x0, y0).
    static int offMarks(const Ref<VwFrame>& frame, int x0, int y0) {
        // The frame is painted on its own, so pixel (x, y) of the result is compared with the
        // source point (x0 + x, y0 + y).
        auto painted = frame->paint();
        int off = 0;
        for (int y = 0; y < painted->get_height(); ++y)
            for (int x = 0; x < painted->get_width(); ++x) off += painted->getPixel32(x, y) != marker(x0 + x, y0 + y);
        return off;
    }
};

TEST_F(TileFramesBuildTest, FromFramesKeepsTheFramesThemselves) {
    auto atlas = atlasOf("frames", "a = 0 0 8 8\nb = 8 0 8 8\nc = 0 8 4 4");
    // The frames are passed b first. The grid keeps that order as one row of two and takes its
    // tile size from the frames' common 8 × 8 size.
    auto grid = VwTileFrames::fromFrames({atlas->getByName("b"), atlas->getByName("a")});
    ASSERT_TRUE(grid);
    EXPECT_EQ(grid->numCols, 2);
    EXPECT_EQ(grid->numRows, 1);
    EXPECT_EQ(grid->frames[0], atlas->getByName("b"));
    EXPECT_EQ(grid->getByName("a"), atlas->getByName("a"));
    EXPECT_EQ(grid->tileSize->x(), 8);
    // A grid made of frames has no region of its own.
    EXPECT_FALSE(grid->region);
    // The frames stay the atlas's when the grid goes.
    grid->destroy();
    ASSERT_TRUE(atlas->getByName("a")->parent);
    EXPECT_EQ(offMarks(atlas->getByName("a"), 0, 0), 0);

    // Frames of different sizes (8 × 8 and 4 × 4) give no grid. Frames from two different atlases
    // give none either, even when their sizes match.
    EXPECT_FALSE(VwTileFrames::fromFrames({atlas->getByName("a"), atlas->getByName("c")}));
    auto other = atlasOf("other", "a = 0 0 8 8");
    EXPECT_FALSE(VwTileFrames::fromFrames({atlas->getByName("a"), other->getByName("a")}));
}

TEST_F(TileFramesBuildTest, FromAtlasByPrefixOrdersByTheNumber) {
    auto atlas = atlasOf("run", "run10.png = 0 0 4 4\nwalk1.png = 4 0 4 4\nrun2.png = 8 0 4 4\nrun1.png = 12 0 4 4");
    // Only names starting with run are kept, sorted by their number, so run10.png follows run2.png
    // although text order would put it first.
    auto grid = VwTileFrames::fromAtlasByPrefix(atlas, "run");
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->get_numFrames(), 3);
    EXPECT_EQ(*grid->frames[0]->name, "run1.png");
    EXPECT_EQ(*grid->frames[1]->name, "run2.png");
    EXPECT_EQ(*grid->frames[2]->name, "run10.png");
    // No matching name gives null rather than an empty grid.
    EXPECT_FALSE(VwTileFrames::fromAtlasByPrefix(atlas, "jump"));
}

TEST_F(TileFramesBuildTest, PaddedSheetHasExtrudedBorders) {
    auto source = Dynamic(cached(32, 16, "padded"));
    // Two 16 × 16 tiles, each wrapped in a one-pixel border and kept 2 pixels apart on a new
    // sheet: 18 + 2 + 18 = 38 pixels wide.
    auto grid = VwTileFrames::fromBitmapAddSpacesAndBorders(source, VwPoint::get(16, 16), VwPoint::get(2, 2),
                                                            VwPoint::get(1, 1));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->get_numFrames(), 2);
    EXPECT_EQ(grid->numCols, 2);
    EXPECT_EQ(offMarks(grid->frames[0], 0, 0), 0);
    EXPECT_EQ(offMarks(grid->frames[1], 16, 0), 0);
    // Each 18 × 18 tile, 2 apart, repeats its edge pixels into its one-pixel border.
    const auto& sheet = *grid->parent->bitmap();
    EXPECT_EQ(sheet.get_width(), 38);
    EXPECT_EQ(sheet.getPixel32(0, 0), marker(0, 0));
    // The border shifts the tile down one pixel, so sheet row 9 holds source row 8. Corner (17,
    // 17) is the copy of the last source pixel (15, 15).
    EXPECT_EQ(sheet.getPixel32(0, 9), marker(0, 8));
    EXPECT_EQ(sheet.getPixel32(17, 17), marker(15, 15));
    // The second cell's border column is at 18 + 2 = 20 and repeats source column 16; row 5 maps
    // to source row 5 − 1 = 4.
    EXPECT_EQ(sheet.getPixel32(20, 5), marker(16, 4));
    EXPECT_EQ(sheet.getPixel32(18, 5), 0u);  // the spacing stays empty
    // The same combination again: the same grid on the same padded graphic.
    EXPECT_EQ(VwTileFrames::fromBitmapAddSpacesAndBorders(source, VwPoint::get(16, 16), VwPoint::get(2, 2),
                                                          VwPoint::get(1, 1)),
              grid);

    auto unbordered = VwTileFrames::fromBitmapAddSpacesAndBorders(source, VwPoint::get(16, 16), VwPoint::get(2, 2));
    ASSERT_EQ(unbordered->get_numFrames(), 2);
    // Without a border the second tile sits just past the first tile and its spacing: x = 16 + 2 =
    // 18.
    EXPECT_EQ(rectOf(*unbordered->frames[1]->frame()), (Four{18, 0, 16, 16}));
}

TEST_F(TileFramesBuildTest, PaddedFramePixels) {
    auto atlas = atlasOf("frame sheet", "strip = 8 4 16 8");
    // The strip at (8, 4), 16 × 8, is cut into two 8 × 8 tiles; no region is passed and the border
    // is left out.
    auto grid = VwTileFrames::fromFrameAddSpacesAndBorders(atlas->getByName("strip"), VwPoint::get(8, 8), nullptr,
                                                           VwPoint::get(2, 2));
    ASSERT_TRUE(grid);
    ASSERT_EQ(grid->get_numFrames(), 2);
    EXPECT_EQ(offMarks(grid->frames[0], 8, 4), 0);
    EXPECT_EQ(offMarks(grid->frames[1], 16, 4), 0);
    // With no border, the strip's top-left pixel lands at the sheet's origin.
    EXPECT_EQ(grid->parent->bitmap()->getPixel32(0, 0), marker(8, 4));
}

TEST_F(TileFramesBuildTest, CombinedSheetHoldsEveryTile) {
    auto first = VwTileFrames::fromGraphic(cached(64, 16, "first"), VwPoint::get(16, 16));
    auto second = VwTileFrames::fromGraphic(cached(32, 32, "second"), VwPoint::get(16, 16));
    // Four tiles come from the 64 × 16 graphic and then four from the 32 × 32 graphic, laid two to
    // a row: 2 × 16 by 4 × 16 = 32 × 64.
    auto sheet = VwTileFrames::combineTileFrames({first, second});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->parent->width, 32);
    EXPECT_EQ(sheet->parent->height, 64);
    EXPECT_EQ(sheet->numCols, 2);
    EXPECT_EQ(sheet->numRows, 4);
    ASSERT_EQ(sheet->get_numFrames(), 8);
    // Index 5 is row 2, column 1 of the sheet, at (16, 32).
    EXPECT_EQ(rectOf(*sheet->frames[5]->frame()), (Four{16, 32, 16, 16}));
    // Frame 3 is the first graphic's last tile (source x 48), and frame 7 is the second graphic's
    // last tile at (16, 16).
    EXPECT_EQ(offMarks(sheet->frames[3], 48, 0), 0);
    EXPECT_EQ(offMarks(sheet->frames[7], 16, 16), 0);

    // Cells become 18 × 18 with the one-pixel border and sit two to a row, 2 pixels apart, so the
    // width is 38. Frame 1's picture starts at 18 + 2 + 1 = 21, y 1.
    auto spaced = VwTileFrames::combineTileFrames({first, second}, VwPoint::get(2, 2), VwPoint::get(1, 1));
    ASSERT_TRUE(spaced);
    EXPECT_EQ(spaced->parent->width, 2 * 18 + 2);
    EXPECT_EQ(rectOf(*spaced->frames[1]->frame()), (Four{21, 1, 16, 16}));
    EXPECT_EQ(offMarks(spaced->frames[1], 16, 0), 0);
    // Column 20 is that cell's left border and repeats the tile's first source pixel (16, 0).
    EXPECT_EQ(spaced->parent->bitmap()->getPixel32(20, 0), marker(16, 0));

    // Each graphic is cut into 16 × 16 tiles first, two from each, so frame 2 is the 32 × 16
    // graphic's first tile.
    auto sets = VwTileFrames::combineTileSets({Dynamic(cached(16, 32, "a")), Dynamic(cached(32, 16, "b"))},
                                              VwPoint::get(16, 16));
    ASSERT_TRUE(sets);
    EXPECT_EQ(sets->get_numFrames(), 4);
    EXPECT_EQ(offMarks(sets->frames[2], 0, 0), 0);
}

TEST_F(TileFramesBuildTest, AddBorderKeepsTheGridShape) {
    auto grid = VwTileFrames::fromGraphic(cached(64, 32, "grid"), VwPoint::get(16, 16));
    // The result is cast to VwTileFrames to reach the grid fields. Insetting 1 on x and 2 on y
    // turns the tile at (16, 16), 16 × 16, into (17, 18), 14 × 12.
    auto inset = runtime::cast<VwTileFrames>(grid->addBorder(VwPoint::get(1, 2)));
    ASSERT_TRUE(inset);
    EXPECT_EQ(inset->numCols, 4);
    EXPECT_EQ(inset->numRows, 2);
    EXPECT_EQ(inset->getByTilePosition(1, 1), inset->frames[5]);
    EXPECT_EQ(rectOf(*inset->frames[5]->frame()), (Four{17, 18, 14, 12}));
    EXPECT_EQ(inset->tileSize->x(), 14);
    // The same border again returns the same inset grid, and the original grid's frames keep their
    // full size.
    EXPECT_EQ(grid->addBorder(VwPoint::get(1, 2)), inset);
    EXPECT_EQ(rectOf(*grid->frames[5]->frame()), (Four{16, 16, 16, 16}));
}

TEST_F(TileFramesBuildTest, DegenerateInputsGiveNoneOrAnEmptyGrid) {
    // A tile wider than the 20 × 20 graphic gives a grid with no frames rather than null.
    auto wide = VwTileFrames::fromGraphic(cached(20, 20, "small"), VwPoint::get(40, 10));
    ASSERT_TRUE(wide);
    EXPECT_EQ(wide->get_numFrames(), 0);
    auto emptyGrid = VwTileFrames::fromGraphic(cached(20, 20, "small"), VwPoint::get(30, 30));
    struct Case {
        const char* name;
        std::function<Ref<VwTileFrames>()> build;
    };
    const Case cases[] = {
        {"no frames", [] { return VwTileFrames::fromFrames({}); }},
        {"no grids", [] { return VwTileFrames::combineTileFrames({}); }},
        {"grids without frames",
         [&] {
             // Two frameless grids plus a null entry together give no sheet.
             return VwTileFrames::combineTileFrames({wide, emptyGrid, nullptr});
         }},
        {"a source without graphic",
         [] {
             // One source without an image makes the whole combination fail, even though the other
             // graphic exists.
             return VwTileFrames::combineTileSets({Dynamic(cached(16, 16, "x")), Dynamic(std::string("no/such.png"))},
                                                  VwPoint::get(16, 16));
         }},
        {"no sources", [] { return VwTileFrames::combineTileSets({}, VwPoint::get(16, 16)); }},
        {"padding a missing source",
         [] {
             return VwTileFrames::fromBitmapAddSpacesAndBorders(Dynamic(std::string("no/such.png")),
                                                                VwPoint::get(4, 4));
         }},
        {"no prefix match", [] { return VwTileFrames::fromAtlasByPrefix(nullptr, "a"); }},
    };
    // Collects trace output while the cases run, so the warnings can be compared afterwards.
    testsupport::TraceLines trace;
    for (const Case& c : cases) EXPECT_FALSE(c.build()) << c.name;
    // The missing image, asked for twice, says so once.
    EXPECT_EQ(trace.lines, std::vector<std::string>{"Warning: no image asset \"no/such.png\" in any asset library"});

    // A tile wider than the square of the whole area still gets one column, inside the sheet.
    auto one = VwTileFrames::fromGraphic(cached(40, 10, "one"), VwPoint::get(40, 10));
    auto sheet = VwTileFrames::combineTileFrames({one});
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->numCols, 1);
    EXPECT_EQ(sheet->parent->width, 40);
    EXPECT_EQ(sheet->parent->height, 10);
    EXPECT_EQ(offMarks(sheet->frames[0], 0, 0), 0);
    // Counts that disagree with the frames held: the frames decide.
    one->numCols = 0;
    auto counted = VwTileFrames::combineTileFrames({one, one});
    ASSERT_TRUE(counted);
    EXPECT_EQ(counted->get_numFrames(), 2);
    for (const auto& f : counted->frames) EXPECT_LE(f->frame()->x + f->frame()->width, counted->parent->width);
}

}  // namespace
}  // namespace velder::test
