#pragma once
#include <climits>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/IBitmapDrawable.h"
#include "platform/render/Outline.h"
#include "platform/render/Painter.h"
#include "platform/render/WorkerPool.h"

namespace platform::render {

// What one draw call paints into a bitmap, recorded on the calling thread and then painted in horizontal
// bands, one per job of the worker pool. The recording holds plain data only (placements, colours, outlines,
// pointers to pixel buffers and to tile numbers), so the workers never touch a reference-counted object; the
// bitmaps and drawings it points into are kept alive by their owners, or by keep(), until the list is flushed.
// Long runs of tiles are read from their numbers by the workers too, before the bands. Every band paints
// every command clipped to its rows, in the commands' order, so the picture is the same whatever the number
// of bands. A command that reads the target's own pixels is painted whole, by the calling thread, in its place.
//
// Recording mirrors a Painter: the setters set what the following commands paint with. Recording allocates
// nothing once the list's buffers have grown to a frame's size.
class DrawList {
public:
    // Records a drawing into `target` with one of the calling thread's lists (nested drawings get their own),
    // then paints it.
    template <class Record>
    static void draw(BitmapData& target, Record&& record);

    // Whether every flush is split into bands, however little it paints: tests use it to see band edges on
    // small pictures. By default a drawing too small to repay waking the workers is painted by the calling thread.
    static void setBandEverything(bool always);

    BitmapData& target() const { return *target_; }

    // Starts what follows with the state's clip, blend mode and colour transform, no tint and a clear colour.
    void setState(const DrawState& state);
    void setColor(uint32_t argb);
    void setTexture(const Texture& texture, const Matrix& toTexture);
    void setTint(double alpha, double red, double green, double blue);
    void clearTint();
    void setBlendMode(BlendMode mode);

    // Replaces the pixels of `area` with the colour, unblended and unclipped.
    void fillRect(const Bounds& area, uint32_t argb);
    void fillConvex(const Point* corners, int count);
    void fillTexturedRect(const BitmapData& source, const Bounds& area, const Matrix& toTarget, bool smooth,
                          bool repeat = false);
    // The same for one tile of many: tiles of one source painted with the same state one after another are
    // kept as one command, which each band walks for the tiles that reach its rows.
    void fillTile(const BitmapData& source, const Bounds& area, const Matrix& toTarget, bool smooth);

    // Reads one tile from its numbers, on any thread: its source area, its placement (source pixels to the
    // drawing's coordinates) and its multipliers (alpha, red, green, blue); false for a tile that paints nothing.
    using ReadTile = bool (*)(const double* numbers, int32_t layout, Bounds& area, Matrix& placement, double tint[4]);
    // `count` tiles of `stride` numbers each, laid out as `layout` says.
    struct TileNumbers {
        const double* numbers;
        size_t count;
        uint32_t stride;
        int32_t layout;
        ReadTile read;
        bool tinted;  // the multipliers apply; without, they are taken as 1
    };
    // Tiles of `source` painted as fillTile paints them, one after another, but read from their numbers only
    // when the list is painted, by every thread at once where there are many: the numbers must stay as they
    // are until then. Each tile's area is cut to the source's pixels and its placement followed by `toTarget`.
    // The source must not be the target. Leaves the tint cleared.
    void fillTiles(const BitmapData& source, bool smooth, const TileNumbers& tiles, const Matrix& toTarget);
    void fillPath(const Outline& outline, bool evenOdd);
    // Keeps an object alive until the commands are painted (a copy made for the drawing, say).
    void keep(runtime::Ref<runtime::Object> object);

    // Paints what was recorded into the target, then empties the list.
    void flush();

private:
    enum class Kind : uint8_t { Fill, Convex, TexturedRect, Path, Tiles };
    // One command: the rows it may paint, its paint state and its data in the list of its kind.
    struct Command {
        Kind kind;
        uint32_t state;
        uint32_t at;
        uint32_t count;  // corners of a convex polygon; 1 for an even-odd path; the tiles of a run
        int32_t y0, y1;
    };
    struct State {
        Bounds clip;
        BlendMode mode = BlendMode::NORMAL;
        ColorOp transform;
        bool tinted = false;
        double tint[4] = {1, 1, 1, 1};
        bool solid = true;
        uint32_t color = 0;
        Texture texture;
        Matrix toTexture;
    };
    struct FillRect {
        Bounds area;
        uint32_t color;
    };
    struct TexturedRect {
        Image source;
        Bounds area;
        Matrix toTarget;
        bool smooth, repeat;
    };
    // Tiles of one source and sampling, painted in their order: tiles_ and tileRows_ (and tints_ when
    // tinted) from `first` on.
    struct TileRun {
        Image source;
        bool smooth, tinted;
        uint32_t first;
    };
    // A tile's source pixels and its placement (source pixels to target pixels), kept apart from the rows it
    // reaches, which every band reads for every tile of a run.
    struct Tile {
        Bounds area;
        double a, b, c, d, tx, ty;
    };
    struct Rows {
        int32_t y0, y1;
    };
    struct Tint {
        double alpha, red, green, blue;
        bool operator==(const Tint&) const = default;
    };
    // A run whose tiles are read from their numbers when the list is painted.
    struct Pending {
        uint32_t command;
        TileNumbers tiles;
        Matrix toTarget;
        Bounds whole, clip;
    };
    // What reading some of a run's tiles found: their work, and the rows they reach.
    struct Reached {
        int64_t work = 0;
        int32_t y0 = INT32_MAX, y1 = INT32_MIN;
    };
    // Tiles first..last−1 of a pending run, read by one job.
    struct ReadJob {
        uint32_t pending;
        size_t first, last;
    };
    class Lease;

    void begin(BitmapData& target);
    // Adds a command whose pixels lie within `reach`, its data already in the list of its kind; `weight` is
    // what each of its pixels costs against a plain copy.
    void add(Kind kind, uint32_t at, uint32_t count, const Bounds& reach, int64_t weight);
    // Records the paint state for the next command, once for the commands that share it.
    void recordState();
    // Whether what the paint state samples is the target itself.
    bool paintReadsTarget() const { return !state_.solid && state_.texture.pixels == pixels_.pixels; }
    // The pixels a rectangle of source pixels reaches once placed, within `clip`.
    static Bounds reach(const Bounds& area, const Matrix& toTarget, const Bounds& clip);
    // Adds `reach` to the work and to the rows painted.
    void count(const Bounds& reach, int64_t weight);
    // Whether the last command is a run of tiles from `source` that a tile painted now may join.
    bool joinsRun(const BitmapData& source, bool smooth) const;
    // Room for `count` more tiles: the index of the first.
    uint32_t takeTiles(size_t count, bool tinted);
    // Reads the pending runs' tiles, on every thread when there are many, and counts the rows they reach.
    void readPending();
    Reached readTiles(const Pending& pending, size_t first, size_t last);
    void paintTiles(Painter& painter, const State& state, const Command& c, int32_t y0, int32_t y1) const;
    // Paints what was recorded on this thread alone: a command that reads the target, after flushing the rest.
    void paintAlone();
    void painted();
    // The clip's pixels that a shape within x0..x1 × y0..y1 may paint (a pixel more at each edge).
    static Bounds reach(double x0, double y0, double x1, double y1, const Bounds& clip);
    int bandCount() const;
    // The first row of a band, of `bands` equal ones over the rows the commands reach.
    int32_t bandTop(int band, int bands) const;
    // Lists, for each band, the commands that reach into it, in their order.
    void sortIntoBands(int bands);
    // Paints rows y0..y1−1 of the commands `only` lists, or of every command.
    void paintRows(int32_t y0, int32_t y1, const std::vector<uint32_t>* only) const;
    void clear();

    BitmapData* target_ = nullptr;
    Target pixels_;
    WorkerPool* pool_ = &WorkerPool::shared();
    State state_;
    bool stateRecorded_ = false;
    std::vector<Command> commands_;
    std::vector<State> states_;
    std::vector<FillRect> fills_;
    std::vector<Point> corners_;
    std::vector<TexturedRect> rects_;
    std::vector<TileRun> runs_;
    std::vector<Tile> tiles_;  // these three grow to a frame's tiles and stay: tileCount_ of them are in use
    std::vector<Rows> tileRows_;
    std::vector<Tint> tints_;
    size_t tileCount_ = 0;
    std::vector<Pending> pending_;
    std::vector<ReadJob> readJobs_;
    std::vector<Reached> reached_;
    std::vector<Outline> outlines_;
    size_t outlineCount_ = 0;
    std::vector<runtime::Ref<runtime::Object>> kept_;
    std::vector<std::vector<uint32_t>> bins_;  // commands by band
    int64_t work_ = 0;                         // pixels within the commands' reach, weighed by their cost
    int32_t top_ = 0, bottom_ = 0;
};

// One of the calling thread's lists, begun on a target for one drawing and emptied after it.
class DrawList::Lease {
public:
    explicit Lease(BitmapData& target);
    ~Lease();
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;

    DrawList* list;
};

template <class Record>
void DrawList::draw(BitmapData& target, Record&& record) {
    Lease lease(target);
    record(*lease.list);
    lease.list->flush();
}

}  // namespace platform::render
