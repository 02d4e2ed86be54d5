// The run-time atlas packer against a plain shelf-packing loop over the same sizes, the atlas
// description readers against the bare parse of the same text, and frame lookup by name
// against a plain hash map.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "runtime/Json.h"
#include "runtime/Xml.h"
#include "velder/VwG.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/atlas/VwAtlas.h"
#include "velder/graphics/frames/VwAtlasFrames.h"

namespace {

using platform::BitmapData;
using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using velder::VwAtlas;
using velder::VwAtlasFrames;

struct Size {
    int w, h;
};

// N sizes from 4 to 32 pixels a side, the same every run.
const std::vector<Size>& sizes(size_t n) {
    // One list is cached for each count, so repeated calls with the same n return the very same
    // sizes. References into an unordered_map's values stay valid when other counts are inserted,
    // so a caller may keep the reference it got.
    static std::unordered_map<size_t, std::vector<Size>> made;
    auto& list = made[n];
    // The list is filled only on its first use for a given n; with n of zero it stays empty.
    if (list.empty()) {
        // The seed is fixed, so every run and every benchmark draws the same sequence of sizes.
        std::mt19937 random(20261213);
        // Both ends are inclusive, so each side is one of 4 through 32.
        std::uniform_int_distribution<int> side(4, 32);
        for (size_t i = 0; i < n; ++i) list.push_back({side(random), side(random)});
    }
    return list;
}

void services() {
    static bool made = false;
    // The flag keeps the services from being set up a second time when several benchmarks in this
    // binary call this.
    if (!made) velder::VwG::initServices();
    made = true;
}

double imageArea(const std::vector<Size>& list) {
    double sum = 0;
    // Widths are widened to double before multiplying, so the sum never goes through int
    // arithmetic.
    for (const Size& s : list) sum += double(s.w) * s.h;
    return sum;
}

Ref<VwAtlas> largeAtlas() {
    // Both packers get these same settings, so their times and efficiencies compare; the point
    // passed last is 16384 × 16384.
    return make<VwAtlas>("bench atlas", false, 1, false, nullptr, make<velder::VwPoint>(16384, 16384));
}

void report(benchmark::State& state, size_t n, double efficiency) {
    // The counter is rectangles packed over all iterations. As a rate it is divided by the elapsed
    // time, and inverted it becomes seconds per rectangle.
    state.counters["ns_per_rect"] = benchmark::Counter(double(n) * double(state.iterations()),
                                                       benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // Used area over the atlas's area, taken from the last iteration only.
    state.counters["efficiency"] = efficiency;
}

void PackOneByOne(benchmark::State& state) {
    services();
    const auto& list = sizes(size_t(state.range(0)));
    std::vector<Ref<BitmapData>> images;
    // The images are made before the timed loop, so only the packing is measured. Their fill
    // colour is never read here.
    for (const Size& s : list) images.push_back(make<BitmapData>(s.w, s.h, true, 0xFF808080));
    double efficiency = 0;
    for (auto _ : state) {
        // Each pass starts from an empty atlas, and it is destroyed at the end of the pass before
        // the next one is made.
        auto atlas = largeAtlas();
        // Each key is the image's index as text, so no two nodes share a name.
        for (size_t i = 0; i < images.size(); ++i) atlas->addNode(Dynamic(images[i]), std::to_string(i));
        // Example: 1,000 images averaging 18 × 18 cover about 324,000 pixels. If the atlas ends at
        // 1024 × 512 (524,288 pixels), the efficiency is about 0.62.
        efficiency = imageArea(list) / (double(atlas->get_width()) * atlas->get_height());
        atlas->destroy();
    }
    report(state, list.size(), efficiency);
}
// A fixed two iterations for each size, instead of the library's adaptive count.
BENCHMARK(PackOneByOne)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

void PackAsQueue(benchmark::State& state) {
    services();
    const auto& list = sizes(size_t(state.range(0)));
    std::vector<Ref<BitmapData>> images;
    for (const Size& s : list) images.push_back(make<BitmapData>(s.w, s.h, true, 0xFF808080));
    double efficiency = 0;
    for (auto _ : state) {
        auto atlas = largeAtlas();
        // Every image is queued first and then packed by one call, timed together. PackOneByOne
        // instead adds one node at a time.
        for (size_t i = 0; i < images.size(); ++i) atlas->addToQueue(images[i], std::to_string(i));
        atlas->generateFromQueue();
        efficiency = imageArea(list) / (double(atlas->get_width()) * atlas->get_height());
        atlas->destroy();
    }
    report(state, list.size(), efficiency);
}
BENCHMARK(PackAsQueue)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond)->Iterations(2);

// Rows as wide as the square of the total area, filled left to right; no pixels are copied.
void ShelfPacking(benchmark::State& state) {
    const auto& list = sizes(size_t(state.range(0)));
    // Example: an area of 324,000 gives a square root of about 569.2, times 1.1 is 626.1, so the
    // width is 627.
    const int width = int(std::ceil(std::sqrt(imageArea(list)) * 1.1));
    double efficiency = 0;
    for (auto _ : state) {
        int x = 0, y = 0, shelf = 0;
        std::vector<std::pair<int, int>> placed;
        placed.reserve(list.size());
        for (const Size& s : list) {
            // Each image is followed by a one-pixel gap. When the next image would cross the
            // width, a new shelf starts below the tallest image of the current one.
            if (x + s.w + 1 > width) {
                x = 0;
                y += shelf;
                shelf = 0;
            }
            placed.emplace_back(x, y);
            x += s.w + 1;
            // The shelf's height is the tallest image placed on it so far, plus the gap.
            shelf = std::max(shelf, s.h + 1);
        }
        benchmark::DoNotOptimize(placed.data());
        // y + shelf counts the last shelf, which is still open when the loop ends.
        efficiency = imageArea(list) / (double(width) * (y + shelf));
    }
    report(state, list.size(), efficiency);
}
BENCHMARK(ShelfPacking)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// --- reading descriptions of 1,000 frames

constexpr int FRAMES = 1000;

// These names are shared by every description text and by both lookup benchmarks.
std::string frameName(int i) { return "frame_" + std::to_string(i) + ".png"; }

std::string jsonText() {
    std::string t = "{\"frames\": {";
    for (int i = 0; i < FRAMES; ++i) {
        // Frames sit on a grid of 40 columns of 25-pixel cells. Frame 41 is at (25, 25), and frame
        // 999 at (975, 600), so every frame lies inside the 1000 × 1000 sheet.
        const std::string x = std::to_string(i % 40 * 25), y = std::to_string(i / 40 * 25);
        t += (i ? "," : "") + std::string("\"") + frameName(i) + "\": {\"frame\": {\"x\":" + x + ",\"y\":" + y +
             ",\"w\":24,\"h\":24}, \"rotated\": false, \"trimmed\": false, \"spriteSourceSize\": {\"x\":0,\"y\":0,"
             "\"w\":24,\"h\":24}, \"sourceSize\": {\"w\":24,\"h\":24}}";
    }
    return t + "}, \"meta\": {\"image\": \"sheet.png\"}}";
}

// The two XML shapes differ only in the element's and the attributes' names.
std::string xmlText(const char* element, const char* name, const char* width, const char* height) {
    std::string t = "<TextureAtlas imagePath=\"sheet.png\">\n";
    for (int i = 0; i < FRAMES; ++i)
        t += std::string("  <") + element + " " + name + "=\"" + frameName(i) + "\" x=\"" +
             std::to_string(i % 40 * 25) + "\" y=\"" + std::to_string(i / 40 * 25) + "\" " + width + "=\"24\" " +
             height + "=\"24\"/>\n";
    return t + "</TextureAtlas>\n";
}

std::string sparrowText() { return xmlText("SubTexture", "name", "width", "height"); }
std::string texturePackerXmlText() { return xmlText("sprite", "n", "w", "h"); }

std::string libGdxText() {
    // The header comes first, then a seven-line block for each frame.
    std::string t = "\nsheet.png\nsize: 1000,1000\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n";
    for (int i = 0; i < FRAMES; ++i)
        t += frameName(i) + "\n  rotate: false\n  xy: " + std::to_string(i % 40 * 25) + ", " +
             std::to_string(i / 40 * 25) + "\n  size: 24, 24\n  orig: 24, 24\n  offset: 0, 0\n  index: -1\n";
    return t;
}

std::string spriteSheetPackerText() {
    std::string t;
    for (int i = 0; i < FRAMES; ++i)
        t += frameName(i) + " = " + std::to_string(i % 40 * 25) + " " + std::to_string(i / 40 * 25) + " 24 24\n";
    return t;
}

// Each read on a fresh graphic, so that the description is read every time.
template <class Read>
void readEach(benchmark::State& state, const std::string& text, Read read) {
    services();
    auto sheet = make<BitmapData>(1000, 1000, true, 0);
    for (auto _ : state) {
        // Every pass adds the sheet under the same key and removes it again afterwards.
        auto graphic = velder::VwG::bitmap->add(Dynamic(sheet), false, std::string("bench sheet"));
        benchmark::DoNotOptimize(read(Dynamic(graphic), text).get());
        velder::VwG::bitmap->removeByKey(std::string("bench sheet"));
        // The new sheet is made inside the timed loop, so its allocation counts toward the read's
        // time.
        sheet = make<BitmapData>(1000, 1000, true, 0);
    }
    // Frames read over all iterations, inverted as in report: seconds per frame.
    state.counters["ns_per_frame"] = benchmark::Counter(double(FRAMES) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

template <class Parse>
void parseEach(benchmark::State& state, const std::string& text, Parse parse) {
    // Each parse passes its own result to DoNotOptimize, so the work is not optimised away.
    for (auto _ : state) parse(text);
    state.counters["ns_per_frame"] = benchmark::Counter(double(FRAMES) * double(state.iterations()),
                                                        benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void ReadTexturePackerJson(benchmark::State& state) {
    readEach(state, jsonText(), [](const Dynamic& s, const std::string& t) {
        // The JSON reader takes its text wrapped as a Dynamic, while the other readers take the
        // plain string.
        return VwAtlasFrames::fromTexturePackerJson(s, Dynamic(t));
    });
}
void ParseJson(benchmark::State& state) {
    parseEach(state, jsonText(), [](const std::string& t) { benchmark::DoNotOptimize(runtime::parseJson(t)); });
}
void ReadSparrow(benchmark::State& state) {
    readEach(state, sparrowText(),
             [](const Dynamic& s, const std::string& t) { return VwAtlasFrames::fromSparrow(s, t); });
}
void ParseSparrowXml(benchmark::State& state) {
    parseEach(state, sparrowText(), [](const std::string& t) { benchmark::DoNotOptimize(runtime::parseXml(t)); });
}
void ReadTexturePackerXml(benchmark::State& state) {
    readEach(state, texturePackerXmlText(),
             [](const Dynamic& s, const std::string& t) { return VwAtlasFrames::fromTexturePackerXml(s, t); });
}
void ParseTexturePackerXml(benchmark::State& state) {
    parseEach(state, texturePackerXmlText(),
              [](const std::string& t) { benchmark::DoNotOptimize(runtime::parseXml(t)); });
}
// The bare reading of the text formats: their lines split.
void splitLines(const std::string& t) {
    std::vector<std::string_view> lines;
    // Empty lines are kept as empty views. The LibGDX text begins with a newline, so its first
    // line is empty. A last line without a newline still ends at the text's size.
    for (size_t start = 0; start < t.size();) {
        size_t end = t.find('\n', start);
        if (end == std::string::npos) end = t.size();
        lines.emplace_back(t.data() + start, end - start);
        // end + 1 steps past the newline. On the last line it passes the size, and the loop stops.
        start = end + 1;
    }
    benchmark::DoNotOptimize(lines.data());
}
void ReadLibGdx(benchmark::State& state) {
    readEach(state, libGdxText(),
             [](const Dynamic& s, const std::string& t) { return VwAtlasFrames::fromLibGdx(s, t); });
}
void SplitLibGdx(benchmark::State& state) { parseEach(state, libGdxText(), splitLines); }
void ReadSpriteSheetPacker(benchmark::State& state) {
    readEach(state, spriteSheetPackerText(),
             [](const Dynamic& s, const std::string& t) { return VwAtlasFrames::fromSpriteSheetPacker(s, t); });
}
void SplitSpriteSheetPacker(benchmark::State& state) { parseEach(state, spriteSheetPackerText(), splitLines); }
BENCHMARK(ReadTexturePackerJson);
BENCHMARK(ParseJson);
BENCHMARK(ReadSparrow);
BENCHMARK(ParseSparrowXml);
BENCHMARK(ReadTexturePackerXml);
BENCHMARK(ParseTexturePackerXml);
BENCHMARK(ReadLibGdx);
BENCHMARK(SplitLibGdx);
BENCHMARK(ReadSpriteSheetPacker);
BENCHMARK(SplitSpriteSheetPacker);

// --- lookup by name in a 1,000-frame atlas

void GetByName(benchmark::State& state) {
    services();
    auto graphic =
        velder::VwG::bitmap->add(Dynamic(make<BitmapData>(1000, 1000, true, 0)), false, std::string("lookup sheet"));
    auto atlas = VwAtlasFrames::fromSpriteSheetPacker(Dynamic(graphic), spriteSheetPackerText());
    std::vector<std::string> names;
    // 7 and 1,000 share no factor, so i * 7 % 1000 names every frame exactly once, in the order 0,
    // 7, 14, and so on. Consecutive lookups are therefore never neighbours.
    for (int i = 0; i < FRAMES; ++i) names.push_back(frameName(i * 7 % FRAMES));
    size_t i = 0;
    // The index wraps around the names, so a long run cycles through them again.
    for (auto _ : state) benchmark::DoNotOptimize(atlas->getByName(names[i++ % names.size()]).get());
}
BENCHMARK(GetByName);

void HashMapLookup(benchmark::State& state) {
    std::unordered_map<std::string, int> map;
    std::vector<std::string> names;
    // The map holds the same thousand names as the atlas, and its lookups go in the same order as
    // GetByName's.
    for (int i = 0; i < FRAMES; ++i) map[frameName(i)] = i;
    for (int i = 0; i < FRAMES; ++i) names.push_back(frameName(i * 7 % FRAMES));
    size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(map.find(names[i++ % names.size()]));
}
BENCHMARK(HashMapLookup);

}  // namespace

BENCHMARK_MAIN();
