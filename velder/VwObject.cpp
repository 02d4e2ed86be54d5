/*
 * Gives a box a position, size and motion, and tests and resolves collisions between boxes. Each
 * update saves the position into last, lets an attached path steer, integrates angular and linear
 * velocity and moves touching into wasTouching. Overlap tests hand groups to VwGroup::overlaps,
 * which calls back here per member, and let a tilemap run the test itself; other objects are
 * compared as rectangles in world or camera space. The static separation functions work one axis
 * at a time from the motion between last and the current position, pushing objects apart,
 * exchanging velocities and setting touching flags, using two shared static scratch rectangles.
 */
#include "velder/VwObject.h"

#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/math/VwVelocity.h"
#include "velder/objectUtil/VwPath.h"
#include "velder/util/LabelValuePair.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

using runtime::Ref;

// Shared by every separation call; each computeOverlap overwrites both.
Ref<VwRect> VwObject::_firstSeparateVwRect = VwRect::get();
Ref<VwRect> VwObject::_secondSeparateVwRect = VwRect::get();

// Only stored here; init applies them through the setters.
VwObject::VwObject(double x, double y, double width, double height) : x_(x), y_(y), width_(width), height_(height) {
    velderType_ = TYPE_OBJECT;
}

// Clears the path's back-pointer only while it still names this object.
VwObject::~VwObject() {
    if (path_ && path_->object == this) path_->object = nullptr;
}

// Zeroes the fields, then sets each value through its setter, so whatever a setter does beyond
// storing runs, every change starting from 0.
void VwObject::init() {
    const double nx = x_, ny = y_, nw = width_, nh = height_;
    x_ = y_ = width_ = height_ = 0;
    set_x(nx);
    set_y(ny);
    set_width(nw);
    set_height(nh);
    initVars();
}

void VwObject::initVars() {
    velderType_ = TYPE_OBJECT;
    // last equal to the position makes the first measured motion zero for separation.
    last->set(x_, y_);
    scrollFactor->set(1, 1);
    pixelPerfectPosition = defaultPixelPerfectPosition;
    initMotionVars();
}

void VwObject::initMotionVars() {
    velocity->set(0, 0);
    acceleration->set(0, 0);
    drag->set(0, 0);
    // Velocity starts capped at 10000 on each axis.
    maxVelocity->set(10000, 10000);
}

// The points and the rectangle are parts of the object: they go with it, never to a pool.
void VwObject::destroy() { VwBasic::destroy(); }

void VwObject::update(double elapsed) {
    // Saved before anything moves; separation reads position minus last as this update's motion.
    last->VwPoint::set(x_, y_);
    // The path steers first, so a velocity it sets moves the object in this update.
    if (path_ && path_->active) path_->update(elapsed);
    if (moves_) updateMotion(elapsed);
    // Flags set by separation since the last update become wasTouching, and touching starts empty
    // again.
    wasTouching = touching;
    touching = NONE;
}

void VwObject::updateMotion(double elapsed) {
    // Velocity changes in two halves around the move, so the angle advances by the mean of old and
    // new angular velocity. If computeVelocity turns 0 into 10, half is 5: the angle moves by 5 ×
    // elapsed and angularVelocity ends at 10.
    double half = (VwVelocity::computeVelocity(angularVelocity, angularAcceleration, angularDrag, maxAngular, elapsed) -
                   angularVelocity) *
                  0.5;
    angularVelocity += half;
    set_angle(angle_ + angularVelocity * elapsed);
    angularVelocity += half;

    // The points are parts of the object, plain VwPoints: read in place, written without the
    // virtual call. The object moves at the mean of the old and new velocity.
    VwPoint& v = *velocity;
    // Say v.x is 100 and computeVelocity gives 120: half is 10, midX 110, the velocity ends at 120
    // and x advances by 110 × elapsed.
    half = (VwVelocity::computeVelocity(v.x(), acceleration->x(), drag->x(), maxVelocity->x(), elapsed) - v.x()) * 0.5;
    const double midX = v.x() + half;
    v.VwPoint::set_x(midX + half);
    set_x(x_ + midX * elapsed);

    half = (VwVelocity::computeVelocity(v.y(), acceleration->y(), drag->y(), maxVelocity->y(), elapsed) - v.y()) * 0.5;
    const double midY = v.y() + half;
    v.VwPoint::set_y(midY + half);
    set_y(y_ + midY * elapsed);
}

bool VwObject::inWorldBounds() {
    const VwRect& r = *VwG::worldBounds;
    // Strict comparisons: an object only touching the world's edge counts as outside.
    return x_ + get_width() > r.x && x_ < r.x + r.width && y_ + get_height() > r.y && y_ < r.y + r.height;
}

Ref<VwPoint> VwObject::getScreenPosition(Ref<VwPoint> point, Ref<VwCamera> camera) {
    // A null point comes from VwPoint::get and a null camera from VwG::camera.reach(); the point
    // is filled and returned.
    if (!point) point = VwPoint::get();
    if (!camera) camera = VwG::camera.reach();
    const auto [x, y] = screenPosition(*camera);
    point->set(x, y);
    return point;
}

std::pair<double, double> VwObject::screenPosition(const VwCamera& camera) const {
    double x = x_, y = y_;
    // Only the object's own position is floored: x 10.7, scroll.x 3.2 and factor 1 give 10 - 3.2 =
    // 6.8. A scroll factor of 0 keeps the object at its own x and y whatever the scroll.
    if (pixelPerfectPosition) {
        x = runtime::toInt(std::floor(x));
        y = runtime::toInt(std::floor(y));
    }
    // The scroll part stays fractional.
    return {x - camera.scroll->x() * scrollFactor->x(), y - camera.scroll->y() * scrollFactor->y()};
}

// Fills the given point, or a new one from VwPoint::get when null, and returns it; getMidpoint and
// getHitbox follow the same rule.
Ref<VwPoint> VwObject::getPosition(Ref<VwPoint> point) {
    if (!point) point = VwPoint::get();
    point->set(x_, y_);
    return point;
}

Ref<VwPoint> VwObject::getMidpoint(Ref<VwPoint> point) {
    if (!point) point = VwPoint::get();
    point->set(x_ + get_width() * 0.5, y_ + get_height() * 0.5);
    return point;
}

Ref<VwRect> VwObject::getHitbox(Ref<VwRect> rect) {
    if (!rect) rect = VwRect::get();
    rect->set(x_, y_, get_width(), get_height());
    return rect;
}

void VwObject::reset(double newX, double newY) {
    // last set to the new position makes position minus last zero, so separation before the next
    // update sees no jump from the old place.
    touching = wasTouching = NONE;
    setPosition(newX, newY);
    last->set(x_, y_);
    velocity->set(0, 0);
    revive();
}

// Writes into the shared _point; an object only touching a view edge counts as off screen.
bool VwObject::isOnScreen(const Ref<VwCamera>& given) {
    const Ref<VwCamera>& camera = given ? given : VwG::camera.reach();
    getScreenPosition(_point, camera);
    const VwPoint& p = *_point;
    return p.x() + get_width() > camera->viewOffsetX && p.x() < camera->viewOffsetWidth &&
           p.y() + get_height() > camera->viewOffsetY && p.y() < camera->viewOffsetHeight;
}

bool VwObject::isPixelPerfectRender(const Ref<VwCamera>& camera) const {
    // A value set through set_pixelPerfectRender wins from then on; until then the given or
    // default camera decides.
    if (pixelPerfectRender_) return *pixelPerfectRender_;
    return (camera ? camera : VwG::camera.reach())->pixelPerfectRender;
}

void VwObject::hurt(double damage) {
    health -= damage;
    // Kills at zero as well as below: health 1 hurt by 1 dies.
    if (health <= 0) kill();
}

VwObject* VwObject::screenCenter(Ref<VwAxes> axes) {
    // A null axes centres on both, X moves only x, Y only y. With VwG::width 640 and a width of
    // 100, x becomes 270.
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
    // camera goes straight to transformRect, so it must be non-null here. The result is the shared
    // _rect, overwritten by the next call.
    getScreenPosition(_point, camera);
    _rect->set(_point->x(), _point->y(), get_width(), get_height());
    camera->transformRect(_rect);
    if (isPixelPerfectRender(camera)) _rect->floor();
    return _rect;
}

namespace {

bool isTilemap(const VwBasic& b) { return b.velderType() == VwBasic::TYPE_TILEMAP; }

// Strict on every edge: rectangles that only share an edge do not overlap.
bool rectanglesOverlap(double ax, double ay, double aw, double ah, double bx, double by, double bw, double bh) {
    return bx + bw > ax && bx < ax + aw && by + bh > ay && by < ay + ah;
}

// +1 above zero, -1 otherwise (zero included).
double signOf(double v) { return v > 0 ? 1 : -1; }

}  // namespace

bool VwObject::overlaps(Ref<VwBasic> objectOrGroup, bool inScreenSpace, Ref<VwCamera> camera) {
    // Groups are checked first; each member comes back through overlapsCallback.
    if (Ref<VwGroup> group = VwGroup::resolveGroup(objectOrGroup))
        return VwGroup::overlaps(VwGroup::OverlapCallback::bind(this, &VwObject::overlapsCallback), group, 0, 0,
                                 inScreenSpace, camera);
    if (!objectOrGroup) return false;
    Ref<VwObject> o = runtime::cast<VwObject>(objectOrGroup);
    if (!o) return false;  // no rectangle to test
    // A tilemap runs the test itself, with this object as the argument.
    if (isTilemap(*o)) return o->overlaps(Ref<VwBasic>(this), inScreenSpace, camera);
    if (!inScreenSpace)
        return rectanglesOverlap(x_, y_, get_width(), get_height(), o->x_, o->y_, o->get_width(), o->get_height());
    if (!camera) camera = VwG::camera.reach();
    // The other object's screen position goes into a pooled point returned below, this one's into
    // _point, so the two never share storage.
    Ref<VwPoint> p = o->getScreenPosition(VwPoint::get(), camera);
    getScreenPosition(_point, camera);
    const bool result = rectanglesOverlap(_point->x(), _point->y(), get_width(), get_height(), p->x(), p->y(),
                                          o->get_width(), o->get_height());
    p->put();
    return result;
}

bool VwObject::overlapsAt(double atX, double atY, Ref<VwBasic> objectOrGroup, bool inScreenSpace,
                          Ref<VwCamera> camera) {
    if (Ref<VwGroup> group = VwGroup::resolveGroup(objectOrGroup))
        return VwGroup::overlaps(VwGroup::OverlapCallback::bind(this, &VwObject::overlapsAtCallback), group, atX, atY,
                                 inScreenSpace, camera);
    if (!objectOrGroup) return false;
    Ref<VwObject> o = runtime::cast<VwObject>(objectOrGroup);
    // With this object at x 10 tested at 15, a tilemap at 100 is tested at 95.
    if (o && isTilemap(*o))  // the tilemap moves by the opposite of this object's displacement
        return o->overlapsAt(o->x_ - (atX - x_), o->y_ - (atY - y_), Ref<VwBasic>(this), inScreenSpace, camera);
    if (inScreenSpace) return overlaps(objectOrGroup, true, camera);
    // A null or non-VwObject argument gives false.
    return o && rectanglesOverlap(atX, atY, get_width(), get_height(), o->x_, o->y_, o->get_width(), o->get_height());
}

bool VwObject::overlapsPoint(Ref<VwPoint> point, bool inScreenSpace, Ref<VwCamera> camera) {
    // Half-open on both axes: with x 0 and width 10, px 0 is inside and px 10 outside.
    double px = point->x(), py = point->y();
    double left = x_, top = y_;
    if (inScreenSpace) {
        if (!camera) camera = VwG::camera.reach();
        px -= camera->scroll->x();
        py -= camera->scroll->y();
        getScreenPosition(_point, camera);
        left = _point->x();
        top = _point->y();
    }
    point->putWeak();
    return px >= left && px < left + get_width() && py >= top && py < top + get_height();
}

// Adapts overlaps to the group callback's shape; the offsets are not used.
bool VwObject::overlapsCallback(Ref<VwBasic> objectOrGroup, double, double, bool inScreenSpace, Ref<VwCamera> camera) {
    return overlaps(std::move(objectOrGroup), inScreenSpace, std::move(camera));
}

bool VwObject::overlapsAtCallback(Ref<VwBasic> objectOrGroup, double atX, double atY, bool inScreenSpace,
                                  Ref<VwCamera> camera) {
    return overlapsAt(atX, atY, std::move(objectOrGroup), inScreenSpace, std::move(camera));
}

// The class's two scratch boxes, as the overlap computation below uses them.
struct SeparationScratch {
    static VwRect& first() { return *VwObject::_firstSeparateVwRect; }
    static VwRect& second() { return *VwObject::_secondSeparateVwRect; }
};

namespace {

// One axis of the world for the separation functions: which position, last position,
// velocity component and setter it reads and writes, and which sides it touches.
struct Axis {
    // Pointers to members, so one set of functions serves both axes through whichever fields an
    // Axis names.
    double (VwObject::*position)() const;
    double (VwPoint::*lastPosition)() const;
    double (VwPoint::*speed)() const;
    double (VwObject::*setPosition)(double);
    double (VwPoint::*setSpeed)(double);
    int32_t lowSide, highSide;  // the side facing lower and higher positions
    bool horizontal;

    // Distance moved along the axis this update: 50 now against a last of 40 gives 10.
    double delta(const VwObject& o) const { return (o.*position)() - ((*o.last).*lastPosition)(); }
    double size(const VwObject& o) const { return horizontal ? o.get_width() : o.get_height(); }
    void moveBy(VwObject& o, double d) const { (o.*setPosition)((o.*position)() + d); }
};

// On x, LEFT faces lower positions and RIGHT higher; on y, UP faces lower and DOWN higher.
const Axis X_AXIS{&VwObject::x,    &VwPoint::x,    &VwPoint::x,     &VwObject::set_x,
                  &VwPoint::set_x, VwObject::LEFT, VwObject::RIGHT, true};
const Axis Y_AXIS{&VwObject::y,    &VwPoint::y,  &VwPoint::y,    &VwObject::set_y,
                  &VwPoint::set_y, VwObject::UP, VwObject::DOWN, false};

// The swept box of one object on an axis: along the axis it spans this update's motion,
// across it the object lies as it was (last position for X, current position for Y).
void sweptBox(const Axis& axis, const VwObject& o, double d, VwRect& box) {
    // The box starts at the smaller of the two positions and grows by the distance moved. With x
    // 50, last 40 and width 16, d is 10 and the box spans 40 to 66; x 40 with last 50 spans 40 to
    // 66 as well.
    const double along = (o.*axis.position)() - std::max(d, 0.0);
    const double alongSize = axis.size(o) + std::abs(d);
    // Y uses the current x because separate resolves X first, so the object already sits where X
    // put it.
    if (axis.horizontal)
        box.set(along, o.last->y(), alongSize, o.get_height());
    else
        box.set(o.x(), along, o.get_width(), alongSize);
}

double computeOverlap(const Axis& axis, VwObject& a, VwObject& b, bool limitOverlap) {
    const double dA = axis.delta(a), dB = axis.delta(b);
    // Equal motion means no relative movement, and the pair is ignored even if the boxes overlap.
    if (dA == dB) return 0;
    VwRect& first = SeparationScratch::first();
    VwRect& second = SeparationScratch::second();
    sweptBox(axis, a, dA, first);
    sweptBox(axis, b, dB, second);
    if (!rectanglesOverlap(first.x, first.y, first.width, first.height, second.x, second.y, second.width,
                           second.height))
        return 0;
    // An overlap larger than both motions plus SEPARATE_BIAS cannot come from this update alone,
    // so with limitOverlap it is left unresolved.
    const double maxOverlap = std::abs(dA) + std::abs(dB) + VwObject::SEPARATE_BIAS;
    if (dA > dB) {  // a moved towards higher positions relative to b
        // a at 50 with width 16 and b at 60 give 6; if a moved 10 and b did not, 6 is within the
        // limit and is returned.
        const double overlap = (a.*axis.position)() + axis.size(a) - (b.*axis.position)();
        // Both objects must allow collisions on the sides that meet.
        if ((limitOverlap && overlap > maxOverlap) || !(a.allowCollisions() & axis.highSide) ||
            !(b.allowCollisions() & axis.lowSide))
            return 0;
        a.touching |= axis.highSide;
        b.touching |= axis.lowSide;
        return overlap;
    }
    // Negative: a at 70 and b at 60 with width 16 give -6; moving a by -overlap puts it at 76, b's
    // high edge.
    const double overlap = (a.*axis.position)() - axis.size(b) - (b.*axis.position)();
    if ((limitOverlap && -overlap > maxOverlap) || !(a.allowCollisions() & axis.lowSide) ||
        !(b.allowCollisions() & axis.highSide))
        return 0;
    a.touching |= axis.lowSide;
    b.touching |= axis.highSide;
    return overlap;
}

using SeparationStep = bool (*)(Ref<VwObject>, Ref<VwObject>);

// A pair with a tilemap goes to the tilemap, told whether it is the second of the pair.
bool routeToTilemap(const Ref<VwObject>& a, const Ref<VwObject>& b, SeparationStep step, bool& result) {
    // result carries the tilemap's answer; a return of true means the pair was handled.
    if (isTilemap(*a)) {
        result = a->overlapsWithCallback(b, step, false, nullptr);
        return true;
    }
    if (isTilemap(*b)) {
        result = b->overlapsWithCallback(a, step, true, nullptr);
        return true;
    }
    return false;
}

bool separateAxis(const Axis& axis, const Ref<VwObject>& objectA, const Ref<VwObject>& objectB, SeparationStep self) {
    VwObject& a = *objectA;
    VwObject& b = *objectB;
    // Two immovable objects never separate; this check comes before a tilemap can take the pair.
    if (a.immovable() && b.immovable()) return false;
    bool routed = false;
    if (routeToTilemap(objectA, objectB, self, routed)) return routed;
    const double overlap = computeOverlap(axis, a, b, true);
    if (overlap == 0) return false;
    const double vA = ((*a.velocity).*axis.speed)(), vB = ((*b.velocity).*axis.speed)();
    const double dA = axis.delta(a), dB = axis.delta(b);
    if (!a.immovable() && !b.immovable()) {
        // Each is pushed half the overlap, a toward lower positions and b toward higher; a
        // negative overlap reverses the directions.
        const double half = overlap * 0.5;
        axis.moveBy(a, -half);
        axis.moveBy(b, half);
        // Velocities exchanged through momentum.
        const double newA = std::sqrt(vB * vB * b.mass / a.mass) * signOf(vB);
        const double newB = std::sqrt(vA * vA * a.mass / b.mass) * signOf(vA);
        const double average = (newA + newB) * 0.5;
        ((*a.velocity).*axis.setSpeed)(average + (newA - average) * a.elasticity);
        ((*b.velocity).*axis.setSpeed)(average + (newB - average) * b.elasticity);
    } else if (!a.immovable()) {
        // Only a moves, by the whole overlap: falling at 200 onto a still b with elasticity 0.5
        // leaves a at -100.
        axis.moveBy(a, -overlap);
        ((*a.velocity).*axis.setSpeed)(vB - vA * a.elasticity);
        // An object that came down onto a moving one rides along with it.
        if (!axis.horizontal && a.collisonXDrag && b.active() && b.moves() && dA > dB) a.set_x(a.x() + X_AXIS.delta(b));
    } else {
        axis.moveBy(b, overlap);
        ((*b.velocity).*axis.setSpeed)(vA - vB * b.elasticity);
        // The mirror of the branch above, with b riding a.
        if (!axis.horizontal && b.collisonXDrag && a.active() && a.moves() && dA < dB) b.set_x(b.x() + X_AXIS.delta(a));
    }
    return true;
}

// The same detection as separation without the size limit, moving nothing: only the touching flags
// change.
bool touchingAxis(const Axis& axis, const Ref<VwObject>& a, const Ref<VwObject>& b, SeparationStep self) {
    bool routed = false;
    if (routeToTilemap(a, b, self, routed)) return routed;
    return computeOverlap(axis, *a, *b, false) != 0;
}

}  // namespace

bool VwObject::separate(Ref<VwObject> object1, Ref<VwObject> object2) {
    // Both axes always run, X first; Y's swept boxes read the x that X may have corrected.
    const bool separatedX = separateX(object1, object2);
    const bool separatedY = separateY(object1, object2);
    return separatedX || separatedY;
}

bool VwObject::separateX(Ref<VwObject> object1, Ref<VwObject> object2) {
    return separateAxis(X_AXIS, object1, object2, &VwObject::separateX);
}

bool VwObject::separateY(Ref<VwObject> object1, Ref<VwObject> object2) {
    return separateAxis(Y_AXIS, object1, object2, &VwObject::separateY);
}

double VwObject::computeOverlapX(Ref<VwObject> object1, Ref<VwObject> object2, bool limitOverlap) {
    return computeOverlap(X_AXIS, *object1, *object2, limitOverlap);
}

double VwObject::computeOverlapY(Ref<VwObject> object1, Ref<VwObject> object2, bool limitOverlap) {
    return computeOverlap(Y_AXIS, *object1, *object2, limitOverlap);
}

bool VwObject::updateTouchingFlags(Ref<VwObject> object1, Ref<VwObject> object2) {
    const bool touchedX = updateTouchingFlagsX(object1, object2);
    const bool touchedY = updateTouchingFlagsY(object1, object2);
    return touchedX || touchedY;
}

bool VwObject::updateTouchingFlagsX(Ref<VwObject> object1, Ref<VwObject> object2) {
    return touchingAxis(X_AXIS, object1, object2, &VwObject::updateTouchingFlagsX);
}

bool VwObject::updateTouchingFlagsY(Ref<VwObject> object1, Ref<VwObject> object2) {
    return touchingAxis(Y_AXIS, object1, object2, &VwObject::updateTouchingFlagsY);
}

std::string VwObject::toString() const {
    return VwStringUtil::getDebugString(
        {LabelValuePair::weak("x", x_), LabelValuePair::weak("y", y_), LabelValuePair::weak("w", get_width()),
         LabelValuePair::weak("h", get_height()), LabelValuePair::weak("visible", visible_),
         LabelValuePair::weak("velocity", runtime::toDynamic(velocity))});
}

bool VwObject::set_solid(bool value) {
    // true allows every side and false none; other masks come only through allowCollisions.
    allowCollisions_ = value ? ANY : NONE;
    return value;
}

bool VwObject::set_pixelPerfectRender(bool value) {
    // Stores an explicit value, which then wins over the camera's in isPixelPerfectRender.
    pixelPerfectRender_ = value;
    return value;
}

Ref<VwPath> VwObject::set_path(Ref<VwPath> value) {
    // Keeps the back-pointer in step: the old path is detached and the new one points here; the
    // same path changes nothing.
    if (path_ == value) return value;
    if (path_) path_->object = nullptr;
    if (value) value->object = this;
    path_ = value;
    return value;
}

RUNTIME_DEFINE_CLASS(VwObject) {
    // Registers the class with the runtime; computeOverlapX and computeOverlapY default
    // limitOverlap to true.
    return runtime::ClassBuilder<Self>("velder.VwObject", &VwBasic::staticClass())
        .constructor<double, double, double, double>()
        .property(RT_PROP(x))
        .property(RT_PROP(y))
        .property(RT_PROP_GET(width))
        .property(RT_PROP_GET(height))
        .property(RT_PROP(pixelPerfectRender))
        .field(RT(pixelPerfectPosition))
        .property(RT_PROP(angle))
        .property(RT_PROP(moves))
        .property(RT_PROP(immovable))
        .accessors(RT_ACCESSORS(solid))
        .field(RT(scrollFactor))
        .field(RT(velocity))
        .field(RT(acceleration))
        .field(RT(drag))
        .field(RT(maxVelocity))
        .field(RT(last))
        .field(RT(mass))
        .field(RT(elasticity))
        .field(RT(angularVelocity))
        .field(RT(angularAcceleration))
        .field(RT(angularDrag))
        .field(RT(maxAngular))
        .field(RT(health))
        .field(RT(touching))
        .field(RT(wasTouching))
        .property(RT_PROP(allowCollisions))
        .field(RT(collisonXDrag))
        .property(RT_PROP(path))
        .field(RT(_point))
        .field(RT(_rect))
        .method(RT(initVars))
        .method(RT(initMotionVars))
        .method(RT(destroy))
        .method(RT(update))
        .method(RT(updateMotion))
        .method(RT(draw))
        .method(RT(inWorldBounds))
        .method(RT(getScreenPosition))
        .method(RT(getPosition))
        .method(RT(getMidpoint))
        .method(RT(getHitbox))
        .method(RT(reset))
        .method(RT(isOnScreen))
        .method(RT(isPixelPerfectRender))
        .method(RT(isTouching))
        .method(RT(justTouched))
        .method(RT(hurt))
        .method(RT(screenCenter))
        .method(RT(setPosition))
        .method(RT(setSize))
        .method(RT(getBoundingBox))
        .method(RT(overlaps))
        .method(RT(overlapsAt))
        .method(RT(overlapsPoint))
        .method(RT(overlapsCallback))
        .method(RT(overlapsAtCallback))
        .method(RT(toString))
        .staticField(RT(defaultPixelPerfectPosition))
        .staticField(RT(SEPARATE_BIAS))
        .staticName("LEFT")
        .staticName("RIGHT")
        .staticName("UP")
        .staticName("DOWN")
        .staticName("NONE")
        .staticName("CEILING")
        .staticName("FLOOR")
        .staticName("WALL")
        .staticName("ANY")
        .staticField(RT(_firstSeparateVwRect))
        .staticField(RT(_secondSeparateVwRect))
        .staticFunction(RT(separate))
        .staticFunction(RT(separateX))
        .staticFunction(RT(separateY))
        .staticFunction(RT(computeOverlapX), {runtime::Dynamic(), runtime::Dynamic(), true})
        .staticFunction(RT(computeOverlapY), {runtime::Dynamic(), runtime::Dynamic(), true})
        .staticFunction(RT(updateTouchingFlags))
        .staticFunction(RT(updateTouchingFlagsX))
        .staticFunction(RT(updateTouchingFlagsY));
}

}  // namespace velder
