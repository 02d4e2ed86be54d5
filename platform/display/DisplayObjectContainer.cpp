/*
 * Keeps a container's ordered list of child references, together with the parent and stage
 * pointers that mirror it. Adding sends a bubbling ADDED, and ADDED_TO_STAGE to each object in the
 * subtree when on stage; removing sends the matching REMOVED and REMOVED_FROM_STAGE events.
 * Listeners run in the middle of these operations, so each step checks again that the child is
 * still where it was put. Bounds, drawing and hit testing extend DisplayObject's: bounds join the
 * children's, children draw after own content in list order, and hits are tried from the last
 * child back.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/DisplayGeometry.h"
#include "platform/display/Stage.h"

namespace platform {

namespace {

// The object and everything below it, parents before children.
void collectTree(DisplayObject* object, std::vector<runtime::Ref<DisplayObject>>& out) {
    // Pre-order, each object before its children; the references keep the subtree alive while
    // events run on it.
    out.emplace_back(object);
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(object))
        for (int i = 0; i < c->get_numChildren(); ++i) collectTree(c->getChildAt(i).get(), out);
}

void dispatchSimple(DisplayObject& target, const std::string& type, bool bubbles) {
    auto event = runtime::make<Event>(type, bubbles);
    target.dispatchEvent(*event);
}

}  // namespace

DisplayObjectContainer::~DisplayObjectContainer() {
    // The children may outlive this container: leave them no pointer to it or to its stage.
    std::vector<runtime::Ref<DisplayObject>> tree;
    // Only direct children lose their parent pointer, but the whole subtree loses its stage.
    for (auto& child : children_) {
        child->parent_ = nullptr;
        collectTree(child.get(), tree);
    }
    for (auto& o : tree) o->setStage(nullptr);
}

void DisplayObjectContainer::checkIndex(int index, int size) const {
    if (index < 0 || index >= size) throw runtime::Error("The supplied index is out of bounds.");
}

runtime::Ref<DisplayObject> DisplayObjectContainer::addChild(const runtime::Ref<DisplayObject>& child) {
    // A child already here is moved, so the top index is one less: with three children, re-adding
    // the first moves it to index 2.
    const int top = child && child->parent_ == this ? get_numChildren() - 1 : get_numChildren();
    return addChildAt(child, top);
}

runtime::Ref<DisplayObject> DisplayObjectContainer::addChildAt(const runtime::Ref<DisplayObject>& child, int index) {
    if (!child) throw runtime::Error("Parameter child must be non-null.");
    // contains walks up from this container, so this holds when the child is this container or one
    // of its ancestors.
    if (auto* asContainer = dynamic_cast<DisplayObjectContainer*>(child.get());
        asContainer && asContainer->contains(runtime::Ref<platform::DisplayObject>(this)))
        throw runtime::Error("An object cannot be added as a child of itself or of one of its children.");
    if (child->parent_ == this) {
        // A move inside this list must name an existing slot; a new child may also go at the end.
        checkIndex(index, get_numChildren());
        setChildIndex(child, index);
        return child;
    }
    if (index < 0 || index > get_numChildren()) throw runtime::Error("The supplied index is out of bounds.");
    if (child->parent_) {
        // Removal sends events whose listeners can shrink this list before the insert.
        child->parent_->removeChild(child);
        index = std::min(index, get_numChildren());  // a listener of the removal may have changed this list
    }
    children_.insert(children_.begin() + index, child);
    child->parent_ = this;
    dispatchSimple(*child, Event::ADDED, true);
    // The whole subtree gets its stage before any ADDED_TO_STAGE, so each listener sees it on
    // stage. Nothing is sent if an ADDED listener took the child away, and each object's stage is
    // checked again before its own event.
    if (get_stage() && child->parent_ == this) {
        std::vector<runtime::Ref<DisplayObject>> tree;
        collectTree(child.get(), tree);
        for (auto& o : tree) o->setStage(get_stage());
        for (auto& o : tree)
            if (o->get_stage()) dispatchSimple(*o, Event::ADDED_TO_STAGE, false);
    }
    return child;
}

runtime::Ref<DisplayObject> DisplayObjectContainer::removeChild(const runtime::Ref<DisplayObject>& child) {
    if (!child || child->parent_ != this)
        throw runtime::Error("The supplied DisplayObject must be a child of the caller.");
    // child can be an element of children_ (removeChildAt passes one) that detach erases; keep is
    // a separate reference that survives to be returned.
    runtime::Ref<DisplayObject> keep = child;
    dispatchSimple(*child, Event::REMOVED, true);
    if (child->get_stage()) {
        std::vector<runtime::Ref<DisplayObject>> tree;
        collectTree(child.get(), tree);
        // Every REMOVED_FROM_STAGE goes out before any stage is cleared, so listeners still see
        // the stage.
        for (auto& o : tree) dispatchSimple(*o, Event::REMOVED_FROM_STAGE, false);
        for (auto& o : tree) o->setStage(nullptr);
    }
    // Listeners may have moved the child meanwhile; detach it only from here.
    if (child->parent_ == this) detach(child.get());
    return keep;
}

runtime::Ref<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
    checkIndex(index, get_numChildren());
    return removeChild(children_[index]);
}

void DisplayObjectContainer::detach(DisplayObject* child) {
    // Not found is a no-op.
    auto it = std::find_if(children_.begin(), children_.end(), [&](const auto& c) { return c.get() == child; });
    if (it == children_.end()) return;
    child->parent_ = nullptr;
    children_.erase(it);
}

runtime::Ref<DisplayObject> DisplayObjectContainer::getChildAt(int index) const {
    checkIndex(index, get_numChildren());
    return children_[index];
}

int DisplayObjectContainer::getChildIndex(const runtime::Ref<DisplayObject>& child) const {
    auto it = std::find(children_.begin(), children_.end(), child);
    if (!child || it == children_.end())
        throw runtime::Error("The supplied DisplayObject must be a child of the caller.");
    return static_cast<int>(it - children_.begin());
}

void DisplayObjectContainer::setChildIndex(const runtime::Ref<DisplayObject>& child, int index) {
    const int from = getChildIndex(child);
    // Checked against the current count, which the move leaves the same: with four children,
    // moving index 0 to 3 erases down to three and inserts at the end.
    checkIndex(index, get_numChildren());
    runtime::Ref<DisplayObject> keep = child;
    children_.erase(children_.begin() + from);
    children_.insert(children_.begin() + index, keep);
}

bool DisplayObjectContainer::contains(const runtime::Ref<DisplayObject>& object) const {
    // Walks up from object, so the container contains itself; null gives false.
    for (const DisplayObject* p = object.get(); p; p = p->get_parent())
        if (p == this) return true;
    return false;
}

std::optional<Rectangle> DisplayObjectContainer::localBounds() const {
    // Own content joined with each child's visible bounds mapped by the child's matrix; children
    // without bounds are skipped, and no bounds at all gives none.
    std::optional<Rectangle> bounds = contentBounds();
    for (const auto& child : children_) {
        std::optional<Rectangle> local = child->visibleLocalBounds();
        if (!local) continue;
        Rectangle r = transformedBounds(*local, child->get_matrix());
        if (!bounds) {
            bounds = r;
            continue;
        }
        const double left = std::min(bounds->x, r.x), top = std::min(bounds->y, r.y);
        const double right = std::max(bounds->get_right(), r.get_right());
        const double bottom = std::max(bounds->get_bottom(), r.get_bottom());
        bounds = Rectangle(left, top, right - left, bottom - top);
    }
    return bounds;
}

void DisplayObjectContainer::render(render::DrawList& list, const DrawState& state) {
    renderContent(list, state);
    // Own content first, then children in list order, so the last is on top.
    for (size_t i = 0; i < children_.size(); ++i) children_[i]->recordInto(list, state);
}

DisplayObject* DisplayObjectContainer::hitLocal(const Point& local) {
    // From the topmost child down, the first hit wins; own content is tried last.
    for (size_t i = children_.size(); i-- > 0;)
        if (DisplayObject* hit = children_[i]->hitTest(local)) return hit;
    return DisplayObject::hitLocal(local);
}

RUNTIME_DEFINE_CLASS(DisplayObjectContainer) {
    return runtime::ClassBuilder<Self>("platform.display.DisplayObjectContainer", &InteractiveObject::staticClass())
        .field(RT(mouseChildren))
        .accessors(RT_GETTER(numChildren))
        .method(RT(addChild))
        .method(RT(addChildAt))
        .method(RT(removeChild))
        .method(RT(removeChildAt))
        .method(RT(getChildAt))
        .method(RT(getChildIndex))
        .method(RT(setChildIndex))
        .method(RT(contains));
}

}  // namespace platform
