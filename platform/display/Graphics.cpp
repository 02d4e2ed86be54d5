/*
 * Records vector drawing calls as commands whose arguments sit in one shared array of doubles, and
 * plays them later into a drawing list through a per-thread Renderer. Each command holds its kind,
 * the offset and count of its numbers, and, for bitmap fills and tiles, a reference to its source.
 * The Renderer maps points through the draw state's matrix as it goes, collects a fill path and
 * line paths, and at each flush paints the fill and then the lines drawn with it. getBounds and
 * opensWithOpaqueCover read the same command list without drawing.
 */
#include "platform/display/Graphics.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/render/DrawList.h"
#include "runtime/Number.h"

namespace platform {

RUNTIME_DEFINE_CLASS(Graphics) {
    // beginFill gets the defaults 0 for color and 1.0 for alpha.
    return runtime::ClassBuilder<Self>("platform.display.Graphics", &runtime::Object::staticClass())
        .method(RT(clear))
        .method(RT(beginFill), {0, 1.0})
        .method(RT(endFill))
        .method(RT(moveTo))
        .method(RT(lineTo))
        .method(RT(curveTo))
        .method(RT(drawRect))
        .method(RT(drawCircle))
        .method(RT(drawEllipse))
        .staticField(RT(TILE_SCALE))
        .staticField(RT(TILE_ROTATION))
        .staticField(RT(TILE_RGB))
        .staticField(RT(TILE_ALPHA))
        .staticField(RT(TILE_TRANS_2x2))
        .staticField(RT(TILE_RECT))
        .staticField(RT(TILE_BLEND_NORMAL))
        .staticField(RT(TILE_BLEND_ADD))
        .staticField(RT(TILE_BLEND_MULTIPLY))
        .staticField(RT(TILE_BLEND_SCREEN))
        .staticField(RT(TILE_BLEND_SUBTRACT));
}

namespace {

uint32_t withAlpha(double color, double alpha) {
    // Alpha is clamped to 0..1 and scaled to a byte, and the colour keeps its low 24 bits:
    // 0xFF0000 with alpha 0.5 gives 0x80FF0000, since lround(127.5) is 128.
    uint32_t a = static_cast<uint32_t>(std::lround(std::clamp(alpha, 0.0, 1.0) * 255));
    return a << 24 | (static_cast<uint32_t>(runtime::toInt(color)) & 0xFFFFFF);
}

BlendMode tileBlend(int32_t flags, BlendMode otherwise) {
    // The first set flag in this order wins; with none of these four, the given mode stands.
    if (flags & Graphics::TILE_BLEND_ADD) return BlendMode::ADD;
    if (flags & Graphics::TILE_BLEND_MULTIPLY) return BlendMode::MULTIPLY;
    if (flags & Graphics::TILE_BLEND_SCREEN) return BlendMode::SCREEN;
    if (flags & Graphics::TILE_BLEND_SUBTRACT) return BlendMode::SUBTRACT;
    return otherwise;
}

// How many numbers each tile takes under these flags.
int tileStride(int32_t flags) {
    // Two for x and y, four for a rectangle or one for an index, one each for scale, rotation and
    // alpha, four for a 2×2 matrix and three for RGB: by index with TILE_SCALE | TILE_ROTATION |
    // TILE_ALPHA, that is 6.
    return 2 + (flags & Graphics::TILE_RECT ? 4 : 1) + (flags & Graphics::TILE_SCALE ? 1 : 0) +
           (flags & Graphics::TILE_ROTATION ? 1 : 0) + (flags & Graphics::TILE_TRANS_2x2 ? 4 : 0) +
           (flags & Graphics::TILE_RGB ? 3 : 0) + (flags & Graphics::TILE_ALPHA ? 1 : 0);
}

// Reads one tile of a drawTiles call from its numbers: its source area, its placement (source pixels to drawing
// coordinates) and its colour multipliers. False for a tile with an unknown index; the sheet is read only for
// tiles given by index.
bool readTile(const double* t, int32_t flags, const Tilesheet* sheet, render::Bounds& area, Matrix& placement,
              double tint[4]) {
    const double* next = t + 2;
    Rectangle rect;
    Point center;
    if (flags & Graphics::TILE_RECT) {
        rect = Rectangle(next[0], next[1], next[2], next[3]);
        next += 4;
    } else {
        // A tile given by index needs a sheet that knows the index; next[-1] below is that same
        // index.
        const Rectangle* r = sheet ? sheet->getTileRect(runtime::toInt(*next++)) : nullptr;
        if (!r) return false;
        rect = *r;
        center = *sheet->getTileCenter(runtime::toInt(next[-1]));
    }
    double scale = flags & Graphics::TILE_SCALE ? *next++ : 1;
    double rotation = flags & Graphics::TILE_ROTATION ? *next++ : 0;
    Matrix& m = placement;
    m.setTo(scale, 0, 0, scale, 0, 0);
    if (rotation != 0) m.rotate(rotation);
    if (flags & Graphics::TILE_TRANS_2x2) {
        // A 2×2 matrix replaces the scale and rotation set above rather than combining with them.
        m.setTo(next[0], next[1], next[2], next[3], 0, 0);
        next += 4;
    }
    // Multipliers in the order alpha, red, green, blue, each 1 unless given.
    tint[0] = tint[1] = tint[2] = tint[3] = 1;
    if (flags & Graphics::TILE_RGB) {
        tint[1] = next[0];
        tint[2] = next[1];
        tint[3] = next[2];
        next += 3;
    }
    if (flags & Graphics::TILE_ALPHA) tint[0] = *next;
    area = {runtime::toInt(rect.x), runtime::toInt(rect.y), runtime::toInt(rect.x + rect.width),
            runtime::toInt(rect.y + rect.height)};
    // The tile's centre lands on (x, y): source pixels shift by the rectangle's corner and the centre.
    Point shift = m.deltaTransformPoint({-(area.x0 + center.x), -(area.y0 + center.y)});
    // Rectangle (32, 0, 16, 16), centre (8, 8), scale 2, at (100, 50): shift is (-80, -16), so tx
    // = 20 and ty = 34, and source pixel (40, 8) lands at (2·40 + 20, 2·8 + 34) = (100, 50).
    m.tx = t[0] + shift.x;
    m.ty = t[1] + shift.y;
    return true;
}

// Tiles that carry their source rectangles, read by the drawing list's threads without the sheet.
bool readRectTile(const double* t, int32_t flags, render::Bounds& area, Matrix& placement, double tint[4]) {
    // With no sheet, tiles given by index are always rejected.
    return readTile(t, flags, nullptr, area, placement, tint);
}

// Reads the tiles of a drawTiles call one by one.
struct TileReader {
    const Tilesheet& sheet;
    const double* data;
    size_t size;
    int32_t flags;
    // The initializer reads flags, which is declared above and so already set.
    size_t stride = size_t(tileStride(flags));

    // A trailing partial tile is dropped: 14 numbers at stride 6 give two tiles.
    size_t count() const { return size / stride; }

    bool read(size_t i, render::Bounds& area, Matrix& placement, double tint[4]) const {
        return readTile(data + i * stride, flags, &sheet, area, placement, tint);
    }
};

}  // namespace

void Graphics::record(Kind kind, std::initializer_list<double> numbers, runtime::Ref<runtime::Object> source) {
    // The command records where its numbers start in numbers_ and how many there are; the numbers
    // are appended directly after.
    commands_.push_back({kind, uint32_t(numbers_.size()), uint32_t(numbers.size()), std::move(source)});
    numbers_.insert(numbers_.end(), numbers);
}

void Graphics::clear() {
    commands_.clear();
    numbers_.clear();
    filling_ = false;
}

void Graphics::lineStyle(double thickness, uint32_t color, double alpha, bool, LineScaleMode scaleMode,
                         std::optional<CapsStyle> caps, std::optional<JointStyle> joints, double miterLimit) {
    // The unnamed fourth argument is ignored. Caps and joints default to ROUND, and the enums are
    // stored as doubles and converted back when played.
    record(Kind::Line, {thickness, double(color), alpha, double(scaleMode), double(caps.value_or(CapsStyle::ROUND)),
                        double(joints.value_or(JointStyle::ROUND)), miterLimit});
}

void Graphics::beginFill(uint32_t color, double alpha) {
    // Alpha is stored as given and clamped only when played.
    record(Kind::Fill, {double(color & 0xFFFFFF), alpha});
    filling_ = true;
}

void Graphics::beginBitmapFill(runtime::Ref<BitmapData> bitmap, const Matrix* matrix, bool repeat, bool smooth) {
    Matrix m = matrix ? *matrix : Matrix();
    record(Kind::BitmapFill, {m.a, m.b, m.c, m.d, m.tx, m.ty, double(repeat), double(smooth)}, std::move(bitmap));
    filling_ = true;
}

void Graphics::endFill() {
    record(Kind::EndFill, {});
    filling_ = false;
}

void Graphics::moveTo(double x, double y) { record(Kind::MoveTo, {x, y}); }
void Graphics::lineTo(double x, double y) { record(Kind::LineTo, {x, y}); }
void Graphics::curveTo(double cx, double cy, double x, double y) { record(Kind::CurveTo, {cx, cy, x, y}); }

// Five points back to the start; opensWithOpaqueCover recognises exactly this after a beginFill.
void Graphics::drawRect(double x, double y, double width, double height) {
    moveTo(x, y);
    lineTo(x + width, y);
    lineTo(x + width, y + height);
    lineTo(x, y + height);
    lineTo(x, y);
}

namespace {
// Quadratic pieces of 45° along an ellipse, from the pen at `from` degrees onwards.
template <class Curve>
void arc(Curve curveTo, double cx, double cy, double rx, double ry, double from, int pieces) {
    // Each 45° piece is a quadratic curve whose control point lies on the middle angle at
    // 1/cos(22.5°), about 1.082 times the radius, where the tangents at both ends meet. y grows
    // with the angle.
    const double step = std::numbers::pi / 4, reach = 1 / std::cos(step / 2);
    double angle = from * std::numbers::pi / 180;
    for (int i = 0; i < pieces; ++i, angle += step) {
        double mid = angle + step / 2, end = angle + step;
        curveTo(cx + rx * reach * std::cos(mid), cy + ry * reach * std::sin(mid), cx + rx * std::cos(end),
                cy + ry * std::sin(end));
    }
}
}  // namespace

void Graphics::drawEllipse(double x, double y, double width, double height) {
    // Starts at angle 0, the right end of the ellipse, and eight pieces make the full turn.
    double rx = width / 2, ry = height / 2, cx = x + rx, cy = y + ry;
    moveTo(cx + rx, cy);
    arc([this](double a, double b, double c, double d) { curveTo(a, b, c, d); }, cx, cy, rx, ry, 0, 8);
}

void Graphics::drawCircle(double x, double y, double radius) {
    drawEllipse(x - radius, y - radius, 2 * radius, 2 * radius);
}

void Graphics::drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                             double ellipseHeight) {
    if (std::isnan(ellipseHeight)) ellipseHeight = ellipseWidth;
    // Radii are clamped to half the size; when either is 0, a plain rectangle is drawn.
    double rx = std::clamp(ellipseWidth / 2, 0.0, std::abs(width) / 2);
    double ry = std::clamp(ellipseHeight / 2, 0.0, std::abs(height) / 2);
    if (rx == 0 || ry == 0) return drawRect(x, y, width, height);
    auto curve = [this](double a, double b, double c, double d) { curveTo(a, b, c, d); };
    // Clockwise, two pieces per corner: for (0, 0, 100, 50) with 20, rx = ry = 10, and the pen
    // goes from (10, 0) to (90, 0), then arcs about (90, 10) from -90°, at (90, 0), to 0°, at
    // (100, 10).
    double r = x + width, b = y + height;
    moveTo(x + rx, y);
    lineTo(r - rx, y);
    arc(curve, r - rx, y + ry, rx, ry, -90, 2);
    lineTo(r, b - ry);
    arc(curve, r - rx, b - ry, rx, ry, 0, 2);
    lineTo(x + rx, b);
    arc(curve, x + rx, b - ry, rx, ry, 90, 2);
    lineTo(x, y + ry);
    arc(curve, x + rx, y + ry, rx, ry, 180, 2);
}

void Graphics::drawTiles(runtime::Ref<Tilesheet> sheet, const std::vector<double>& data, bool smooth, int32_t flags,
                         int32_t count) {
    if (!sheet) return;
    // The numbers are copied, not referred to: the drawing is rendered later and again on later frames, while
    // the caller may change or free its array at any time (the engine refills its batches every frame, and a
    // temporary array is gone when the call returns). The copy is one block move, under 1 % of the drawing.
    size_t n = count < 0 ? data.size() : std::min(data.size(), size_t(count));
    // The numbers are smooth and flags followed by the tile data, so the count is 2 + n and
    // readers skip the first two.
    record(Kind::Tiles, {double(smooth), double(flags)}, std::move(sheet));
    numbers_.insert(numbers_.end(), data.begin(), data.begin() + ptrdiff_t(n));
    commands_.back().count += uint32_t(n);
}

void Graphics::drawTriangles(const std::vector<double>& vertices, const std::vector<int32_t>* indices,
                             const std::vector<double>* uvtData, TriangleCulling culling,
                             const std::vector<int32_t>* colors, int32_t blendMode) {
    // Header: the four sizes, culling and blend mode; the arrays follow in that order.
    size_t ni = indices ? indices->size() : 0, nu = uvtData ? uvtData->size() : 0, nc = colors ? colors->size() : 0;
    record(Kind::Triangles,
           {double(vertices.size()), double(ni), double(nu), double(nc), double(culling), double(blendMode)});
    numbers_.insert(numbers_.end(), vertices.begin(), vertices.end());
    if (indices) numbers_.insert(numbers_.end(), indices->begin(), indices->end());
    if (uvtData) numbers_.insert(numbers_.end(), uvtData->begin(), uvtData->end());
    if (colors)
        for (int32_t c : *colors) numbers_.push_back(double(uint32_t(c)));
    commands_.back().count += uint32_t(vertices.size() + ni + nu + nc);
}

// Plays the commands into a drawing list. Its buffers live as long as the thread, so warm drawing allocates
// nothing.
class Graphics::Renderer {
public:
    void run(const Graphics& g, render::DrawList& list, const DrawState& state) {
        list.setState(state);
        list_ = &list;
        state_ = &state;
        fill_ = FillKind::None;
        lineOn_ = false;
        // The pen lives in the list's space and starts at the transformed origin.
        pen_ = state.matrix.transformPoint({0, 0});
        for (const Command& c : g.commands_) play(c, g.numbers_.data() + c.at);
        // Paints whatever fill and lines are still open at the end.
        flush();
        fill_ = FillKind::None;
        bitmap_ = nullptr;
        list_ = nullptr;
    }

private:
    enum class FillKind { None, Solid, Bitmap };
    struct Stroke {
        render::Outline outline;
        uint32_t color;
    };

    void play(const Command& c, const double* n) {
        const Matrix& m = state_->matrix;
        switch (c.kind) {
            case Kind::MoveTo:
                pen_ = m.transformPoint({n[0], n[1]});
                fillPath_.moveTo(pen_);
                if (lineOn_) linePath_.moveTo(pen_);
                break;
            case Kind::LineTo:
                pen_ = m.transformPoint({n[0], n[1]});
                // Segments join the fill only while one is open; with no fill, only the line
                // grows.
                if (fill_ != FillKind::None) fillPath_.lineTo(pen_);
                if (lineOn_) linePath_.lineTo(pen_);
                break;
            case Kind::CurveTo: {
                Point control = m.transformPoint({n[0], n[1]});
                pen_ = m.transformPoint({n[2], n[3]});
                if (fill_ != FillKind::None) fillPath_.curveTo(control, pen_);
                if (lineOn_) linePath_.curveTo(control, pen_);
                break;
            }
            case Kind::Fill:
            case Kind::BitmapFill:
            case Kind::EndFill:
                // A change of fill first paints the previous fill and its lines, keeping call
                // order; the new fill starts at the pen.
                flush();
                fill_ = c.kind == Kind::Fill         ? FillKind::Solid
                        : c.kind == Kind::BitmapFill ? FillKind::Bitmap
                                                     : FillKind::None;
                if (c.kind == Kind::Fill) color_ = withAlpha(n[0], n[1]);
                if (c.kind == Kind::BitmapFill) {
                    bitmap_ = static_cast<BitmapData*>(c.source.get());
                    fillMatrix_.setTo(n[0], n[1], n[2], n[3], n[4], n[5]);
                    repeat_ = n[6] != 0;
                    smooth_ = n[7] != 0;
                }
                fillPath_.moveTo(pen_);
                break;
            case Kind::Line:
                // The line so far is stroked with its old style before the new one takes over; a
                // NaN thickness turns the line off.
                endLine();
                lineOn_ = !std::isnan(n[0]);
                lineColor_ = withAlpha(n[1], n[2]);
                // A thickness of 0 or less, or scale mode NONE, gives an unscaled width of at
                // least 1. Otherwise the thickness scales with the matrix: 2 under a uniform scale
                // of 3 becomes 2·sqrt(9) = 6.
                line_.width = n[0] <= 0 || LineScaleMode(runtime::toInt(n[3])) == LineScaleMode::NONE
                                  ? std::max(n[0], 1.0)
                                  : n[0] * std::sqrt(std::abs(m.a * m.d - m.b * m.c));
                line_.caps = CapsStyle(runtime::toInt(n[4]));
                line_.joints = JointStyle(runtime::toInt(n[5]));
                line_.miterLimit = n[6];
                if (lineOn_) linePath_.moveTo(pen_);
                break;
            case Kind::Tiles:
                // Open paths are painted first, so tiles and triangles cover what was drawn before
                // them.
                flush();
                tiles(static_cast<const Tilesheet&>(*c.source), n, c.count);
                break;
            case Kind::Triangles:
                flush();
                triangles(n);
                break;
        }
    }

    // Strokes the line drawn so far with its style, to be painted after the fill beneath it.
    void endLine() {
        if (linePath_.empty()) return;
        // Stroke slots are reused between runs; only the first strokeCount_ are live.
        if (strokes_.size() <= strokeCount_) strokes_.emplace_back();
        Stroke& s = strokes_[strokeCount_++];
        s.outline.clear();
        s.color = lineColor_;
        linePath_.strokeInto(s.outline, line_);
        linePath_.clear();
    }

    // Paints the open fill, then the lines drawn with it.
    void flush() {
        endLine();
        // The fill is painted before the lines drawn while it was open, so lines lie on top.
        if (fill_ != FillKind::None && !fillPath_.empty()) {
            useFill();
            list_->fillPath(fillPath_, true);
        }
        fillPath_.clear();
        for (size_t i = 0; i < strokeCount_; ++i) {
            list_->setColor(strokes_[i].color);
            list_->fillPath(strokes_[i].outline, false);
        }
        strokeCount_ = 0;
        // A line still on carries on from the pen.
        if (lineOn_) linePath_.moveTo(pen_);
    }

    void useFill() {
        // A bitmap fill without a usable bitmap paints colour 0, whose alpha byte is 0.
        if (fill_ == FillKind::Solid || !bitmap_ || bitmap_->get_width() == 0) {
            list_->setColor(fill_ == FillKind::Solid ? color_ : 0);
            return;
        }
        // The fill matrix maps texture to local space and the state matrix maps local to the
        // list's space; the inverse maps list pixels back to texture.
        Matrix toTexture = fillMatrix_;
        toTexture.concat(state_->matrix);
        toTexture.invert();
        list_->setTexture(texture(), toTexture);
    }

    render::Texture texture() const {
        // Premultiplied pixels are passed only for smoothed sampling.
        return {bitmap_->pixels(),
                smooth_ ? bitmap_->premultipliedPixels() : nullptr,
                bitmap_->get_width(),
                {0, 0, bitmap_->get_width(), bitmap_->get_height()},
                repeat_,
                smooth_};
    }

    void tiles(const Tilesheet& sheet, const double* n, uint32_t count) {
        const BitmapData* bitmap = sheet.get_bitmap().get();
        if (!bitmap || bitmap->get_width() == 0) return;
        bool smooth = n[0] != 0 || state_->smoothing;
        int32_t flags = runtime::toInt(n[1]);
        // The data after smooth and flags, which is count − 2 numbers.
        TileReader reader{sheet, n + 2, count - 2, flags};
        list_->setBlendMode(tileBlend(flags, state_->blendMode));
        // Tiles that carry their rectangles are read when the list is painted, by its threads. Tiles by index
        // (their rectangles are the sheet's) and tiles of the target itself (painted alone) are read here.
        if ((flags & TILE_RECT) && bitmap != &list_->target())
            list_->fillTiles(*bitmap, smooth,
                             {reader.data, reader.count(), uint32_t(reader.stride), flags, readRectTile,
                              (flags & (TILE_RGB | TILE_ALPHA)) != 0},
                             state_->matrix);
        else
            tilesOneByOne(*bitmap, reader, smooth);
        list_->clearTint();
        list_->setBlendMode(state_->blendMode);
    }

    void tilesOneByOne(const BitmapData& bitmap, const TileReader& reader, bool smooth) {
        // Each tile's area is cut to the bitmap before drawing.
        render::Bounds whole{0, 0, bitmap.get_width(), bitmap.get_height()};
        render::Bounds area;
        Matrix m;
        double tint[4] = {1, 1, 1, 1}, current[4] = {1, 1, 1, 1};
        for (size_t i = 0; i < reader.count(); ++i) {
            if (!reader.read(i, area, m, tint)) continue;
            // Neighbouring tiles mostly share their multipliers: only a change records new ones.
            if (!std::equal(tint, tint + 4, current)) {
                bool plain = tint[0] == 1 && tint[1] == 1 && tint[2] == 1 && tint[3] == 1;
                if (plain)
                    list_->clearTint();
                else
                    list_->setTint(tint[0], tint[1], tint[2], tint[3]);
                std::copy(tint, tint + 4, current);
            }
            // Tile placement followed by the state's matrix takes source pixels to the list's
            // space.
            m.concat(state_->matrix);
            list_->fillTile(bitmap, area.intersect(whole), m, smooth);
        }
    }

    void triangles(const double* n) {
        // n[0] counts numbers, so vertices are pairs; the arrays follow the six header numbers.
        size_t nv = size_t(n[0]) / 2, ni = size_t(n[1]), nu = size_t(n[2]), nc = size_t(n[3]);
        auto culling = TriangleCulling(runtime::toInt(n[4]));
        const double *vertices = n + 6, *indices = vertices + 2 * nv, *uvt = indices + ni, *colors = uvt + nu;
        if (fill_ == FillKind::None) return;
        // Three numbers per vertex (u, v, t) when there are enough, else two: four vertices with
        // 12 numbers use 3, with 8 use 2.
        size_t uvStride = nu >= 3 * nv && nv > 0 ? 3 : 2;
        bool textured = fill_ == FillKind::Bitmap && bitmap_ && bitmap_->get_width() > 0;
        // Per-triangle mapping needs a bitmap fill and coordinates for every vertex; otherwise the
        // current fill is set once for all triangles.
        bool mapped = textured && nu >= uvStride * nv;
        if (!mapped) useFill();
        list_->setBlendMode(tileBlend(runtime::toInt(n[5]), state_->blendMode));
        // With indices, each three name a triangle; without, each three vertices in order. An
        // index past the vertices drops its triangle.
        size_t count = ni ? ni / 3 : nv / 3;
        for (size_t t = 0; t < count; ++t) {
            size_t v[3];
            bool valid = true;
            for (int k = 0; k < 3; ++k) {
                v[k] = ni ? size_t(runtime::toInt(indices[3 * t + k])) : 3 * t + k;
                valid = valid && v[k] < nv;
            }
            if (!valid) continue;
            Point p[3];
            for (int k = 0; k < 3; ++k)
                p[k] = state_->matrix.transformPoint({vertices[2 * v[k]], vertices[2 * v[k] + 1]});
            // Twice the signed area in the list's space: zero-area triangles are dropped, and
            // culling drops one sign.
            double det = (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
            if (det == 0 || (culling == TriangleCulling::POSITIVE && det > 0) ||
                (culling == TriangleCulling::NEGATIVE && det < 0))
                continue;
            if (mapped) mapTexture(p, uvt, uvStride, v, det);
            // Colours apply only when every vertex has one.
            if (nc >= nv) tint(colors, v);
            list_->fillConvex(p, 3);
        }
        list_->clearTint();
        list_->setBlendMode(state_->blendMode);
    }

    // The affine map that takes the triangle's corners to their texture coordinates.
    void mapTexture(const Point p[3], const double* uvt, size_t stride, const size_t v[3], double det) {
        // Solves T(p[k]) = t[k]: the linear part is the texture edges times the inverse of the
        // screen edges, over the same det, and the translation sends p[0] to t[0]. uv values are
        // fractions of the bitmap's size: (1, 0) on 64×32 is pixel (64, 0).
        double w = bitmap_->get_width(), h = bitmap_->get_height();
        Point t[3];
        for (int k = 0; k < 3; ++k) t[k] = {uvt[stride * v[k]] * w, uvt[stride * v[k] + 1] * h};
        double e1x = p[1].x - p[0].x, e1y = p[1].y - p[0].y, e2x = p[2].x - p[0].x, e2y = p[2].y - p[0].y;
        double f1x = t[1].x - t[0].x, f1y = t[1].y - t[0].y, f2x = t[2].x - t[0].x, f2y = t[2].y - t[0].y;
        Matrix m((f1x * e2y - f2x * e1y) / det, (f1y * e2y - f2y * e1y) / det, (f2x * e1x - f1x * e2x) / det,
                 (f2y * e1x - f1y * e2x) / det, 0, 0);
        m.tx = t[0].x - m.a * p[0].x - m.c * p[0].y;
        m.ty = t[0].y - m.b * p[0].x - m.d * p[0].y;
        list_->setTexture(texture(), m);
    }

    // One colour per triangle: the corners' colours averaged (they are equal in a quad's triangles).
    void tint(const double* colors, const size_t v[3]) {
        double sum[4] = {0, 0, 0, 0};
        for (int k = 0; k < 3; ++k) {
            uint32_t c = uint32_t(colors[v[k]]);
            // Bytes from the top are alpha, red, green and blue, the order setTint takes.
            for (int i = 0; i < 4; ++i) sum[i] += (c >> (24 - 8 * i)) & 0xFF;
        }
        // 765 is 3·255, so each channel is the corners' mean in 0..1: three corners of 0xFF808080
        // give alpha 1 and red 384/765, about 0.50.
        list_->setTint(sum[0] / 765, sum[1] / 765, sum[2] / 765, sum[3] / 765);
    }

    render::DrawList* list_ = nullptr;
    const DrawState* state_ = nullptr;
    FillKind fill_ = FillKind::None;
    uint32_t color_ = 0;
    const BitmapData* bitmap_ = nullptr;
    Matrix fillMatrix_;
    bool repeat_ = true, smooth_ = false;
    bool lineOn_ = false;
    uint32_t lineColor_ = 0;
    render::StrokeStyle line_;
    Point pen_;
    render::Outline fillPath_, linePath_;
    std::vector<Stroke> strokes_;
    size_t strokeCount_ = 0;
};

void Graphics::drawInto(BitmapData& target, const DrawState& state) {
    if (commands_.empty() || target.get_width() == 0) return;
    render::DrawList::draw(target, [&](render::DrawList& list) { recordInto(list, state); });
}

void Graphics::recordInto(render::DrawList& list, const DrawState& state) {
    if (commands_.empty() || list.target().get_width() == 0) return;
    // One renderer per thread, so threads recording lists at once never share buffers.
    thread_local Renderer renderer;
    renderer.run(*this, list, state);
}

Rectangle Graphics::getBounds() const {
    // Bounds are in the Graphics' own coordinates, before any draw state.
    double x0 = INFINITY, y0 = INFINITY, x1 = -INFINITY, y1 = -INFINITY, pad = 0;
    auto add = [&](double x, double y, double grow) {
        x0 = std::min(x0, x - grow);
        y0 = std::min(y0, y - grow);
        x1 = std::max(x1, x + grow);
        y1 = std::max(y1, y + grow);
    };
    for (const Command& c : commands_) {
        const double* n = numbers_.data() + c.at;
        switch (c.kind) {
            case Kind::MoveTo:
            case Kind::LineTo:
                // After a lineStyle, points grow by half its width, at least 0.5: lineStyle(4) and
                // a line from (0, 0) to (10, 0) give (-2, -2, 14, 4).
                add(n[0], n[1], pad);
                break;
            case Kind::CurveTo:
                // The control point counts too, so a curve's box can be larger than the curve.
                add(n[0], n[1], pad);
                add(n[2], n[3], pad);
                break;
            case Kind::Line:
                pad = std::isnan(n[0]) ? 0 : std::max(n[0], 1.0) / 2;
                break;
            case Kind::Tiles: {
                // Each tile adds the four corners of its source area, taken through its placement.
                TileReader reader{static_cast<const Tilesheet&>(*c.source), n + 2, c.count - 2, runtime::toInt(n[1])};
                render::Bounds area;
                Matrix m;
                double tint[4];
                for (size_t i = 0; i < reader.count(); ++i) {
                    if (!reader.read(i, area, m, tint)) continue;
                    for (auto [x, y] :
                         {std::pair{area.x0, area.y0}, {area.x1, area.y0}, {area.x0, area.y1}, {area.x1, area.y1}}) {
                        Point p = m.transformPoint({double(x), double(y)});
                        add(p.x, p.y, 0);
                    }
                }
                break;
            }
            case Kind::Triangles:
                for (size_t i = 0; i + 1 < size_t(n[0]); i += 2) add(n[6 + i], n[7 + i], 0);
                break;
            default:
                break;
        }
    }
    // No point was added, so the infinities remain and the result is empty.
    if (x0 > x1) return {};
    return {x0, y0, x1 - x0, y1 - y0};
}

bool Graphics::opensWithOpaqueCover(const DrawState& state, const Rectangle& area) const {
    // drawRect's five points after a solid beginFill, painted alone: what follows must end the fill.
    constexpr size_t RECT = 6;
    if (commands_.size() < RECT || commands_[0].kind != Kind::Fill || commands_[1].kind != Kind::MoveTo) return false;
    for (size_t i = 2; i < RECT; ++i)
        if (commands_[i].kind != Kind::LineTo) return false;
    if (commands_.size() > RECT) {
        const Kind next = commands_[RECT].kind;
        // A MoveTo, LineTo, CurveTo or Line next rules the cover out.
        if (next == Kind::MoveTo || next == Kind::LineTo || next == Kind::CurveTo || next == Kind::Line) return false;
    }
    const double* fill = numbers_.data() + commands_[0].at;
    const uint32_t color = render::ColorOp(state.colorTransform).apply(withAlpha(fill[0], fill[1]));
    // Only a fully opaque fill colour, after the state's colour transform, under NORMAL blending
    // qualifies.
    if (color >> 24 != 0xFF || state.blendMode != BlendMode::NORMAL) return false;
    Point corner[5];
    for (size_t i = 0; i < 5; ++i) {
        const double* n = numbers_.data() + commands_[1 + i].at;
        corner[i] = {n[0], n[1]};
    }
    // The five points must trace an axis-aligned rectangle in drawRect's order and close at the
    // start.
    const bool rectangle = corner[1].y == corner[0].y && corner[2].x == corner[1].x && corner[3].y == corner[2].y &&
                           corner[3].x == corner[0].x && corner[4].x == corner[0].x && corner[4].y == corner[0].y;
    // Turned or skewed, its edges cross pixels and blend with what lies beneath.
    const Matrix& m = state.matrix;
    if (!rectangle || m.b != 0 || m.c != 0) return false;
    // Opposite corners in the list's space must enclose the area on both axes.
    const Point a = m.transformPoint(corner[0]), b = m.transformPoint(corner[2]);
    const bool spans = std::min(a.x, b.x) <= area.x && std::max(a.x, b.x) >= area.x + area.width &&
                       std::min(a.y, b.y) <= area.y && std::max(a.y, b.y) >= area.y + area.height;
    if (!spans) return false;
    // Clipped, it may leave some of the area unpainted.
    if (!state.clipRect) return true;
    const render::Bounds pixels = render::Bounds::of(area);
    const render::Bounds kept = render::Bounds::of(*state.clipRect).intersect(pixels);
    // True only when the clip keeps every pixel of the area's pixel bounds.
    return kept.x0 == pixels.x0 && kept.y0 == pixels.y0 && kept.x1 == pixels.x1 && kept.y1 == pixels.y1;
}

}  // namespace platform
