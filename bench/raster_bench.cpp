// drawTiles throughput: 10,000 quads of 32 × 32 from one sheet into an 800 × 800 frame, at whole-pixel
// positions and rotated and scaled with bilinear sampling, against SDL's software renderer drawing the
// same quads onto a software surface in the same run.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <atomic>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <new>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "platform/display/Graphics.h"

namespace {

// Counts heap allocations, to show that the warm drawing path makes none.
std::atomic<long> allocations{0};

constexpr int SIZE = 800, TILE = 32, COUNT = 10000, SHEET = 256;

struct Quad {
    int sx, sy;           // source corner in the sheet
    double x, y;          // where the tile's centre lands
    double angle, scale;  // radians, factor
};

// Sprite-like tiles: an opaque disc with a soft rim on a clear background, in varied colours.
runtime::Ref<platform::BitmapData> makeSheet() {
    auto sheet = runtime::make<platform::BitmapData>(SHEET, SHEET, true, 0);
    for (int y = 0; y < SHEET; ++y)
        for (int x = 0; x < SHEET; ++x) {
            double dx = x % TILE - 15.5, dy = y % TILE - 15.5, d = std::sqrt(dx * dx + dy * dy);
            uint32_t a = d < 13 ? 255 : d < 16 ? uint32_t(255 * (16 - d) / 3) : 0;
            sheet->setPixel32(x, y, a << 24 | uint32_t(x) << 16 | uint32_t(y) << 8 | uint32_t((x + y) & 0xFF));
        }
    return sheet;
}

std::vector<Quad> makeQuads(bool turned) {
    std::mt19937 random(7);
    std::uniform_int_distribution<int> tile(0, SHEET / TILE - 1), pos(0, SIZE - TILE);
    std::uniform_real_distribution<double> angle(0, 2 * std::numbers::pi), scale(0.5, 1.5);
    std::vector<Quad> quads;
    for (int i = 0; i < COUNT; ++i) {
        Quad q{tile(random) * TILE,
               tile(random) * TILE,
               double(pos(random) + TILE / 2),
               double(pos(random) + TILE / 2),
               0,
               1};
        if (turned) {
            q.angle = angle(random);
            q.scale = scale(random);
        }
        quads.push_back(q);
    }
    return quads;
}

double pixelsPerFrame(const std::vector<Quad>& quads) {
    double sum = 0;
    for (const Quad& q : quads) sum += TILE * TILE * q.scale * q.scale;
    return sum;
}

// The engine's tile layout: tx, ty, rect, a, b, c, d, alpha; the matrix turns about the tile's centre.
std::vector<double> tileData(const std::vector<Quad>& quads) {
    std::vector<double> data;
    for (const Quad& q : quads) {
        double c = std::cos(q.angle) * q.scale, s = std::sin(q.angle) * q.scale;
        double half = TILE / 2.0;
        double tx = q.x - (c * half - s * half), ty = q.y - (s * half + c * half);
        data.insert(data.end(), {tx, ty, double(q.sx), double(q.sy), double(TILE), double(TILE), c, s, -s, c, 1.0});
    }
    return data;
}

void velder(benchmark::State& state, bool turned, bool tinted = false) {
    auto sheet = runtime::make<platform::Tilesheet>(makeSheet());
    auto target = runtime::make<platform::BitmapData>(SIZE, SIZE, false, 0xFF000000);
    auto quads = makeQuads(turned);
    std::vector<double> data = tileData(quads);
    if (tinted) {  // the engine's coloured batches: red, green and blue multipliers before the alpha
        std::vector<double> colored;
        for (size_t i = 0; i < data.size(); i += 11) {
            colored.insert(colored.end(), data.begin() + ptrdiff_t(i), data.begin() + ptrdiff_t(i) + 10);
            colored.insert(colored.end(), {1.0, 0.5, 0.25, 0.75});
        }
        data = colored;
    }
    platform::Graphics graphics;
    const int32_t flags = platform::Graphics::TILE_ALPHA | platform::Graphics::TILE_TRANS_2x2 |
                          platform::Graphics::TILE_RECT | (tinted ? platform::Graphics::TILE_RGB : 0);
    auto frame = [&] {
        graphics.clear();
        graphics.drawTiles(sheet, data, turned, flags);
        graphics.drawInto(*target, {});
    };
    frame();  // warm
    long before = allocations.load();
    for (auto _ : state) frame();
    state.counters["allocs/frame"] = double(allocations.load() - before) / double(state.iterations());
    state.counters["pixels/s"] =
        benchmark::Counter(pixelsPerFrame(quads) * double(state.iterations()), benchmark::Counter::kIsRate);
    benchmark::DoNotOptimize(target->getPixel32(400, 400));
}

void sdl(benchmark::State& state, bool turned, bool geometry, bool tinted = false) {
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, turned ? "1" : "0");
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, SIZE, SIZE, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    auto sheet = makeSheet();
    SDL_Surface* sheetSurface =
        SDL_CreateRGBSurfaceWithFormatFrom(sheet->pixels(), SHEET, SHEET, 32, SHEET * 4, SDL_PIXELFORMAT_ARGB8888);
    SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, sheetSurface);
    SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    if (tinted) {  // the same multipliers as the tinted tiles: 1, 0.5, 0.25 and alpha 0.75
        SDL_SetTextureColorMod(texture, 255, 128, 64);
        SDL_SetTextureAlphaMod(texture, 191);
    }
    auto quads = makeQuads(turned);
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;
    if (geometry) {
        for (const Quad& q : quads) {
            double c = std::cos(q.angle) * q.scale, s = std::sin(q.angle) * q.scale, h = TILE / 2.0;
            const double corner[4][2] = {{-h, -h}, {h, -h}, {h, h}, {-h, h}};
            int base = int(vertices.size());
            for (int k = 0; k < 4; ++k) {
                SDL_Vertex v;
                v.position = {float(q.x + c * corner[k][0] - s * corner[k][1]),
                              float(q.y + s * corner[k][0] + c * corner[k][1])};
                v.color = {255, 255, 255, 255};
                v.tex_coord = {float((q.sx + h + corner[k][0]) / SHEET), float((q.sy + h + corner[k][1]) / SHEET)};
                vertices.push_back(v);
            }
            indices.insert(indices.end(), {base, base + 1, base + 2, base + 2, base + 3, base});
        }
    }
    auto frame = [&] {
        if (geometry) {
            SDL_RenderGeometry(renderer, texture, vertices.data(), int(vertices.size()), indices.data(),
                               int(indices.size()));
        } else {
            for (const Quad& q : quads) {
                SDL_Rect src{q.sx, q.sy, TILE, TILE};
                double w = TILE * q.scale;
                SDL_FRect dst{float(q.x - w / 2), float(q.y - w / 2), float(w), float(w)};
                if (turned)
                    SDL_RenderCopyExF(renderer, texture, &src, &dst, q.angle * 180 / std::numbers::pi, nullptr,
                                      SDL_FLIP_NONE);
                else
                    SDL_RenderCopyF(renderer, texture, &src, &dst);
            }
        }
        SDL_RenderFlush(renderer);
    };
    frame();
    for (auto _ : state) frame();
    state.counters["pixels/s"] =
        benchmark::Counter(pixelsPerFrame(quads) * double(state.iterations()), benchmark::Counter::kIsRate);
    SDL_DestroyTexture(texture);
    SDL_FreeSurface(sheetSurface);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(target);
}

// The camera's per-frame background: one solid rectangle over the whole frame, through the vector path.
void VectorFillFrame(benchmark::State& state) {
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
BENCHMARK(VectorFillFrame)->Unit(benchmark::kMillisecond);

void DrawTilesWhole(benchmark::State& s) { velder(s, false); }
void DrawTilesTurnedBilinear(benchmark::State& s) { velder(s, true); }
void DrawTilesWholeTinted(benchmark::State& s) { velder(s, false, true); }
void SdlRenderCopyWhole(benchmark::State& s) { sdl(s, false, false); }
void SdlRenderCopyWholeTinted(benchmark::State& s) { sdl(s, false, false, true); }
void SdlRenderCopyExTurnedLinear(benchmark::State& s) { sdl(s, true, false); }
void SdlRenderGeometryTurnedLinear(benchmark::State& s) { sdl(s, true, true); }
BENCHMARK(DrawTilesWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlRenderCopyWhole)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawTilesWholeTinted)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlRenderCopyWholeTinted)->Unit(benchmark::kMillisecond);
BENCHMARK(DrawTilesTurnedBilinear)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlRenderCopyExTurnedLinear)->Unit(benchmark::kMillisecond);
BENCHMARK(SdlRenderGeometryTurnedLinear)->Unit(benchmark::kMillisecond);

// Prints each run and then our speed as a multiple of SDL's for the same quads.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) times_[r.benchmark_name()] = r.GetAdjustedRealTime();
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        ratio("whole-pixel quads (SDL_RenderCopy)", "DrawTilesWhole", "SdlRenderCopyWhole");
        ratio("whole-pixel tinted quads (SDL_RenderCopy with colour and alpha mod)", "DrawTilesWholeTinted",
              "SdlRenderCopyWholeTinted");
        ratio("turned, scaled, bilinear (SDL_RenderCopyEx)", "DrawTilesTurnedBilinear", "SdlRenderCopyExTurnedLinear");
        ratio("turned, scaled, bilinear (SDL_RenderGeometry)", "DrawTilesTurnedBilinear",
              "SdlRenderGeometryTurnedLinear");
    }

private:
    void ratio(const char* what, const std::string& ours, const std::string& theirs) {
        if (!times_.count(ours) || !times_.count(theirs)) return;
        std::printf("speed against SDL, %s: %.2fx\n", what, times_[theirs] / times_[ours]);
    }
    std::map<std::string, double> times_;
};

}  // namespace

// The replaced operators pair malloc with free themselves; GCC cannot see that they match.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
