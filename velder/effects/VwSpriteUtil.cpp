/*
 * Implements the drawing helpers and sprite effects. Each shape function calls beginDraw, issues
 * path commands on the shared scratch graphics, then calls endDraw, which closes the fill and
 * renders the scratch sprite into the target's bitmap through updateSpriteGraphic. The scratch
 * sprite is static state cleared by each beginDraw, so one drawing must finish before the next
 * begins. Option records are read through helpers that treat a missing or null field as absent and
 * that write defaults back into the caller's record. The placement helpers work from frame size
 * and game size, and the flicker and fade helpers forward to VwFlicker and VwTween.
 */
#include "velder/effects/VwSpriteUtil.h"

#include <algorithm>

#include "platform/display/BlendMode.h"
#include "platform/geom/ColorTransform.h"
#include "platform/geom/Matrix.h"
#include "platform/geom/Rectangle.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/effects/VwFlicker.h"
#include "velder/graphics/VwAssets.h"
#include "velder/math/VwPoint.h"
#include "velder/tweens/VwTween.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/NumTween.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Dynamic;
using runtime::Ref;

// Null until gfx() first runs; after that, every drawing reuses this one sprite.
Ref<platform::Sprite> VwSpriteUtil::flashGfxSprite;
Ref<platform::Graphics> VwSpriteUtil::flashGfx;

namespace {

// A field counts as given when it is present and not null.
Dynamic given(const runtime::Record& record, std::string_view name) { return record.get(name); }

// Writes a default into the record where the field is not given.
void defaultTo(runtime::Record& record, std::string_view name, Dynamic value) {
    // Only a null field is replaced, so a value the caller did set stays as it is.
    if (given(record, name).isNull()) record.set(name, std::move(value));
}

template <class T>
std::optional<T> optionalStyle(const runtime::Record& record, std::string_view name) {
    // An absent field gives nullopt, so the graphics call keeps its own default; a present one is
    // converted to T.
    const Dynamic v = given(record, name);
    if (v.isNull()) return std::nullopt;
    return runtime::Convert<T>::from(v);
}

}  // namespace

// Creates the scratch sprite and caches its graphics on the first call; later calls reuse both.
platform::Graphics& VwSpriteUtil::gfx() {
    if (!flashGfxSprite) {
        flashGfxSprite = runtime::make<platform::Sprite>();
        flashGfx = flashGfxSprite->get_graphics();
    }
    return *flashGfx;
}

void VwSpriteUtil::beginDraw(VwColor fillColor, Options lineStyle) {
    gfx().clear();
    setLineStyle(std::move(lineStyle));
    // The colour is ARGB: the low 24 bits are the RGB and the top byte is the alpha scaled to
    // 0..1, so 0x80FF0000 fills red at 128/255, about 0.5. A colour of exactly 0 skips beginFill,
    // which leaves an outline-only shape.
    if (fillColor.value != 0) gfx().beginFill(fillColor.value & 0xFFFFFF, ((fillColor.value >> 24) & 0xFF) / 255.0);
}

void VwSpriteUtil::setLineStyle(Options lineStyle) {
    if (!lineStyle) return;
    runtime::Record& r = *lineStyle;
    const Dynamic colorValue = given(r, "color");
    // A missing colour is opaque black. A given colour is split into RGB and alpha the same way as
    // the fill.
    const uint32_t color = colorValue.isNull() ? 0xFF000000u : runtime::Convert<VwColor>::from(colorValue).value;
    // These defaults are written into the caller's record, so the record comes back with them set.
    defaultTo(r, "thickness", 1.0);
    defaultTo(r, "pixelHinting", false);
    defaultTo(r, "miterLimit", 3.0);
    // scaleMode falls back to NORMAL here, while missing caps and joint styles are passed on as
    // empty optionals.
    gfx().lineStyle(r.get("thickness").toFloat(), color & 0xFFFFFF, ((color >> 24) & 0xFF) / 255.0,
                    r.get("pixelHinting").toBool(),
                    optionalStyle<platform::LineScaleMode>(r, "scaleMode").value_or(platform::LineScaleMode::NORMAL),
                    optionalStyle<platform::CapsStyle>(r, "capsStyle"),
                    optionalStyle<platform::JointStyle>(r, "jointStyle"), r.get("miterLimit").toFloat());
}

VwSpriteUtil::Options VwSpriteUtil::getDefaultLineStyle(Options lineStyle) {
    if (!lineStyle) lineStyle = runtime::make<runtime::Record>();
    defaultTo(*lineStyle, "thickness", 1.0);
    // Unlike setLineStyle's black, the default colour here is opaque white; a record that already
    // has a colour keeps it.
    defaultTo(*lineStyle, "color", runtime::Convert<VwColor>::to(VwColor(0xFFFFFFFF)));
    return lineStyle;
}

VwSpriteUtil::Sprite VwSpriteUtil::endDraw(Sprite sprite, Options drawStyle) {
    gfx().endFill();
    return updateSpriteGraphic(std::move(sprite), std::move(drawStyle));
}

VwSpriteUtil::Sprite VwSpriteUtil::updateSpriteGraphic(Sprite sprite, Options drawStyle) {
    if (!drawStyle) drawStyle = runtime::make<runtime::Record>();
    // smoothing is the only draw option given a default; blendMode stays an empty optional when
    // absent.
    defaultTo(*drawStyle, "smoothing", false);
    const runtime::Record& r = *drawStyle;
    const auto matrix = r.get("matrix").as<platform::Matrix>();
    const auto colorTransform = r.get("colorTransform").as<platform::ColorTransform>();
    const auto clipRect = r.get("clipRect").as<platform::Rectangle>();
    // Makes sure the scratch sprite exists, because flashGfxSprite is dereferenced directly below.
    gfx();
    sprite->get_pixels()->draw(*flashGfxSprite, matrix.get(), colorTransform.get(),
                               optionalStyle<platform::BlendMode>(r, "blendMode"), clipRect.get(),
                               r.get("smoothing").toBool());
    // dirty makes the sprite rebuild its frame from the changed bitmap.
    sprite->dirty = true;
    return sprite;
}

VwSpriteUtil::Sprite VwSpriteUtil::fill(Sprite sprite, VwColor fillColor) {
    const Ref<platform::BitmapData> pixels = sprite->get_pixels();
    pixels->fillRect(pixels->get_rect(), fillColor.value);
    // When the bitmap is the frame bitmap itself, the fill already shows, so no rebuild is
    // requested.
    if (pixels != sprite->framePixels) sprite->dirty = true;
    return sprite;
}

VwSpriteUtil::Sprite VwSpriteUtil::drawLine(Sprite sprite, double startX, double startY, double endX, double endY,
                                            Options lineStyle, Options drawStyle) {
    // A line gets fill colour 0 and a defaulted line style, so it is visible even without a
    // record.
    beginDraw(0, getDefaultLineStyle(std::move(lineStyle)));
    gfx().moveTo(startX, startY);
    gfx().lineTo(endX, endY);
    return endDraw(std::move(sprite), std::move(drawStyle));
}

VwSpriteUtil::Sprite VwSpriteUtil::drawCurve(Sprite sprite, double startX, double startY, double controlX,
                                             double controlY, double anchorX, double anchorY, VwColor fillColor,
                                             Options lineStyle, Options drawStyle) {
    // The curve also gets a defaulted line style; its fill defaults to 0, which means outline
    // only.
    beginDraw(fillColor, getDefaultLineStyle(std::move(lineStyle)));
    gfx().moveTo(startX, startY);
    gfx().curveTo(controlX, controlY, anchorX, anchorY);
    return endDraw(std::move(sprite), std::move(drawStyle));
}

VwSpriteUtil::Sprite VwSpriteUtil::drawRect(Sprite sprite, double x, double y, double width, double height,
                                            VwColor fillColor, Options lineStyle, Options drawStyle) {
    // Unlike drawLine and drawCurve, the line style is passed as given, so without a record no
    // lineStyle call is made for this shape.
    beginDraw(fillColor, std::move(lineStyle));
    gfx().drawRect(x, y, width, height);
    return endDraw(std::move(sprite), std::move(drawStyle));
}

VwSpriteUtil::Sprite VwSpriteUtil::drawRoundRect(Sprite sprite, double x, double y, double width, double height,
                                                 double ellipseWidth, double ellipseHeight, VwColor fillColor,
                                                 Options lineStyle, Options drawStyle) {
    beginDraw(fillColor, std::move(lineStyle));
    gfx().drawRoundRect(x, y, width, height, ellipseWidth, ellipseHeight);
    return endDraw(std::move(sprite), std::move(drawStyle));
}

VwSpriteUtil::Sprite VwSpriteUtil::drawCircle(Sprite sprite, double x, double y, double radius, VwColor fillColor,
                                              Options lineStyle, Options drawStyle) {
    // The middle of the frame, relative to the sprite's position.
    if (x == -1 || y == -1) {
        // The pooled point is returned with put() below. The subtractions leave half the frame
        // size: a 32x20 frame gives x 16 and y 10.
        Ref<VwPoint> mid =
            VwPoint::get(sprite->x() + sprite->frameWidth * 0.5, sprite->y() + sprite->frameHeight * 0.5);
        if (x == -1) x = mid->x() - sprite->x();
        if (y == -1) y = mid->y() - sprite->y();
        mid->put();
    }
    // With a 32x20 frame and no radius, this gives min(32, 20) * 0.5 = 10.
    if (radius < 1) radius = std::min(sprite->frameWidth, sprite->frameHeight) * 0.5;
    beginDraw(fillColor, std::move(lineStyle));
    gfx().drawCircle(x, y, radius);
    return endDraw(std::move(sprite), std::move(drawStyle));
}

VwSpriteUtil::Sprite VwSpriteUtil::drawEllipse(Sprite sprite, double x, double y, double width, double height,
                                               VwColor fillColor, Options lineStyle, Options drawStyle) {
    beginDraw(fillColor, std::move(lineStyle));
    gfx().drawEllipse(x, y, width, height);
    return endDraw(std::move(sprite), std::move(drawStyle));
}

VwSpriteUtil::Sprite VwSpriteUtil::drawTriangle(Sprite sprite, double x, double y, double height, VwColor fillColor,
                                                Options lineStyle, Options drawStyle) {
    beginDraw(fillColor, std::move(lineStyle));
    // The base equals the height. With x 0, y 0 and height 10, the path runs (5,0), (10,10),
    // (0,10) and back to (5,0).
    gfx().moveTo(x + height * 0.5, y);
    gfx().lineTo(x + height, y + height);
    gfx().lineTo(x, y + height);
    gfx().lineTo(x + height * 0.5, y);
    return endDraw(std::move(sprite), std::move(drawStyle));
}

VwSpriteUtil::Sprite VwSpriteUtil::drawPolygon(Sprite sprite, const std::vector<Ref<VwPoint>>& vertices,
                                               VwColor fillColor, Options lineStyle, Options drawStyle) {
    if (vertices.empty()) return sprite;  // no path to draw
    beginDraw(fillColor, std::move(lineStyle));
    gfx().moveTo(vertices.front()->x(), vertices.front()->y());
    // Each later vertex adds one segment; no segment joins the last vertex back to the first, so
    // the outline stays open.
    for (size_t i = 1; i < vertices.size(); ++i) gfx().lineTo(vertices[i]->x(), vertices[i]->y());
    return endDraw(std::move(sprite), std::move(drawStyle));
}

// Placement and effects

VwSpriteUtil::Sprite VwSpriteUtil::alphaMask(Sprite sprite, const Dynamic& source, const Dynamic& mask) {
    const Ref<platform::BitmapData> sourcePixels = VwAssets::resolveBitmapData(source);
    const Ref<platform::BitmapData> maskPixels = VwAssets::resolveBitmapData(mask);
    if (!sprite || !sourcePixels || !maskPixels) return nullptr;
    // The clone keeps the source image's own alpha intact. The mask's alpha then replaces the
    // clone's over its full size, from the top left.
    Ref<platform::BitmapData> masked = sourcePixels->clone();
    masked->copyChannel(*maskPixels, platform::Rectangle(0, 0, masked->get_width(), masked->get_height()),
                        platform::Point(0, 0), platform::BitmapData::ALPHA, platform::BitmapData::ALPHA);
    sprite->set_pixels(masked);
    return sprite;
}

VwSpriteUtil::Sprite VwSpriteUtil::alphaMaskVwSprite(Sprite sprite, Sprite mask, Sprite output) {
    // Missing input returns the output untouched, where alphaMask returns null instead.
    if (!sprite || !mask || !output) return output;
    // Rebuilds the sprite's frame before its pixels are read.
    sprite->drawFrame();
    const Ref<platform::BitmapData> pixels = sprite->get_pixels();
    const Ref<platform::BitmapData> maskPixels = mask->get_pixels();
    if (!pixels || !maskPixels) return output;
    Ref<platform::BitmapData> masked = pixels->clone();
    // The region uses the sprite's width and height, whereas alphaMask uses the clone's own size.
    masked->copyChannel(*maskPixels, platform::Rectangle(0, 0, sprite->get_width(), sprite->get_height()),
                        platform::Point(0, 0), platform::BitmapData::ALPHA, platform::BitmapData::ALPHA);
    output->set_pixels(masked);
    return output;
}

VwSpriteUtil::Sprite VwSpriteUtil::screenWrap(Sprite sprite, bool left, bool right, bool top, bool bottom) {
    // The left test uses the frame's centre, so a 32-wide sprite wraps once x <= -16. The right
    // test uses x itself, so it wraps only when the left edge reaches the game width. Because of
    // the else, at most one horizontal jump happens per call.
    if (left && sprite->x() + sprite->frameWidth * 0.5 <= 0)
        sprite->set_x(VwG::width);
    else if (right && sprite->x() >= VwG::width)
        sprite->set_x(0);
    // The same rules apply vertically, with frameHeight and the game height.
    if (top && sprite->y() + sprite->frameHeight * 0.5 <= 0)
        sprite->set_y(VwG::height);
    else if (bottom && sprite->y() >= VwG::height)
        sprite->set_y(0);
    return sprite;
}

VwSpriteUtil::Sprite VwSpriteUtil::bound(Sprite sprite, double minX, double maxX, double minY, double maxY) {
    // For example, with a 320-wide game and a 32-wide frame, x is clamped to [minX, 288].
    if (maxX <= 0) maxX = VwG::width;
    if (maxY <= 0) maxY = VwG::height;
    maxX -= sprite->frameWidth;
    maxY -= sprite->frameHeight;
    // min is applied last, so when maxX is below minX the result is maxX.
    sprite->set_x(std::min(std::max(sprite->x(), minX), maxX));
    sprite->set_y(std::min(std::max(sprite->y(), minY), maxY));
    return sprite;
}

void VwSpriteUtil::space(const std::vector<Ref<VwObject>>& objects, int32_t startX, int32_t startY,
                         int32_t horizontalSpacing, int32_t verticalSpacing, bool) {
    // 32-bit arithmetic that wraps.
    const auto at = [](int32_t start, size_t i, int32_t spacing) {
        // Unsigned arithmetic makes overflow wrap in a defined way. Start 10 with spacing 5 puts
        // object 3 at 25.
        return static_cast<int32_t>(static_cast<uint32_t>(start) +
                                    static_cast<uint32_t>(i) * static_cast<uint32_t>(spacing));
    };
    for (size_t i = 0; i < objects.size(); ++i) {
        if (!objects[i]) continue;
        objects[i]->set_x(at(startX, i, horizontalSpacing));
        objects[i]->set_y(at(startY, i, verticalSpacing));
    }
}

// This is the tween's per-step target; it sets the alpha directly.
void VwSpriteUtil::alphaTween(Sprite sprite, double value) { sprite->set_alpha(value); }

Ref<VwFlicker> VwSpriteUtil::flicker(Ref<VwObject> object, double duration, double interval, bool endVisibility,
                                     bool forceRestart, VwFlickerCallback completionCallback,
                                     VwFlickerCallback progressCallback) {
    // Forwards everything unchanged, so VwFlicker's forceRestart and interval rules apply.
    return VwFlicker::flicker(std::move(object), duration, interval, endVisibility, forceRestart,
                              std::move(completionCallback), std::move(progressCallback));
}

bool VwSpriteUtil::isFlickering(const Ref<VwObject>& object) { return VwFlicker::isFlickering(object); }

Ref<VwObject> VwSpriteUtil::stopFlickering(const Ref<VwObject>& object) {
    VwFlicker::stopFlickering(object);
    // Returns the same object so that calls can be chained.
    return object;
}

VwSpriteUtil::Sprite VwSpriteUtil::fadeIn(Sprite sprite, double duration, bool resetAlpha, VwTweenCallback onComplete) {
    // This must come before fade, which reads the current alpha as the tween's start.
    if (resetAlpha) sprite->set_alpha(0);
    return fade(std::move(sprite), 1, duration, std::move(onComplete));
}

VwSpriteUtil::Sprite VwSpriteUtil::fadeOut(Sprite sprite, double duration, VwTweenCallback onComplete) {
    return fade(std::move(sprite), 0, duration, std::move(onComplete));
}

VwSpriteUtil::Sprite VwSpriteUtil::fade(Sprite sprite, double to, double duration, VwTweenCallback onComplete) {
    // The tween runs from the alpha at the time of the call to the target. The lambda holds a
    // reference to the sprite for as long as the tween keeps it. onComplete is passed through the
    // options record.
    VwTween::num(sprite->alpha(), to, duration, runtime::record({{"onComplete", runtime::toDynamic(onComplete)}}),
                 [sprite](double value) { alphaTween(sprite, value); });
    return sprite;
}

RUNTIME_DEFINE_CLASS(VwSpriteUtil) {
    // The default lists line up with the parameters in order. none leaves a parameter without a
    // default, and white is the reflected form of the 0xFFFFFFFF fill colour. The three -1.0
    // entries give drawCircle its centre and radius defaults.
    const Dynamic none;
    const Dynamic white = runtime::Convert<VwColor>::to(VwColor(0xFFFFFFFF));
    return runtime::ClassBuilder<Self>("velder.util.VwSpriteUtil", &runtime::Object::staticClass())
        .staticField(RT(flashGfxSprite))
        .staticField(RT(flashGfx))
        .staticFunction(RT(drawLine))
        .staticFunction(RT(drawCurve))
        .staticFunction(RT(drawRect), {none, none, none, none, none, white})
        .staticFunction(RT(drawRoundRect), {none, none, none, none, none, none, none, white})
        .staticFunction(RT(drawCircle), {none, -1.0, -1.0, -1.0, white})
        .staticFunction(RT(drawEllipse), {none, none, none, none, none, white})
        .staticFunction(RT(drawTriangle), {none, none, none, none, white})
        .staticFunction(RT(drawPolygon), {none, none, white})
        .staticFunction(RT(beginDraw))
        .staticFunction(RT(endDraw))
        .staticFunction(RT(updateSpriteGraphic))
        .staticFunction(RT(setLineStyle))
        .staticFunction(RT(getDefaultLineStyle))
        .staticFunction(RT(fill))
        .staticFunction(RT(alphaMask))
        .staticFunction(RT(alphaMaskVwSprite))
        .staticFunction(RT(screenWrap), {none, true, true, true, true})
        .staticFunction(RT(bound))
        .staticFunction(RT(space))
        .staticFunction(RT(alphaTween))
        .staticFunction(RT(flicker), {none, 1.0, 0.04, true, true})
        .staticFunction(RT(isFlickering))
        .staticFunction(RT(stopFlickering))
        .staticFunction(RT(fadeIn), {none, 1.0, false})
        .staticFunction(RT(fadeOut), {none, 1.0});
}

}  // namespace velder
