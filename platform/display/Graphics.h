#pragma once
#include <cstdint>
#include <limits>
#include <optional>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/GraphicsStyles.h"
#include "platform/display/Tilesheet.h"

namespace platform {

// The drawing of one display object: vector fills and lines, tile calls and triangle calls, kept in the
// order they were issued and rendered in that order. Recording reuses its buffers after clear, so a
// drawing redone every frame allocates nothing once warm.
class Graphics : public runtime::Object {
public:
    RUNTIME_CLASS(Graphics)

    // drawTiles flags: what each tile's numbers hold, and how tiles blend.
    static constexpr int32_t TILE_SCALE = 0x01, TILE_ROTATION = 0x02, TILE_RGB = 0x04, TILE_ALPHA = 0x08,
                             TILE_TRANS_2x2 = 0x10, TILE_RECT = 0x20, TILE_BLEND_NORMAL = 0x00000,
                             TILE_BLEND_ADD = 0x10000, TILE_BLEND_MULTIPLY = 0x20000, TILE_BLEND_SCREEN = 0x40000,
                             TILE_BLEND_SUBTRACT = 0x80000;
    static constexpr double NONE = std::numeric_limits<double>::quiet_NaN();

    void clear();

    // A NaN thickness (the default) turns lines off; 0 draws hairlines one pixel wide.
    void lineStyle(double thickness = NONE, uint32_t color = 0, double alpha = 1, bool pixelHinting = false,
                   LineScaleMode scaleMode = LineScaleMode::NORMAL, std::optional<CapsStyle> caps = std::nullopt,
                   std::optional<JointStyle> joints = std::nullopt, double miterLimit = 3);
    void beginFill(uint32_t color = 0, double alpha = 1);
    // Fills with the bitmap, placed by `matrix`; `repeat` tiles it, otherwise its edge pixels extend.
    void beginBitmapFill(runtime::Ref<BitmapData> bitmap, const Matrix* matrix = nullptr, bool repeat = true,
                         bool smooth = false);
    void endFill();

    void moveTo(double x, double y);
    void lineTo(double x, double y);
    void curveTo(double controlX, double controlY, double anchorX, double anchorY);
    void drawRect(double x, double y, double width, double height);
    // Corner ellipses of ellipseWidth × ellipseHeight (ellipseHeight NaN: the same as the width).
    void drawRoundRect(double x, double y, double width, double height, double ellipseWidth,
                       double ellipseHeight = NONE);
    void drawCircle(double x, double y, double radius);
    void drawEllipse(double x, double y, double width, double height);

    // Tiles from the sheet, `count` numbers of `data` (all when negative). Per tile: x, y, then a tile
    // index or with TILE_RECT a source rectangle (x, y, width, height), then a scale (TILE_SCALE), a
    // rotation in radians (TILE_ROTATION), a 2×2 matrix a, b, c, d (TILE_TRANS_2x2), red, green and blue
    // multipliers (TILE_RGB) and an alpha (TILE_ALPHA). The numbers are copied.
    void drawTiles(runtime::Ref<Tilesheet> sheet, const std::vector<double>& data, bool smooth = false,
                   int32_t flags = 0, int32_t count = -1);
    // Triangles with the current fill: x, y per vertex; three vertex numbers per triangle (all vertices in
    // threes when there are none); u, v (or u, v, t) per vertex in units of the fill bitmap's size; one ARGB
    // colour per vertex multiplying the texture; a TILE_BLEND_* flag.
    void drawTriangles(const std::vector<double>& vertices, const std::vector<int32_t>* indices = nullptr,
                       const std::vector<double>* uvtData = nullptr, TriangleCulling culling = TriangleCulling::NONE,
                       const std::vector<int32_t>* colors = nullptr, int32_t blendMode = 0);

    // Renders every command into the target.
    void drawInto(BitmapData& target, const DrawState& state);
    // Records every command into a drawing list, to be painted with the list: the drawing stays as it is until then
    // (the list reads some tile numbers where they lie).
    void recordInto(render::DrawList& list, const DrawState& state);
    // The area the drawing covers in its own coordinates (lines included), empty when nothing is drawn.
    Rectangle getBounds() const;
    bool empty() const { return commands_.empty(); }
    // Whether the first thing the drawing paints under `state` is an opaque solid rectangle over
    // every pixel of `area` (target pixels), so that nothing that lay there before still shows.
    bool opensWithOpaqueCover(const DrawState& state, const Rectangle& area) const;

private:
    enum class Kind : uint8_t { MoveTo, LineTo, CurveTo, Fill, BitmapFill, EndFill, Line, Tiles, Triangles };
    struct Command {
        Kind kind;
        uint32_t at;                           // its numbers start here in numbers_
        uint32_t count;                        // how many numbers it has
        runtime::Ref<runtime::Object> source;  // the fill bitmap or the tile sheet
    };
    void record(Kind kind, std::initializer_list<double> numbers, runtime::Ref<runtime::Object> source = nullptr);
    class Renderer;

    std::vector<Command> commands_;
    std::vector<double> numbers_;
    bool filling_ = false;
};

}  // namespace platform
