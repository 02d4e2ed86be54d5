/*
 * Checks that splitting rendering into horizontal bands across worker threads gives the same
 * pixels as painting on one thread. RandomScene builds a display tree from a seeded generator,
 * covering every drawable kind, and can make sources read the picture being painted. The fixture
 * installs the headless backend, creates a 97×83 stage and forces banding of every drawing.
 * TearDown restores the pool size and banding from the environment. Each test compares
 * frame-buffer pixels read after resizing the shared worker pool, so a difference points at
 * banding, not at the scene.
 */
#include "platform/render/DrawList.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Bitmap.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "platform/text/TextFormat.h"

using namespace platform;
using render::DrawList;
using render::WorkerPool;
using runtime::make;
using runtime::Ref;

namespace {

// Every kind of thing the renderer draws, placed at random: vector fills and lines with every cap and joint,
// bitmap fills, tiles under every flag, triangles, bitmaps, text, nested transforms, alpha, colour transforms,
// blend modes and scroll rectangles, and fills and tiles that read the picture they are drawn into.
class RandomScene {
public:
    // The target is held by reference, so it must outlive the scene. Every choice comes from the
    // seed, so one seed always rebuilds the same 6 to 14 top-level objects.
    RandomScene(unsigned seed, Sprite& root, BitmapData& target) : random_(seed), target_(target) {
        for (int i = 0, n = between(6, 14); i < n; ++i) root.addChild(object(0));
    }

private:
    // uniform_int_distribution includes both ends, so between(0, 2) yields 0, 1 or 2.
    int between(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(random_); }
    // The range is half-open: hi itself is never returned.
    double real(double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random_); }
    bool chance(double p) { return real(0, 1) < p; }
    // Only the low 24 bits are kept; callers supply their own alpha.
    uint32_t color() { return uint32_t(random_()) & 0xFFFFFF; }

    Ref<BitmapData> bitmap() {
        // Each side is 3 to 24 pixels, and 80% of bitmaps carry transparency. The minimum of 3
        // keeps tiles() able to cut a 1-pixel-inset rectangle.
        auto b = make<BitmapData>(between(3, 24), between(3, 24), chance(0.8), 0);
        for (int y = 0; y < b->get_height(); ++y)
            for (int x = 0; x < b->get_width(); ++x) {
                // About 20% of pixels are fully clear, 40% opaque (0.8 × 0.5) and 40% translucent
                // in 1..254, so every compositing case appears.
                const uint32_t alpha = chance(0.2) ? 0 : chance(0.5) ? 255 : uint32_t(between(1, 254));
                b->setPixel32(x, y, alpha << 24 | color());
            }
        return b;
    }

    // Mostly the target's own size, sometimes the target itself.
    Ref<BitmapData> source() { return chance(0.1) ? Ref<BitmapData>(&target_) : bitmap(); }

    void place(DisplayObject& o) {
        // Positions reach past the 97×83 target on both sides, so objects get clipped at every
        // edge.
        o.set_x(real(-20, 90));
        o.set_y(real(-20, 80));
        if (chance(0.4)) o.set_rotation(real(-180, 180));
        if (chance(0.4)) {
            // A negative horizontal scale mirrors the object, which reverses winding and span
            // direction.
            o.set_scaleX(real(-2, 3));
            o.set_scaleY(real(0.2, 3));
        }
        if (chance(0.3)) o.set_alpha(real(0, 1));
        if (chance(0.2))
            o.set_colorTransform(ColorTransform(real(0, 1.5), real(0, 1), real(0, 1.2), real(0, 1), real(-60, 60), 0,
                                                real(-30, 30), real(-100, 0)));
        // between(0, 7) indexes all eight entries; adding a mode means raising that bound too.
        static const BlendMode modes[] = {BlendMode::NORMAL,     BlendMode::ADD,      BlendMode::MULTIPLY,
                                          BlendMode::SCREEN,     BlendMode::SUBTRACT, BlendMode::LIGHTEN,
                                          BlendMode::DIFFERENCE, BlendMode::OVERLAY};
        if (chance(0.25)) o.set_blendMode(modes[between(0, 7)]);
        if (chance(0.15)) o.set_scrollRect(make<Rectangle>(real(-5, 10), real(-5, 10), real(5, 60), real(5, 60)));
    }

    Ref<DisplayObject> object(int depth) {
        Ref<DisplayObject> o;
        // Case 3, a container with children, is only possible below depth 2. Nesting therefore
        // stops with leaves at depth 2, three levels under the root.
        switch (between(0, depth < 2 ? 3 : 2)) {
            case 0: {
                auto b = make<Bitmap>(source(), chance(0.5) ? PixelSnapping::AUTO : PixelSnapping::NEVER, chance(0.5));
                o = b;
                break;
            }
            case 1: {
                auto t = make<TextField>();
                t->set_defaultTextFormat(make<TextFormat>("_sans", real(8, 20), color()));
                // The second text has two lines.
                t->set_text(chance(0.5) ? "Band edges" : "Ag\nqy 42");
                t->background = chance(0.5);
                t->backgroundColor = color();
                t->border = chance(0.5);
                o = t;
                break;
            }
            case 2: {
                auto s = make<Sprite>();
                drawing(*s->get_graphics());
                o = s;
                break;
            }
            default: {
                auto s = make<Sprite>();
                if (chance(0.5)) drawing(*s->get_graphics());
                // Children are built at depth + 1, which is what bounds the recursion.
                for (int i = 0, n = between(1, 4); i < n; ++i) s->addChild(object(depth + 1));
                o = s;
                break;
            }
        }
        // Every object, containers included, gets its own transform, alpha, colour transform,
        // blend mode and scroll rectangle. Those settings compose down the tree.
        place(*o);
        return o;
    }

    void drawing(Graphics& g) {
        // Each Graphics gets 1 to 5 operations, each drawn from five kinds.
        for (int i = 0, n = between(1, 5); i < n; ++i) {
            switch (between(0, 4)) {
                case 0:
                    fill(g);
                    shape(g);
                    g.endFill();
                    break;
                case 1:
                    // Thickness is 0 one time in five. Caps and joints are cast from 0..2, so all
                    // three values of each enum appear.
                    g.lineStyle(chance(0.2) ? 0 : real(0.5, 9), color(), real(0.2, 1), false, LineScaleMode::NORMAL,
                                CapsStyle(between(0, 2)), JointStyle(between(0, 2)), real(1, 5));
                    if (chance(0.5)) fill(g);
                    shape(g);
                    g.endFill();
                    // The no-argument call ends the stroke, so later fills on the same Graphics
                    // are drawn unstroked.
                    g.lineStyle();
                    break;
                case 2:
                    tiles(g);
                    break;
                case 3:
                    triangles(g);
                    break;
                default:
                    // Case 4 draws an open stroked path with no fill.
                    g.lineStyle(real(1, 4), color(), 1);
                    g.moveTo(real(-10, 60), real(-10, 60));
                    for (int k = 0, m = between(1, 6); k < m; ++k)
                        if (chance(0.5))
                            g.lineTo(real(-10, 60), real(-10, 60));
                        else
                            g.curveTo(real(-10, 60), real(-10, 60), real(-10, 60), real(-10, 60));
                    g.lineStyle();
                    break;
            }
        }
    }

    void fill(Graphics& g) {
        // Solid colour 60% of the time. Otherwise a bitmap fill under a random skewed matrix,
        // whose source may be the target itself.
        if (chance(0.6)) return g.beginFill(color(), real(0, 1));
        const Matrix m(real(-2, 2), real(-1, 1), real(-1, 1), real(-2, 2), real(-10, 10), real(-10, 10));
        g.beginBitmapFill(source(), &m, chance(0.5), chance(0.5));
    }

    void shape(Graphics& g) {
        // Width and height can be negative, drawing shapes backwards from their origin.
        const double x = real(-10, 50), y = real(-10, 50), w = real(-5, 60), h = real(-5, 60);
        switch (between(0, 4)) {
            case 0:
                return g.drawRect(x, y, w, h);
            case 1:
                return g.drawCircle(x, y, real(0, 30));
            case 2:
                return g.drawEllipse(x, y, w, h);
            case 3:
                return g.drawRoundRect(x, y, w, h, real(0, 20), real(0, 20));
            default:
                // Case 4 builds a path of 2 to 7 segments mixing straight lines and curves, inside
                // the caller's fill.
                g.moveTo(x, y);
                for (int k = 0, m = between(2, 7); k < m; ++k)
                    if (chance(0.5))
                        g.lineTo(real(-10, 60), real(-10, 60));
                    else
                        g.curveTo(real(-10, 60), real(-10, 60), real(-10, 60), real(-10, 60));
        }
    }

    void tiles(Graphics& g) {
        static const int32_t blends[] = {Graphics::TILE_BLEND_NORMAL, Graphics::TILE_BLEND_ADD,
                                         Graphics::TILE_BLEND_MULTIPLY, Graphics::TILE_BLEND_SCREEN,
                                         Graphics::TILE_BLEND_SUBTRACT};
        auto sheet = make<Tilesheet>(source());
        const int w = sheet->get_bitmap()->get_width(), h = sheet->get_bitmap()->get_height();
        // Tile 0 is the top-left corner, at most 5×7.
        sheet->addTileRect(Rectangle(0, 0, std::min(w, 5), std::min(h, 7)));
        const Point centre(1.5, 2);
        // Tile 1 starts at (1, 1) with centre (1.5, 2). Width and height stay at least 2, since
        // bitmaps are at least 3 on a side.
        sheet->addTileRect(Rectangle(1, 1, w - 1, h - 1), &centre);
        // One blend is chosen, then each of the six layout flags is added with probability 1/2,
        // giving 64 layouts per blend.
        int32_t flags = blends[between(0, 4)];
        for (int32_t flag : {Graphics::TILE_SCALE, Graphics::TILE_ROTATION, Graphics::TILE_RGB, Graphics::TILE_ALPHA,
                             Graphics::TILE_TRANS_2x2, Graphics::TILE_RECT})
            if (chance(0.5)) flags |= flag;
        std::vector<double> data;
        // Per tile, the data is x, y, then four rectangle values or a tile index, then scale,
        // rotation, 2×2 matrix, RGB and alpha, each only if its flag is set.
        for (int k = 0, n = between(1, 12); k < n; ++k) {
            // Whole pixels half the time: those blit straight to the rows.
            const bool whole = chance(0.5);
            data.push_back(whole ? between(-10, 80) : real(-10, 80));
            data.push_back(whole ? between(-10, 70) : real(-10, 70));
            if (flags & Graphics::TILE_RECT) {
                // The origin lies in 0..w-2 but the size can reach w, so rectangles may run past
                // the bitmap's right and bottom edges.
                data.insert(data.end(), {double(between(0, w - 2)), double(between(0, h - 2)), double(between(1, w)),
                                         double(between(1, h))});
            } else {
                data.push_back(between(0, 1));
            }
            // Whole-pixel tiles take identity scale, rotation and matrix, so they stay
            // pixel-aligned.
            if (flags & Graphics::TILE_SCALE) data.push_back(whole ? 1 : real(0.3, 3));
            if (flags & Graphics::TILE_ROTATION) data.push_back(whole ? 0 : real(-4, 4));
            if (flags & Graphics::TILE_TRANS_2x2) {
                if (whole)
                    data.insert(data.end(), {1, 0, 0, 1});
                else
                    data.insert(data.end(), {real(-2, 2), real(-2, 2), real(-2, 2), real(-2, 2)});
            }
            if (flags & Graphics::TILE_RGB) data.insert(data.end(), {real(0, 1), real(0, 1), real(0, 1)});
            if (flags & Graphics::TILE_ALPHA) data.push_back(real(0, 1));
        }
        g.drawTiles(sheet, data, chance(0.5), flags);
    }

    void triangles(Graphics& g) {
        fill(g);
        std::vector<double> vertices, uvs;
        std::vector<int32_t> colors;
        // The vertex count is always a multiple of 3 (3 to 12), so with no index list every
        // consecutive triple is a triangle.
        for (int k = 0, n = 3 * between(1, 4); k < n; ++k) {
            vertices.insert(vertices.end(), {real(-10, 70), real(-10, 70)});
            // UVs range over -0.5..1.5, so bitmap-filled triangles sample past the source's edges.
            uvs.insert(uvs.end(), {real(-0.5, 1.5), real(-0.5, 1.5)});
            // Per-vertex colours use all 32 bits, alpha included.
            colors.push_back(int32_t(uint32_t(random_())));
        }
        g.drawTriangles(vertices, nullptr, chance(0.7) ? &uvs : nullptr, TriangleCulling(between(0, 2)),
                        chance(0.5) ? &colors : nullptr, chance(0.3) ? Graphics::TILE_BLEND_ADD : 0);
        g.endFill();
    }

    // Scenes depend on the exact order of generator calls, so inserting or removing one changes
    // every later choice for the same seed.
    std::mt19937 random_;
    BitmapData& target_;
};

// The pictures drawn with `threads` threads, every drawing split into bands however small.
class DrawListTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The backend is installed before Lib::create, which then builds the stage at WIDTH×HEIGHT
        // with background 0x336699.
        headless = HeadlessBackend::install();
        Lib::create(nullptr, WIDTH, HEIGHT, 60, 0x336699);
        // Banding everything splits even tiny drawings, so band edges cross every primitive.
        DrawList::setBandEverything(true);
    }
    void TearDown() override {
        // Restores pool size and banding as the environment sets them, so later tests start from
        // the default state.
        WorkerPool::shared().resize(WorkerPool::threadsFromEnvironment());
        DrawList::setBandEverything(std::getenv("VELDER_RENDER_THREADS") != nullptr);
    }

    std::vector<uint32_t> pixels(const BitmapData& b) {
        // Copies width × height words, so pixels() must hold rows with no padding.
        return {b.pixels(), b.pixels() + b.get_width() * b.get_height()};
    }

    // Odd sizes make band heights uneven for most thread counts.
    static constexpr int WIDTH = 97, HEIGHT = 83;
    Ref<HeadlessBackend> headless;
};

}  // namespace

// The stage's frame, and the same scene drawn into a transparent bitmap, come out byte for byte the same
// whether one thread paints them or eight (or three, whose bands are uneven).
TEST_F(DrawListTest, RandomScenesAreTheSameOnOneThreadAsInBands) {
    // Odd seeds make self-reading sources point at the stage's frame buffer, even seeds at the
    // transparent bitmap.
    for (unsigned seed = 1; seed <= 24; ++seed) {
        auto root = make<Sprite>();
        Lib::current()->addChild(root);
        // A translucent start colour exercises compositing onto alpha. The saved copy lets every
        // thread count start from the same pixels.
        auto transparent = make<BitmapData>(WIDTH, HEIGHT, true, 0x40FF8000), before = transparent->clone();
        // Some fills and tiles read the picture they are drawn into, as it is being painted.
        RandomScene scene(seed, *root, seed % 2 ? Lib::stage()->frameBuffer() : *transparent);
        std::vector<std::vector<uint32_t>> frames, drawn;
        // Three threads give bands of unequal height over 83 rows.
        for (int threads : {1, 3, 8}) {
            WorkerPool::shared().resize(threads);
            // Reset before reading the frame, because on even seeds the stage's scene reads this
            // bitmap as a source.
            transparent->copyFrom(*before);
            frames.push_back(pixels(headless->frameBuffer()));
            // draw() composites over whatever is there, so the bitmap is reset again before
            // drawing into it.
            transparent->copyFrom(*before);
            transparent->draw(*root);
            drawn.push_back(pixels(*transparent));
        }
        // Each run is compared with the one-thread run at index 0.
        for (size_t i = 1; i < frames.size(); ++i) {
            EXPECT_EQ(frames[i], frames[0]) << "seed " << seed << ", run " << i;
            EXPECT_EQ(drawn[i], drawn[0]) << "seed " << seed << ", run " << i;
        }
        // Guards against a vacuous pass in which nothing was painted over the background.
        EXPECT_NE(frames[0], std::vector<uint32_t>(frames[0].size(), 0xFF336699)) << "seed " << seed;
        // Removing the root keeps the next seed's scene on the stage alone.
        Lib::current()->removeChild(root);
    }
}

// Hundreds of tiles in one drawTiles call, crossing band edges: whole-pixel, turned, scaled, smooth or not, with
// multipliers that change along the call or none. One thread and eight paint them alike, and alike with a call
// per tile.
TEST_F(DrawListTest, LongTileCallsAreTheSameInBandsAndAsACallPerTile) {
    // A fixed seed makes the 400-tile runs reproducible.
    std::mt19937 random(5);
    auto real = [&](double lo, double hi) { return std::uniform_real_distribution<double>(lo, hi)(random); };
    auto sheet = make<Tilesheet>(make<BitmapData>(40, 40, true, 0));
    for (int y = 0; y < 40; ++y)
        for (int x = 0; x < 40; ++x)
            sheet->get_bitmap()->setPixel32(x, y, uint32_t(random()) | (x % 7 == 0 ? 0 : 0xC0000000));
    const Point centre(4, 3);
    // A 9×7 tile at (2, 3) with its centre at (4, 3), used by cases without TILE_RECT.
    sheet->addTileRect(Rectangle(2, 3, 9, 7), &centre);
    constexpr int32_t RECT = Graphics::TILE_RECT, TRANS = Graphics::TILE_TRANS_2x2, RGB = Graphics::TILE_RGB,
                      ALPHA = Graphics::TILE_ALPHA;
    const struct {
        int32_t flags;
        bool turned, smooth;
    } cases[] = {
        {RECT, false, false},
        {RECT | TRANS | ALPHA, false, true},
        {RECT | TRANS | ALPHA, true, false},
        {RECT | TRANS | RGB | ALPHA, true, true},
        {TRANS | RGB | ALPHA | Graphics::TILE_BLEND_ADD, true, true},
        {Graphics::TILE_SCALE | Graphics::TILE_ROTATION | RGB, true, false},
    };
    for (const auto& c : cases) {
        std::vector<std::vector<double>> tiles;
        double tint[4] = {1, 1, 1, 1};
        for (int i = 0; i < 400; ++i) {
            // Unturned cases truncate to whole pixels. int() rounds toward zero, so -9.7 becomes
            // -9.
            std::vector<double> t{c.turned ? real(-10, 100) : double(int(real(-10, 100))),
                                  c.turned ? real(-10, 90) : double(int(real(-10, 90)))};
            if (c.flags & RECT)
                t.insert(t.end(), {double(int(real(0, 20))), double(int(real(0, 20))), double(int(real(1, 20))),
                                   double(int(real(1, 20)))});
            else
                t.push_back(0);
            if (c.flags & Graphics::TILE_SCALE) t.push_back(real(0.5, 2));
            if (c.flags & Graphics::TILE_ROTATION) t.push_back(real(-4, 4));
            if (c.flags & TRANS) {
                const double angle = real(-4, 4), scale = real(0.5, 2);
                // Turned tiles get a rotation scaled by 0.5..2. The others get the identity
                // matrix.
                if (c.turned)
                    t.insert(t.end(), {std::cos(angle) * scale, std::sin(angle) * scale, -std::sin(angle) * scale,
                                       std::cos(angle) * scale});
                else
                    t.insert(t.end(), {1, 0, 0, 1});
            }
            // Runs of tiles share their multipliers, as the engine's coloured batches mostly do.
            if (i % 23 == 0)
                for (double& m : tint) m = real(0, 4) < 1 ? 1 : real(0, 1);
            // tint[1..3] feed RGB and tint[0] alpha, in the order the flags lay them out.
            if (c.flags & RGB) t.insert(t.end(), {tint[1], tint[2], tint[3]});
            if (c.flags & ALPHA) t.push_back(tint[0]);
            tiles.push_back(t);
        }
        auto sprite = make<Sprite>();
        Lib::current()->addChild(sprite);
        std::vector<double> all;
        for (const auto& t : tiles) all.insert(all.end(), t.begin(), t.end());
        // All 400 tiles go in one call.
        sprite->get_graphics()->drawTiles(sheet, all, c.smooth, c.flags);
        WorkerPool::shared().resize(1);
        const std::vector<uint32_t> one = pixels(headless->frameBuffer());
        // The same frame read with eight threads must match the one-thread frame exactly.
        WorkerPool::shared().resize(8);
        EXPECT_EQ(pixels(headless->frameBuffer()), one) << "flags " << c.flags;
        sprite->get_graphics()->clear();
        // Eight threads are still active, so this compares per-tile calls in bands against the
        // single long call on one thread.
        for (const auto& t : tiles) sprite->get_graphics()->drawTiles(sheet, t, c.smooth, c.flags);
        EXPECT_EQ(pixels(headless->frameBuffer()), one) << "flags " << c.flags << ", a call per tile";
        // Guards against a vacuous pass with nothing drawn over the background.
        EXPECT_NE(one, std::vector<uint32_t>(one.size(), 0xFF336699));
        Lib::current()->removeChild(sprite);
    }
}
