/*
 * Holds VwMath's out-of-line parts: the mouse, sprite and point distance functions, the decimal
 * count and the runtime registration. Two local helpers take each sprite at its reference point
 * (position plus origin). The within tests compare squared lengths through a shared helper instead
 * of taking a root. The point versions read the point's coordinates and then offer it back through
 * putWeak, so a weak point passed in is used up by that call. A missing mouse reads as (0, 0).
 */
#include "velder/math/VwMath.h"

#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/input/mouse/VwMouse.h"
#include "velder/math/VwPoint.h"

namespace velder {

namespace {

// A sprite's reference point. The origin is dereferenced, so each sprite passed to these functions
// needs one.
double referenceX(const VwSprite& s) { return s.x() + s.origin->x(); }
double referenceY(const VwSprite& s) { return s.y() + s.origin->y(); }

// A squared comparison: dx 3, dy 4 and distance 5 give 25 against 25, which counts only when
// includeEqual is true.
bool within(double dx, double dy, double distance, bool includeEqual) {
    const double squared = dx * dx + dy * dy, limit = distance * distance;
    return includeEqual ? squared <= limit : squared < limit;
}

}  // namespace

bool VwMath::mouseInVwRect(bool useWorldCoords, const runtime::Ref<VwRect>& rect) {
    // No rectangle counts as a hit, before the mouse is looked at.
    if (!rect) return true;
    const auto& mouse = VwG::mouse();
    // Without a mouse, the test falls back to the point (0, 0).
    if (!mouse) return pointInVwRect(0, 0, rect);
    return useWorldCoords ? pointInVwRect(mouse->x, mouse->y, rect)
                          : pointInVwRect(mouse->screenX, mouse->screenY, rect);
}

int32_t VwMath::distanceBetween(const runtime::Ref<VwSprite>& a, const runtime::Ref<VwSprite>& b) {
    // The root goes through runtime::toInt, so sprites 3 and 4 apart on the axes give 5, returned
    // as an Int rather than vectorLength's double.
    return runtime::toInt(vectorLength(referenceX(*a) - referenceX(*b), referenceY(*a) - referenceY(*b)));
}

bool VwMath::isDistanceWithin(const runtime::Ref<VwSprite>& a, const runtime::Ref<VwSprite>& b, double distance,
                              bool includeEqual) {
    return within(referenceX(*a) - referenceX(*b), referenceY(*a) - referenceY(*b), distance, includeEqual);
}

int32_t VwMath::distanceToPoint(const runtime::Ref<VwSprite>& sprite, const runtime::Ref<VwPoint>& point) {
    const double dx = referenceX(*sprite) - point->x(), dy = referenceY(*sprite) - point->y();
    // putWeak comes after both coordinates are read, because a weak point goes back to its pool
    // there and may be handed out again.
    point->putWeak();
    return runtime::toInt(vectorLength(dx, dy));
}

bool VwMath::isDistanceToPointWithin(const runtime::Ref<VwSprite>& sprite, const runtime::Ref<VwPoint>& point,
                                     double distance, bool includeEqual) {
    const double dx = referenceX(*sprite) - point->x(), dy = referenceY(*sprite) - point->y();
    point->putWeak();
    return within(dx, dy, distance, includeEqual);
}

// The mouse's world position against the sprite's: the two agree only while the camera is unscrolled.
int32_t VwMath::distanceToMouse(const runtime::Ref<VwSprite>& sprite) {
    const auto& mouse = VwG::mouse();
    const double mx = mouse ? mouse->x : 0, my = mouse ? mouse->y : 0;
    return runtime::toInt(vectorLength(referenceX(*sprite) - mx, referenceY(*sprite) - my));
}

bool VwMath::isDistanceToMouseWithin(const runtime::Ref<VwSprite>& sprite, double distance, bool includeEqual) {
    const auto& mouse = VwG::mouse();
    const double mx = mouse ? mouse->x : 0, my = mouse ? mouse->y : 0;
    return within(referenceX(*sprite) - mx, referenceY(*sprite) - my, distance, includeEqual);
}

int32_t VwMath::getDecimals(double n) {
    const std::string text = runtime::formatFloat(n);
    const auto point = text.find('.');
    // A text without a point, such as a whole number, has no decimals.
    if (point == std::string::npos) return 0;
    const auto next = text.find('.', point + 1);
    // Counts the characters after the point, up to a second point if there is one: "3.25" has its
    // point at index 1 and length 4, giving 4 - 1 - 1 = 2.
    return static_cast<int32_t>((next == std::string::npos ? text.size() : next) - point - 1);
}

// The constants are not readable by name; every function is, as a function value.
RUNTIME_DEFINE_CLASS(VwMath) {
    // Registers each static function under its own name. equal is the only one given a default
    // list, whose third entry makes the tolerance EPSILON.
    return runtime::ClassBuilder<Self>("velder.math.VwMath", &runtime::Object::staticClass())
        .staticFunction(RT(roundDecimal))
        .staticFunction(RT(bound))
        .staticFunction(RT(lerp))
        .staticFunction(RT(inBounds))
        .staticFunction(RT(isOdd))
        .staticFunction(RT(isEven))
        .staticFunction(RT(numericComparison))
        .staticFunction(RT(pointInCoordinates))
        .staticFunction(RT(pointInVwRect))
        .staticFunction(RT(mouseInVwRect))
        .staticFunction(RT(pointInRectangle))
        .staticFunction(RT(maxAdd))
        .staticFunction(RT(wrap))
        .staticFunction(RT(remapToRange))
        .staticFunction(RT(dotProduct))
        .staticFunction(RT(vectorLength))
        .staticFunction(RT(distanceBetween))
        .staticFunction(RT(isDistanceWithin))
        .staticFunction(RT(distanceToPoint))
        .staticFunction(RT(isDistanceToPointWithin))
        .staticFunction(RT(distanceToMouse))
        .staticFunction(RT(isDistanceToMouseWithin))
        .staticFunction(RT(getDecimals))
        .staticFunction(RT(equal), {runtime::Dynamic(), runtime::Dynamic(), VwMath::EPSILON})
        .staticFunction(RT(signOf))
        .staticFunction(RT(sameSign))
        .staticFunction(RT(fastSin))
        .staticFunction(RT(fastCos))
        .staticFunction(RT(sinh))
        .staticFunction(RT(maxInt))
        .staticFunction(RT(minInt))
        .staticFunction(RT(absInt));
}

}  // namespace velder
