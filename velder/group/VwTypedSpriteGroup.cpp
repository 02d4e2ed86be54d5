/*
 * Lets a sprite-like object stand for a group of sprites. It owns an inner group that stores the
 * members and receives the list operations, while the group's position, angle, alpha, flags,
 * points, clip rectangle and cameras are passed on to the sprite members when set. add shifts a
 * new member by the group's position and remove shifts it back, so the group's x and y act as the
 * members' origin. Changes to the watched points come in through onPartChanged, which routes each
 * one to its own callback. Every pass over members goes through eachSprite, which reads the list
 * shared with the inner group and does nothing once destroy has dropped it.
 */
#include "velder/group/VwTypedSpriteGroup.h"

#include <algorithm>
#include <limits>

#include "velder/util/RuntimeConverts.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using runtime::Ref;
using Member = VwTypedSpriteGroup::Member;

// _sprites shares the inner group's member list object itself, so slot changes made through the
// group are seen here. Watching the four points routes their later changes to onPartChanged.
VwTypedSpriteGroup::VwTypedSpriteGroup(double x, double y, int32_t maxSize)
    : VwSprite(x, y), group(runtime::make<SpriteGroup>(maxSize)), _sprites(group->members) {
    offset.watch();
    origin.watch();
    scale.watch();
    scrollFactor.watch();
}

// Walks by index and re-reads the size before each step, so a member that a visit adds is reached
// in the same walk. Empty slots cast to null and are skipped. Nothing is visited once destroy has
// cleared the group.
template <class F>
void VwTypedSpriteGroup::eachSprite(F&& visit) const {
    if (!group || !_sprites) return;
    for (size_t i = 0; i < _sprites->size(); ++i) {
        // Held while the member runs; a member of another class is passed over.
        Member sprite = runtime::cast<VwSprite>((*_sprites)[i]);
        if (sprite) visit(sprite);
    }
}

bool VwTypedSpriteGroup::isMember(const Member& sprite) const {
    // A linear search by reference identity in the shared list. A null sprite never counts as a
    // member.
    return sprite && _sprites && std::find(_sprites->begin(), _sprites->end(), sprite) != _sprites->end();
}

// Members

Member VwTypedSpriteGroup::add(const Member& sprite) {
    if (!group) return nullptr;
    // Checking membership before and after the add means only a sprite that has just joined gets
    // shifted. A sprite that was already a member, or that the group did not take in, keeps its
    // coordinates.
    const bool wasMember = isMember(sprite);
    Member result = group->add(sprite);
    if (!wasMember && isMember(sprite)) preAdd(sprite);
    return result;
}

Member VwTypedSpriteGroup::insert(int32_t position, const Member& sprite) {
    if (!group) return nullptr;
    // Same before-and-after check as add, so only a newly inserted sprite goes through preAdd.
    const bool wasMember = isMember(sprite);
    Member result = group->insert(position, sprite);
    if (!wasMember && isMember(sprite)) preAdd(sprite);
    return result;
}

// Turns a newly joined sprite's group-relative values into absolute ones. With the group at (100,
// 40) and alpha 0.5, a sprite given at (10, 5) with alpha 0.8 ends at (110, 45) with alpha 0.4. It
// also takes the group's scroll factor and clip rectangle.
void VwTypedSpriteGroup::preAdd(const Member& sprite) {
    if (!sprite) return;
    sprite->set_x(sprite->x() + x_);
    sprite->set_y(sprite->y() + y_);
    sprite->set_alpha(sprite->alpha() * alpha_);
    sprite->scrollFactor->set_x(scrollFactor->x());
    sprite->scrollFactor->set_y(scrollFactor->y());
    // When the group uses the default camera list, the member gets null rather than that shared
    // list.
    sprite->set_cameras(get_cameras() == VwCamera::defaultCameras ? nullptr : get_cameras());
    if (clipRect_) sprite->set_clipRect(memberClip(sprite, *clipRect_));
}

Member VwTypedSpriteGroup::remove(const Member& sprite, bool splice) {
    if (!group) return nullptr;
    // Only a current member is shifted back by the group's position and has its cameras cleared.
    // Its alpha, scroll factor and clip rectangle stay as they are.
    if (isMember(sprite)) {
        sprite->set_x(sprite->x() - x_);
        sprite->set_y(sprite->y() - y_);
        sprite->set_cameras(nullptr);
    }
    return group->remove(sprite, splice);
}

// Passed straight to the inner group. Unlike add, the incoming member is not shifted and not given
// the group's settings.
Member VwTypedSpriteGroup::replace(const Member& oldObject, const Member& newObject) {
    return group ? group->replace(oldObject, newObject) : nullptr;
}

// The inner recycle runs with its default of reviving. The member it hands back does not go
// through preAdd.
Member VwTypedSpriteGroup::recycle(const runtime::ClassInfo* objectClass, const VwGroup::MemberFactory& factory,
                                   bool force) {
    return group ? group->recycle(objectClass, factory, force) : nullptr;
}

void VwTypedSpriteGroup::clear() {
    if (group) group->clear();
}

void VwTypedSpriteGroup::sort(const VwGroup::Comparison& comparison, int32_t order) {
    if (group) group->sort(comparison, order);
}

// The iterator fixes its length when it is made, so members added afterwards are not reached by
// it.
Ref<VwTypedGroupIterator> VwTypedSpriteGroup::iterator(const VwGroup::MemberFilter& filter) {
    return runtime::make<VwTypedGroupIterator>(get_members(), filter);
}

int32_t VwTypedSpriteGroup::getFirstNull() { return group ? group->getFirstNull() : -1; }
// The qualified calls reach the untyped group's methods, whose results are plain member references
// rather than typed views.
VwGroup::Member VwTypedSpriteGroup::getFirstExisting() { return group ? group->VwGroup::getFirstExisting() : nullptr; }
VwGroup::Member VwTypedSpriteGroup::getFirstAlive() { return group ? group->VwGroup::getFirstAlive() : nullptr; }
VwGroup::Member VwTypedSpriteGroup::getFirstDead() { return group ? group->VwGroup::getFirstDead() : nullptr; }
VwGroup::Member VwTypedSpriteGroup::getFirstAvailable(const runtime::ClassInfo* objectClass, bool force) {
    return group ? group->VwGroup::getFirstAvailable(objectClass, force) : nullptr;
}
VwGroup::Member VwTypedSpriteGroup::getRandom(int32_t startIndex, int32_t length) {
    return group ? group->VwGroup::getRandom(startIndex, length) : nullptr;
}
// Gives -1 without an inner group, the same value the group gives when it has no member.
int32_t VwTypedSpriteGroup::countLiving() { return group ? group->countLiving() : -1; }
int32_t VwTypedSpriteGroup::countDead() { return group ? group->countDead() : -1; }
void VwTypedSpriteGroup::forEach(const VwGroup::MemberFunction& function, bool recurse) {
    if (group) group->forEach(function, recurse);
}
void VwTypedSpriteGroup::forEachAlive(const VwGroup::MemberFunction& function, bool recurse) {
    if (group) group->forEachAlive(function, recurse);
}
void VwTypedSpriteGroup::forEachDead(const VwGroup::MemberFunction& function, bool recurse) {
    if (group) group->forEachDead(function, recurse);
}
void VwTypedSpriteGroup::forEachExists(const VwGroup::MemberFunction& function, bool recurse) {
    if (group) group->forEachExists(function, recurse);
}
void VwTypedSpriteGroup::forEachOfType(const runtime::ClassInfo* objectClass, const VwGroup::MemberFunction& function,
                                       bool recurse) {
    if (group) group->forEachOfType(objectClass, function, recurse);
}

void VwTypedSpriteGroup::transformChildren(const runtime::DynFunction& function, const runtime::Dynamic& value) {
    if (!function) return;
    // Calls the function with each sprite member and the value, whether the member exists or not.
    // A null function does nothing.
    eachSprite([&](const Member& sprite) { function({runtime::Dynamic(sprite), value}); });
}

void VwTypedSpriteGroup::multiTransformChildren(const std::vector<runtime::DynFunction>& functions,
                                                const std::vector<double>& values) {
    // Needs a value for every function, or the whole call does nothing; values past the functions'
    // count are ignored. Sprites that do not exist are skipped, and a null function in the list is
    // passed over.
    if (values.size() < functions.size()) return;
    eachSprite([&](const Member& sprite) {
        if (!sprite->exists()) return;
        for (size_t i = 0; i < functions.size(); ++i)
            if (functions[i]) functions[i]({runtime::Dynamic(sprite), values[i]});
    });
}

// Transforms

void VwTypedSpriteGroup::xTransform(const Member& s, double dx) { s->set_x(s->x() + dx); }
// Position and angle transforms add a delta and alpha multiplies by a factor. The remaining
// transforms assign the value outright.
void VwTypedSpriteGroup::yTransform(const Member& s, double dy) { s->set_y(s->y() + dy); }
void VwTypedSpriteGroup::angleTransform(const Member& s, double dAngle) { s->set_angle(s->angle() + dAngle); }
void VwTypedSpriteGroup::alphaTransform(const Member& s, double factor) { s->set_alpha(s->alpha() * factor); }
void VwTypedSpriteGroup::facingTransform(const Member& s, int32_t facing) { s->set_facing(facing); }
void VwTypedSpriteGroup::flipXTransform(const Member& s, bool flipX) { s->set_flipX(flipX); }
void VwTypedSpriteGroup::flipYTransform(const Member& s, bool flipY) { s->set_flipY(flipY); }
void VwTypedSpriteGroup::movesTransform(const Member& s, bool moves) { s->set_moves(moves); }
void VwTypedSpriteGroup::pixelPerfectTransform(const Member& s, bool on) { s->set_pixelPerfectRender(on); }
void VwTypedSpriteGroup::gColorTransform(const Member& s, VwColor color) { s->set_color(color); }
void VwTypedSpriteGroup::blendTransform(const Member& s, std::optional<platform::BlendMode> blend) {
    s->set_blend(blend);
}
void VwTypedSpriteGroup::immovableTransform(const Member& s, bool immovable) { s->set_immovable(immovable); }
void VwTypedSpriteGroup::visibleTransform(const Member& s, bool visible) { s->set_visible(visible); }
void VwTypedSpriteGroup::activeTransform(const Member& s, bool active) { s->set_active(active); }
void VwTypedSpriteGroup::solidTransform(const Member& s, bool solid) { s->set_solid(solid); }
void VwTypedSpriteGroup::aliveTransform(const Member& s, bool alive) { s->set_alive(alive); }
void VwTypedSpriteGroup::existsTransform(const Member& s, bool exists) { s->set_exists(exists); }

namespace {
// Only the coordinates are copied; the member keeps its own point object. Each callback passes one
// point to every member, so putWeak runs on that same point once per sprite visited.
void copyPoint(VwPoint& to, const Ref<VwPoint>& from) {
    to.set_x(from->x());
    to.set_y(from->y());
    from->putWeak();
}
}  // namespace

void VwTypedSpriteGroup::offsetTransform(const Member& s, const Ref<VwPoint>& p) { copyPoint(*s->offset, p); }
void VwTypedSpriteGroup::originTransform(const Member& s, const Ref<VwPoint>& p) { copyPoint(*s->origin, p); }
void VwTypedSpriteGroup::scaleTransform(const Member& s, const Ref<VwPoint>& p) { copyPoint(*s->scale, p); }
void VwTypedSpriteGroup::scrollFactorTransform(const Member& s, const Ref<VwPoint>& p) {
    copyPoint(*s->scrollFactor, p);
}

// Re-expresses a group-relative rectangle relative to the member. With the group at x 100, the
// member at x 130 and a rectangle at x 10, the member's clip starts at 10 - 130 + 100 = -20. Width
// and height are kept.
Ref<VwRect> VwTypedSpriteGroup::memberClip(const Member& sprite, const VwRect& rect) const {
    return VwRect::get(rect.x - sprite->x() + x_, rect.y - sprite->y() + y_, rect.width, rect.height);
}

void VwTypedSpriteGroup::clipRectTransform(const Member& s, const Ref<VwRect>& clipRect) {
    // A null rectangle clears the member's clip.
    s->set_clipRect(clipRect ? memberClip(s, *clipRect) : nullptr);
}

void VwTypedSpriteGroup::camerasTransform(const Member& s, const VwCameraListRef& cameras) { s->set_cameras(cameras); }

void VwTypedSpriteGroup::offsetCallback(Ref<VwPoint> p) {
    // Each point callback overwrites the matching point of every sprite member with the group's
    // new value; it does not combine the two values.
    eachSprite([&](const Member& s) { offsetTransform(s, p); });
}
void VwTypedSpriteGroup::originCallback(Ref<VwPoint> p) {
    eachSprite([&](const Member& s) { originTransform(s, p); });
}
void VwTypedSpriteGroup::scaleCallback(Ref<VwPoint> p) {
    eachSprite([&](const Member& s) { scaleTransform(s, p); });
}
void VwTypedSpriteGroup::scrollFactorCallback(Ref<VwPoint> p) {
    eachSprite([&](const Member& s) { scrollFactorTransform(s, p); });
}

// Life cycle

void VwTypedSpriteGroup::initVars() {
    VwObject::initVars();
    velderType_ = TYPE_SPRITEGROUP;
    scale->set(1, 1);
    scrollFactor->set(1, 1);
}

void VwTypedSpriteGroup::onPartChanged(runtime::Object& part) {
    const Ref<VwPoint> point(static_cast<VwPoint*>(&part));
    // The part is matched by address against the four watched points. A part that matches none of
    // them has no effect.
    if (&part == offset.get())
        offsetCallback(point);
    else if (&part == origin.get())
        originCallback(point);
    else if (&part == scale.get())
        scaleCallback(point);
    else if (&part == scrollFactor.get())
        scrollFactorCallback(point);
}

// Without the inner group the points no longer pass anything on.
void VwTypedSpriteGroup::destroy() {
    group = VwDestroyUtil::destroy(group);
    // Clearing _sprites as well makes eachSprite return at once, so any later setter call reaches
    // no member.
    _sprites = nullptr;
    VwSprite::destroy();
}

void VwTypedSpriteGroup::kill() {
    // The group's own state changes first, then every member changes through the inner group.
    // revive follows the same order.
    VwSprite::kill();
    if (group) group->kill();
}

void VwTypedSpriteGroup::revive() {
    VwSprite::revive();
    if (group) group->revive();
}

void VwTypedSpriteGroup::update(double elapsed) {
    // A destroyed group has neither members nor motion left.
    if (!group) return;
    // Members update through the inner group first. The group's own motion runs only when moves_
    // is set, and not at all once the group is destroyed.
    group->update(elapsed);
    if (moves_) updateMotion(elapsed);
}

void VwTypedSpriteGroup::draw() {
    if (group) group->draw();
}

Ref<VwSprite> VwTypedSpriteGroup::clone() {
    // The copy has the same position and maximum size. A clone of each sprite member is added in
    // order, so each clone goes through add and therefore through preAdd.
    auto copy = runtime::make<VwTypedSpriteGroup>(x_, y_, get_maxSize());
    eachSprite([&](const Member& s) { copy->add(s->clone()); });
    return copy;
}

bool VwTypedSpriteGroup::isOnScreen(const Ref<VwCamera>& camera) {
    bool result = false;
    // True when any existing, visible sprite reports itself on screen; after the first one does,
    // the short-circuit stops querying the rest. An empty group gives false. The two overlap
    // checks below work the same way.
    eachSprite([&](const Member& s) { result = result || (s->exists() && s->visible() && s->isOnScreen(camera)); });
    return result;
}

bool VwTypedSpriteGroup::overlapsPoint(Ref<VwPoint> point, bool inScreenSpace, Ref<VwCamera> camera) {
    bool result = false;
    eachSprite([&](const Member& s) {
        result = result || (s->exists() && s->visible() && s->overlapsPoint(point, inScreenSpace, camera));
    });
    return result;
}

bool VwTypedSpriteGroup::pixelsOverlapPoint(const Ref<VwPoint>& point, int32_t mask, Ref<VwCamera> camera) {
    bool result = false;
    eachSprite([&](const Member& s) {
        result = result || (s->exists() && s->visible() && s->pixelsOverlapPoint(point, mask, camera));
    });
    return result;
}

std::optional<std::vector<Ref<VwPoint>>> VwTypedSpriteGroup::replaceColor(VwColor color, VwColor newColor,
                                                                          bool fetchPositions) {
    // Every member replaces the colour either way. The gathered positions are returned only when
    // fetchPositions is set; otherwise the result is nullopt.
    std::vector<Ref<VwPoint>> positions;
    eachSprite([&](const Member& s) {
        auto found = s->replaceColor(color, newColor, fetchPositions);
        if (found) positions.insert(positions.end(), found->begin(), found->end());
    });
    if (!fetchPositions) return std::nullopt;
    return positions;
}

void VwTypedSpriteGroup::reset(double newX, double newY) {
    // revive also revives the inner group. Each member's own reset then places it at the new
    // position itself, not at its former offset from the group.
    revive();
    setPosition(newX, newY);
    eachSprite([&](const Member& s) { s->reset(newX, newY); });
}

void VwTypedSpriteGroup::setPosition(double newX, double newY) {
    // Moves existing members by the change, then sets x and y with _skipTransformChildren raised
    // so set_x and set_y do not move them again. Going from x 10 to 50 gives dx 40, so a member at
    // 15 ends at 55, not 95. Members that do not exist stay where they are.
    const double dx = newX - x_, dy = newY - y_;
    eachSprite([&](const Member& s) {
        if (!s->exists()) return;
        xTransform(s, dx);
        yTransform(s, dy);
    });
    _skipTransformChildren = true;
    set_x(newX);
    set_y(newY);
    _skipTransformChildren = false;
}

// The group has no graphic of its own, so the graphic calls leave it unchanged and return it for
// chaining.
VwSprite* VwTypedSpriteGroup::loadGraphicFromSprite(const Ref<VwSprite>&) { return this; }
VwSprite* VwTypedSpriteGroup::loadGraphic(const runtime::Dynamic&, bool, int32_t, int32_t, bool,
                                          const std::optional<std::string>&) {
    return this;
}
VwSprite* VwTypedSpriteGroup::loadRotatedGraphic(const runtime::Dynamic&, int32_t, int32_t, bool, bool,
                                                 const std::optional<std::string>&) {
    return this;
}
VwSprite* VwTypedSpriteGroup::makeGraphic(int32_t, int32_t, VwColor, bool, const std::optional<std::string>&) {
    return this;
}

// A group whose slots are all empty spans nothing.
double VwTypedSpriteGroup::extent(bool horizontal) const {
    // Spans from the smallest start to the largest start plus size, over all sprite members
    // whether they exist or not. Sprites at x 10 (width 20) and x 50 (width 5) give 55 - 10 = 45.
    double min = std::numeric_limits<double>::infinity(), max = -min;
    eachSprite([&](const Member& s) {
        const double start = horizontal ? s->x() : s->y();
        max = std::max(max, start + (horizontal ? s->get_width() : s->get_height()));
        min = std::min(min, start);
    });
    return max < min ? 0 : max - min;
}

double VwTypedSpriteGroup::get_width() const { return extent(true); }
double VwTypedSpriteGroup::get_height() const { return extent(false); }

// Setters that pass the change on

double VwTypedSpriteGroup::set_x(double value) {
    // The delta is taken from the old x_ inside the visit, before x_ is assigned. It reaches every
    // sprite member, existing or not, and no member moves while the group itself does not exist.
    if (exists_ && !_skipTransformChildren && value != x_)
        eachSprite([&](const Member& s) { xTransform(s, value - x_); });
    return x_ = value;
}

double VwTypedSpriteGroup::set_y(double value) {
    if (exists_ && !_skipTransformChildren && value != y_)
        eachSprite([&](const Member& s) { yTransform(s, value - y_); });
    return y_ = value;
}

double VwTypedSpriteGroup::set_angle(double value) {
    if (exists_ && value != angle_) eachSprite([&](const Member& s) { angleTransform(s, value - angle_); });
    return angle_ = value;
}

// Members keep their alpha relative to the group's; from 0 there is no ratio left, so they
// take the group's new alpha.
double VwTypedSpriteGroup::set_alpha(double value) {
    // Going from 0.5 to 0.25 passes a factor of 0.5, so a member at 0.8 becomes 0.4. An input
    // outside 0 to 1 is clamped first.
    value = std::clamp(value, 0.0, 1.0);
    if (exists_ && value != alpha_) {
        if (alpha_ > 0)
            eachSprite([&](const Member& s) { alphaTransform(s, value / alpha_); });
        else
            eachSprite([&](const Member& s) { s->set_alpha(value); });
    }
    return alpha_ = value;
}

int32_t VwTypedSpriteGroup::set_facing(int32_t direction) {
    // These setters pass a value on only when the group exists and the value changes, and they
    // store it even when the group does not exist.
    if (exists_ && direction != facing_) eachSprite([&](const Member& s) { facingTransform(s, direction); });
    return facing_ = direction;
}

bool VwTypedSpriteGroup::set_flipX(bool value) {
    if (exists_ && value != flipX_) eachSprite([&](const Member& s) { flipXTransform(s, value); });
    return flipX_ = value;
}

bool VwTypedSpriteGroup::set_flipY(bool value) {
    if (exists_ && value != flipY_) eachSprite([&](const Member& s) { flipYTransform(s, value); });
    return flipY_ = value;
}

bool VwTypedSpriteGroup::set_moves(bool value) {
    if (exists_ && value != moves_) eachSprite([&](const Member& s) { movesTransform(s, value); });
    return moves_ = value;
}

bool VwTypedSpriteGroup::set_immovable(bool value) {
    if (exists_ && value != immovable_) eachSprite([&](const Member& s) { immovableTransform(s, value); });
    return immovable_ = value;
}

VwColor VwTypedSpriteGroup::set_color(VwColor value) {
    if (exists_ && value != color_) eachSprite([&](const Member& s) { gColorTransform(s, value); });
    return color_ = value;
}

std::optional<platform::BlendMode> VwTypedSpriteGroup::set_blend(std::optional<platform::BlendMode> value) {
    if (exists_ && value != blend_) eachSprite([&](const Member& s) { blendTransform(s, value); });
    return blend_ = value;
}

bool VwTypedSpriteGroup::set_solid(bool value) {
    // From here on, the value is stored through VwSprite's setter rather than by plain field
    // assignment; solid is compared through get_solid.
    if (exists_ && value != get_solid()) eachSprite([&](const Member& s) { solidTransform(s, value); });
    return VwSprite::set_solid(value);
}

bool VwTypedSpriteGroup::set_pixelPerfectRender(bool value) {
    if (exists_ && pixelPerfectRender_ != value) eachSprite([&](const Member& s) { pixelPerfectTransform(s, value); });
    return VwSprite::set_pixelPerfectRender(value);
}

Ref<VwRect> VwTypedSpriteGroup::set_clipRect(const Ref<VwRect>& rect) {
    // Passed on whenever the group exists, even for the same rectangle, so each member's clip is
    // recomputed from its current position.
    if (exists_) eachSprite([&](const Member& s) { clipRectTransform(s, rect); });
    return VwSprite::set_clipRect(rect);
}

bool VwTypedSpriteGroup::set_visible(bool value) {
    if (exists_ && value != visible_) eachSprite([&](const Member& s) { visibleTransform(s, value); });
    return VwSprite::set_visible(value);
}

bool VwTypedSpriteGroup::set_active(bool value) {
    if (exists_ && value != active_) eachSprite([&](const Member& s) { activeTransform(s, value); });
    return VwSprite::set_active(value);
}

bool VwTypedSpriteGroup::set_alive(bool value) {
    // Unlike the setters above, alive and exists pass on even while the group does not exist, so
    // setting exists back to true reaches the members too.
    if (value != alive_) eachSprite([&](const Member& s) { aliveTransform(s, value); });
    return VwSprite::set_alive(value);
}

bool VwTypedSpriteGroup::set_exists(bool value) {
    if (value != exists_) eachSprite([&](const Member& s) { existsTransform(s, value); });
    return VwSprite::set_exists(value);
}

VwCameraListRef VwTypedSpriteGroup::set_cameras(VwCameraListRef value) {
    // Cameras are compared as list references and are passed on whether or not the group exists.
    if (get_cameras() != value) eachSprite([&](const Member& s) { camerasTransform(s, value); });
    return VwSprite::set_cameras(std::move(value));
}

// Registers the class with the runtime so scripts can construct it, read the listed fields and
// accessors, and call the listed methods. The lists given for sort, pixelsOverlapPoint,
// loadRotatedGraphic and makeGraphic are defaults for their trailing parameters.
RUNTIME_DEFINE_CLASS(VwTypedSpriteGroup) {
    return runtime::ClassBuilder<Self>("velder.group.VwTypedSpriteGroup", &VwSprite::staticClass())
        .constructor<double, double, int32_t>()
        .field(RT(group))
        .accessors(RT_GETTER(members))
        .accessors(RT_GETTER(length))
        .accessors(RT_ACCESSORS(maxSize))
        .field(RT(_skipTransformChildren))
        .field(RT(_sprites))
        .method(RT(add))
        .method(RT(insert))
        .method(RT(preAdd))
        .method(RT(remove))
        .method(RT(replace))
        .method(RT(recycle))
        .method(RT(clear))
        .method(RT(sort), {runtime::Dynamic(), -1})
        .method(RT(iterator))
        .method(RT(getFirstNull))
        .method(RT(getFirstExisting))
        .method(RT(getFirstAlive))
        .method(RT(getFirstDead))
        .method(RT(getFirstAvailable))
        .method(RT(getRandom))
        .method(RT(countLiving))
        .method(RT(countDead))
        .method(RT(forEach))
        .method(RT(forEachAlive))
        .method(RT(forEachDead))
        .method(RT(forEachExists))
        .method(RT(forEachOfType))
        .method(RT(transformChildren))
        .method(RT(multiTransformChildren))
        .method(RT(xTransform))
        .method(RT(yTransform))
        .method(RT(angleTransform))
        .method(RT(alphaTransform))
        .method(RT(facingTransform))
        .method(RT(flipXTransform))
        .method(RT(flipYTransform))
        .method(RT(movesTransform))
        .method(RT(pixelPerfectTransform))
        .method(RT(gColorTransform))
        .method(RT(blendTransform))
        .method(RT(immovableTransform))
        .method(RT(visibleTransform))
        .method(RT(activeTransform))
        .method(RT(solidTransform))
        .method(RT(aliveTransform))
        .method(RT(existsTransform))
        .method(RT(offsetTransform))
        .method(RT(originTransform))
        .method(RT(scaleTransform))
        .method(RT(scrollFactorTransform))
        .method(RT(clipRectTransform))
        .method(RT(camerasTransform))
        .method(RT(offsetCallback))
        .method(RT(originCallback))
        .method(RT(scaleCallback))
        .method(RT(scrollFactorCallback))
        .method(RT(initVars))
        .method(RT(destroy))
        .method(RT(kill))
        .method(RT(revive))
        .method(RT(update))
        .method(RT(draw))
        .method(RT(clone))
        .method(RT(isOnScreen))
        .method(RT(overlapsPoint))
        .method(RT(pixelsOverlapPoint), {runtime::Dynamic(), 0xFF})
        .method(RT(replaceColor))
        .method(RT(reset))
        .method(RT(setPosition))
        .method(RT(loadGraphicFromSprite))
        .method(RT(loadGraphic))
        .method(RT(loadRotatedGraphic), {runtime::Dynamic(), 16, -1})
        .method(RT(makeGraphic), {0, 0, -1})
        .method(RT(resetHelpers))
        .method(RT(stamp))
        .method(RT(updateColorTransform))
        .method(RT(calcFrame))
        .method(RT(get_width))
        .method(RT(get_height))
        .method(RT(set_width))
        .method(RT(set_height));
}

}  // namespace velder
