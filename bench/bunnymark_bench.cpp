// Bunnymark: N sprites bouncing inside an 800 × 800 screen, each frame one update and one draw
// through the real state, group, sprite, camera and tile-batch code, on the headless stage.
// Reported as ns per sprite: update, draw without rasterising (quads queued and handed to the
// canvas as tile calls) and draw with rasterising (the stage rendered into its frame buffer, in
// wall-clock time on the renderer's default threads).
// The baseline in the same run is a minimal hand-written loop over plain arrays doing the same
// motion and bounce and writing the same 11 numbers per quad into one tile call.
// The whole frame (update, draw, rasterising) is measured in wall-clock time on one thread and on all
// the cores, beside SDL's software renderer moving the same bunnies in plain arrays and drawing each
// with one SDL_RenderCopyF; a table after the runs gives the ratios, from the medians with repetitions:
//   bunnymark_bench --benchmark_filter=Frame --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/CountedAllocations.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "platform/render/WorkerPool.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/system/scaleModes/BaseScaleMode.h"

using platform::render::WorkerPool;
using runtime::make;
using runtime::Ref;
using namespace velder;

namespace {

constexpr double SCREEN = 800;
constexpr int32_t BUNNY_W = 26, BUNNY_H = 37;
constexpr double STEP = 1.0 / 60;

// A small deterministic generator, so that every run places the same bunnies.
struct Lcg {
    uint32_t state = 12345;
    double next() {
        state = state * 1664525u + 1013904223u;
        return (state >> 8) / double(1 << 24);
    }
};

// Turns back at the screen's edges.
void bounce(double& x, double& y, double& vx, double& vy) {
    if (x < 0) {
        x = 0;
        vx = -vx;
    } else if (x > SCREEN - BUNNY_W) {
        x = SCREEN - BUNNY_W;
        vx = -vx;
    }
    if (y < 0) {
        y = 0;
        vy = -vy;
    } else if (y > SCREEN - BUNNY_H) {
        y = SCREEN - BUNNY_H;
        vy = -vy;
    }
}

class Bunny : public VwSprite {
public:
    using VwSprite::VwSprite;
    void update(double elapsed) override {
        VwSprite::update(elapsed);
        double nx = x(), ny = y(), vx = velocity->x(), vy = velocity->y();
        bounce(nx, ny, vx, vy);
        if (nx != x()) set_x(nx);
        if (ny != y()) set_y(ny);
        if (vx != velocity->x() || vy != velocity->y()) velocity->set(vx, vy);
    }
};

// The headless stage with one camera and a state holding the bunnies.
struct World {
    Ref<platform::HeadlessBackend> headless = platform::HeadlessBackend::install();
    Ref<VwCamera> camera;
    Ref<VwState> state;

    explicit World(int32_t count) {
        platform::Lib::create(nullptr, int(SCREEN), int(SCREEN), 60, 0x000000);
        VwG::initServices();  // no game makes them here
        VwG::width = VwG::height = int32_t(SCREEN);
        VwG::renderTile = true;
        VwG::scaleMode()->scale->set(1, 1);  // window pixels per game pixel, as the game's start-up sets
        camera = make<VwCamera>(0, 0, int32_t(SCREEN), int32_t(SCREEN), 1);
        platform::Lib::current()->addChild(camera->flashSprite);
        VwCamera::defaultCameras = std::make_shared<VwCameraList>(1, camera);
        VwG::camera = camera;
        state = make<VwState>();
        Lcg random;
        for (int32_t i = 0; i < count; ++i) {
            auto bunny = make<Bunny>(random.next() * (SCREEN - BUNNY_W), random.next() * (SCREEN - BUNNY_H));
            bunny->makeGraphic(BUNNY_W, BUNNY_H, 0xFFFFFFFF);
            bunny->velocity->set(random.next() * 600 - 300, random.next() * 600 - 300);
            state->add(bunny);
        }
    }
    ~World() {
        state->destroy();
        camera->destroy();
        VwCamera::defaultCameras = nullptr;
        VwG::camera = nullptr;
        VwG::bitmap->reset();
    }
    // What the frame loop does for one camera's draw.
    void draw() {
        camera->clearDrawStack();
        camera->canvas->get_graphics()->clear();
        state->draw();
        camera->render();
    }
};

// The same bunnies as plain numbers, and one tile call of their quads.
struct Baseline {
    std::vector<double> x, y, vx, vy;
    std::vector<double> quads;
    Ref<VwGraphic> graphic;
    Ref<platform::Sprite> canvas = make<platform::Sprite>();

    Baseline(int32_t count, World& world) {
        Lcg random;
        for (int32_t i = 0; i < count; ++i) {
            x.push_back(random.next() * (SCREEN - BUNNY_W));
            y.push_back(random.next() * (SCREEN - BUNNY_H));
            vx.push_back(random.next() * 600 - 300);
            vy.push_back(random.next() * 600 - 300);
        }
        quads.resize(size_t(count) * 11);
        graphic = VwG::bitmap->create(BUNNY_W, BUNNY_H, 0xFFFFFFFF);
        world.camera->flashSprite->set_visible(false);
        platform::Lib::current()->addChild(canvas);
    }
    void update() {
        for (size_t i = 0; i < x.size(); ++i) {
            x[i] += vx[i] * STEP;
            y[i] += vy[i] * STEP;
            bounce(x[i], y[i], vx[i], vy[i]);
        }
    }
    void draw() {
        double* out = quads.data();
        for (size_t i = 0; i < x.size(); ++i) {
            const double q[11] = {x[i], y[i], 0, 0, BUNNY_W, BUNNY_H, 1, 0, 0, 1, 1};
            for (double v : q) *out++ = v;
        }
        auto& g = *canvas->get_graphics();
        g.clear();
        g.drawTiles(graphic->get_tilesheet(), quads, false,
                    platform::Graphics::TILE_TRANS_2x2 | platform::Graphics::TILE_RECT | platform::Graphics::TILE_ALPHA,
                    int32_t(quads.size()));
    }
};

// The same bunnies moved in plain arrays and drawn by SDL's software renderer into an 800 × 800 surface:
// the frame cleared, then one SDL_RenderCopyF per bunny, blended as our sprites are.
struct SdlBunnies {
    std::vector<float> x, y, vx, vy;
    SDL_Surface* target = SDL_CreateRGBSurfaceWithFormat(0, int(SCREEN), int(SCREEN), 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(target);
    SDL_Texture* bunny = nullptr;

    explicit SdlBunnies(int32_t count) {
        Lcg random;
        for (int32_t i = 0; i < count; ++i) {
            x.push_back(float(random.next() * (SCREEN - BUNNY_W)));
            y.push_back(float(random.next() * (SCREEN - BUNNY_H)));
            vx.push_back(float(random.next() * 600 - 300));
            vy.push_back(float(random.next() * 600 - 300));
        }
        SDL_Surface* white = SDL_CreateRGBSurfaceWithFormat(0, BUNNY_W, BUNNY_H, 32, SDL_PIXELFORMAT_ARGB8888);
        SDL_FillRect(white, nullptr, 0xFFFFFFFF);
        bunny = SDL_CreateTextureFromSurface(renderer, white);
        SDL_SetTextureBlendMode(bunny, SDL_BLENDMODE_BLEND);
        SDL_FreeSurface(white);
    }
    ~SdlBunnies() {
        SDL_DestroyTexture(bunny);
        SDL_DestroyRenderer(renderer);
        SDL_FreeSurface(target);
    }
    SdlBunnies(const SdlBunnies&) = delete;
    SdlBunnies& operator=(const SdlBunnies&) = delete;

    void frame() {
        for (size_t i = 0; i < x.size(); ++i) {
            double nx = x[i] + vx[i] * STEP, ny = y[i] + vy[i] * STEP, nvx = vx[i], nvy = vy[i];
            bounce(nx, ny, nvx, nvy);
            x[i] = float(nx), y[i] = float(ny), vx[i] = float(nvx), vy[i] = float(nvy);
        }
        SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
        SDL_RenderClear(renderer);
        for (size_t i = 0; i < x.size(); ++i) {
            const SDL_FRect to{x[i], y[i], float(BUNNY_W), float(BUNNY_H)};
            SDL_RenderCopyF(renderer, bunny, nullptr, &to);
        }
        SDL_RenderFlush(renderer);
    }
};

void perSprite(benchmark::State& state) {
    state.counters["ns_per_sprite"] = benchmark::Counter(double(state.iterations()) * double(state.range(0)),
                                                         benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// Heap bytes in use, malloc's own overhead and its mapped blocks included. The pools' spares are
// dropped first, so that the sprites' points and rectangles count although an earlier world
// left them there.
size_t heapInUse() {
    VwPoint::get_pool()->clear();
    VwRect::get_pool()->clear();
    const auto info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

}  // namespace

static void BunnyUpdate(benchmark::State& state) {
    const size_t before = heapInUse();
    const size_t allocationsBefore = allocations;
    World world(int32_t(state.range(0)));
    const double bytes = double(heapInUse() - before);  // the sprites hold their points: none is dropped
    const double made = double(allocations - allocationsBefore);
    for (auto _ : state) world.state->update(STEP);
    perSprite(state);
    state.counters["heap_bytes_per_sprite"] = bytes / double(state.range(0));
    state.counters["allocations_per_sprite"] = made / double(state.range(0));
}

static void BaselineMemory(benchmark::State& state) {
    World world(0);
    const size_t before = heapInUse();
    double bytes = 0;
    for (auto _ : state) {
        Baseline base(int32_t(state.range(0)), world);
        bytes = double(heapInUse() - before);
    }
    state.counters["heap_bytes_per_sprite"] = bytes / double(state.range(0));
}

static void BunnyDraw(benchmark::State& state) {
    World world(int32_t(state.range(0)));
    world.draw();  // warm: batches made, number lists grown
    for (auto _ : state) world.draw();
    perSprite(state);
}

static void BunnyDrawRasterised(benchmark::State& state) {
    WorkerPool::shared().resize(WorkerPool::threadsFromEnvironment());
    World world(int32_t(state.range(0)));
    for (auto _ : state) {
        world.draw();
        benchmark::DoNotOptimize(world.headless->frameBuffer().pixels());
    }
    perSprite(state);
}

static void BaselineUpdate(benchmark::State& state) {
    World world(0);
    Baseline base(int32_t(state.range(0)), world);
    for (auto _ : state) {
        base.update();
        benchmark::DoNotOptimize(base.x.data());
    }
    perSprite(state);
}

static void BaselineDraw(benchmark::State& state) {
    World world(0);
    Baseline base(int32_t(state.range(0)), world);
    for (auto _ : state) {
        base.draw();
        benchmark::DoNotOptimize(base.quads.data());
    }
    perSprite(state);
}

static void BaselineDrawRasterised(benchmark::State& state) {
    WorkerPool::shared().resize(WorkerPool::threadsFromEnvironment());
    World world(0);
    Baseline base(int32_t(state.range(0)), world);
    for (auto _ : state) {
        base.draw();
        benchmark::DoNotOptimize(world.headless->frameBuffer().pixels());
    }
    perSprite(state);
}

// The whole frame, update, draw and rasterising, on range(1) threads.
static void BunnyFrame(benchmark::State& state) {
    WorkerPool::shared().resize(int(state.range(1)));
    World world(int32_t(state.range(0)));
    world.draw();
    world.headless->frameBuffer();
    for (auto _ : state) {
        world.state->update(STEP);
        world.draw();
        benchmark::DoNotOptimize(world.headless->frameBuffer().pixels());
    }
    perSprite(state);
}

static void SdlFrame(benchmark::State& state) {
    SdlBunnies bunnies(int32_t(state.range(0)));
    bunnies.frame();
    for (auto _ : state) bunnies.frame();
    perSprite(state);
}

namespace {

const int ALL_CORES = WorkerPool::threadsFromEnvironment();

// Prints each run, then our whole frame on all the cores against one thread and against SDL's, from the
// medians (or the single runs) of wall-clock time.
class FrameReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& r : runs) {
            if (r.run_type == Run::RT_Aggregate && r.aggregate_name != "median") continue;
            const std::string name = r.run_name.function_name + "/" + r.run_name.args;
            wall_[name] = r.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            cpu_[name] = r.GetAdjustedCPUTime() / benchmark::GetTimeUnitMultiplier(r.time_unit);
            for (const char* counter : {"heap_bytes_per_sprite", "allocations_per_sprite"}) {
                auto it = r.counters.find(counter);
                if (it != r.counters.end()) counters_[name + " " + counter] = it->second.value;
            }
        }
    }
    void Finalize() override {
        ConsoleReporter::Finalize();
        auto wall = [this](const std::string& name) {
            auto it = wall_.find(name);
            return it == wall_.end() ? NAN : it->second;
        };
        std::printf("\n%-10s %12s %12s %10s %10s %9s %9s\n", "bunnies", "1 thread ms", "cores ms", "cores/1", "SDL ms",
                    "cores/SDL", "1/SDL");
        for (int n : {10000, 100000}) {
            const std::string count = std::to_string(n);
            const double one = wall("BunnyFrame/" + count + "/1");
            const double all = wall("BunnyFrame/" + count + "/" + std::to_string(ALL_CORES));
            const double sdl = wall("SdlFrame/" + count);
            if (std::isnan(one) && std::isnan(all) && std::isnan(sdl)) continue;
            std::printf("%-10d %12.3f %12.3f %9.2fx %10.3f %8.2fx %8.2fx\n", n, one * 1e3, all * 1e3, all / one,
                        sdl * 1e3, all / sdl, one / sdl);
        }
        std::printf("(cores: %d threads)\n", ALL_CORES);
        printAgainstTheLoop();
    }

private:
    static double find(const std::map<std::string, double>& map, const std::string& key) {
        auto it = map.find(key);
        return it == map.end() ? NAN : it->second;
    }
    // The engine's CPU time over the hand-written loop's in this run, and what a sprite holds.
    void printAgainstTheLoop() const {
        std::printf("\n%-10s %10s %10s %12s %14s %12s\n", "bunnies", "update", "queueing", "rasterised",
                    "heap B/sprite", "allocations");
        for (int n : {10000, 100000}) {
            std::string count = "/";
            count += std::to_string(n);
            auto ratio = [&](const char* engine, const char* loop) {
                return find(cpu_, engine + count) / find(cpu_, loop + count);
            };
            std::printf("%-10d %9.2fx %9.2fx %11.2fx %14.0f %12.2f\n", n, ratio("BunnyUpdate", "BaselineUpdate"),
                        ratio("BunnyDraw", "BaselineDraw"),
                        find(wall_, "BunnyDrawRasterised" + count) / find(wall_, "BaselineDrawRasterised" + count),
                        find(counters_, "BunnyUpdate" + count + " heap_bytes_per_sprite"),
                        find(counters_, "BunnyUpdate" + count + " allocations_per_sprite"));
        }
        std::printf("(the hand loop: %.0f heap bytes a sprite)\n",
                    find(counters_, "BaselineMemory/100000 heap_bytes_per_sprite"));
    }

    std::map<std::string, double> wall_, cpu_, counters_;
};

}  // namespace

BENCHMARK(BunnyUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineUpdate)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineMemory)->Arg(100000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BunnyDraw)->Arg(1000)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BaselineDraw)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BunnyDrawRasterised)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BaselineDrawRasterised)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(BunnyFrame)->ArgsProduct({{10000, 100000}, {1, ALL_CORES}})->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(SdlFrame)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond)->UseRealTime();

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    FrameReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
}
