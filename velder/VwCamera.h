#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "platform/display/BlendMode.h"
#include "platform/display/Sprite.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Function.h"
#include "runtime/Weak.h"
#include "velder/VwBasic.h"
#include "velder/VwCameraFollowStyle.h"
#include "velder/graphics/tile/VwDrawTilesItem.h"
#include "velder/graphics/tile/VwDrawTrianglesItem.h"
#include "velder/math/VwMatrix.h"
#include "velder/math/VwPoint.h"
#include "velder/math/VwRect.h"
#include "velder/util/VwAxes.h"
#include "velder/util/VwColor.h"
#include "velder/util/VwTypedSignal.h"

namespace velder {

class VwObject;
class VwFrame;
class VwGraphic;
class VwDrawBaseItem;

// A view of the world: a rectangle of the game area showing the world from `scroll`,
// magnified by `zoom` about the rectangle's centre. Three nested platform sprites carry it:
// `flashSprite` (centred on the rectangle: position, rotation, visibility), `_scrollRect`
// (clips to the rectangle) and `canvas` (zoom, opacity and tint), into whose graphics the
// background fill and, each frame, the draw stack's batches are drawn in canvas units.
// Build it with runtime::make.
class VwCamera : public VwBasic {
public:
    RUNTIME_CLASS(VwCamera)

    // A width or height of 0 or less takes the game's; a zoom of 0 takes defaultZoom.
    VwCamera(int32_t x = 0, int32_t y = 0, int32_t width = 0, int32_t height = 0, double zoom = 0);
    ~VwCamera() override;
    void init() override;

    // The zoom of a camera made (or set) with zoom 0.
    static double defaultZoom;
    // The cameras of every object without its own list; the camera front end keeps it
    // equal to its own list.
    static VwCameraListRef defaultCameras;
    // Handed down by the services above the camera when they are made: the camera front end's
    // resize signal and the scale mode's window scale (1 × 1 without one).
    static inline VwTypedSignal<void(runtime::Ref<VwCamera>)>* resizedSignal = nullptr;
    static inline runtime::Ref<VwPoint> windowScale;
    // What a new camera's background starts as: the default camera's, else opaque black.
    static VwColor defaultBgColor();
    // Every listed camera's background.
    static void setDefaultBgColor(VwColor color);

    double x() const { return x_; }
    double y() const { return y_; }
    double scaleX = 0;
    double scaleY = 0;
    double totalScaleX = 0;
    double totalScaleY = 0;
    // The followed object. Not kept: an object drawn by its own camera holds that camera, and one
    // that goes ends the following.
    runtime::Weak<VwObject> target;
    runtime::Ref<VwPoint> targetOffset;
    // How the target is followed; set by follow.
    runtime::Ref<VwCameraFollowStyle> style;
    // Per update the scroll covers followLerp × updateFramerate / 60 of its way to the scroll target.
    double followLerp() const { return followLerp_; }
    // The dead zone, from the scroll position; null: the target is kept centred.
    runtime::Ref<VwRect> deadzone;
    // Absent: no bound on that side.
    std::optional<double> minScrollX;
    std::optional<double> maxScrollX;
    std::optional<double> minScrollY;
    std::optional<double> maxScrollY;
    // The world point drawn at the canvas origin.
    runtime::Ref<VwPoint> scroll;
    VwColor bgColor;
    bool useBgAlphaBlending = false;
    runtime::Ref<platform::Sprite> flashSprite;
    bool pixelPerfectRender = false;
    int32_t width() const { return width_; }
    int32_t height() const { return height_; }
    double zoom() const { return zoom_; }
    // The visible part of the canvas, in canvas units.
    double viewOffsetX = 0;
    double viewOffsetY = 0;
    double viewOffsetWidth = 0;
    double viewOffsetHeight = 0;
    double viewWidth = 0;
    double viewHeight = 0;
    double alpha() const { return alpha_; }
    double angle() const { return angle_; }
    VwColor color() const { return color_; }
    bool antialiasing() const { return antialiasing_; }
    runtime::Ref<VwPoint> followLead;
    bool filtersEnabled = true;
    double initialZoom = 1;
    runtime::Ref<platform::Sprite> canvas;

    void update(double elapsed) override;
    void destroy() override;
    bool set_visible(bool value) override;

    double set_x(double value);
    double set_y(double value);
    // Ignored (but returned) unless positive and different.
    int32_t set_width(int32_t value);
    int32_t set_height(int32_t value);
    // Clamped to 0 .. 60 / updateFramerate.
    double set_followLerp(double value);
    double set_zoom(double value);
    // Stores the value clamped to 0..1; the canvas takes it unclamped.
    double set_alpha(double value);
    double set_angle(double value);
    // Red, green and blue multipliers of the canvas; the alpha byte is ignored.
    VwColor set_color(VwColor value);
    bool set_antialiasing(bool value) { return antialiasing_ = value; }

    void setScale(double scaleX, double scaleY);
    void calcOffsetX();
    void calcOffsetY();
    void updateFlashOffset();
    void updateFlashSpritePosition();
    void updateScrollRect();
    void updateInternalSpritePositions();
    void onResize();
    void setPosition(double x = 0, double y = 0);
    void setSize(int32_t width, int32_t height);
    void setFilters(const runtime::Dynamic& filters) { _filters = filters; }

    // Absent bounds leave their side free.
    void setScrollBounds(std::optional<double> minX, std::optional<double> maxX, std::optional<double> minY,
                         std::optional<double> maxY);
    void setScrollBoundsRect(double x = 0, double y = 0, double width = 0, double height = 0, bool updateWorld = false);
    // Clamps scroll to the bounds widened by the zoom margin; the upper bound wins.
    void updateScroll();
    VwCamera* copyFrom(const runtime::Ref<VwCamera>& camera);

    // Follows `target` (null: nothing) in `style` (LOCKON when null), easing by `lerp`
    // (60 / updateFramerate when absent: the scroll jumps). The dead zone is made here, from the
    // current sizes of the camera and the target.
    void follow(const runtime::Ref<VwObject>& target, runtime::Ref<VwCameraFollowStyle> style = nullptr,
                std::optional<double> lerp = std::nullopt);
    // One follow step; update runs it while there is a target. Without one it changes nothing.
    void updateFollow();
    // A follow step, then the scroll jumps to the scroll target.
    void snapToTarget();
    // Centres the view on the point (given back when weak).
    void focusOn(const runtime::Ref<VwPoint>& point);

    // A solid rectangle one canvas unit larger than the view on every side (the colour's
    // alpha byte is not used); nothing at opacity 0.
    void fill(VwColor color, bool blendAlpha = true, double fxAlpha = 1.0,
              const runtime::Ref<platform::Graphics>& graphics = nullptr);
    // Strict on every edge, against the view offsets.
    bool containsPoint(const runtime::Ref<VwPoint>& point, double width = 0, double height = 0) const {
        return containsArea(point->x(), point->y(), width, height);
    }
    bool containsArea(double x, double y, double width, double height) const {
        return x + width > viewOffsetX && x < viewOffsetWidth && y + height > viewOffsetY && y < viewOffsetHeight;
    }
    // Identity under tile rendering.
    runtime::Ref<VwRect> transformRect(const runtime::Ref<VwRect>& rect) const { return rect; }
    runtime::Ref<VwPoint> transformPoint(const runtime::Ref<VwPoint>& point) const { return point; }
    // Puts a display object into this camera's view: scaled, scrolled and shifted by the zoom.
    runtime::Ref<platform::DisplayObject> transformObject(const runtime::Ref<platform::DisplayObject>& object) const;

    // The draw stack. Draws that share a graphic and render state join the newest batch;
    // anything else starts a new batch at the end, so batches paint in drawing order.
    // What is drawn comes as values built by the caller; a null colour transform draws the frame
    // as it is.
    void drawPixels(const runtime::Ref<VwFrame>& frame, const VwMatrix& matrix,
                    const platform::ColorTransform* transform = nullptr,
                    std::optional<platform::BlendMode> blend = std::nullopt, bool smoothing = false,
                    const runtime::Ref<runtime::Object>& shader = nullptr);
    // The frame unscaled and unturned at the point (plus the frame's own offset).
    void copyPixels(const runtime::Ref<VwFrame>& frame, const platform::Point& destPoint,
                    const platform::ColorTransform* transform = nullptr,
                    std::optional<platform::BlendMode> blend = std::nullopt, bool smoothing = false,
                    const runtime::Ref<runtime::Object>& shader = nullptr);
    runtime::Ref<VwDrawTilesItem> startQuadBatch(const runtime::Ref<VwGraphic>& graphic, bool colored,
                                                 bool hasColorOffsets = false,
                                                 std::optional<platform::BlendMode> blend = std::nullopt,
                                                 bool smooth = false,
                                                 const runtime::Ref<runtime::Object>& shader = nullptr);
    // Textured triangles of the graphic, offset by the position; a group whose box misses the
    // camera is dropped. Colours (one per vertex) make a coloured batch.
    void drawTriangles(const runtime::Ref<VwGraphic>& graphic, const std::vector<double>& vertices,
                       const std::vector<int32_t>& indices, const std::vector<double>& uvtData,
                       const std::vector<int32_t>& colors = {}, const runtime::Ref<VwPoint>& position = nullptr,
                       std::optional<platform::BlendMode> blend = std::nullopt, bool repeat = false,
                       bool smoothing = false);
    runtime::Ref<VwDrawTrianglesItem> startTrianglesBatch(const runtime::Ref<VwGraphic>& graphic,
                                                          bool smoothing = false, bool isColored = false,
                                                          std::optional<platform::BlendMode> blend = std::nullopt);
    // Always a new or recycled item at the end of the stack.
    runtime::Ref<VwDrawTrianglesItem> getNewDrawTrianglesItem(const runtime::Ref<VwGraphic>& graphic,
                                                              bool smoothing = false, bool isColored = false,
                                                              std::optional<platform::BlendMode> blend = std::nullopt);
    // A colour over the whole view, thinning from full to nothing over `duration` seconds;
    // the colour's alpha byte scales it (0 counts as opaque). A running flash stays unless forced.
    void flash(VwColor color = 0xFFFFFFFF, double duration = 1, runtime::Function<void()> onComplete = nullptr,
               bool force = false);
    // An overlay growing to full (or, fading in, thinning from full) over `duration` seconds;
    // it stays where it ended. A running fade stays unless forced.
    void fade(VwColor color = 0xFF000000, double duration = 1, bool fadeIn = false,
              runtime::Function<void()> onComplete = nullptr, bool force = false);
    // Moves the display by fresh random offsets on `axes` every update, within ± intensity × size.
    void shake(double intensity = 0.05, double duration = 0.5, runtime::Function<void()> onComplete = nullptr,
               bool force = true, runtime::Ref<VwAxes> axes = nullptr);
    // Ends all three effects without their callbacks.
    void stopFX();
    void updateFlash(double elapsed);
    void updateFade(double elapsed);
    void updateShake(double elapsed);
    void completeFade();

    // Every item of the stack back to the free lists; the stack empty.
    void clearDrawStack();
    // Every item of the stack, in order, onto the canvas.
    void render();
    // The flash and fade overlays; drawn after the batches.
    void drawFX();

private:
    // Appends a started item to the stack.
    void linkItem(VwDrawBaseItem* item);
    // startQuadBatch without counted handles, for the draw of every quad: the newest batch when it
    // matches, else a new one.
    VwDrawTilesItem& quadBatch(VwGraphic* graphic, bool colored, bool hasColorOffsets, int32_t blending, bool smooth,
                               runtime::Object* shader);
    VwDrawTilesItem& newQuadBatch(VwGraphic* graphic, bool colored, bool hasColorOffsets, int32_t blending, bool smooth,
                                  runtime::Object* shader);
    // The scale of the window's scale mode (1, 1 without one).
    static double windowScaleX();
    static double windowScaleY();
    // View and canvas placement shared by both axes.
    static void calcOffset(int32_t size, double scale, double initialZoom, double& offset, double& offsetEnd,
                           double& view);

    // Free lists of draw items shared by every camera, linked through nextTyped.
    static runtime::Ref<VwDrawTilesItem> _storageTilesHead;
    static runtime::Ref<VwDrawTrianglesItem> _storageTrianglesHead;
    // From the camera's corner to the centre of flashSprite, in window pixels.
    runtime::Ref<VwPoint> _flashOffset;
    runtime::Ref<VwPoint> _point;
    runtime::Dynamic _filters;
    runtime::Ref<platform::Sprite> _scrollRect;
    runtime::Ref<VwRect> _bounds;
    // The draw stack: its first and last items, and the newest tiles and triangles items.
    runtime::Ref<VwDrawBaseItem> _currentDrawItem;
    runtime::Ref<VwDrawBaseItem> _headOfDrawStack;
    runtime::Ref<VwDrawTilesItem> _headTiles;
    runtime::Ref<VwDrawTrianglesItem> _headTriangles;

    runtime::Ref<VwPoint> _scrollTarget;
    // The target's position at the previous update, for the lead.
    runtime::Ref<VwPoint> _lastTargetPosition;

    VwColor _fxFlashColor = 0;
    double _fxFlashDuration = 0;
    runtime::Function<void()> _fxFlashComplete;
    double _fxFlashAlpha = 0;
    VwColor _fxFadeColor = 0;
    double _fxFadeDuration = 0;
    bool _fxFadeIn = false;
    runtime::Function<void()> _fxFadeComplete;
    bool _fxFadeCompleted = true;
    double _fxFadeAlpha = 0;
    double _fxShakeIntensity = 0;
    double _fxShakeDuration = 0;
    runtime::Function<void()> _fxShakeComplete;
    runtime::Ref<VwAxes> _fxShakeAxes;

    int32_t argWidth_, argHeight_;
    double argZoom_;

protected:
    double x_ = 0;
    double y_ = 0;
    int32_t width_ = 0;
    int32_t height_ = 0;
    double zoom_ = 0;
    double followLerp_ = 0;
    double alpha_ = 1;
    double angle_ = 0;
    VwColor color_ = 0xFFFFFFFF;
    bool antialiasing_ = false;
};

}  // namespace velder

// Callers read the object the camera follows; an object includes this header, so it comes after the
// class.
#include "velder/VwObject.h"
