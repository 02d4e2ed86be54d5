// drawTiles throughput. Each scene (10,000 tiles of 32 × 32 or 100 of 256 × 256 from one sheet, into an
// 800 × 800 opaque frame: whole-pixel, whole-pixel at alpha 0.5, turned and scaled with bilinear or with
// nearest sampling) is drawn by our rasteriser on one thread, by pixman and by SDL's software renderer in the
// same run. After the runs a table gives, from the medians of CPU time, our time over pixman's and over SDL's;
// our time over pixman's again with the two drawn in turns, frame by frame; each pixel rate as a share of a
// plain frame copy's; and how our picture differs from pixman's.
// A second table gives our wall-clock time for each scene painted in bands by 1, 2, 4 and 8 threads, beside a
// frame copy shared out the same way; a third, where splitting a small drawing into bands starts to pay.
// Measure the one-thread comparisons pinned to one core, the threads on a quiet machine, with repetitions:
//   taskset -c 2 raster_bench --benchmark_filter='^(FrameCopy|[A-Za-z]+/[A-Za-z]+/[a-zA-Z]+)$'
//     --benchmark_repetitions=9 --benchmark_report_aggregates_only=true
//   raster_bench --benchmark_filter='threads|Bands' --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <map>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "platform/display/Graphics.h"
#include "platform/render/DrawList.h"
#include "platform/render/WorkerPool.h"

using platform::render::DrawList;
using platform::render::WorkerPool;

namespace {

double seconds(clockid_t clock) {
    timespec t;
    clock_gettime(clock, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The CPU time all threads spent per iteration, in ms: what painting in bands costs beside what it saves.
class ProcessCpu {
public:
    explicit ProcessCpu(benchmark::State& state) : state_(state), start_(seconds(CLOCK_PROCESS_CPUTIME_ID)) {}
    ~ProcessCpu() {
        state_.counters["cpu_ms"] =
            (seconds(CLOCK_PROCESS_CPUTIME_ID) - start_) * 1e3 / double(std::max<int64_t>(1, state_.iterations()));
    }
    ProcessCpu(const ProcessCpu&) = delete;
    ProcessCpu& operator=(const ProcessCpu&) = delete;

private:
    benchmark::State& state_;
    double start_;
};

constexpr int SIZE = 800, SHEET = 256, SMALL = 32;

enum class Look { Whole, Half, Bilinear, Nearest };

struct Scene {
    const char* name;   // the benchmarks' prefix
    const char* label;  // its line in the table
    int tile;           // edge in pixels: SMALL tiles are cut from the sheet, a large one is the whole sheet
    int count;
    Look look;

    bool turned() const { return look == Look::Bilinear || look == Look::Nearest; }
    double alpha() const { return look == Look::Half ? 0.5 : 1; }
};

const Scene SCENES[] = {
    {"Small/Whole", "10,000 32x32 whole-pixel", SMALL, 10000, Look::Whole},
    {"Small/Half", "10,000 32x32 whole, alpha 0.5", SMALL, 10000, Look::Half},
    {"Small/Bilinear", "10,000 32x32 turned, bilinear", SMALL, 10000, Look::Bilinear},
    {"Small/Nearest", "10,000 32x32 turned, nearest", SMALL, 10000, Look::Nearest},
    {"Large/Whole", "100 256x256 whole-pixel", SHEET, 100, Look::Whole},
    {"Large/Half", "100 256x256 whole, alpha 0.5", SHEET, 100, Look::Half},
    {"Large/Bilinear", "100 256x256 turned, bilinear", SHEET, 100, Look::Bilinear},
    {"Large/Nearest", "100 256x256 turned, nearest", SHEET, 100, Look::Nearest},
};

struct Quad {
    int sx, sy;           // source corner in the sheet
    double x, y;          // where the tile's centre lands
    double angle, scale;  // radians, factor

    // Tile pixels to frame pixels, turning and scaling about the tile's centre.
    platform::Matrix placement(int tile) const {
        double c = std::cos(angle) * scale, s = std::sin(angle) * scale, h = tile / 2.0;
        return {c, s, -s, c, x - (c * h - s * h), y - (s * h + c * h)};
    }
};

// Sprite-like tiles: an opaque disc with a soft rim on a clear background, in varied colours.
runtime::Ref<platform::BitmapData> makeSheet() {
    auto sheet = runtime::make<platform::BitmapData>(SHEET, SHEET, true, 0);
    for (int y = 0; y < SHEET; ++y)
        for (int x = 0; x < SHEET; ++x) {
            double dx = x % SMALL - 15.5, dy = y % SMALL - 15.5, d = std::sqrt(dx * dx + dy * dy);
            uint32_t a = d < 13 ? 255 : d < 16 ? uint32_t(255 * (16 - d) / 3) : 0;
            sheet->setPixel32(x, y, a << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t((x + y) & 0xFF));
        }
    return sheet;
}

std::vector<Quad> makeQuads(const Scene& scene) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> cell(0, SHEET / scene.tile - 1), pos(0, SIZE - scene.tile);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi), scale(0.5, 1.5);
    std::vector<Quad> quads;
    for (int i = 0; i < scene.count; ++i) {
        Quad q{cell(random) * scene.tile,
               cell(random) * scene.tile,
               double(pos(random) + scene.tile / 2),
               double(pos(random) + scene.tile / 2),
               0,
               1};
        if (scene.turned()) {
            q.angle = angle(random);
            q.scale = scale(random);
        }
        quads.push_back(q);
    }
    return quads;
}

double pixelsPerFrame(const Scene& scene, const std::vector<Quad>& quads) {
    double sum = 0;
    for (const Quad& q : quads) sum += double(scene.tile) * scene.tile * q.scale * q.scale;
    return sum;
}

// ---- ours

constexpr int32_t TILE_FLAGS =
    platform::Graphics::TILE_ALPHA | platform::Graphics::TILE_TRANS_2x2 | platform::Graphics::TILE_RECT;

// The engine's tile layout: tx, ty, rect, a, b, c, d, alpha.
std::vector<double> tileData(const Scene& scene, const std::vector<Quad>& quads) {
    std::vector<double> data;
    for (const Quad& q : quads) {
        platform::Matrix m = q.placement(scene.tile);
        data.insert(data.end(), {m.tx, m.ty, double(q.sx), double(q.sy), double(scene.tile), double(scene.tile), m.a,
                                 m.b, m.c, m.d, scene.alpha()});
    }
    return data;
}

void drawOurs(platform::Graphics& graphics, const runtime::Ref<platform::Tilesheet>& sheet,
              const std::vector<double>& data, const Scene& scene, platform::BitmapData& target) {
    graphics.clear();
    graphics.drawTiles(sheet, data, scene.look == Look::Bilinear, TILE_FLAGS);
    graphics.drawInto(target, {});
}

void ours(benchmark::State& state, const Scene& scene, int threads) {
    WorkerPool::shared().resize(threads);
    auto sheet = runtime::make<platform::Tilesheet>(makeSheet());
    auto target = runtime::make<platform::BitmapData>(SIZE, SIZE, false, 0xFF000000);
    auto quads = makeQuads(scene);
    std::vector<double> data = tileData(scene, quads);
    platform::Graphics graphics;
    drawOurs(graphics, sheet, data, scene, *target);  // warm
    long before = allocations.load();
    {
        ProcessCpu cpu(state);
        for (auto _ : state) drawOurs(graphics, sheet, data, scene, *target);
    }
    state.counters["allocs/frame"] = double(allocations.load() - before) / double(state.iterations());
    state.counters["pixels/s"] =
        benchmark::Counter(pixelsPerFrame(scene, quads) * double(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(target->getPixel32(400, 400));
}

// ---- pixman: premultiplied pixels, a sub-image per tile so that turned tiles fade out at their own edge

class PixmanScene {
public:
    explicit PixmanScene(const Scene& scene) : scene_(scene), frame_(size_t(SIZE) * SIZE, 0xFF000000) {
        auto straight = makeSheet();
        sheet_.resize(size_t(SHEET) * SHEET);
        for (size_t i = 0; i < sheet_.size(); ++i) {
            uint32_t p = straight->pixels()[i], a = p >> 24;
            auto ch = [a](uint32_t c) { return (c * a + 127) / 255; };
            sheet_[i] = a << 24 | ch((p >> 16) & 0xFF) << 16 | ch((p >> 8) & 0xFF) << 8 | ch(p & 0xFF);
        }
        target_ = pixman_image_create_bits(PIXMAN_x8r8g8b8, SIZE, SIZE, frame_.data(), SIZE * 4);
        whole_ = pixman_image_create_bits(PIXMAN_a8r8g8b8, SHEET, SHEET, sheet_.data(), SHEET * 4);
        pixman_color_t half{0, 0, 0, 0x8000};
        if (scene.look == Look::Half) mask_ = pixman_image_create_solid_fill(&half);
        pixman_filter_t filter = scene.look == Look::Bilinear ? PIXMAN_FILTER_BILINEAR : PIXMAN_FILTER_NEAREST;
        for (int y = 0; y < SHEET; y += scene.tile)
            for (int x = 0; x < SHEET; x += scene.tile) {
                pixman_image_t* tile = pixman_image_create_bits(PIXMAN_a8r8g8b8, scene.tile, scene.tile,
                                                                sheet_.data() + y * SHEET + x, SHEET * 4);
                pixman_image_set_filter(tile, filter, nullptr, 0);
                tiles_.push_back(tile);
            }
    }
    ~PixmanScene() {
        for (pixman_image_t* image : tiles_) pixman_image_unref(image);
        if (mask_) pixman_image_unref(mask_);
        pixman_image_unref(whole_);
        pixman_image_unref(target_);
    }
    PixmanScene(const PixmanScene&) = delete;
    PixmanScene& operator=(const PixmanScene&) = delete;

    void draw(const std::vector<Quad>& quads) {
        const int t = scene_.tile;
        for (const Quad& q : quads) {
            if (!scene_.turned()) {
                pixman_image_composite32(PIXMAN_OP_OVER, whole_, mask_, target_, q.sx, q.sy, 0, 0, int(q.x) - t / 2,
                                         int(q.y) - t / 2, t, t);
                continue;
            }
            pixman_image_t* tile = tiles_[size_t((q.sy / t) * (SHEET / t) + q.sx / t)];
            platform::Matrix m = q.placement(t), inverse = m.inverted();
            pixman_transform_t transform = {{{pixman_double_to_fixed(inverse.a), pixman_double_to_fixed(inverse.c),
                                              pixman_double_to_fixed(inverse.tx)},
                                             {pixman_double_to_fixed(inverse.b), pixman_double_to_fixed(inverse.d),
                                              pixman_double_to_fixed(inverse.ty)},
                                             {0, 0, pixman_fixed_1}}};
            pixman_image_set_transform(tile, &transform);
            // The frame pixels the turned tile's corners enclose.
            double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY;
            for (auto [cx, cy] : {std::pair{0, 0}, {t, 0}, {0, t}, {t, t}}) {
                platform::Point p = m.transformPoint({double(cx), double(cy)});
                x0 = std::min(x0, p.x), y0 = std::min(y0, p.y), x1 = std::max(x1, p.x), y1 = std::max(y1, p.y);
            }
            int bx = int(std::floor(x0)), by = int(std::floor(y0));
            pixman_image_composite32(PIXMAN_OP_OVER, tile, nullptr, target_, bx, by, 0, 0, bx, by,
                                     int(std::ceil(x1)) - bx, int(std::ceil(y1)) - by);
        }
    }
    const std::vector<uint32_t>& frame() const { return frame_; }

private:
    const Scene& scene_;
    std::vector<uint32_t> sheet_, frame_;
    pixman_image_t *target_ = nullptr, *whole_ = nullptr, *mask_ = nullptr;
    std::vector<pixman_image_t*> tiles_;
};

void pixman(benchmark::State& state, const Scene& scene) {
    PixmanScene pixmanScene(scene);
    auto quads = makeQuads(scene);
    pixmanScene.draw(quads);
    for (auto _ : state) pixmanScene.draw(quads);
    state.counters["pixels/s"] =
        benchmark::Counter(pixelsPerFrame(scene, quads) * double(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(pixmanScene.frame()[400 * SIZE + 400]);
}

// ---- SDL's software renderer

void sdl(benchmark::State& state, const Scene& scene, bool tinted = false) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, scene.look == Look::Bilinear ? "1" : "0");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    auto sheet = makeSheet();
    SDL_Surface* sheetSurface =
        SDL_CreateRGBSurfaceWithFormatFrom(sheet->pixels(), SHEET, SHEET, 32, SHEET * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sheetSurface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (scene.look == Look::Half) SDL_SetTextureAlphaMod(texture, 128);
    if (tinted) {  // the same multipliers as the tinted tiles: 1, 0.5, 0.25 and alpha 0.75
        SDL_SetTextureColorMod(texture, 255, 128, 64);
        SDL_SetTextureAlphaMod(texture, 191);
    }
    auto quads = makeQuads(scene);
    auto frame = [&] {
        for (const Quad& q : quads) {
            SDL_Rect src{q.sx, q.sy, scene.tile, scene.tile};
            double w = scene.tile * q.scale;
            SDL_FRect dst{float(q.x - w / 2), float(q.y - w / 2), float(w), float(w)};
            if (scene.turned())
                SDL_RenderCopyExF(renderer, texture, &src, &dst, q.angle * 180 / std::numbers::pi, nullptr,
                                  SDL_FLIP_NONE);
            else
                SDL_RenderCopyF(renderer, texture, &src, &dst);
        }
        SDL_RenderFlush(renderer);
    };
    frame();
    for (auto _ : state) frame();
    state.counters["pixels/s"] =
        benchmark::Counter(pixelsPerFrame(scene, quads) * double(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(sheetSurface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// ---- baselines and the engine's other frame costs

// The memory bandwidth a frame of tiles is measured against: one 800 × 800 frame copied, in as many bands as
// there are threads, each thread copying its own.
void FrameCopy(benchmark::State& state, int threads) {
    WorkerPool& pool = WorkerPool::shared();
    pool.resize(threads);
    std::vector<uint32_t> from(size_t(SIZE) * SIZE, 0xFF336699), to(from.size());
    auto copy = [&] {
        pool.run(threads, [&](int band) {
            const size_t begin = from.size() * size_t(band) / size_t(threads);
            const size_t end = from.size() * size_t(band + 1) / size_t(threads);
            std::memcpy(to.data() + begin, from.data() + begin, (end - begin) * 4);
        });
    };
    copy();
    ProcessCpu cpu(state);
    for (auto _ : state) {
        copy();
        benchmark::ClobberMemory();
    }
    state.counters["pixels/s"] =
        benchmark::Counter(double(SIZE) * SIZE * double(state.iterations()), benchmark::Counter::kIsRate);
}

// A small drawing, an opaque square bitmap at whole pixels (the cheapest pixels there are: a copy), painted
// by the calling thread or split into bands over eight threads: where the bands start to pay decides how
// small a drawing the renderer leaves to the calling thread.
void Bands(benchmark::State& state, bool banded) {
    const auto side = int32_t(state.range(0));
    WorkerPool::shared().resize(banded ? 8 : 1);
    DrawList::setBandEverything(banded);
    auto target = runtime::make<platform::BitmapData>(SIZE, SIZE, false, 0xFF000000);
    auto square = runtime::make<platform::BitmapData>(side, side, false, 0xFF336699);
    const platform::Matrix at(1, 0, 0, 1, (SIZE - side) / 2, (SIZE - side) / 2);
    target->draw(*square, &at);
    {
        ProcessCpu cpu(state);
        for (auto _ : state) target->draw(*square, &at);
    }
    DrawList::setBandEverything(false);
    state.counters["pixels"] = double(side) * side;
}

// The camera's per-frame background: one solid rectangle over the whole frame, through the vector path.
void VectorFillFrame(benchmark::State& state) {
    WorkerPool::shared().resize(1);
    auto target = runtime::make<platform::BitmapData>(SIZE, SIZE, false, 0xFF000000);
    platform::Graphics graphics;
    auto frame = [&] {
        graphics.clear();
        graphics.beginFill(0x336699, 1);
        graphics.drawRect(-1, -1, SIZE + 2, SIZE + 2);
        graphics.endFill();
        graphics.drawInto(*target, {});
    };
    frame();
    long before = allocations.load();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = double(allocations.load() - before) / double(state.iterations());
    state.counters["pixels/s"] =
        benchmark::Counter(double(SIZE) * SIZE * double(state.iterations()), benchmark::Counter::kIsRate);
}

// The engine's coloured batches: red, green and blue multipliers before the alpha.
void oursTinted(benchmark::State& state, const Scene& scene) {
    WorkerPool::shared().resize(1);
    auto sheet = runtime::make<platform::Tilesheet>(makeSheet());
    auto target = runtime::make<platform::BitmapData>(SIZE, SIZE, false, 0xFF000000);
    auto quads = makeQuads(scene);
    std::vector<double> plain = tileData(scene, quads), data;
    for (size_t i = 0; i < plain.size(); i += 11) {
        data.insert(data.end(), plain.begin() + ptrdiff_t(i), plain.begin() + ptrdiff_t(i) + 10);
        data.insert(data.end(), {1.0, 0.5, 0.25, 0.75});
    }
    platform::Graphics graphics;
    auto frame = [&] {
        graphics.clear();
        graphics.drawTiles(sheet, data, false, TILE_FLAGS | platform::Graphics::TILE_RGB);
        graphics.drawInto(*target, {});
    };
    frame();
    long before = allocations.load();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = double(allocations.load() - before) / double(state.iterations());
    state.counters["pixels/s"] =
        benchmark::Counter(pixelsPerFrame(scene, quads) * double(state.iterations()), benchmark::Counter::kIsRate);
}

// Recording alone: the tile numbers copied into the drawing's command buffer.
void RecordTiles(benchmark::State& state) {
    auto sheet = runtime::make<platform::Tilesheet>(makeSheet());
    std::vector<double> data = tileData(SCENES[0], makeQuads(SCENES[0]));
    platform::Graphics graphics;
    for (auto _ : state) {
        graphics.clear();
        graphics.drawTiles(sheet, data, false, TILE_FLAGS);
        benchmark::ClobberMemory();
    }
}

// ---- the pictures compared, and the two drawn in turns

struct Difference {
    int inside = 0;        // largest channel difference away from any turned tile's edge
    int edge = 0;          // within a texel of some turned tile's edge
    double differing = 0;  // the share of pixels that differ by more than rounding, over 3 in a channel
};

// One frame from black by us and by pixman, compared on the colour channels.
Difference compare(const Scene& scene) {
    WorkerPool::shared().resize(1);
    auto quads = makeQuads(scene);
    auto sheet = runtime::make<platform::Tilesheet>(makeSheet());
    auto target = runtime::make<platform::BitmapData>(SIZE, SIZE, false, 0xFF000000);
    platform::Graphics graphics;
    drawOurs(graphics, sheet, tileData(scene, quads), scene, *target);
    PixmanScene theirs(scene);
    theirs.draw(quads);
    // Where a turned tile's edge passes: pixman fades to clear outside the tile, we repeat the edge texel.
    std::vector<bool> edge(size_t(SIZE) * SIZE, false);
    const double t = scene.tile;
    for (const Quad& q : scene.turned() ? quads : std::vector<Quad>{}) {
        platform::Matrix m = q.placement(scene.tile), inverse = m.inverted();
        double reach = t * q.scale * std::numbers::sqrt2 / 2 + 2;
        for (int y = std::max(0, int(q.y - reach)); y < std::min(SIZE, int(q.y + reach)); ++y)
            for (int x = std::max(0, int(q.x - reach)); x < std::min(SIZE, int(q.x + reach)); ++x) {
                platform::Point p = inverse.transformPoint({x + 0.5, y + 0.5});
                bool near = p.x > -1 && p.y > -1 && p.x < t + 1 && p.y < t + 1;
                bool deep = p.x > 1 && p.y > 1 && p.x < t - 1 && p.y < t - 1;
                if (near && !deep) edge[size_t(y) * SIZE + x] = true;
            }
    }
    Difference d;
    for (size_t i = 0; i < edge.size(); ++i) {
        uint32_t a = target->pixels()[i], b = theirs.frame()[i];
        int largest = 0;
        for (int shift = 0; shift < 24; shift += 8)
            largest = std::max(largest, std::abs(int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF)));
        int& where = edge[i] ? d.edge : d.inside;
        where = std::max(where, largest);
        d.differing += largest > 3;
    }
    d.differing /= double(edge.size());
    return d;
}

double threadSeconds() { return seconds(CLOCK_THREAD_CPUTIME_ID); }

// Our frame and pixman's drawn in turns, the median of their time ratios: a load that comes and goes on a
// shared machine weighs on both alike.
double alternating(const Scene& scene, int rounds) {
    WorkerPool::shared().resize(1);
    auto quads = makeQuads(scene);
    auto sheet = runtime::make<platform::Tilesheet>(makeSheet());
    auto target = runtime::make<platform::BitmapData>(SIZE, SIZE, false, 0xFF000000);
    std::vector<double> data = tileData(scene, quads), ratios;
    platform::Graphics graphics;
    PixmanScene theirs(scene);
    for (int i = 0; i < rounds; ++i) {
        double start = threadSeconds();
        drawOurs(graphics, sheet, data, scene, *target);
        double middle = threadSeconds();
        theirs.draw(quads);
        ratios.push_back((middle - start) / (threadSeconds() - middle));
    }
    std::nth_element(ratios.begin(), ratios.begin() + rounds / 2, ratios.end());
    return ratios[size_t(rounds / 2)];
}

constexpr int THREADS[] = {1, 2, 4, 8};
constexpr int BAND_SIDES[] = {32, 64, 128, 256, 512};

std::string threadsName(const std::string& name, int threads) {
    return threads == 1 ? name : name + "/threads:" + std::to_string(threads);
}

// Prints each run, then the tables of ratios from the medians (or the single runs): of CPU time for one
// thread against pixman and SDL, of wall-clock time for the threads.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string name = r.run_name.function_name + (r.run_name.args.empty() ? "" : "/" + r.run_name.args);
            const double unit = benchmark::GetTimeUnitMultiplier(r.time_unit);
            seconds_[name] = r.GetAdjustedCPUTime() / unit;
            wall_[name] = r.GetAdjustedRealTime() / unit;
            if (auto cpu = r.counters.find("cpu_ms"); cpu != r.counters.end()) cpu_[name] = cpu->second.value;
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        printAgainstOthers();
        printThreads();
        printBands();
    }

private:
    static double find(const std::map<std::string, double>& times, const std::string& name) {
        auto it = times.find(name);
        return it == times.end() ? NAN : it->second;
    }

    void printAgainstOthers() {
        auto time = [this](const std::string& name) { return find(seconds_, name); };
        double copyRate = double(SIZE) * SIZE / time("FrameCopy");
        std::printf("\nFrame copy 800 x 800: %.0f us, %.0f M pixels/s\n", time("FrameCopy") * 1e6, copyRate / 1e6);
        std::printf("%-30s %7s %7s %7s %7s %7s %7s %6s %6s  %s\n", "scene (ms)", "ours", "pixman", "/pixman", "in turn",
                    "SDL", "/SDL", "%copy", "pixman", "largest difference from pixman");
        for (const Scene& s : SCENES) {
            std::string name = s.name;
            double ours = time(name + "/ours"), theirs = time(name + "/pixman"), sdl = time(name + "/SDL");
            if (std::isnan(ours) || std::isnan(theirs)) continue;
            double pixels = pixelsPerFrame(s, makeQuads(s));
            Difference d = compare(s);
            std::printf("%-30s %7.2f %7.2f %6.2fx %6.2fx %7.2f %6.2fx %5.0f%% %5.0f%%  %d", s.label, ours * 1e3,
                        theirs * 1e3, ours / theirs, alternating(s, s.turned() ? 15 : 60), sdl * 1e3, ours / sdl,
                        100 * pixels / ours / copyRate, 100 * pixels / theirs / copyRate, d.inside);
            if (s.turned())
                std::printf(" inside tiles, %d at their edges (pixman fades out past the edge, we repeat it)", d.edge);
            std::printf("; %.3f%% of pixels differ by more than 3\n", 100 * d.differing);
        }
        double tinted = time("Small/WholeTinted/ours"), tintedSdl = time("Small/WholeTinted/SDL");
        if (!std::isnan(tinted))
            std::printf("%-30s %7.2f %7s %7s %7s %7.2f %6.2fx\n", "10,000 32x32 whole, tinted", tinted * 1e3, "-", "-",
                        "-", tintedSdl * 1e3, tinted / tintedSdl);
    }

    // Wall-clock milliseconds by threads, 8 threads' speed-up over one, and the CPU time 8 threads spend
    // over what one does.
    void printThreads() {
        auto wall = [this](const std::string& name) { return find(wall_, name); };
        auto cpu = [this](const std::string& name) { return find(cpu_, name); };
        if (std::isnan(wall(threadsName("Small/Whole/ours", 8)))) return;
        std::printf("\n%-30s", "threads (wall ms)");
        for (int t : THREADS) std::printf(" %7d", t);
        std::printf(" %8s %8s\n", "8 vs 1", "CPU 8/1");
        auto row = [&](const char* label, const std::string& name, double scale) {
            std::printf("%-30s", label);
            for (int t : THREADS) std::printf(" %7.3f", wall(threadsName(name, t)) * scale);
            std::printf(" %7.2fx %7.2fx\n", wall(name) / wall(threadsName(name, 8)),
                        cpu(threadsName(name, 8)) / cpu(name));
        };
        for (const Scene& s : SCENES) row(s.label, std::string(s.name) + "/ours", 1e3);
        row("frame copy 800 x 800", "FrameCopy", 1e3);
        const double copy8 = wall(threadsName("FrameCopy", 8)), copy1 = wall("FrameCopy");
        std::printf("frame copy rate: %.1f G pixels/s on one thread, %.1f G pixels/s on 8\n",
                    double(SIZE) * SIZE / copy1 / 1e9, double(SIZE) * SIZE / copy8 / 1e9);
    }

    // A small drawing on the calling thread against the same in bands over 8 threads.
    void printBands() {
        auto wall = [this](const std::string& name) { return find(wall_, name); };
        if (std::isnan(wall("Bands/calling thread/64"))) return;
        std::printf("\n%-30s %10s %10s %8s %8s\n", "opaque square (us)", "1 thread", "8 bands", "bands/1", "CPU");
        for (int side : BAND_SIDES) {
            const std::string arg = std::to_string(side);
            const double one = wall("Bands/calling thread/" + arg), banded = wall("Bands/8 threads/" + arg);
            char label[64];
            std::snprintf(label, sizeof label, "%d x %d (%d pixels)", side, side, side * side);
            std::printf("%-30s %10.1f %10.1f %7.2fx %7.2fx\n", label, one * 1e6, banded * 1e6, banded / one,
                        find(cpu_, "Bands/8 threads/" + arg) / find(cpu_, "Bands/calling thread/" + arg));
        }
    }

    std::map<std::string, double> seconds_, wall_, cpu_;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    benchmark::RegisterBenchmark("FrameCopy", FrameCopy, 1)->Unit(benchmark::kMicrosecond);
    for (const Scene& s : SCENES) {
        std::string name = s.name;
        benchmark::RegisterBenchmark((name + "/ours").c_str(), ours, s, 1)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/pixman").c_str(), pixman, s)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((name + "/SDL").c_str(), [&s](benchmark::State& st) {
            sdl(st, s);
        })->Unit(benchmark::kMillisecond);
    }
    benchmark::RegisterBenchmark("Small/WholeTinted/ours", oursTinted, SCENES[0])->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("Small/WholeTinted/SDL", [](benchmark::State& st) {
        sdl(st, SCENES[0], true);
    })->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("VectorFillFrame", VectorFillFrame)->Unit(benchmark::kMillisecond);
    benchmark::RegisterBenchmark("RecordTiles", RecordTiles)->Unit(benchmark::kMicrosecond);
    // The threads, in wall-clock time: the calling thread's CPU time leaves out the workers'.
    for (int threads : THREADS) {
        if (threads == 1) continue;
        for (const Scene& s : SCENES)
            benchmark::RegisterBenchmark(threadsName(std::string(s.name) + "/ours", threads).c_str(), ours, s, threads)
                ->Unit(benchmark::kMillisecond)
                ->UseRealTime();
        benchmark::RegisterBenchmark(threadsName("FrameCopy", threads).c_str(), FrameCopy, threads)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
    }
    for (bool banded : {false, true})
        for (int side : BAND_SIDES)
            benchmark::RegisterBenchmark(banded ? "Bands/8 threads" : "Bands/calling thread", Bands, banded)
                ->Arg(side)
                ->Unit(benchmark::kMicrosecond)
                ->UseRealTime();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
