// Tilemap path finding and auto-tiling. findPath on 100 × 100 maps (open, a quarter walls,
// a serpentine maze) runs beside a plain grid breadth-first search written here, which finds
// the same path without diagonals, pooled points or simplification; auto-tiling a
// 1,000 × 1,000 map runs beside a plain loop that reads the same four neighbours.
#include <benchmark/benchmark.h>

#include <cmath>
#include <deque>
#include <vector>

#include "velder/VwG.h"
#include "velder/math/VwRandom.h"
#include "velder/tile/VwBaseTilemap.h"

using runtime::make;
using runtime::Ref;
using velder::VwBaseTilemap;
using velder::VwObject;
using velder::VwPoint;
using Grid = std::vector<int32_t>;

namespace {

// Side of the small maps in tiles; searches go from tile 0 at the top left to tile kSide * kSide -
// 1, which is 9,999, at the bottom right.
constexpr int kSide = 100;

// Tiles of one unit; value 0 is open, every other value a wall.
class BenchMap : public VwBaseTilemap {
public:
    void cacheGraphics(int32_t, int32_t, TileGraphic) override {}
    // Makes seventeen tile objects for the values 0 to 16, which the plain neighbour loop below
    // can write (mask 15 plus 1). Only value 0 lets things through.
    void initTileObjects() override {
        _tileObjects.clear();
        for (int32_t v = 0; v < 17; ++v) {
            auto tile = make<VwObject>();
            tile->set_allowCollisions(v == 0 ? NONE : ANY);
            _tileObjects.push_back(tile);
        }
    }
    void updateMap() override {}
    void computeDimensions() override {}
    // Tiles are one unit wide from the origin, so flooring each coordinate gives the column and
    // row: (2.7, 3.1) gives 3 * 100 + 2 = 302.
    int32_t getTileIndexByCoords(Ref<VwPoint> p) override {
        return static_cast<int32_t>(std::floor(p->y())) * widthInTiles + static_cast<int32_t>(std::floor(p->x()));
    }
    Ref<VwPoint> getTileCoordsByIndex(int32_t index, bool) override {
        // Returns the centre of the tile whatever the flag says: index 302 gives (2.5, 3.5).
        return VwPoint::get(index % widthInTiles + 0.5, index / widthInTiles + 0.5);
    }
};

Grid openGrid() { return Grid(kSide * kSide, 0); }

std::vector<std::pair<int, int>> plainPath(const Grid& grid, int start, int end);

// A quarter of the tiles walls, from the first seed whose map has a way across.
Grid wallGrid() {
    // Seeds are tried from 1 upwards, and a map is returned only when the plain search crosses it,
    // so a map with the corners cut off is discarded and the next seed is drawn.
    for (int32_t seed = 1;; ++seed) {
        velder::VwRandom random(seed);
        Grid grid(kSide * kSide);
        for (auto& v : grid) v = random.float_() < 0.25 ? 1 : 0;
        // The start and goal tiles are forced open, because the search begins on one and must end
        // on the other.
        grid.front() = grid.back() = 0;
        if (!plainPath(grid, 0, kSide * kSide - 1).empty()) return grid;
    }
}

// Every other row a wall with one gap, at the right end and the left end by turns.
Grid mazeGrid() {
    Grid grid(kSide * kSide, 0);
    // Walls go on odd rows from 1 to 97. The gap is at x = 99 when (y / 2) is even (y = 1, 5, ...)
    // and at x = 0 otherwise (y = 3, 7, ...), so the only route snakes through every row.
    for (int y = 1; y < kSide - 1; y += 2)
        for (int x = 0; x < kSide; ++x) grid[y * kSide + x] = x == ((y / 2) % 2 == 0 ? kSide - 1 : 0) ? 0 : 1;
    return grid;
}

// 0 gives open, 1 gives walls and any other value gives the maze; DenseRange(0, 2) below passes
// these three.
Grid gridOf(int which) { return which == 0 ? openGrid() : which == 1 ? wallGrid() : mazeGrid(); }
const char* nameOf(int which) { return which == 0 ? "open" : which == 1 ? "walls25" : "maze"; }

// The plain search: four neighbours, a queue, a walk back along falling distances.
std::vector<std::pair<int, int>> plainPath(const Grid& grid, int start, int end) {
    // -1 marks a tile the search has not reached yet.
    std::vector<int32_t> distance(grid.size(), -1);
    std::deque<int> queue{start};
    distance[start] = 0;
    // Stops once the goal has a distance, so the tiles beyond it are not expanded.
    while (!queue.empty() && distance[end] < 0) {
        const int c = queue.front();
        queue.pop_front();
        const int x = c % kSide, y = c / kSide;
        // Neighbours are up, right, down and left. A neighbour off the grid is -1, and the column
        // checks keep c + 1 and c - 1 from wrapping onto the next or previous row.
        const int next[4] = {y > 0 ? c - kSide : -1, x < kSide - 1 ? c + 1 : -1, y < kSide - 1 ? c + kSide : -1,
                             x > 0 ? c - 1 : -1};
        for (int n : next)
            if (n >= 0 && grid[n] == 0 && distance[n] < 0) {
                distance[n] = distance[c] + 1;
                queue.push_back(n);
            }
    }
    std::vector<std::pair<int, int>> path;
    // An empty path means the goal was unreachable, which is what wallGrid tests for.
    if (distance[end] < 0) return path;
    // Walks back from the goal, each step to a neighbour nearer the start, until it reaches
    // distance 0. The path runs goal to start, one point per tile: on the open map that is 198
    // steps, giving 199 points.
    for (int c = end;;) {
        path.emplace_back(c % kSide, c / kSide);
        if (distance[c] == 0) break;
        const int x = c % kSide, y = c / kSide;
        const int next[4] = {y > 0 ? c - kSide : -1, x < kSide - 1 ? c + 1 : -1, y < kSide - 1 ? c + kSide : -1,
                             x > 0 ? c - 1 : -1};
        for (int n : next)
            if (n >= 0 && distance[n] >= 0 && distance[n] < distance[c]) {
                c = n;
                break;
            }
    }
    return path;
}

}  // namespace

static void FindPath(benchmark::State& state) {
    // Services are set up before any tilemap or pooled point is made.
    velder::VwG::initServices();
    auto map = make<BenchMap>();
    map->loadMapFromArray(gridOf(state.range(0)), kSide, kSide, runtime::Dynamic());
    // The centres of the two corner tiles, the same tiles the plain search joins.
    auto start = VwPoint::get(0.5, 0.5), end = VwPoint::get(kSide - 0.5, kSide - 0.5);
    size_t points = 0;
    for (auto _ : state) {
        auto path = map->findPath(start, end);
        points = path ? path->size() : 0;
        // Each path point goes back with put(), so repeated passes reuse points and do not keep
        // taking new ones.
        if (path)
            for (auto& p : *path) p->put();
        benchmark::DoNotOptimize(points);
    }
    state.SetLabel(std::string(nameOf(state.range(0))) + ", " + std::to_string(points) + " points");
}
BENCHMARK(FindPath)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

static void PlainGridSearch(benchmark::State& state) {
    const Grid grid = gridOf(state.range(0));
    size_t points = 0;
    for (auto _ : state) {
        points = plainPath(grid, 0, kSide * kSide - 1).size();
        benchmark::DoNotOptimize(points);
    }
    state.SetLabel(std::string(nameOf(state.range(0))) + ", " + std::to_string(points) + " points");
}
BENCHMARK(PlainGridSearch)->DenseRange(0, 2)->Unit(benchmark::kMicrosecond);

namespace {
constexpr int kBig = 1000;
// A fixed seed gives both auto-tiling benchmarks the same map, with about 60% of tiles walls.
Grid bigGrid() {
    velder::VwRandom random(777);
    Grid grid(kBig * kBig);
    for (auto& v : grid) v = random.float_() < 0.6 ? 1 : 0;
    return grid;
}
}  // namespace

static void AutoTile(benchmark::State& state) {
    velder::VwG::initServices();
    const Grid source = bigGrid();
    auto map = make<BenchMap>();
    map->loadMapFromArray(source, kBig, kBig, runtime::Dynamic());
    map->auto_ = velder::VwTilemapAutoTiling::AUTO();
    for (auto _ : state) {
        *map->getData() = source;
        // The data was restored from source just before this, because auto-tiling rewrites values
        // in place and a second pass would otherwise start from tiled values.
        map->applyAutoTile();
        benchmark::DoNotOptimize(map->getData()->data());
    }
    state.SetItemsProcessed(state.iterations() * kBig * kBig);
}
BENCHMARK(AutoTile)->Unit(benchmark::kMillisecond);

static void PlainNeighbourLoop(benchmark::State& state) {
    const Grid source = bigGrid();
    Grid data;
    for (auto _ : state) {
        data = source;
        const int total = kBig * kBig;
        // Open tiles stay 0. Each wall becomes 1 plus a mask of its wall neighbours (up 1, right
        // 2, down 4, left 8), and the map's outside counts as wall. For example, a top-left wall
        // with open tiles to its right and below gets 1 + 8 + 1 = 10.
        for (int i = 0; i < total; ++i) {
            if (data[i] == 0) continue;
            const int column = i % kBig;
            int mask = 0;
            // Tiles already rewritten hold at least 1 and still pass the > 0 test, so the order of
            // the scan does not change any result.
            if (i - kBig < 0 || data[i - kBig] > 0) mask += 1;
            // The column test keeps i + 1 from reading the first tile of the next row.
            if (column == kBig - 1 || data[i + 1] > 0) mask += 2;
            if (i + kBig >= total || data[i + kBig] > 0) mask += 4;
            if (column == 0 || data[i - 1] > 0) mask += 8;
            data[i] = mask + 1;
        }
        benchmark::DoNotOptimize(data.data());
    }
    // Items are tiles scanned, one million per pass.
    state.SetItemsProcessed(state.iterations() * kBig * kBig);
}
BENCHMARK(PlainNeighbourLoop)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
