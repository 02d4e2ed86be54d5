#pragma once
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Point.h"
#include "platform/geom/Rectangle.h"
#include "runtime/Dynamic.h"
#include "runtime/Number.h"
#include "runtime/Part.h"
#include "velder/VwCamera.h"
#include "velder/VwObject.h"
#include "velder/animation/VwAnimationController.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/frames/VwFramesCollection.h"
#include "velder/math/VwMatrix.h"
#include "velder/util/VwColor.h"

namespace velder {

// The engine's drawable object: a VwObject showing one frame of a cached graphic. The sprite
// never owns pixels: its graphic comes from VwG.bitmap and counts it among its users; frames is
// a collection cut from that graphic, frame its current member and _frame the working copy
// (clipped by clipRect) that the cameras draw. The animation controller picks frames by index.
// Build it with runtime::make so that initVars and the loading run on the finished object.
class VwSprite : public VwObject {
    // First, after the object's motion: what update and draw read. The frame as drawn is the
    // working copy when there is one (clipped by clipRect, or cut from framePixels), else frame.
    runtime::Ref<VwAnimationController> animation_;
    runtime::Ref<VwFrame> _frame;

protected:
    runtime::Ref<VwFrame> frame_;
    double alpha_ = 1.0;
    bool useFramePixels_ = true;
    bool antialiasing_ = false;
    bool flipX_ = false;
    bool flipY_ = false;
    std::optional<platform::BlendMode> blend_;

public:
    RUNTIME_CLASS(VwSprite)

    using FacingFlip = std::pair<bool, bool>;  // (x, y)

    explicit VwSprite(double x = 0, double y = 0, runtime::Dynamic simpleGraphic = {});
    // A sprite let go without destroy no longer counts among its graphic's users.
    ~VwSprite() override;
    // Position and initVars (VwObject), then the frame-bitmap mode and the graphic.
    void init() override;

    // The animations, made on first use since most sprites never animate; null before initVars
    // and after destroy (and always for a sprite group).
    const runtime::Ref<VwAnimationController>& get_animation();
    const runtime::Ref<VwAnimationController>& set_animation(const runtime::Ref<VwAnimationController>& value);
    bool useFramePixels() const { return useFramePixels_; }
    bool antialiasing() const { return antialiasing_; }
    bool dirty = true;
    const runtime::Ref<VwFrame>& frame() const { return frame_; }
    int32_t frameWidth = 0;
    int32_t frameHeight = 0;
    int32_t numFrames = 0;
    const runtime::Ref<VwFramesCollection>& frames() const { return frames_; }
    const runtime::Ref<VwGraphic>& graphic() const { return graphic_; }
    double bakedRotationAngle = 0;
    double alpha() const { return alpha_; }
    int32_t facing() const { return facing_; }
    bool flipX() const { return flipX_; }
    bool flipY() const { return flipY_; }
    // The sprite's own points and colour transform live inside it (see runtime::Part).
    runtime::Part<VwPoint> origin{*this};
    runtime::Part<VwPoint> offset{*this};
    runtime::Part<VwPoint> scale{*this, 1, 1};
    std::optional<platform::BlendMode> blend() const { return blend_; }
    VwColor color() const { return color_; }
    runtime::Part<platform::ColorTransform> colorTransform{*this};
    bool useColorTransform = false;
    const runtime::Ref<VwRect>& clipRect() const { return clipRect_; }
    runtime::Ref<runtime::Object> shader;
    runtime::Ref<platform::BitmapData> framePixels;

    // Life cycle.
    void initVars() override;
    void destroy() override;
    void update(double elapsed) override;
    void updateAnimation(double elapsed);
    virtual runtime::Ref<VwSprite> clone();

    // Loading; each returns the sprite. A graphic source is an asset identifier, a bitmap or a VwGraphic.
    virtual VwSprite* loadGraphicFromSprite(const runtime::Ref<VwSprite>& sprite);
    virtual VwSprite* loadGraphic(const runtime::Dynamic& graphic, bool animated = false, int32_t width = 0,
                                  int32_t height = 0, bool unique = false,
                                  const std::optional<std::string>& key = std::nullopt);
    virtual VwSprite* loadRotatedGraphic(const runtime::Dynamic& graphic, int32_t rotations = 16, int32_t frame = -1,
                                         bool antiAliasing = false, bool autoBuffer = false,
                                         const std::optional<std::string>& key = std::nullopt);
    VwSprite* loadRotatedFrame(const runtime::Ref<VwFrame>& frame, int32_t rotations = 16, bool antiAliasing = false,
                               bool autoBuffer = false);
    virtual VwSprite* makeGraphic(int32_t width, int32_t height, VwColor color = 0xFFFFFFFF, bool unique = false,
                                  const std::optional<std::string>& key = std::nullopt);
    VwSprite* setFrames(const runtime::Ref<VwFramesCollection>& frames, bool saveAnimations = true);
    void graphicLoaded() {}

    // Size and placement.
    virtual void resetHelpers();
    void resetFrameSize();
    void resetSize();
    void resetSizeFromFrame();
    void resetFrame();
    void updateHitbox();
    void centerOffsets(bool adjustPosition = false);
    void centerOrigin();
    void setGraphicSize(int32_t width = 0, int32_t height = 0);
    runtime::Ref<VwPoint> getGraphicMidpoint(runtime::Ref<VwPoint> point = nullptr);
    void setFacingFlip(int32_t direction, bool flipX, bool flipY);

    // Pixels.
    virtual void stamp(const runtime::Ref<VwSprite>& brush, int32_t x = 0, int32_t y = 0);
    virtual std::optional<std::vector<runtime::Ref<VwPoint>>> replaceColor(VwColor color, VwColor newColor,
                                                                           bool fetchPositions = false);
    virtual bool pixelsOverlapPoint(const runtime::Ref<VwPoint>& point, int32_t mask = 0xFF,
                                    runtime::Ref<VwCamera> camera = nullptr);

    // Drawing.
    void draw() override;
    void drawComplex(const runtime::Ref<VwCamera>& camera);
    bool isSimpleRender(const runtime::Ref<VwCamera>& camera = nullptr);
    bool isSimpleRenderBlit(const runtime::Ref<VwCamera>& camera = nullptr);
    bool isOnScreen(const runtime::Ref<VwCamera>& camera = nullptr) override;
    bool checkFlipX() const;
    bool checkFlipY() const;
    void updateTrig();
    // A sprite drawn without a frame shows the default image.
    void checkEmptyFrame() {
        if (!drawnFrame()) [[unlikely]]
            loadDefaultGraphic();
    }
    virtual void calcFrame(bool forceFramePixels = false);
    virtual void drawFrame(bool force = false);
    runtime::Ref<platform::BitmapData> updateFramePixels();
    virtual void updateColorTransform();
    void setColorTransform(double redMultiplier = 1.0, double greenMultiplier = 1.0, double blueMultiplier = 1.0,
                           double alphaMultiplier = 1.0, int32_t redOffset = 0, int32_t greenOffset = 0,
                           int32_t blueOffset = 0, int32_t alphaOffset = 0);

    // Properties.
    virtual runtime::Ref<platform::BitmapData> get_pixels() const;
    virtual runtime::Ref<platform::BitmapData> set_pixels(const runtime::Ref<platform::BitmapData>& pixels);
    virtual runtime::Ref<VwFrame> set_frame(const runtime::Ref<VwFrame>& value);
    virtual int32_t set_facing(int32_t direction);
    virtual double set_alpha(double value);
    virtual VwColor set_color(VwColor value);
    virtual std::optional<platform::BlendMode> set_blend(std::optional<platform::BlendMode> value);
    virtual runtime::Ref<VwGraphic> set_graphic(const runtime::Ref<VwGraphic>& value);
    virtual runtime::Ref<VwRect> set_clipRect(const runtime::Ref<VwRect>& rect);
    virtual runtime::Ref<VwFramesCollection> set_frames(const runtime::Ref<VwFramesCollection>& value);
    virtual bool set_flipX(bool value);
    virtual bool set_flipY(bool value);
    bool set_antialiasing(bool value) { return antialiasing_ = value; }
    bool set_useFramePixels(bool value);
    double set_angle(double value) override;

    // The default image of a sprite drawn without a frame.
    static inline const std::string DEFAULT_GRAPHIC = "velder/images/logo/default.png";

private:
    // The graphic source given to the constructor, loaded by init: kept aside, since most sprites
    // are made without one.
    std::unique_ptr<runtime::Dynamic> simpleGraphic_;
    bool hasAnimation_ = false;  // whether get_animation makes one
    // The frame index the controller holds, or the one it would start at.
    int32_t animationFrameIndex() const;
    void loadDefaultGraphic();
    // The frame as drawn: the working copy when there is one, else the frame itself.
    const runtime::Ref<VwFrame>& drawnFrame() const { return _frame ? _frame : frame_; }
    // The frame can be drawn: it exists and its graphic still has pixels.
    bool hasDrawableFrame() const;
    // The camera's colour transform for this sprite: none while it would change nothing.
    const platform::ColorTransform* drawnColorTransform() const;

    // The graphic of the working frame cut from framePixels; the scratch values of drawing and facing.
    runtime::Ref<VwGraphic> _frameGraphic;
    int32_t _facingHorizontalMult = 1;
    int32_t _facingVerticalMult = 1;
    double _sinAngle = 0;
    double _cosAngle = 1;
    bool _angleChanged = true;
    std::unordered_map<int32_t, FacingFlip> _facingFlip;

protected:
    // The frame's bounds (0, 0, frameWidth, frameHeight), which subclasses that draw for themselves use too.
    runtime::Part<platform::Rectangle> _flashRect{*this};
    runtime::Ref<VwFramesCollection> frames_;
    runtime::Ref<VwGraphic> graphic_;
    int32_t facing_ = RIGHT;
    VwColor color_ = 0xffffff;
    runtime::Ref<VwRect> clipRect_;
};

}  // namespace velder

namespace runtime {

// The facing-flip table by name: a record from each facing (as text) to a record {x, y}.
template <>
struct Convert<std::unordered_map<int32_t, velder::VwSprite::FacingFlip>> {
    using Table = std::unordered_map<int32_t, velder::VwSprite::FacingFlip>;
    static Dynamic to(const Table& table) {
        auto result = make<Record>();
        for (const auto& [facing, flips] : table)
            result->set(std::to_string(facing), record({{"x", flips.first}, {"y", flips.second}}));
        return result;
    }
    static Table from(const Dynamic& v) {
        Table table;
        if (auto r = v.as<Record>())
            for (const auto& [key, flips] : r->fields())
                if (auto facing = parseInt(key))
                    table[*facing] = {getFieldByName(flips.as<Object>().get(), "x").toBool(),
                                      getFieldByName(flips.as<Object>().get(), "y").toBool()};
        return table;
    }
    static Table missing() { return {}; }
};

}  // namespace runtime
