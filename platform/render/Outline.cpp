/*
 * Builds paths as FreeType points, tags and contour-end indices, fills them through FreeType's
 * anti-aliased rasteriser with spans handed to a Painter, and strokes them into another Outline
 * with FreeType's stroker. moveTo only moves the pen. The next lineTo or curveTo writes the start
 * point and opens a contour, and each later piece moves that contour's end index forward. Filling
 * splits long paths into runs of whole contours that fit FreeType's 16-bit counts. Each thread has
 * its own library, stroker and contour-end scratch buffers, all thread_local.
 */
#include "platform/render/Outline.h"

#include FT_STROKER_H

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/render/Painter.h"
#include "runtime/Error.h"

namespace platform::render {

namespace {

// A FreeType library and stroker for each thread that draws: a library is not to be used by two threads at
// once. Outlines are stroked where they are recorded; the workers that draw bands only fill them.
struct FreeType {
    FT_Library library = nullptr;
    FT_Stroker stroker = nullptr;
    FreeType() {
        // Either failure ends in runtime::fatal, so the destructor frees both without checks.
        if (FT_Init_FreeType(&library) || FT_Stroker_New(library, &stroker)) runtime::fatal("FreeType failed to start");
    }
    ~FreeType() {
        FT_Stroker_Done(stroker);
        FT_Done_FreeType(library);
    }
};

FreeType& freetype() {
    // Built on each thread's first use and freed when that thread ends.
    thread_local FreeType instance;
    return instance;
}

// 26.6 fixed point, held well inside what the rasteriser accepts.
// NaN counts as 0.
FT_Pos pos(double v) { return std::isnan(v) ? 0 : static_cast<FT_Pos>(std::lround(std::clamp(v, -1e6, 1e6) * 64)); }
FT_Vector vec(const Point& p) { return {pos(p.x), pos(p.y)}; }

// FT_Outline holds point counts and contour ends as shorts, so one outline handed over holds at
// most 32767 points.
constexpr size_t MAX_POINTS = std::numeric_limits<short>::max();

void spans(int y, int count, const FT_Span* spans, void* user) {
    auto& painter = *static_cast<Painter*>(user);
    // FreeType gives a start and a length; the Painter takes half-open x0..x1 with coverage 0..255
    // and clips them itself.
    for (int i = 0; i < count; ++i) painter.span(y, spans[i].x, spans[i].x + spans[i].len, spans[i].coverage);
}

}  // namespace

void Outline::clear() {
    points_.clear();
    tags_.clear();
    contours_.clear();
    // Clearing keeps the vectors' capacity, which is what lets a warm outline skip allocation;
    // pen_ is left as it was.
    open_ = false;
}

void Outline::moveTo(const Point& p) {
    // Nothing is written yet, so two moveTo calls in a row leave no stray point.
    pen_ = p;
    open_ = true;
}

void Outline::startIfNeeded() {
    if (!open_) return;
    open_ = false;
    // The pen becomes the contour's first, on-curve point, and the contour's end index points at
    // it until pieces extend it.
    points_.push_back(vec(pen_));
    tags_.push_back(FT_CURVE_TAG_ON);
    contours_.push_back(static_cast<int32_t>(points_.size() - 1));
}

void Outline::lineTo(const Point& p) {
    if (contours_.empty()) open_ = true;  // a line without a moveTo starts at the pen
    startIfNeeded();
    points_.push_back(vec(p));
    tags_.push_back(FT_CURVE_TAG_ON);
    contours_.back() = static_cast<int32_t>(points_.size() - 1);
    pen_ = p;
}

void Outline::curveTo(const Point& control, const Point& p) {
    if (contours_.empty()) open_ = true;
    startIfNeeded();
    points_.push_back(vec(control));
    // One conic control point followed by its on-curve end makes a quadratic piece.
    tags_.push_back(FT_CURVE_TAG_CONIC);
    points_.push_back(vec(p));
    tags_.push_back(FT_CURVE_TAG_ON);
    contours_.back() = static_cast<int32_t>(points_.size() - 1);
    pen_ = p;
}

Bounds Outline::pixelBounds() const {
    if (points_.empty()) return {};
    FT_Pos x0 = points_[0].x, y0 = points_[0].y, x1 = x0, y1 = y0;
    for (const FT_Vector& p : points_) {
        x0 = std::min(x0, p.x);
        y0 = std::min(y0, p.y);
        x1 = std::max(x1, p.x);
        y1 = std::max(y1, p.y);
    }
    // 26.6 fixed point: floor of the least, ceiling of the most.
    auto floor = [](FT_Pos v) { return int32_t(v >> 6); };
    // In 26.6 units, 96 (1.5 px) gives floor 1 and ceil 2, and 64 gives 1 for both; the arithmetic
    // shift floors negatives too, so −1 gives −1.
    auto ceil = [](FT_Pos v) { return int32_t((v + 63) >> 6); };
    return {floor(x0), floor(y0), ceil(x1), ceil(y1)};
}

void Outline::renderRange(Painter& painter, bool evenOdd, size_t first, size_t last) const {
    // A run starts one point past the end of the contour before it.
    size_t start = first == 0 ? 0 : size_t(contours_[first - 1]) + 1;
    size_t count = size_t(contours_[last - 1]) + 1 - start;
    if (count > MAX_POINTS) return;  // one contour beyond what FreeType can take
    // Contour ends are relative to the first point handed over.
    thread_local std::vector<short> ends;
    ends.clear();
    // For example, with start 40000 and a contour ending at point 40010, the end handed over is
    // 10.
    for (size_t c = first; c < last; ++c) ends.push_back(static_cast<short>(contours_[c] - start));
    FT_Outline outline{};
    outline.n_contours = static_cast<short>(last - first);
    outline.n_points = static_cast<short>(count);
    outline.points = const_cast<FT_Vector*>(points_.data() + start);
    outline.tags = const_cast<char*>(tags_.data() + start);
    outline.contours = ends.data();
    outline.flags = evenOdd ? FT_OUTLINE_EVEN_ODD_FILL : FT_OUTLINE_NONE;
    const Bounds& clip = painter.clip();
    FT_Raster_Params params{};
    params.source = &outline;
    // In direct mode FreeType calls `spans` with coverage instead of writing a bitmap, and the
    // clip box holds those spans to the painter's clip.
    params.flags = FT_RASTER_FLAG_AA | FT_RASTER_FLAG_DIRECT | FT_RASTER_FLAG_CLIP;
    params.gray_spans = spans;
    params.user = &painter;
    params.clip_box = {clip.x0, clip.y0, clip.x1, clip.y1};
    FT_Outline_Render(freetype().library, &outline, &params);
}

void Outline::fill(Painter& painter, bool evenOdd) const {
    if (empty() || painter.clip().empty()) return;
    // FreeType counts points in 16 bits: a longer path goes in runs of whole contours.
    size_t first = 0, start = 0;
    for (size_t c = 0; c < contours_.size(); ++c) {
        size_t end = size_t(contours_[c]) + 1;
        // Contours first..c−1 are flushed once adding contour c would go past the limit. With ends
        // at 19999 and 39999, contour 0 is rendered alone at c=1 and start becomes 20000. `c >
        // first` keeps an oversized contour in a run of its own, which renderRange then skips.
        if (end - start > MAX_POINTS && c > first) {
            renderRange(painter, evenOdd, first, c);
            first = c;
            start = c == 0 ? 0 : size_t(contours_[c - 1]) + 1;
        }
    }
    // The last run, which is the whole path when it fits.
    renderRange(painter, evenOdd, first, contours_.size());
}

bool Outline::strokable(size_t start, size_t end) const {
    // The stroker's own test: a line to where the pen is, or a curve whose three points lie within 2 units of
    // each other, is passed over.
    auto small = [](FT_Pos d) { return d > -2 && d < 2; };
    FT_Vector pen = points_[start];
    for (size_t i = start + 1; i < end; ++i) {
        const FT_Vector& p = points_[i];
        if (tags_[i] != FT_CURVE_TAG_CONIC) {
            if (p.x != pen.x || p.y != pen.y) return true;
            continue;
        }
        // The on-curve end that follows its conic control.
        const FT_Vector& to = points_[++i];
        if (!small(pen.x - p.x) || !small(pen.y - p.y) || !small(p.x - to.x) || !small(p.y - to.y)) return true;
        pen = to;
    }
    return false;
}

void Outline::strokeInto(Outline& out, const StrokeStyle& style) const {
    FT_Stroker stroker = freetype().stroker;
    static constexpr FT_Stroker_LineCap caps[] = {FT_STROKER_LINECAP_BUTT, FT_STROKER_LINECAP_ROUND,
                                                  FT_STROKER_LINECAP_SQUARE};
    static constexpr FT_Stroker_LineJoin joins[] = {FT_STROKER_LINEJOIN_MITER_FIXED, FT_STROKER_LINEJOIN_ROUND,
                                                    FT_STROKER_LINEJOIN_BEVEL};
    // The stroker takes half the width as its radius and the miter limit in 16.16 fixed point: NaN
    // gives 3, and other values are held within 1..1000.
    FT_Stroker_Set(
        stroker, pos(style.width / 2), caps[int(style.caps)], joins[int(style.joints)],
        static_cast<FT_Fixed>((std::isnan(style.miterLimit) ? 3 : std::clamp(style.miterLimit, 1.0, 1000.0)) * 65536));
    size_t start = 0;
    bool any = false;
    FT_Error error = 0;
    for (int32_t last : contours_) {
        size_t end = size_t(last) + 1;
        const FT_Vector& a = points_[start];
        // After a failure, the contours that remain are skipped.
        if (strokable(start, end) && !error) {
            const FT_Vector& b = points_[end - 1];
            // Closed when the last point repeats the first; BeginSubPath's flag asks for the
            // opposite, an open path.
            bool closed = a.x == b.x && a.y == b.y;
            FT_Vector from = a;
            error = FT_Stroker_BeginSubPath(stroker, &from, !closed);
            for (size_t i = start + 1; i < end && !error; ++i) {
                FT_Vector to = points_[i];
                if (tags_[i] == FT_CURVE_TAG_CONIC) {
                    FT_Vector onCurve = points_[++i];
                    error = FT_Stroker_ConicTo(stroker, &to, &onCurve);
                } else {
                    error = FT_Stroker_LineTo(stroker, &to);
                }
            }
            if (!error) error = FT_Stroker_EndSubPath(stroker);
            any = true;
        }
        start = end;
    }
    // Rewinding drops the half-built stroke so this thread's shared stroker starts empty next
    // time.
    if (error) FT_Stroker_Rewind(stroker);
    if (!any || error) return;
    FT_UInt nPoints = 0, nContours = 0;
    if (FT_Stroker_GetCounts(stroker, &nPoints, &nContours) || nPoints == 0) return;
    if (nPoints > MAX_POINTS) return;  // a line beyond what FreeType can take
    // New points go after those `out` already has, and `base` shifts the exported contour ends to
    // match.
    size_t base = out.points_.size();
    out.points_.resize(base + nPoints);
    out.tags_.resize(base + nPoints);
    thread_local std::vector<short> ends;
    ends.resize(nContours);
    FT_Outline view{};
    view.points = out.points_.data() + base;
    view.tags = out.tags_.data() + base;
    view.contours = ends.data();
    // `view` starts with zero points and contours, so the export fills the room reserved from its
    // start and sets its counts.
    FT_Stroker_Export(stroker, &view);
    // The exported contour ends count from the view's first point.
    out.points_.resize(base + size_t(view.n_points));
    out.tags_.resize(base + size_t(view.n_points));
    for (short i = 0; i < view.n_contours; ++i) out.contours_.push_back(int32_t(base) + ends[i]);
    out.open_ = false;
}

}  // namespace platform::render
