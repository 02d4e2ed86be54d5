/*
 * Implements a display-list node's transform, bounds, hit testing and drawing state, plus a
 * process-wide list of objects listening for enter-frame. Position, scale and rotation are stored
 * as separate fields: get_matrix composes them and set_matrix splits a matrix back into them.
 * concatenatedMatrix carries coordinates up the tree, and getBounds, localToGlobal, globalToLocal
 * and the mouse getters build on it. Drawing runs recordInto, then stateWithin, which folds this
 * object's matrix, scroll rectangle, colour transform, alpha and blend mode into the parent's
 * DrawState before the subclass's render. Hit testing runs hitTest, then hitLocal, mapping the
 * other way.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <vector>

#include "platform/display/DisplayGeometry.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"
#include "platform/display/Transform.h"

namespace platform {

namespace {
// Display objects listening for enter-frame. Not owning: an object leaves in its destructor.
// Never destroyed: objects released during the program's exit still leave it.
std::vector<DisplayObject*>& enterFrameListeners() {
    static auto* list = new std::vector<DisplayObject*>;
    return *list;
}
}  // namespace

DisplayObject::DisplayObject() = default;

DisplayObject::~DisplayObject() {
    if (hearsEnterFrame_) std::erase(enterFrameListeners(), this);
}

// Only enter-frame matters here. hearsEnterFrame_ always equals membership in the list, so adding
// a second listener, or removing one of two, changes nothing and the object is never listed twice.
void DisplayObject::listenersChanged(const std::string& type) {
    if (type != Event::ENTER_FRAME) return;
    const bool hears = hasEventListener(type);
    if (hears == hearsEnterFrame_) return;
    hearsEnterFrame_ = hears;
    if (hears)
        enterFrameListeners().push_back(this);
    else
        std::erase(enterFrameListeners(), this);
}

void DisplayObject::broadcastEnterFrame(Event& event) {
    // Listeners may come and go during the broadcast: walk a snapshot that keeps each alive.
    // The outermost broadcast reuses one vector, so a frame allocates nothing.
    static std::vector<runtime::Ref<DisplayObject>> reused;
    // Marks an outermost broadcast in progress, so that a broadcast started by a listener
    // snapshots into its own local vector instead of overwriting the one being walked.
    static bool busy = false;
    std::vector<runtime::Ref<DisplayObject>> nested;
    struct Scope {
        std::vector<runtime::Ref<DisplayObject>>& snapshot;
        bool outer;
        // Runs on every exit, including a throwing listener: the references are dropped, and only
        // the outermost call clears busy.
        ~Scope() {
            snapshot.clear();
            if (outer) busy = false;
        }
    } scope{busy ? nested : reused, !busy};
    busy = true;
    for (DisplayObject* o : enterFrameListeners()) scope.snapshot.emplace_back(o);
    // The flag is checked again, so an object that stopped listening earlier in this broadcast is
    // skipped; one that started listening waits for the next broadcast.
    for (auto& o : scope.snapshot)
        if (o->hearsEnterFrame_) o->dispatchAtTarget(event);
}

void DisplayObject::set_rotation(double degrees) {
    // std::fmod keeps the sign of degrees, so r starts in (-360, 360) and the two steps bring it
    // into (-180, 180]: 350 gives -10, -190 gives 170, -180 gives 180.
    double r = std::fmod(degrees, 360.0);
    if (r > 180) r -= 360;
    if (r <= -180) r += 360;
    rotation_ = r;
}

Matrix DisplayObject::get_matrix() const { return composeMatrix(x_, y_, scaleX_, scaleY_, rotation_); }

void DisplayObject::set_matrix(const Matrix& m) {
    x_ = m.tx;
    y_ = m.ty;
    // Each scale is the length of one pair, (a, b) or (c, d), and rotation is the angle of (a, b);
    // any skew is lost. For (0, 1, -1, 0) both scales are 1, the determinant is 1 and the rotation
    // is atan2(1, 0), 90 degrees.
    scaleX_ = std::sqrt(m.a * m.a + m.b * m.b);
    scaleY_ = std::sqrt(m.c * m.c + m.d * m.d);
    if (m.a * m.d - m.b * m.c < 0) scaleY_ = -scaleY_;  // a mirror shows as a negative vertical scale
    set_rotation(std::atan2(m.b, m.a) * 180.0 / M_PI);
}

runtime::Ref<Transform> DisplayObject::get_transform() { return runtime::make<Transform>(this); }

runtime::Ref<Rectangle> DisplayObject::get_scrollRect() const {
    if (!scrollRect_) return nullptr;
    return scrollRect_->clone();
}

void DisplayObject::set_scrollRect(const runtime::Ref<Rectangle>& rect) {
    if (rect)
        scrollRect_.emplace(rect->x, rect->y, rect->width, rect->height);
    else
        scrollRect_.reset();
}

DisplayObject* DisplayObject::get_root() const {
    const DisplayObject* top = this;
    while (top->parent_) top = top->parent_;
    return const_cast<DisplayObject*>(top);
}

EventDispatcher* DisplayObject::eventParent() const { return parent_; }

Matrix DisplayObject::concatenatedMatrix() const {
    Matrix m = get_matrix();
    // Appends each ancestor's matrix from child to parent and stops below the stage, so the
    // stage's own matrix is left out; off stage, stage_ is null and every ancestor is included.
    for (const DisplayObject* p = parent_; p && p != stage_; p = p->parent_) m.concat(p->get_matrix());
    return m;
}

Point DisplayObject::localToGlobal(const Point& p) const { return concatenatedMatrix().transformPoint(p); }

Point DisplayObject::globalToLocal(const Point& p) const { return concatenatedMatrix().inverted().transformPoint(p); }

double DisplayObject::get_mouseX() const { return globalToLocal(Stage::pointerOf(stage_)).x; }
double DisplayObject::get_mouseY() const { return globalToLocal(Stage::pointerOf(stage_)).y; }

// Stage space comes from this object's concatenated matrix, and the target's space from the
// inverse of the target's. Without content the result is an empty Rectangle.
Rectangle DisplayObject::getBounds(const DisplayObject* targetCoordinateSpace) const {
    std::optional<Rectangle> local = visibleLocalBounds();
    if (!local) return {};
    Matrix m = concatenatedMatrix();
    if (targetCoordinateSpace) m.concat(targetCoordinateSpace->concatenatedMatrix().inverted());
    return transformedBounds(*local, m);
}

std::optional<Rectangle> DisplayObject::visibleLocalBounds() const {
    if (scrollRect_) return Rectangle(0, 0, scrollRect_->width, scrollRect_->height);
    return localBounds();
}

double DisplayObject::get_width() const {
    std::optional<Rectangle> local = visibleLocalBounds();
    // Measured through this object's own matrix, so scale and rotation count: content 10 wide and
    // 20 high, turned 90 degrees, reads 20 wide.
    return local ? transformedBounds(*local, get_matrix()).width : 0.0;
}

double DisplayObject::get_height() const {
    std::optional<Rectangle> local = visibleLocalBounds();
    return local ? transformedBounds(*local, get_matrix()).height : 0.0;
}

void DisplayObject::set_width(double v) {
    std::optional<Rectangle> local = visibleLocalBounds();
    // Only scaleX changes, from the untransformed width: content 50 wide set to 100 gives scaleX
    // 2. When rotated, get_width then measures the turned box and can differ. No content or a zero
    // width leaves the scale unchanged.
    if (local && local->width != 0) scaleX_ = v / local->width;
}

void DisplayObject::set_height(double v) {
    std::optional<Rectangle> local = visibleLocalBounds();
    if (local && local->height != 0) scaleY_ = v / local->height;
}

DisplayObject* DisplayObject::hitTest(const Point& parentPoint) {
    if (!visible_) return nullptr;
    Point local = get_matrix().inverted().transformPoint(parentPoint);
    if (scrollRect_) {
        // Outside the scroll rectangle's size nothing is hit. Inside, the point moves by the
        // rectangle's origin into content space: scroll (10, 20, 100, 50) and local (5, 5) test
        // content at (15, 25).
        if (local.x < 0 || local.y < 0 || local.x >= scrollRect_->width || local.y >= scrollRect_->height)
            return nullptr;
        local.x += scrollRect_->x;
        local.y += scrollRect_->y;
    }
    return hitLocal(local);
}

DisplayObject* DisplayObject::hitLocal(const Point& local) {
    std::optional<Rectangle> bounds = contentBounds();
    return bounds && bounds->contains(local.x, local.y) ? this : nullptr;
}

void DisplayObject::recordInto(render::DrawList& list, const DrawState& state) {
    if (std::optional<DrawState> own = stateWithin(state)) render(list, *own);
}

std::optional<DrawState> DisplayObject::stateWithin(const DrawState& state) const {
    if (!visible_) return std::nullopt;
    DrawState own = state;
    Matrix m = get_matrix();
    // The clip is the scroll rectangle's size taken through this object's and the parent's
    // matrices, as an axis-aligned box in the list's space, narrowed by any inherited clip.
    if (scrollRect_) {
        Matrix clipSpace = m;
        clipSpace.concat(state.matrix);
        Rectangle clip = transformedBounds(Rectangle(0, 0, scrollRect_->width, scrollRect_->height), clipSpace);
        own.clipRect = state.clipRect ? state.clipRect->intersection(clip) : clip;
        // Content is shifted by minus the scroll origin first, then placed by this object's
        // matrix; the parent's matrix is applied last.
        Matrix scrolled(1, 0, 0, 1, -scrollRect_->x, -scrollRect_->y);
        scrolled.concat(m);
        m = scrolled;
    }
    m.concat(state.matrix);
    own.matrix = m;
    ColorTransform ct = colorTransform_;
    // Alpha folds into this object's alpha multiplier before joining the inherited colour
    // transform.
    ct.alphaMultiplier *= alpha_;
    own.colorTransform.concat(ct);
    // NORMAL keeps the parent's blend mode instead of resetting it.
    if (blendMode_ != BlendMode::NORMAL) own.blendMode = blendMode_;
    if (own.clipRect && own.clipRect->isEmpty()) return std::nullopt;
    return own;
}

void DisplayObject::setStage(Stage* stage) { stage_ = stage; }

std::string DisplayObject::toString() const { return "[object " + classInfo().name() + "]"; }

RUNTIME_DEFINE_CLASS(DisplayObject) {
    return runtime::ClassBuilder<Self>("platform.display.DisplayObject", &EventDispatcher::staticClass())
        .field(RT(name))
        .accessors(RT_ACCESSORS(x))
        .accessors(RT_ACCESSORS(y))
        .accessors(RT_ACCESSORS(scaleX))
        .accessors(RT_ACCESSORS(scaleY))
        .accessors(RT_ACCESSORS(rotation))
        .accessors(RT_ACCESSORS(alpha))
        .accessors(RT_ACCESSORS(visible))
        .accessors(RT_ACCESSORS(blendMode))
        .accessors(RT_ACCESSORS(width))
        .accessors(RT_ACCESSORS(height))
        .accessors(RT_ACCESSORS(scrollRect))
        .accessors(RT_GETTER(transform))
        .accessors(RT_ACCESSORS(filters))
        .accessors(RT_GETTER(mouseX))
        .accessors(RT_GETTER(mouseY));
}

}  // namespace platform
