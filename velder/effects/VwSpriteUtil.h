#pragma once
#include <vector>

#include "platform/display/Graphics.h"
#include "platform/display/Sprite.h"
#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"
#include "runtime/Function.h"
#include "velder/VwSprite.h"
#include "velder/effects/VwFlicker.h"
#include "velder/util/VwColor.h"

namespace velder {

class VwObject;
class VwPoint;
class VwTween;

// Drawing vector shapes into a sprite's bitmap (its graphic's, shared by every sprite that
// shows that graphic). Each shape is built in one scratch platform sprite, rendered into the
// bitmap with BitmapData.draw, and the sprite is marked dirty so that its frame is rebuilt.
//
// Two open option records: a line style (thickness, color, pixelHinting, miterLimit,
// jointStyle, capsStyle, scaleMode) and draw options (matrix, colorTransform, blendMode,
// clipRect, smoothing). Some defaults are written back into the caller's record.
class VwSpriteUtil : public runtime::Object {
public:
    RUNTIME_CLASS(VwSpriteUtil)

    using Options = runtime::Ref<runtime::Record>;
    using Sprite = runtime::Ref<VwSprite>;

    // The scratch sprite that carries the shape being drawn, and its graphics; made on first use.
    static runtime::Ref<platform::Sprite> flashGfxSprite;
    static runtime::Ref<platform::Graphics> flashGfx;

    // A line; without a line style a white one 1 pixel thick. Never filled.
    static Sprite drawLine(Sprite sprite, double startX, double startY, double endX, double endY,
                           Options lineStyle = nullptr, Options drawStyle = nullptr);
    // A quadratic curve, outline only unless a fill colour is given.
    static Sprite drawCurve(Sprite sprite, double startX, double startY, double controlX, double controlY,
                            double anchorX, double anchorY, VwColor fillColor = 0, Options lineStyle = nullptr,
                            Options drawStyle = nullptr);
    static Sprite drawRect(Sprite sprite, double x, double y, double width, double height,
                           VwColor fillColor = 0xFFFFFFFF, Options lineStyle = nullptr, Options drawStyle = nullptr);
    static Sprite drawRoundRect(Sprite sprite, double x, double y, double width, double height, double ellipseWidth,
                                double ellipseHeight, VwColor fillColor = 0xFFFFFFFF, Options lineStyle = nullptr,
                                Options drawStyle = nullptr);
    // A centre of -1 on an axis is the frame's middle; a radius below 1 half the frame's smaller side.
    static Sprite drawCircle(Sprite sprite, double x = -1, double y = -1, double radius = -1,
                             VwColor fillColor = 0xFFFFFFFF, Options lineStyle = nullptr, Options drawStyle = nullptr);
    static Sprite drawEllipse(Sprite sprite, double x, double y, double width, double height,
                              VwColor fillColor = 0xFFFFFFFF, Options lineStyle = nullptr, Options drawStyle = nullptr);
    // Apex at (x + height / 2, y), base from (x, y + height) to (x + height, y + height).
    static Sprite drawTriangle(Sprite sprite, double x, double y, double height, VwColor fillColor = 0xFFFFFFFF,
                               Options lineStyle = nullptr, Options drawStyle = nullptr);
    // The path through the vertices in order; the fill closes it. No vertices: nothing is drawn.
    static Sprite drawPolygon(Sprite sprite, const std::vector<runtime::Ref<VwPoint>>& vertices,
                              VwColor fillColor = 0xFFFFFFFF, Options lineStyle = nullptr, Options drawStyle = nullptr);

    // Clears the scratch shape, sets the line style and begins the fill unless the colour is 0.
    static void beginDraw(VwColor fillColor, Options lineStyle = nullptr);
    // Ends the fill and renders the shape into the sprite.
    static Sprite endDraw(Sprite sprite, Options drawStyle = nullptr);
    // Renders the scratch sprite into the sprite's bitmap with the draw options; marks it dirty.
    static Sprite updateSpriteGraphic(Sprite sprite, Options drawStyle = nullptr);
    // Nothing without a record; fills in thickness 1, pixelHinting false and miterLimit 3.
    static void setLineStyle(Options lineStyle);
    // A white line 1 pixel thick for a missing record, missing thickness or missing colour.
    static Options getDefaultLineStyle(Options lineStyle = nullptr);
    // Fills the whole bitmap with the colour.
    static Sprite fill(Sprite sprite, VwColor fillColor);

    // The sprite's bitmap becomes a copy of the source image with the mask image's alpha (each
    // a bitmap, bitmap class or image asset); null, and nothing changed, when either image
    // does not resolve.
    static Sprite alphaMask(Sprite sprite, const runtime::Dynamic& source, const runtime::Dynamic& mask);
    // The output sprite gets a copy of the sprite's current frame whose alpha is the mask
    // sprite's, over the sprite's hit box. Nothing changes unless both have bitmaps.
    static Sprite alphaMaskVwSprite(Sprite sprite, Sprite mask, Sprite output);
    // Past the left or top edge (by the frame's centre) to the far side; at or past the right
    // or bottom edge (by the corner) back to 0.
    static Sprite screenWrap(Sprite sprite, bool left = true, bool right = true, bool top = true, bool bottom = true);
    // Keeps the frame within the box; a maximum of 0 or less is the game's size, and a maximum
    // below the minimum wins.
    static Sprite bound(Sprite sprite, double minX = 0, double maxX = 0, double minY = 0, double maxY = 0);
    // Object i goes to the start plus i spacings; empty entries keep their place in the count.
    static void space(const std::vector<runtime::Ref<VwObject>>& objects, int32_t startX, int32_t startY,
                      int32_t horizontalSpacing = 0, int32_t verticalSpacing = 0, bool spaceFromBounds = false);
    static void alphaTween(Sprite sprite, double value);

    // The flicker service's own calls.
    static runtime::Ref<VwFlicker> flicker(runtime::Ref<VwObject> object, double duration = 1, double interval = 0.04,
                                           bool endVisibility = true, bool forceRestart = true,
                                           runtime::Function<void(VwFlicker*)> completionCallback = nullptr,
                                           runtime::Function<void(VwFlicker*)> progressCallback = nullptr);
    static bool isFlickering(const runtime::Ref<VwObject>& object);
    static runtime::Ref<VwObject> stopFlickering(const runtime::Ref<VwObject>& object);
    // Number tweens of the alpha, from the current one to 1 (from 0 with resetAlpha) or to 0.
    static Sprite fadeIn(Sprite sprite, double duration = 1, bool resetAlpha = false,
                         runtime::Function<void(VwTween*)> onComplete = nullptr);
    static Sprite fadeOut(Sprite sprite, double duration = 1, runtime::Function<void(VwTween*)> onComplete = nullptr);

private:
    static platform::Graphics& gfx();
    static Sprite fade(Sprite sprite, double to, double duration, runtime::Function<void(VwTween*)> onComplete);
};

}  // namespace velder
