/*
 * Checks that the VwAtlasFrames readers for JSON hash and array, Sparrow XML, TexturePacker XML,
 * LibGDX and SpriteSheetPacker descriptions turn one drawn sheet into frames that draw as the same
 * upright image, whether a frame is stored plain, trimmed, turned or mirrored. Each test adds a
 * bitmap graphic through source() and reads a description into a frame collection on it. It then
 * checks rectangles, angles, offsets and source sizes, or draws a frame through a camera and
 * counts pixels that differ from the image. Error cases check message prefixes naming the format
 * and the place, check that findFrame finds no collection on the graphic afterwards, and check
 * that the same graphic still reads a good description. The fixture registers a text library as
 * the "default" asset library so that a description string may name an asset, and it resets the
 * graphic store and asset registration around each test.
 */
#include "velder/graphics/frames/VwAtlasFrames.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <map>
#include <string>

#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "runtime/Json.h"
#include "tests/support/PixelProbe.h"
#include "tests/velder/CameraFixture.h"
#include "tests/velder/graphics/GraphicsFixture.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/math/VwMatrix.h"

using namespace velder;
using namespace velder::test;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;

namespace {

// The upright image every frame stands for: 10 × 8 with a transparent ring around 8 × 6 marks.
constexpr int W = 10, H = 8;
// Gives 0 on the one-pixel ring where x is 0 or 9 or y is 0 or 7, and otherwise gives marker of
// ten times the coordinates; mismatches expects the background wherever this returns 0.
uint32_t upright(int x, int y) { return x < 1 || y < 1 || x >= W - 1 || y >= H - 1 ? 0 : marker(x * 10, y * 10); }

// A 64 × 64 sheet holding the image as the tools store it:
//   plain at (0, 0); trimmed to its marks at (20, 0); turned clockwise at (40, 0) (8 × 10);
//   mirrored at (0, 20); turned anticlockwise at (20, 20) (8 × 10).
Ref<platform::BitmapData> sheet() {
    auto b = make<platform::BitmapData>(64, 64, true, 0);
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            const uint32_t c = upright(x, y);
            b->setPixel32(x, y, c);
            // The trimmed copy skips the ring (c == 0) and shifts by one, so marks at x 1..8, y
            // 1..6 land at x 20..27, y 0..5, which is the 8 × 6 box the trim frames name.
            if (c) b->setPixel32(20 + x - 1, y - 1, c);
            // Clockwise turn: upright (x, y) goes to (47 − y, x), so (1, 1) lands at (46, 1) and
            // the copy spans x 40..47, y 0..9, stored as 8 × 10.
            b->setPixel32(40 + H - 1 - y, x, c);
            // Mirror across the vertical middle: column 0 lands at 9 and column 9 at 0, in rows
            // 20..27.
            b->setPixel32(W - 1 - x, 20 + y, c);
            // Anticlockwise turn: (x, y) goes to (20 + y, 29 − x), so (1, 1) lands at (21, 28);
            // the LibGDX turn frame at xy 20, 20 reads this copy.
            b->setPixel32(20 + y, 20 + W - 1 - x, c);
        }
    return b;
}

// Serves text assets by identifier.
class TextLibrary : public platform::AssetLibrary {
public:
    std::map<std::string, std::string> texts;
    // Any identifier with stored text counts as existing, whatever asset type is asked for.
    bool exists(const std::string& id, std::optional<platform::AssetType>) override { return texts.count(id) > 0; }
    // An identifier with no stored text gives nullopt.
    std::optional<std::string> getText(const std::string& id) override {
        auto it = texts.find(id);
        return it == texts.end() ? std::nullopt : std::optional<std::string>(it->second);
    }
};

class AtlasFramesTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // The graphic store is reset before and after each test, so graphics added by source() do
        // not reach another test.
        VwG::bitmap->reset();
        library = make<TextLibrary>();
        // Registering under "default" lets a description string that equals a stored identifier be
        // read as that asset's text.
        platform::Assets::registerLibrary("default", library);
    }
    void TearDown() override {
        CameraFixture::TearDown();
        VwG::bitmap->reset();
        // Unregistering and clearing the asset cache keep text read during this test from
        // answering lookups made later.
        platform::Assets::registerLibrary("default", nullptr);
        platform::Assets::cache().clear();
    }
    // The default 64 × 64 source holds sheet(); any other size is an empty bitmap, used where only
    // rectangles, angles and offsets are checked or a larger area is needed.
    static Dynamic source(const std::string& key, int w = 64, int h = 64) {
        auto b = w == 64 && h == 64 ? sheet() : make<platform::BitmapData>(w, h, true, 0);
        return Dynamic(VwG::bitmap->add(Dynamic(b), false, key));
    }
    // Pixels of the drawn frame that differ from the upright image over blue.
    int mismatches(const Ref<VwFrame>& frame) {
        auto c = show(make<VwCamera>());
        c->bgColor = BLUE;
        drawFrame(*c, [&] {
            auto m = make<VwMatrix>();
            // The frame's own matrix is applied first, undoing its rotation, trim or flip, and the
            // translation then moves the result so the image's top-left corner sits at (30, 30).
            frame->prepareMatrix(*m);
            m->translate(30, 30);
            c->drawPixels(frame, *m);
        });
        int wrong = 0;
        // The checked window is two pixels wider than the 10 × 8 image on each side, 14 × 12 = 168
        // pixels, so paint that lands outside the image also counts.
        for (int y = -2; y < H + 2; ++y)
            for (int x = -2; x < W + 2; ++x) {
                // Transparent image pixels and the margin must show the blue background; every
                // other pixel must equal upright exactly.
                const uint32_t want = x >= 0 && y >= 0 && x < W && y < H && upright(x, y) ? upright(x, y) : BLUE;
                if (pixel(30 + x, 30 + y) != want) ++wrong;
            }
        return wrong;
    }
    // Returns the message of a thrown runtime::Error, or an empty string when f returns normally;
    // other exceptions are not caught here.
    static std::string errorOf(const std::function<void()>& f) {
        try {
            f();
        } catch (const runtime::Error& e) {
            return e.what();
        }
        return "";
    }
    // The named frame must be in the collection, since its frame() is read directly.
    static Four rect(const Ref<VwFramesCollection>& c, const std::string& name) {
        return rectOf(*c->getByName(name)->frame());
    }

    Ref<TextLibrary> library;
};

// Object keyed by frame name: trim's spriteSourceSize (1, 1) puts its 8 × 6 box back inside the 10
// × 8 source, and turn gives the unturned 10 × 8 size over the clockwise copy.
const char* const HASH_JSON = R"({"frames": {
  "plain": {"frame": {"x":0,"y":0,"w":10,"h":8}, "rotated": false, "trimmed": false,
            "spriteSourceSize": {"x":0,"y":0,"w":10,"h":8}, "sourceSize": {"w":10,"h":8}, "pivot": {"x":0.5,"y":0.5}},
  "trim": {"frame": {"x":20,"y":0,"w":8,"h":6}, "rotated": false, "trimmed": true,
           "spriteSourceSize": {"x":1,"y":1,"w":8,"h":6}, "sourceSize": {"w":10,"h":8}},
  "turn": {"frame": {"x":40,"y":0,"w":10,"h":8}, "rotated": true, "trimmed": false,
           "spriteSourceSize": {"x":0,"y":0,"w":10,"h":8}, "sourceSize": {"w":10,"h":8}}},
 "meta": {"app": "a packer", "version": "1.0", "image": "sheet.png", "format": "RGBA8888",
          "size": {"w":64,"h":64}, "scale": "1"}})";

// The same three frames as an array with filename fields; rotated is 0 or 1 here, and plain and
// turn have no trimmed key, so these forms must read as well as booleans.
const char* const ARRAY_JSON = R"({"frames": [
  {"filename": "plain", "frame": {"x":0,"y":0,"w":10,"h":8}, "rotated": 0,
   "spriteSourceSize": {"x":0,"y":0,"w":10,"h":8}, "sourceSize": {"w":10,"h":8}},
  {"filename": "trim", "frame": {"x":20,"y":0,"w":8,"h":6}, "trimmed": true,
   "spriteSourceSize": {"x":1,"y":1,"w":8,"h":6}, "sourceSize": {"w":10,"h":8}},
  {"filename": "turn", "frame": {"x":40,"y":0,"w":10,"h":8}, "rotated": 1,
   "spriteSourceSize": {"x":0,"y":0,"w":10,"h":8}, "sourceSize": {"w":10,"h":8}}],
 "meta": {"image": "sheet.png"}})";

// Sparrow offsets are negative (frameX -1), turn gives its stored 8 × 10 size, flip reads the
// mirrored copy, and Other is not a SubTexture, so the count stays at four.
const char* const SPARROW_XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<!-- Created with a packer -->
<TextureAtlas imagePath="sheet.png" width="64" height="64">
  <SubTexture name="plain" x="0" y="0" width="10" height="8"/>
  <SubTexture name="trim" x="20" y="0" width="8" height="6" frameX="-1" frameY="-1" frameWidth="10" frameHeight="8"/>
  <SubTexture name="turn" x="40" y="0" width="8" height="10" rotated="true"/>
  <SubTexture name="flip" x="0" y="20" width="10" height="8" flipX="true" pivotX="0.5"/>
  <Other name="ignored"/>
</TextureAtlas>)";

// r="y" marks the clockwise copy as turned, and oX, oY, oW, oH give the trim offset and the source
// size.
const char* const TP_XML = R"(<?xml version="1.0" encoding="UTF-8"?>
<TextureAtlas imagePath="sheet.png" width="64" height="64">
    <sprite n="plain" x="0" y="0" w="10" h="8" pX="0.5" pY="0.5"/>
    <sprite n="trim" x="20" y="0" w="8" h="6" oX="1" oY="1" oW="10" oH="8"/>
    <sprite n="turn" x="40" y="0" w="8" h="10" r="y" oX="0" oY="0" oW="10" oH="8"/>
</TextureAtlas>)";

// Five header lines follow a blank first line; turn reads the anticlockwise copy and gives its
// size unturned as 10, 8.
const char* const LIBGDX_SIZED =
    "\nsheet.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
    "plain\n  rotate: false\n  xy: 0, 0\n  size: 10, 8\n  orig: 10, 8\n  offset: 0, 0\n  index: -1\n"
    "trim\n  rotate: false\n  xy: 20, 0\n  size: 8, 6\n  orig: 10, 8\n  offset: 1, 1\n  index: -1\n"
    "turn\n  rotate: true\n  xy: 20, 20\n  size: 10, 8\n  orig: 10, 8\n  offset: 0, 0\n  index: -1\n";

// Removes the 12-character size line, leaving a four-line header that ends with repeat:.
std::string withoutSizeLine(std::string text) { return text.replace(text.find("size: 64,64\n"), 12, ""); }

// Each frame is a "name = x y w h" line; the empty line and the blank line are skipped, giving two
// frames, and other is the anticlockwise copy read unturned, so only plain is drawn.
const char* const SPRITE_SHEET_PACKER = "plain = 0 0 10 8\n\n  \nother = 20 20 8 10\n";

// One format case: how to read it, a good description, the frame count it yields, and the frames
// that must draw as the upright image.
struct Reader {
    const char* name;
    std::function<Ref<VwAtlasFrames>(const Dynamic&, const std::string&)> read;
    std::string text;
    int count;
    std::vector<std::string> drawn;
};

// The order is fixed because SizesNoImageCouldHold… picks formats by index: 0 JSON hash, 1 JSON
// array, 2 Sparrow, 3 TexturePacker XML, 4 LibGDX with size, 6 SpriteSheetPacker.
std::vector<Reader> readers() {
    return {
        {"json hash",
         [](auto& s, auto& d) { return VwAtlasFrames::fromTexturePackerJson(s, Dynamic(d)); },
         HASH_JSON,
         3,
         {"plain", "trim", "turn"}},
        {"json array",
         [](auto& s, auto& d) { return VwAtlasFrames::fromTexturePackerJson(s, Dynamic(d)); },
         ARRAY_JSON,
         3,
         {"plain", "trim", "turn"}},
        {"sparrow",
         [](auto& s, auto& d) { return VwAtlasFrames::fromSparrow(s, d); },
         SPARROW_XML,
         4,
         {"plain", "trim", "turn", "flip"}},
        {"texturepacker xml",
         [](auto& s, auto& d) { return VwAtlasFrames::fromTexturePackerXml(s, d); },
         TP_XML,
         3,
         {"plain", "trim", "turn"}},
        {"libgdx with size",
         [](auto& s, auto& d) { return VwAtlasFrames::fromLibGdx(s, d); },
         LIBGDX_SIZED,
         3,
         {"plain", "trim", "turn"}},
        {"libgdx without size",
         [](auto& s, auto& d) { return VwAtlasFrames::fromLibGdx(s, d); },
         withoutSizeLine(LIBGDX_SIZED),
         3,
         {"plain", "trim", "turn"}},
        {"spritesheetpacker",
         [](auto& s, auto& d) { return VwAtlasFrames::fromSpriteSheetPacker(s, d); },
         SPRITE_SHEET_PACKER,
         2,
         {"plain"}},
    };
}

}  // namespace

TEST_F(AtlasFramesTest, EveryFormatDrawsItsFramesAsTheUprightImage) {
    for (const Reader& r : readers()) {
        SCOPED_TRACE(r.name);
        // Each format gets its own source key; on a shared graphic a second read would return the
        // earlier format's collection.
        auto atlas = r.read(source(std::string("sheet ") + r.name), r.text);
        ASSERT_TRUE(atlas);
        EXPECT_EQ(atlas->type, VwFrameCollectionType::ATLAS());
        EXPECT_EQ(atlas->get_numFrames(), r.count);
        for (const std::string& name : r.drawn) {
            ASSERT_TRUE(atlas->getByName(name)) << name;
            // Zero mismatches means trim, turn or flip was undone and the frame landed exactly on
            // the upright image.
            EXPECT_EQ(mismatches(atlas->getByName(name)), 0) << name;
        }
    }
}

TEST_F(AtlasFramesTest, DescriptionAsAssetIdentifierReadsTheAssetText) {
    library->texts["data/sheet.xml"] = SPARROW_XML;
    // The string equals a stored identifier, so the library's text is read rather than the string
    // itself being parsed.
    auto atlas = VwAtlasFrames::fromSparrow(source("asset sheet"), std::string("data/sheet.xml"));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->get_numFrames(), 4);
    EXPECT_EQ(rect(atlas, "flip"), (Four{0, 20, 10, 8}));
}

TEST_F(AtlasFramesTest, ParsedJsonIsTakenAsItIs) {
    // A Dynamic that is already parsed is used directly rather than read as text.
    auto atlas = VwAtlasFrames::fromTexturePackerJson(source("parsed"), runtime::parseJson(ARRAY_JSON));
    ASSERT_TRUE(atlas);
    EXPECT_EQ(atlas->get_numFrames(), 3);
}

TEST_F(AtlasFramesTest, ASecondDescriptionReturnsTheFirstCollection) {
    auto src = source("twice");
    auto first = VwAtlasFrames::fromSpriteSheetPacker(src, std::string("a = 0 0 4 4"));
    // On the same graphic the Sparrow text is not read: the SpriteSheetPacker collection comes
    // back with its one frame.
    auto second = VwAtlasFrames::fromSparrow(src, std::string(SPARROW_XML));
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->get_numFrames(), 1);
    // With no description, the reader only returns a collection already on the graphic, and null
    // for a graphic that has none.
    EXPECT_EQ(VwAtlasFrames::fromLibGdx(src, std::nullopt), first);
    EXPECT_FALSE(VwAtlasFrames::fromLibGdx(source("none yet"), std::nullopt));
}

TEST_F(AtlasFramesTest, DuplicateNamesKeepTheFirst) {
    auto atlas =
        VwAtlasFrames::fromSpriteSheetPacker(source("dup"), std::string("a = 0 0 4 4\na = 8 8 2 2\nb = 1 1 1 1"));
    EXPECT_EQ(atlas->get_numFrames(), 2);
    // The second a (8, 8, 2, 2) is dropped, while b still counts.
    EXPECT_EQ(rect(atlas, "a"), (Four{0, 0, 4, 4}));
}

TEST_F(AtlasFramesTest, RotatedAndTrimmedExamples) {
    auto json = VwAtlasFrames::fromTexturePackerJson(
        source("r1", 128, 128),
        Dynamic(std::string(R"({"frames":{"r":{"frame":{"x":1,"y":2,"w":30,"h":50},"rotated":true,)"
                            R"("spriteSourceSize":{"x":0,"y":0},"sourceSize":{"w":30,"h":50}}}})")));
    // JSON gives the unturned w and h, so the sheet rectangle swaps them: 30 × 50 becomes 50 × 30
    // at (1, 2), turned by −90.
    EXPECT_EQ(rect(json, "r"), (Four{1, 2, 50, 30}));
    EXPECT_EQ(json->getByName("r")->angle, -90);

    auto xml = VwAtlasFrames::fromTexturePackerXml(source("r2", 128, 128),
                                                   std::string(R"(<a><s n="r" x="0" y="0" w="30" h="50" r="y"/></a>)"));
    // TexturePacker XML gives the stored size, which is kept as 30 × 50 with the same −90 turn.
    EXPECT_EQ(rect(xml, "r"), (Four{0, 0, 30, 50}));
    EXPECT_EQ(xml->getByName("r")->angle, -90);

    auto gdx = VwAtlasFrames::fromLibGdx(
        source("r3", 128, 128),
        std::string("a.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
                    "r\n  rotate: true\n  xy: 12,34\n  size: 30, 50\n  orig: 30, 50\n  offset: 0, 0\n  index: -1\n"
                    "o\n  rotate: false\n  xy: 0, 0\n  size: 60, 40\n  orig: 100, 100\n  offset: 10, 20\n  index: -1\n"
                    "n\n  rotate: false\n  xy 5 5\n  size: 60, 40\n  orig: 100, 100\n  offset: 10, 20\n  index: -1\n"));
    // LibGDX size is unturned like JSON's and swaps to 50 × 30, but the turn is +90, matching the
    // anticlockwise copy its turn frame reads.
    EXPECT_EQ(rect(gdx, "r"), (Four{12, 34, 50, 30}));
    EXPECT_EQ(gdx->getByName("r")->angle, 90);
    EXPECT_EQ(gdx->getByName("o")->offset->x(), 10);
    // The LibGDX y offset counts from the bottom: orig height 100 − size height 40 − offset 20 =
    // 40 from the top, while x stays 10.
    EXPECT_EQ(gdx->getByName("o")->offset->y(), 40);
    EXPECT_EQ(rect(gdx, "n"), (Four{0, 0, 60, 40}));  // a value line without "," reads (0, 0)

    auto sparrow = VwAtlasFrames::fromSparrow(
        source("r4", 128, 128),
        std::string(R"(<a><SubTexture name="t" x="0" y="0" width="20" height="10" rotated="true"/>)"
                    R"(<SubTexture name="c" x="0" y="0" width="20" height="10" frameX="-3" frameY="-4" )"
                    R"(frameWidth="0x1A" frameHeight=" 30"/></a>)"));
    // A rotated SubTexture without a frame size takes its stored 20 × 10, swapped to 10 × 20, as
    // the source size.
    EXPECT_EQ(sparrow->getByName("t")->sourceSize->x(), 10);
    EXPECT_EQ(sparrow->getByName("t")->sourceSize->y(), 20);
    // Negative frameX -3 and frameY -4 become offsets 3 and 4.
    EXPECT_EQ(sparrow->getByName("c")->offset->x(), 3);
    EXPECT_EQ(sparrow->getByName("c")->offset->y(), 4);
    // frameWidth "0x1A" reads as 26 and frameHeight " 30" as 30, so hexadecimal text and a leading
    // space are accepted.
    EXPECT_EQ(sparrow->getByName("c")->sourceSize->x(), 26);
    EXPECT_EQ(sparrow->getByName("c")->sourceSize->y(), 30);

    auto ssp = VwAtlasFrames::fromSpriteSheetPacker(source("r5"), std::string("walk_0 = 0 0 32 32"));
    auto walk = ssp->getByName("walk_0");
    EXPECT_EQ(rectOf(*walk->frame()), (Four{0, 0, 32, 32}));
    // SpriteSheetPacker carries no trim data, so the source size equals the frame size and the
    // offset is zero.
    EXPECT_EQ(walk->sourceSize->x(), 32);
    EXPECT_EQ(walk->offset->x(), 0);
}

TEST_F(AtlasFramesTest, LibGdxHeaderIsFourOrFiveLines) {
    const std::string frame =
        "f\n  rotate: false\n  xy: 1, 2\n  size: 3, 4\n  orig: 3, 4\n  offset: 0, 0\n  index: -1\n";
    // A fourth line without "repeat:" makes a five-line header, which takes the frame's first line.
    auto five = VwAtlasFrames::fromLibGdx(source("h5"), "a\nb\nc\nd\ne\n" + frame);
    EXPECT_TRUE(five->getByName("f"));
    // With repeat: as the fourth line the header ends there, so e is read as a frame name and f
    // never becomes a frame.
    auto four = VwAtlasFrames::fromLibGdx(source("h4"), "a\nb\nc\nrepeat: none\ne\n" + frame);
    EXPECT_FALSE(four->getByName("f"));
    EXPECT_TRUE(four->getByName("e"));
}

TEST_F(AtlasFramesTest, LibGdxWithCrLfGivesTheSameNames) {
    std::string crlf;
    // Every \n becomes \r\n; the names must still match exactly, so the \r is not kept in a name.
    for (char c : std::string(LIBGDX_SIZED)) crlf += c == '\n' ? std::string("\r\n") : std::string(1, c);
    auto atlas = VwAtlasFrames::fromLibGdx(source("crlf"), crlf);
    EXPECT_TRUE(atlas->getByName("plain"));
    EXPECT_TRUE(atlas->getByName("turn"));
    EXPECT_EQ(mismatches(atlas->getByName("trim")), 0);
}

TEST_F(AtlasFramesTest, VirtualPadDescriptionGivesElevenFrames) {
    const char* pad =
        "a = 0 0 132 45\nb = 0 46 132 45\nbase = 266 46 84 84\nc = 0 92 132 45\ndown = 0 138 132 45\n"
        "left = 133 0 132 45\nright = 133 46 132 45\nthumb = 266 131 52 52\nup = 133 92 132 45\n"
        "x = 266 0 132 45\ny = 133 138 132 45";
    // A 399 × 183 source holds every rectangle: x reaches 266 + 132 = 398 and y reaches 138 + 45 =
    // 183, so no clamping changes them.
    auto atlas = VwAtlasFrames::fromSpriteSheetPacker(source("pad", 399, 183), std::string(pad));
    ASSERT_EQ(atlas->get_numFrames(), 11);
    EXPECT_EQ(rect(atlas, "thumb"), (Four{266, 131, 52, 52}));
    EXPECT_EQ(rect(atlas, "y"), (Four{133, 138, 132, 45}));
}

TEST_F(AtlasFramesTest, FramesOutsideTheImageAreClamped) {
    auto atlas =
        VwAtlasFrames::fromSpriteSheetPacker(source("clamp"), std::string("half = 60 0 10 8\nout = 70 70 4 4"));
    // half runs from x 60 to 70 on a 64-wide sheet, so its width is clamped to 64 − 60 = 4.
    EXPECT_EQ(rect(atlas, "half"), (Four{60, 0, 4, 8}));
    // out starts past both edges, which leaves an empty rectangle.
    EXPECT_EQ(atlas->getByName("out")->frame()->width * atlas->getByName("out")->frame()->height, 0);
    auto c = show(make<VwCamera>());
    c->bgColor = BLUE;
    // Drawing the empty frame must leave the background untouched.
    drawFrame(*c, [&] { c->drawPixels(atlas->getByName("out"), *make<VwMatrix>()); });
    EXPECT_TRUE(testsupport::boxIs(headless->frameBuffer(), 0, 0, 10, 10, BLUE));
    EXPECT_EQ(atlas->getByName("out")->paint()->getPixel32(0, 0), 0u);
}

TEST_F(AtlasFramesTest, BadInputNamesTheFormatAndPlaceAndLeavesNoCollection) {
    struct Case {
        const char* what;
        std::function<void(const Dynamic&)> read;
        const char* expected;
    };
    // Each factory captures a raw text pointer; the std::string texts below live until the test
    // ends, so their c_str() pointers are still valid when the cases run.
    auto json = [](const char* text) {
        return [text](const Dynamic& s) { VwAtlasFrames::fromTexturePackerJson(s, Dynamic(std::string(text))); };
    };
    auto sparrow = [](const char* text) {
        return [text](const Dynamic& s) { VwAtlasFrames::fromSparrow(s, std::string(text)); };
    };
    auto tpXml = [](const char* text) {
        return [text](const Dynamic& s) { VwAtlasFrames::fromTexturePackerXml(s, std::string(text)); };
    };
    auto gdx = [](const char* text) {
        return [text](const Dynamic& s) { VwAtlasFrames::fromLibGdx(s, std::string(text)); };
    };
    auto ssp = [](const char* text) {
        return [text](const Dynamic& s) { VwAtlasFrames::fromSpriteSheetPacker(s, std::string(text)); };
    };
    // Holds every required field, so in notObject only "b" is at fault.
    const char* ok = R"("frame":{"x":0,"y":0,"w":1,"h":1},"sourceSize":{"w":1,"h":1},"spriteSourceSize":{"x":0,"y":0})";
    const std::string notObject = R"({"frames":{"a":{)" + std::string(ok) + R"(},"b":3}})";
    const std::string noFrame = R"({"frames":[{"filename":"c","sourceSize":{},"spriteSourceSize":{}}]})";
    const std::string noSource = R"({"frames":{"d":{"frame":{},"spriteSourceSize":{}}}})";
    const std::string noSprite = R"({"frames":{"e":{"frame":{},"sourceSize":{}}}})";
    const std::string negative = R"({"frames":{"f":{"frame":{"w":-2,"h":1},"sourceSize":{},"spriteSourceSize":{}}}})";
    const Case cases[] = {
        {"broken json", json("{\"frames\": {"), "TexturePacker JSON, text: Invalid JSON"},
        {"json not object", json(notObject.c_str()), "TexturePacker JSON, frame \"b\": the entry is not an object"},
        {"json no frame", json(noFrame.c_str()), "TexturePacker JSON, frame \"c\": \"frame\" is missing"},
        {"json no sourceSize", json(noSource.c_str()), "TexturePacker JSON, frame \"d\": \"sourceSize\" is missing"},
        {"json no spriteSourceSize", json(noSprite.c_str()),
         "TexturePacker JSON, frame \"e\": \"spriteSourceSize\" is missing"},
        {"json negative", json(negative.c_str()), "TexturePacker JSON, frame \"f\": negative width or height"},
        {"broken xml", sparrow("<a><SubTexture></a>"), "Sparrow XML, text: Invalid XML"},
        {"xml without element", sparrow("no/asset.xml"), "Sparrow XML, text: no XML element"},
        {"sparrow missing x", sparrow(R"(<a><SubTexture name="s" y="0" width="1" height="1"/></a>)"),
         "Sparrow XML, frame \"s\": SubTexture is missing attribute x"},
        {"sparrow missing name", sparrow(R"(<a><SubTexture x="0" y="0" width="1" height="1"/></a>)"),
         "Sparrow XML, SubTexture 1: SubTexture is missing attribute name"},
        {"sparrow trim missing",
         sparrow(R"(<a><SubTexture name="t" x="0" y="0" width="1" height="1" frameX="0"/></a>)"),
         "Sparrow XML, frame \"t\": SubTexture is missing attribute frameY"},
        {"sparrow not a number", sparrow(R"(<a><SubTexture name="u" x="left" y="0" width="1" height="1"/></a>)"),
         "Sparrow XML, frame \"u\": attribute x is not a number"},
        {"sparrow negative", sparrow(R"(<a><SubTexture name="v" x="0" y="0" width="1" height="-1"/></a>)"),
         "Sparrow XML, frame \"v\": negative width or height"},
        {"tp xml without element", tpXml(""), "TexturePacker XML, text: no XML element"},
        {"tp xml not a number", tpXml(R"(<a><sprite n="w" x="0" y="0" w="wide" h="1"/></a>)"),
         "TexturePacker XML, frame \"w\": attribute w is not a number"},
        {"tp xml negative", tpXml(R"(<a><sprite n="n" x="0" y="0" w="-1" h="1"/></a>)"),
         "TexturePacker XML, frame \"n\": negative width or height"},
        {"libgdx short", gdx("no/such/asset.atlas"), "LibGDX atlas, line 1: the text ends inside its header"},
        {"libgdx negative",
         gdx("\n\na\nb\nc\nrepeat: none\nf\n rotate: false\n xy: 0, 0\n size: -3, 4\n orig: 3, 4\n offset: 0, 0\n "
             "index: -1"),
         "LibGDX atlas, line 10: negative width or height"},
        {"ssp without =", ssp("\n a = 0 0 1 1\n\nbroken line\n"), "SpriteSheetPacker, line 4: no \"=\""},
        {"ssp negative", ssp("a = 0 0 -1 1"), "SpriteSheetPacker, line 1: negative width or height"},
    };
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh key for each case keeps a collection left by one case from hiding a failure in
        // the next.
        auto src = source("bad " + std::to_string(index++));
        std::string message;
        try {
            c.read(src);
        } catch (const runtime::Error& e) {
            message = e.what();
        }
        // rfind at position 0 is a prefix test, so text after the expected part is allowed.
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
        // A failed read must leave no collection attached to the graphic.
        EXPECT_FALSE(VwAtlasFrames::findFrame(src.as<VwGraphic>()));
        // A good description still reads afterwards.
        auto good = VwAtlasFrames::fromSpriteSheetPacker(src, std::string("g = 0 0 2 2"));
        ASSERT_TRUE(good);
        EXPECT_TRUE(good->getByName("g"));
    }
}

// Painting a frame makes a bitmap of its source size: a description asking for more than an image
// may hold (or for a size that is no number) is refused like any bad description, and the same
// graphic then reads a good one and draws it.
TEST_F(AtlasFramesTest, SizesNoImageCouldHoldAreRefusedAndTheGraphicReadsAGoodDescriptionAfter) {
    struct Case {
        const char* what;
        size_t reader;  // in readers(): the format, and the good description read afterwards
        Dynamic description;
        const char* expected;  // empty: read
    };
    // 268435456 is 16384 × 16384, the largest size in the cases below that reads.
    const std::string limit = " is more than an image may hold (268435456 pixels)";
    const std::string gdxHeader = "\nsheet.png\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    auto gdx = [&](const char* size, const char* orig) {
        return Dynamic(gdxHeader + "big\n  rotate: false\n  xy: 0, 0\n  size: " + size + "\n  orig: " + orig +
                       "\n  offset: 0, 0\n  index: -1\n");
    };
    auto json = [](const char* sourceSize) {
        return Dynamic(std::string(R"({"frames":{"big":{"frame":{"x":0,"y":0,"w":8,"h":8},"sourceSize":)") +
                       sourceSize + R"(,"spriteSourceSize":{"x":0,"y":0}}}})");
    };
    // JSON text holds only finite numbers; a description already parsed may hold any.
    const Dynamic parsed = runtime::parseJson(json(R"({"w":8,"h":8})").asString());
    // Walks the parsed record down to big's spriteSourceSize and sets x to infinity, a value JSON
    // text cannot hold.
    parsed.asRecord()
        ->get("frames")
        .asRecord()
        ->get("big")
        .asRecord()
        ->get("spriteSourceSize")
        .asRecord()
        ->set("x", std::numeric_limits<double>::infinity());
    auto text = [](const char* t) { return Dynamic(std::string(t)); };
    // thin is refused although its width × height is 0; 16384 × 16385 is one row past the limit,
    // while 16384 × 16384 reads.
    const Case cases[] = {
        {"json source 30000 x 30000", 0, json(R"({"w":30000,"h":30000})"),
         "TexturePacker JSON, frame \"big\": source size 30000 x 30000"},
        {"parsed json offset at infinity", 1, parsed,
         "TexturePacker JSON, frame \"big\": a position, size or offset is not a finite number"},
        {"sparrow source 2e9 x 2e9", 2,
         text(R"(<a><SubTexture name="big" x="0" y="0" width="8" height="8" frameX="0" frameY="0" )"
              R"(frameWidth="2000000000" frameHeight="2000000000"/></a>)"),
         "Sparrow XML, frame \"big\": source size 2000000000 x 2000000000"},
        {"sparrow width beyond a double", 2,
         text(R"(<a><SubTexture name="wide" x="0" y="0" width="1e999" height="8"/></a>)"),
         "Sparrow XML, frame \"wide\": a position, size or offset is not a finite number"},
        {"texturepacker xml source 30000 x 30000", 3,
         text(R"(<a><sprite n="big" x="0" y="0" w="8" h="8" oX="0" oY="0" oW="30000" oH="30000"/></a>)"),
         "TexturePacker XML, frame \"big\": source size 30000 x 30000"},
        {"libgdx orig 30000 x 30000", 4, gdx("8, 8", "30000, 30000"),
         "LibGDX atlas, line 9: source size 30000 x 30000"},
        {"spritesheetpacker 30000 x 30000", 6, text("big = 0 0 30000 30000"),
         "SpriteSheetPacker, line 1: size 30000 x 30000"},
        {"a row of 300 million pixels", 6, text("thin = 0 0 300000000 0"),
         "SpriteSheetPacker, line 1: size 300000000 x 0"},
        {"one more row than the limit", 6, text("edge = 0 0 16384 16385"),
         "SpriteSheetPacker, line 1: size 16384 x 16385"},
        {"as large as an image may be", 6, text("edge = 0 0 16384 16384"), ""},
    };
    const std::vector<Reader> formats = readers();
    int index = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Reader& format = formats[c.reader];
        auto src = source("huge " + std::to_string(index++));
        const std::string message = errorOf([&] {
            // Text descriptions go through the chosen reader; the parsed record goes straight to
            // fromTexturePackerJson, since it is not a string.
            if (c.description.isString())
                format.read(src, c.description.asString());
            else
                VwAtlasFrames::fromTexturePackerJson(src, c.description);
        });
        // An empty expected message means the description must read without error.
        if (!*c.expected) {
            EXPECT_EQ(message, "");
            continue;
        }
        EXPECT_EQ(message.rfind(c.expected, 0), 0u) << message;
        // Only size refusals end with the limit text; non-finite values have a message of their
        // own.
        if (message.find("not a finite number") == std::string::npos) {
            EXPECT_TRUE(message.ends_with(limit)) << message;
        }
        EXPECT_FALSE(VwAtlasFrames::findFrame(src.as<VwGraphic>()));
        // The same graphic then reads the format's good description and draws plain upright, so
        // the refusal left nothing behind.
        auto good = format.read(src, format.text);
        ASSERT_TRUE(good);
        EXPECT_EQ(mismatches(good->getByName("plain")), 0);
    }
}

TEST_F(AtlasFramesTest, AddBorderInsetsEveryFrameOnce) {
    auto atlas = VwAtlasFrames::fromSpriteSheetPacker(source("border"), std::string("a = 0 0 10 8\nb = 20 20 8 10"));
    auto border = VwPoint::get(1, 2);
    auto inset = runtime::cast<VwAtlasFrames>(atlas->addBorder(border));
    ASSERT_TRUE(inset);
    EXPECT_NE(inset, atlas);
    // Border (1, 2) moves a's corner by (1, 2) and shrinks it by twice that: 10 − 2 = 8 wide and 8
    // − 4 = 4 high.
    EXPECT_EQ(rect(inset, "a"), (Four{1, 2, 8, 4}));
    // The original collection keeps its frames unchanged.
    EXPECT_EQ(rect(atlas, "a"), (Four{0, 0, 10, 8}));
    // Asking again with the same border returns the same inset collection rather than a new one.
    EXPECT_EQ(atlas->addBorder(border), inset);
    // The inset is found on the graphic that parent refers to, under that border.
    EXPECT_EQ(VwAtlasFrames::findFrame(atlas->parent.lock(), border), inset);
    // The point taken from VwPoint::get is handed back only after the last call that reads it.
    border->put();
}
