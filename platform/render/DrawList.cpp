#include "platform/render/DrawList.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "platform/display/BitmapData.h"

namespace platform::render {

namespace {

// A drawing's work is counted in pixels within its commands' bounding boxes, weighed by what they cost on one
// core: copies and solid fills go at memory speed, sampling through a turn or a scale costs several times more.
constexpr int64_t PLAIN = 1, SAMPLED = 8;
// Less work than this (about a million plain pixels, 0.2 ms on one core) is painted by the calling thread:
// a frame of the game, a full-frame fill and a few bitmaps, was no faster on eight threads and cost them
// twice its CPU time.
constexpr int64_t PARALLEL_WORK = 1 << 20;
// Each band gets at least this much work, and no band is shorter than BAND_ROWS; there are up to two bands
// per thread, so that a thread that finishes early takes another instead of waiting for the slowest.
constexpr int64_t BAND_WORK = 1 << 18;
constexpr int32_t BAND_ROWS = 16;
constexpr int BANDS_PER_THREAD = 2;
// Tiles read from their numbers when painted are read by the calling thread alone below this many (about
// 0.1 ms of reading: the workers would take about as long to wake, and a frame of the game wakes none for
// them), and shared out this many to a job above.
constexpr size_t PARALLEL_TILES = 2048, TILES_PER_READ = 512;

bool bandEverything = false;

// What each pixel of a rectangle placed by `m` costs: whole-pixel copies go at memory speed.
int64_t weight(const Matrix& m) { return m.a == 1 && m.b == 0 && m.c == 0 && m.d == 1 ? PLAIN : SAMPLED; }
// The work of painting the pixels a command reaches.
int64_t costOf(const Bounds& reach, int64_t weight) {
    return int64_t(reach.x1 - reach.x0) * (reach.y1 - reach.y0) * weight;
}

// The calling thread's lists, one per drawing in progress (a drawing that starts another gets the next).
struct Scratch {
    std::vector<std::unique_ptr<DrawList>> lists;
    size_t depth = 0;
};

Scratch& scratch() {
    thread_local Scratch s;
    return s;
}

// Rounded down and up by hand, held in range: std::floor and std::ceil are library calls on a plain x86-64
// build, and these run for every tile recorded.
int32_t below(double v) {
    const double w = std::clamp(v, -2e9, 2e9);
    const auto i = static_cast<int32_t>(w);
    return i - (double(i) > w);
}
int32_t above(double v) {
    const double w = std::clamp(v, -2e9, 2e9);
    const auto i = static_cast<int32_t>(w);
    return i + (double(i) < w);
}

}  // namespace

DrawList::Lease::Lease(BitmapData& target) {
    Scratch& s = scratch();
    if (s.depth == s.lists.size()) s.lists.push_back(std::make_unique<DrawList>());
    list = s.lists[s.depth++].get();
    list->begin(target);
}

DrawList::Lease::~Lease() {
    list->clear();
    list->target_ = nullptr;
    --scratch().depth;
}

void DrawList::setBandEverything(bool always) { bandEverything = always; }

void DrawList::begin(BitmapData& target) {
    clear();
    target_ = &target;
    pixels_ = {target.pixels(), target.get_width(), target.get_height(), !target.get_transparent()};
    state_ = State{};
    state_.clip = {0, 0, pixels_.width, pixels_.height};
}

void DrawList::setState(const DrawState& state) {
    state_ = State{};
    state_.clip = {0, 0, pixels_.width, pixels_.height};
    if (state.clipRect) state_.clip = state_.clip.intersect(Bounds::of(*state.clipRect));
    state_.mode = state.blendMode;
    state_.transform = ColorOp(state.colorTransform);
    stateRecorded_ = false;
}

void DrawList::setColor(uint32_t argb) {
    if (state_.solid && state_.color == argb) return;
    state_.solid = true;
    state_.color = argb;
    stateRecorded_ = false;
}

void DrawList::setTexture(const Texture& texture, const Matrix& toTexture) {
    state_.solid = false;
    state_.texture = texture;
    state_.toTexture = toTexture;
    stateRecorded_ = false;
}

void DrawList::setTint(double alpha, double red, double green, double blue) {
    const double tint[4] = {alpha, red, green, blue};
    if (state_.tinted && std::equal(tint, tint + 4, state_.tint)) return;
    state_.tinted = true;
    std::copy(tint, tint + 4, state_.tint);
    stateRecorded_ = false;
}

void DrawList::clearTint() {
    if (!state_.tinted) return;
    state_.tinted = false;
    stateRecorded_ = false;
}

void DrawList::setBlendMode(BlendMode mode) {
    if (state_.mode == mode) return;
    state_.mode = mode;
    stateRecorded_ = false;
}

Bounds DrawList::reach(double x0, double y0, double x1, double y1, const Bounds& clip) {
    if (!(x0 <= x1 && y0 <= y1)) return clip;  // not numbers: the painter decides what to paint
    const Bounds r{below(x0) - 1, below(y0) - 1, above(x1) + 1, above(y1) + 1};
    return r.intersect(clip);
}

Bounds DrawList::reach(const Bounds& area, const Matrix& m, const Bounds& clip) {
    // The corners placed as Matrix::transformPoint places them, without making points.
    auto x = [&](double u, double v) { return m.a * u + m.c * v + m.tx; };
    auto y = [&](double u, double v) { return m.b * u + m.d * v + m.ty; };
    const double u0 = area.x0, v0 = area.y0, u1 = area.x1, v1 = area.y1;
    const double xs[4] = {x(u0, v0), x(u1, v0), x(u1, v1), x(u0, v1)},
                 ys[4] = {y(u0, v0), y(u1, v0), y(u1, v1), y(u0, v1)};
    return reach(*std::min_element(xs, xs + 4), *std::min_element(ys, ys + 4), *std::max_element(xs, xs + 4),
                 *std::max_element(ys, ys + 4), clip);
}

void DrawList::recordState() {
    if (stateRecorded_) return;
    states_.push_back(state_);
    stateRecorded_ = true;
}

void DrawList::add(Kind kind, uint32_t at, uint32_t count, const Bounds& reach, int64_t weight) {
    if (kind != Kind::Fill) recordState();
    commands_.push_back({kind, uint32_t(states_.size() - 1), at, count, reach.y0, reach.y1});
    this->count(reach, weight);
}

void DrawList::count(const Bounds& reach, int64_t weight) {
    work_ += costOf(reach, weight);
    top_ = std::min(top_, reach.y0);
    bottom_ = std::max(bottom_, reach.y1);
}

void DrawList::fillRect(const Bounds& area, uint32_t argb) {
    const Bounds a = area.intersect({0, 0, pixels_.width, pixels_.height});
    if (a.empty()) return;
    fills_.push_back({a, pixels_.opaque ? argb | 0xFF000000 : argb});
    add(Kind::Fill, uint32_t(fills_.size() - 1), 0, a, PLAIN);
}

void DrawList::fillConvex(const Point* corners, int count) {
    if (count < 3) return;
    double x0 = corners[0].x, y0 = corners[0].y, x1 = x0, y1 = y0;
    for (int i = 1; i < count; ++i) {
        x0 = std::min(x0, corners[i].x);
        y0 = std::min(y0, corners[i].y);
        x1 = std::max(x1, corners[i].x);
        y1 = std::max(y1, corners[i].y);
    }
    const Bounds r = reach(x0, y0, x1, y1, state_.clip);
    if (r.empty()) return;
    const bool alone = paintReadsTarget();
    if (alone) flush();
    corners_.insert(corners_.end(), corners, corners + count);
    add(Kind::Convex, uint32_t(corners_.size() - size_t(count)), uint32_t(count), r, state_.solid ? PLAIN : SAMPLED);
    if (alone) paintAlone();
}

void DrawList::fillTexturedRect(const BitmapData& source, const Bounds& area, const Matrix& m, bool smooth,
                                bool repeat) {
    if (area.empty()) return;
    const Bounds r = reach(area, m, state_.clip);
    if (r.empty()) return;
    // Tiles from the target itself read what earlier commands painted, wherever they lie.
    const bool alone = source.pixels() == pixels_.pixels;
    if (alone) flush();
    const bool premultiplied = !alone && Painter::samplesSmoothly(m, smooth);
    rects_.push_back({{source.pixels(), premultiplied ? source.premultipliedPixels() : nullptr, source.get_width(),
                       source.get_height()},
                      area,
                      m,
                      smooth,
                      repeat});
    add(Kind::TexturedRect, uint32_t(rects_.size() - 1), 0, r, weight(m));
    if (alone) paintAlone();
}

bool DrawList::joinsRun(const BitmapData& source, bool smooth) const {
    // A state recorded since would paint the run's later tiles differently.
    if (!stateRecorded_ || commands_.empty() || commands_.back().kind != Kind::Tiles) return false;
    const TileRun& run = runs_.back();
    return run.source.pixels == source.pixels() && run.smooth == smooth;
}

void DrawList::fillTile(const BitmapData& source, const Bounds& area, const Matrix& m, bool smooth) {
    if (source.pixels() == pixels_.pixels) return fillTexturedRect(source, area, m, smooth);
    if (area.empty()) return;
    const Bounds r = reach(area, m, state_.clip);
    if (r.empty()) return;
    if (joinsRun(source, smooth)) {
        Command& run = commands_.back();
        run.y0 = std::min(run.y0, r.y0);
        run.y1 = std::max(run.y1, r.y1);
        count(r, weight(m));
    } else {
        runs_.push_back(
            {{source.pixels(), nullptr, source.get_width(), source.get_height()}, smooth, false, uint32_t(tileCount_)});
        add(Kind::Tiles, uint32_t(runs_.size() - 1), 0, r, weight(m));
    }
    // The premultiplied copy is made once the first tile that samples smoothly asks for it.
    Image& image = runs_.back().source;
    if (!image.premultiplied && Painter::samplesSmoothly(m, smooth)) image.premultiplied = source.premultipliedPixels();
    const uint32_t at = takeTiles(1, false);
    tiles_[at] = {area, m.a, m.b, m.c, m.d, m.tx, m.ty};
    tileRows_[at] = {r.y0, r.y1};
    ++commands_.back().count;
}

uint32_t DrawList::takeTiles(size_t count, bool tinted) {
    const size_t first = tileCount_;
    tileCount_ += count;
    if (tiles_.size() < tileCount_) {
        tiles_.resize(tileCount_);
        tileRows_.resize(tileCount_);
    }
    if (tinted && tints_.size() < tileCount_) tints_.resize(tileCount_);
    return uint32_t(first);
}

void DrawList::fillTiles(const BitmapData& source, bool smooth, const TileNumbers& tiles, const Matrix& toTarget) {
    if (tiles.count == 0) return;
    // The tiles' own multipliers replace a tint; the state keeps none.
    clearTint();
    // Which tiles sample smoothly is known only once they are read: the premultiplied copy is made now.
    runs_.push_back(
        {{source.pixels(), smooth ? source.premultipliedPixels() : nullptr, source.get_width(), source.get_height()},
         smooth,
         tiles.tinted,
         takeTiles(tiles.count, tiles.tinted)});
    recordState();
    // Its rows and its work are counted once its tiles are read.
    commands_.push_back(
        {Kind::Tiles, uint32_t(states_.size() - 1), uint32_t(runs_.size() - 1), uint32_t(tiles.count), 0, 0});
    pending_.push_back({uint32_t(commands_.size() - 1),
                        tiles,
                        toTarget,
                        {0, 0, source.get_width(), source.get_height()},
                        state_.clip});
}

void DrawList::readPending() {
    if (pending_.empty()) return;
    readJobs_.clear();
    size_t tiles = 0;
    for (uint32_t p = 0; p < pending_.size(); ++p) {
        const size_t count = pending_[p].tiles.count;
        for (size_t first = 0; first < count; first += TILES_PER_READ)
            readJobs_.push_back({p, first, std::min(count, first + TILES_PER_READ)});
        tiles += count;
    }
    reached_.resize(readJobs_.size());
    auto read = [&](int job) {
        const ReadJob& j = readJobs_[size_t(job)];
        reached_[size_t(job)] = readTiles(pending_[j.pending], j.first, j.last);
    };
    const int jobs = int(readJobs_.size());
    if (pool_->threads() > 1 && jobs > 1 && (bandEverything || tiles >= PARALLEL_TILES))
        pool_->run(jobs, read);
    else
        for (int job = 0; job < jobs; ++job) read(job);
    for (const Pending& p : pending_) {
        commands_[p.command].y0 = INT32_MAX;
        commands_[p.command].y1 = INT32_MIN;
    }
    for (size_t job = 0; job < readJobs_.size(); ++job) {
        Command& c = commands_[pending_[readJobs_[job].pending].command];
        const Reached& r = reached_[job];
        c.y0 = std::min(c.y0, r.y0);
        c.y1 = std::max(c.y1, r.y1);
        work_ += r.work;
    }
    for (const Pending& p : pending_) {
        Command& c = commands_[p.command];
        if (c.y0 >= c.y1) {
            c.y0 = c.y1 = 0;  // reaches nothing: no band takes it
            continue;
        }
        top_ = std::min(top_, c.y0);
        bottom_ = std::max(bottom_, c.y1);
    }
    pending_.clear();
}

DrawList::Reached DrawList::readTiles(const Pending& p, size_t first, size_t last) {
    const TileRun& run = runs_[commands_[p.command].at];
    Reached reached;
    Bounds area;
    Matrix m;
    double tint[4] = {1, 1, 1, 1};
    for (size_t i = first; i < last; ++i) {
        const size_t at = run.first + i;
        tileRows_[at] = {INT32_MIN, INT32_MIN};  // no row until read
        if (!p.tiles.read(p.tiles.numbers + i * p.tiles.stride, p.tiles.layout, area, m, tint)) continue;
        m.concat(p.toTarget);
        area = area.intersect(p.whole);
        if (area.empty()) continue;
        const Bounds r = reach(area, m, p.clip);
        if (r.empty()) continue;
        tiles_[at] = {area, m.a, m.b, m.c, m.d, m.tx, m.ty};
        if (run.tinted) tints_[at] = {tint[0], tint[1], tint[2], tint[3]};
        tileRows_[at] = {r.y0, r.y1};
        reached.work += costOf(r, weight(m));
        reached.y0 = std::min(reached.y0, r.y0);
        reached.y1 = std::max(reached.y1, r.y1);
    }
    return reached;
}

void DrawList::fillPath(const Outline& outline, bool evenOdd) {
    if (outline.empty()) return;
    const Bounds b = outline.pixelBounds();
    const Bounds r = reach(b.x0, b.y0, b.x1, b.y1, state_.clip);
    if (r.empty()) return;
    const bool alone = paintReadsTarget();
    if (alone) flush();
    if (outlineCount_ == outlines_.size()) outlines_.emplace_back();
    outlines_[outlineCount_] = outline;  // into a kept outline's buffers
    add(Kind::Path, uint32_t(outlineCount_++), evenOdd ? 1 : 0, r, state_.solid ? PLAIN : SAMPLED);
    if (alone) paintAlone();
}

void DrawList::keep(runtime::Ref<runtime::Object> object) { kept_.push_back(std::move(object)); }

int DrawList::bandCount() const {
    const int32_t rows = bottom_ - top_;
    const int threads = pool_->threads();
    if (threads == 1 || rows < 2) return 1;
    if (bandEverything) return std::min(rows, threads * BANDS_PER_THREAD);
    if (work_ < PARALLEL_WORK) return 1;
    const int64_t bands = std::min<int64_t>(work_ / BAND_WORK, rows / BAND_ROWS);
    return int(std::clamp<int64_t>(bands, 1, threads * BANDS_PER_THREAD));
}

void DrawList::flush() {
    readPending();
    if (top_ < bottom_) {
        const int bands = bandCount();
        if (bands == 1) {
            paintRows(top_, bottom_, nullptr);
        } else {
            sortIntoBands(bands);
            pool_->run(bands,
                       [&](int band) { paintRows(bandTop(band, bands), bandTop(band + 1, bands), &bins_[band]); });
        }
        painted();
    }
    clear();
}

int32_t DrawList::bandTop(int band, int bands) const { return top_ + int32_t(int64_t(bottom_ - top_) * band / bands); }

void DrawList::sortIntoBands(int bands) {
    if (bins_.size() < size_t(bands)) bins_.resize(size_t(bands));
    for (int b = 0; b < bands; ++b) bins_[b].clear();
    // The band of a row: estimated, then moved to the band whose rows hold it.
    auto bandOf = [&](int32_t y) {
        int b = int(int64_t(y - top_) * bands / (bottom_ - top_));
        while (b + 1 < bands && y >= bandTop(b + 1, bands)) ++b;
        while (b > 0 && y < bandTop(b, bands)) --b;
        return b;
    };
    for (size_t i = 0; i < commands_.size(); ++i)
        if (commands_[i].y0 < commands_[i].y1)
            for (int b = bandOf(commands_[i].y0), last = bandOf(commands_[i].y1 - 1); b <= last; ++b)
                bins_[b].push_back(uint32_t(i));
}

void DrawList::paintAlone() {
    paintRows(top_, bottom_, nullptr);
    painted();
    clear();
}

void DrawList::painted() {
    // Taking the writable pointer again tells the bitmap its pixels changed: a premultiplied copy made while
    // recording shows what lay there before.
    pixels_.pixels = target_->pixels();
}

void DrawList::clear() {
    commands_.clear();
    states_.clear();
    fills_.clear();
    corners_.clear();
    rects_.clear();
    runs_.clear();
    tileCount_ = 0;
    pending_.clear();
    outlineCount_ = 0;
    kept_.clear();
    stateRecorded_ = false;
    work_ = 0;
    top_ = INT32_MAX;
    bottom_ = INT32_MIN;
}

void DrawList::paintRows(int32_t y0, int32_t y1, const std::vector<uint32_t>* only) const {
    const Bounds band{0, y0, pixels_.width, y1};
    std::optional<Painter> painter;
    const State* state = nullptr;
    uint32_t current = UINT32_MAX;
    bool painting = false;  // the painter holds the state's colour or texture, not a textured rectangle's
    auto usePaint = [&] {
        if (painting) return;
        if (state->solid)
            painter->setColor(state->color);
        else
            painter->setTexture(state->texture, state->toTexture);
        painting = true;
    };
    const size_t count = only ? only->size() : commands_.size();
    for (size_t k = 0; k < count; ++k) {
        const Command& c = commands_[only ? (*only)[k] : k];
        if (c.kind == Kind::Fill) {
            const FillRect& f = fills_[c.at];
            const Bounds a = f.area.intersect(band);
            for (int32_t y = a.y0; y < a.y1; ++y) {
                uint32_t* row = pixels_.pixels + int64_t(y) * pixels_.width;
                std::fill(row + a.x0, row + a.x1, f.color);
            }
            continue;
        }
        if (c.state != current) {
            current = c.state;
            state = &states_[current];
            painter.emplace(pixels_, state->clip.intersect(band), state->mode, state->transform);
            if (state->tinted) painter->setTint(state->tint[0], state->tint[1], state->tint[2], state->tint[3]);
            painting = false;
        }
        switch (c.kind) {
            case Kind::Convex:
                usePaint();
                painter->fillConvex(&corners_[c.at], int(c.count));
                break;
            case Kind::Path:
                usePaint();
                outlines_[c.at].fill(*painter, c.count != 0);
                break;
            case Kind::TexturedRect: {
                const TexturedRect& r = rects_[c.at];
                painter->fillTexturedRect(r.source, r.area, r.toTarget, r.smooth, r.repeat);
                painting = false;
                break;
            }
            case Kind::Tiles:
                paintTiles(*painter, *state, c, y0, y1);
                painting = false;
                break;
            case Kind::Fill:
                break;
        }
    }
}

void DrawList::paintTiles(Painter& painter, const State& state, const Command& c, int32_t y0, int32_t y1) const {
    const TileRun& run = runs_[c.at];
    constexpr Tint PLAIN_TINT{1, 1, 1, 1};
    Tint tint = PLAIN_TINT;  // what the painter holds, as far as the run goes: a tinted run's state has none
    for (uint32_t i = run.first, end = run.first + c.count; i < end; ++i) {
        // Most tiles of a long run lie in other bands: only their rows are read to pass them by.
        if (tileRows_[i].y1 <= y0 || tileRows_[i].y0 >= y1) continue;
        if (run.tinted && !(tints_[i] == tint)) {
            tint = tints_[i];
            if (tint == PLAIN_TINT)
                painter.clearTint();
            else
                painter.setTint(tint.alpha, tint.red, tint.green, tint.blue);
        }
        const Tile& t = tiles_[i];
        painter.fillTexturedRect(run.source, t.area, Matrix(t.a, t.b, t.c, t.d, t.tx, t.ty), run.smooth);
    }
    // The next command of the same state paints without the run's multipliers.
    if (!(tint == PLAIN_TINT)) {
        if (state.tinted)
            painter.setTint(state.tint[0], state.tint[1], state.tint[2], state.tint[3]);
        else
            painter.clearTint();
    }
}

}  // namespace platform::render
