#include "velder/VwObject.h"

#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/math/VwVelocity.h"
#include "velder/util/LabelValuePair.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwDestroyUtil.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::Ref;

Ref<VwRect> VwObject::_firstSeparateVwRect = VwRect::get();
Ref<VwRect> VwObject::_secondSeparateVwRect = VwRect::get();

VwObject::VwObject(double x, double y, double width, double height)
    : x(x), y(y), width(width), height(height), _point(VwPoint::get()), _rect(VwRect::get()) {
    velderType = TYPE_OBJECT;
}

VwObject::~VwObject() {
    if (path && path->object == this) path->object = nullptr;
}

void VwObject::init() {
    const double nx = x, ny = y, nw = width, nh = height;
    x = y = width = height = 0;
    set_x(nx);
    set_y(ny);
    set_width(nw);
    set_height(nh);
    initVars();
}

void VwObject::initVars() {
    velderType = TYPE_OBJECT;
    last = VwPoint::get(x, y);
    scrollFactor = VwPoint::get(1, 1);
    pixelPerfectPosition = defaultPixelPerfectPosition;
    initMotionVars();
}

void VwObject::initMotionVars() {
    velocity = VwPoint::get(0, 0);
    acceleration = VwPoint::get(0, 0);
    drag = VwPoint::get(0, 0);
    maxVelocity = VwPoint::get(10000, 10000);
}

void VwObject::destroy() {
    VwBasic::destroy();
    velocity = VwDestroyUtil::put(velocity);
    acceleration = VwDestroyUtil::put(acceleration);
    drag = VwDestroyUtil::put(drag);
    maxVelocity = VwDestroyUtil::put(maxVelocity);
    scrollFactor = VwDestroyUtil::put(scrollFactor);
    last = VwDestroyUtil::put(last);
    _point = VwDestroyUtil::put(_point);
    _rect = VwDestroyUtil::put(_rect);
}

void VwObject::update(double elapsed) {
    last->set(x, y);
    // The path steers first, so a velocity it sets moves the object in this update.
    if (path && path->active) path->update(elapsed);
    if (moves) updateMotion(elapsed);
    wasTouching = touching;
    touching = NONE;
}

void VwObject::updateMotion(double elapsed) {
    double half = (VwVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed) -
                   angularVelocity) *
                  0.5;
    angularVelocity += half;
    set_angle(angle + angularVelocity * elapsed);
    angularVelocity += half;

    half = (VwVelocity::computeVelocity(velocity->x, acceleration->x, drag->x, maxVelocity->x, elapsed) - velocity->x) *
           0.5;
    velocity->set_x(velocity->x + half);
    double delta = velocity->x * elapsed;
    velocity->set_x(velocity->x + half);
    set_x(x + delta);

    half = (VwVelocity::computeVelocity(velocity->y, acceleration->y, drag->y, maxVelocity->y, elapsed) - velocity->y) *
           0.5;
    velocity->set_y(velocity->y + half);
    delta = velocity->y * elapsed;
    velocity->set_y(velocity->y + half);
    set_y(y + delta);
}

bool VwObject::inWorldBounds() {
    const VwRect& r = *VwG::worldBounds;
    return x + get_width() > r.x && x < r.x + r.width && y + get_height() > r.y && y < r.y + r.height;
}

Ref<VwPoint> VwObject::getScreenPosition(Ref<VwPoint> point, Ref<VwCamera> camera) {
    if (!point) point = VwPoint::get();
    if (!camera) camera = VwG::camera;
    point->set(x, y);
    if (pixelPerfectPosition) point->floor();
    // The scroll part stays fractional.
    point->subtract(camera->scroll->x * scrollFactor->x, camera->scroll->y * scrollFactor->y);
    return point;
}

Ref<VwPoint> VwObject::getPosition(Ref<VwPoint> point) {
    if (!point) point = VwPoint::get();
    point->set(x, y);
    return point;
}

Ref<VwPoint> VwObject::getMidpoint(Ref<VwPoint> point) {
    if (!point) point = VwPoint::get();
    point->set(x + get_width() * 0.5, y + get_height() * 0.5);
    return point;
}

Ref<VwRect> VwObject::getHitbox(Ref<VwRect> rect) {
    if (!rect) rect = VwRect::get();
    rect->set(x, y, get_width(), get_height());
    return rect;
}

void VwObject::reset(double newX, double newY) {
    touching = wasTouching = NONE;
    setPosition(newX, newY);
    last->set(x, y);
    velocity->set(0, 0);
    revive();
}

bool VwObject::isOnScreen(Ref<VwCamera> camera) {
    if (!camera) camera = VwG::camera;
    getScreenPosition(_point, camera);
    const VwPoint& p = *_point;
    return p.x + get_width() > camera->viewOffsetX && p.x < camera->viewOffsetWidth &&
           p.y + get_height() > camera->viewOffsetY && p.y < camera->viewOffsetHeight;
}

bool VwObject::isPixelPerfectRender(Ref<VwCamera> camera) {
    if (!camera) camera = VwG::camera;
    return pixelPerfectRender ? *pixelPerfectRender : camera->pixelPerfectRender;
}

void VwObject::hurt(double damage) {
    health -= damage;
    if (health <= 0) kill();
}

VwObject* VwObject::screenCenter(Ref<VwAxes> axes) {
    if (!axes) axes = VwAxes::XY();
    if (axes != VwAxes::Y()) set_x(VwG::width * 0.5 - get_width() * 0.5);
    if (axes != VwAxes::X()) set_y(VwG::height * 0.5 - get_height() * 0.5);
    return this;
}

void VwObject::setPosition(double newX, double newY) {
    set_x(newX);
    set_y(newY);
}

void VwObject::setSize(double newWidth, double newHeight) {
    set_width(newWidth);
    set_height(newHeight);
}

Ref<VwRect> VwObject::getBoundingBox(const Ref<VwCamera>& camera) {
    getScreenPosition(_point, camera);
    _rect->set(_point->x, _point->y, get_width(), get_height());
    _rect = camera->transformRect(_rect);
    if (isPixelPerfectRender(camera)) _rect->floor();
    return _rect;
}

std::string VwObject::toString() const {
    return VwStringUtil::getDebugString(
        {LabelValuePair::weak("x", x), LabelValuePair::weak("y", y), LabelValuePair::weak("w", get_width()),
         LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible),
         LabelValuePair::weak("velocity", runtime::toDynamic(velocity))});
}

bool VwObject::set_solid(bool value) {
    allowCollisions = value ? ANY : NONE;
    return value;
}

bool VwObject::set_pixelPerfectRender(bool value) {
    pixelPerfectRender = value;
    return value;
}

Ref<VwPath> VwObject::set_path(Ref<VwPath> value) {
    if (path == value) return value;
    if (path) path->object = nullptr;
    if (value) value->object = this;
    path = value;
    return value;
}

RUNTIME_DEFINE_CLASS(VwObject) {
    using O = VwObject;
    return runtime::ClassBuilder<O>("velder.VwObject", &VwBasic::staticClass())
        .constructor<double, double, double, double>()
        .field("x", &O::x, &O::set_x)
        .field("y", &O::y, &O::set_y)
        .field("width", &O::width, &O::set_width, &O::get_width)
        .field("height", &O::height, &O::set_height, &O::get_height)
        .field("pixelPerfectRender", &O::pixelPerfectRender, &O::set_pixelPerfectRender)
        .field("pixelPerfectPosition", &O::pixelPerfectPosition)
        .field("angle", &O::angle, &O::set_angle)
        .field("moves", &O::moves, &O::set_moves)
        .field("immovable", &O::immovable, &O::set_immovable)
        .property("solid", &O::get_solid, &O::set_solid)
        .field("scrollFactor", &O::scrollFactor)
        .field("velocity", &O::velocity)
        .field("acceleration", &O::acceleration)
        .field("drag", &O::drag)
        .field("maxVelocity", &O::maxVelocity)
        .field("last", &O::last)
        .field("mass", &O::mass)
        .field("elasticity", &O::elasticity)
        .field("angularVelocity", &O::angularVelocity)
        .field("angularAcceleration", &O::angularAcceleration)
        .field("angularDrag", &O::angularDrag)
        .field("maxAngular", &O::maxAngular)
        .field("health", &O::health)
        .field("touching", &O::touching)
        .field("wasTouching", &O::wasTouching)
        .field("allowCollisions", &O::allowCollisions, &O::set_allowCollisions)
        .field("collisonXDrag", &O::collisonXDrag)
        .field("path", &O::path, &O::set_path)
        .field("_point", &O::_point)
        .field("_rect", &O::_rect)
        .method("initVars", &O::initVars)
        .method("initMotionVars", &O::initMotionVars)
        .method("destroy", &O::destroy)
        .method("update", &O::update)
        .method("updateMotion", &O::updateMotion)
        .method("draw", &O::draw)
        .method("inWorldBounds", &O::inWorldBounds)
        .method("getScreenPosition", &O::getScreenPosition)
        .method("getPosition", &O::getPosition)
        .method("getMidpoint", &O::getMidpoint)
        .method("getHitbox", &O::getHitbox)
        .method("reset", &O::reset)
        .method("isOnScreen", &O::isOnScreen)
        .method("isPixelPerfectRender", &O::isPixelPerfectRender)
        .method("isTouching", &O::isTouching)
        .method("justTouched", &O::justTouched)
        .method("hurt", &O::hurt)
        .method("screenCenter", &O::screenCenter)
        .method("setPosition", &O::setPosition)
        .method("setSize", &O::setSize)
        .method("getBoundingBox", &O::getBoundingBox)
        .method("toString", &O::toString)
        .method("set_x", &O::set_x)
        .method("set_y", &O::set_y)
        .method("set_width", &O::set_width)
        .method("set_height", &O::set_height)
        .method("get_width", &O::get_width)
        .method("get_height", &O::get_height)
        .method("get_solid", &O::get_solid)
        .method("set_solid", &O::set_solid)
        .method("set_angle", &O::set_angle)
        .method("set_moves", &O::set_moves)
        .method("set_immovable", &O::set_immovable)
        .method("set_pixelPerfectRender", &O::set_pixelPerfectRender)
        .method("set_allowCollisions", &O::set_allowCollisions)
        .method("set_path", &O::set_path)
        .staticField("defaultPixelPerfectPosition", &O::defaultPixelPerfectPosition)
        .staticField("SEPARATE_BIAS", &O::SEPARATE_BIAS)
        .staticName("LEFT")
        .staticName("RIGHT")
        .staticName("UP")
        .staticName("DOWN")
        .staticName("NONE")
        .staticName("CEILING")
        .staticName("FLOOR")
        .staticName("WALL")
        .staticName("ANY")
        .staticField("_firstSeparateVwRect", &O::_firstSeparateVwRect)
        .staticField("_secondSeparateVwRect", &O::_secondSeparateVwRect);
}

}  // namespace velder
