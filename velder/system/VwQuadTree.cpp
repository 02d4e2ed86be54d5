#include "velder/system/VwQuadTree.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <typeinfo>
#include <utility>
#include <vector>

#include "runtime/Error.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/util/VwDestroyUtil.h"

namespace velder {

using runtime::Ref;

VwQuadTree::Work VwQuadTree::_work;
Ref<VwQuadTree> VwQuadTree::_cachedTreesHead;

namespace {

// Declared after the pool head, so it runs first at exit and unlinks the spare nodes one
// by one rather than through a chain of nested releases.
struct SpareNodesRelease {
    ~SpareNodesRelease() { VwQuadTree::clearCache(); }
} spareNodesRelease;

// The pairs already handled in the running call. Two objects that share several nodes
// meet in each of them; this keeps their callbacks to one run per call. Open addressing
// over a table that only grows, emptied by a new generation, so a warm call allocates nothing.
class HandledPairs {
public:
    void clear() {
        if (++generation_ == 0) {  // wrapped: stale stamps could match again
            for (Slot& s : slots_) s.generation = 0;
            generation_ = 1;
        }
        count_ = 0;
    }
    // False when the pair was already there.
    bool insert(const void* a, const void* b) {
        if ((count_ + 1) * 2 > slots_.size()) grow();
        if (!place(slots_, a, b, generation_)) return false;
        ++count_;
        return true;
    }

private:
    struct Slot {
        const void* a = nullptr;
        const void* b = nullptr;
        uint32_t generation = 0;
    };

    static size_t hash(const void* a, const void* b) {
        const uint64_t h = reinterpret_cast<uintptr_t>(a) * 0x9E3779B97F4A7C15ull ^
                           (reinterpret_cast<uintptr_t>(b) + 0x632BE59BD9B4E019ull) * 0xC2B2AE3D27D4EB4Full;
        return static_cast<size_t>(h ^ (h >> 29));
    }
    static bool place(std::vector<Slot>& table, const void* a, const void* b, uint32_t generation) {
        const size_t mask = table.size() - 1;
        for (size_t i = hash(a, b) & mask;; i = (i + 1) & mask) {
            Slot& s = table[i];
            if (s.generation != generation) {
                s = {a, b, generation};
                return true;
            }
            if (s.a == a && s.b == b) return false;
        }
    }
    void grow() {
        std::vector<Slot> bigger(slots_.size() * 2);
        for (const Slot& s : slots_)
            if (s.generation == generation_) place(bigger, s.a, s.b, generation_);
        slots_.swap(bigger);
    }

    std::vector<Slot> slots_ = std::vector<Slot>(64);
    uint32_t generation_ = 1;
    size_t count_ = 0;
};

// The running call's handled pairs.
HandledPairs& handledPairs() {
    static HandledPairs pairs;
    return pairs;
}

// How many calls are running, one inside the other, and the handled pairs of each call that
// another runs inside, outermost first. The tables stay for the next nested call.
int32_t runningCalls = 0;
std::vector<HandledPairs>& outerPairs() {
    static std::vector<HandledPairs> tables;
    return tables;
}

bool collides(const VwObject& o) { return o.exists() && o.allowCollisions() > 0; }

// The object behind a member, or null. A group's members are mostly of one class and a
// dynamic_cast costs more than filing the object, so the answer for the last class is kept:
// a class's VwBasic part lies at one offset from its VwObject part.
VwObject* asObject(VwBasic& member) {
    static const std::type_info* lastClass = nullptr;
    static std::ptrdiff_t lastOffset = 0;
    static bool lastIsObject = false;
    const std::type_info& memberClass = typeid(member);
    if (&memberClass != lastClass) {
        VwObject* object = dynamic_cast<VwObject*>(&member);
        lastClass = &memberClass;
        lastIsObject = object != nullptr;
        lastOffset = reinterpret_cast<char*>(object) - reinterpret_cast<char*>(&member);
    }
    return lastIsObject ? reinterpret_cast<VwObject*>(reinterpret_cast<char*>(&member) + lastOffset) : nullptr;
}

// Appends an object as the lists do: into the tail while it is empty, else into a new tail.
void append(Ref<VwLinkedList>& tail, const Ref<VwObject>& object) {
    if (tail->object) {
        Ref<VwLinkedList> cell = VwLinkedList::recycle();
        tail->next = cell;
        tail = cell;
    }
    tail->object = object;
}

}  // namespace

VwQuadTree::VwQuadTree(double x, double y, double width, double height, Ref<VwQuadTree> parent) : VwRect() {
    reset(x, y, width, height, std::move(parent));
}

VwQuadTree::Call::Call() {
    const int32_t outer = runningCalls++;
    if (outer == 0) return;
    outer_.emplace(std::exchange(_work, Work{}));
    std::vector<HandledPairs>& tables = outerPairs();
    if (tables.size() < size_t(outer)) tables.resize(size_t(outer));
    std::swap(tables[size_t(outer - 1)], handledPairs());
}

VwQuadTree::Call::~Call() {
    const int32_t outer = --runningCalls;
    if (!outer_) return;
    _work = std::move(*outer_);
    std::swap(outerPairs()[size_t(outer - 1)], handledPairs());
}

Ref<VwQuadTree> VwQuadTree::recycle(double x, double y, double width, double height, Ref<VwQuadTree> parent) {
    if (!_cachedTreesHead) return runtime::make<VwQuadTree>(x, y, width, height, std::move(parent));
    Ref<VwQuadTree> node = _cachedTreesHead;
    _cachedTreesHead = std::move(node->next);
    --_NUM_CACHED_QUAD_TREES;
    node->reset(x, y, width, height, std::move(parent));
    return node;
}

void VwQuadTree::clearCache() {
    Ref<VwQuadTree> node = std::move(_cachedTreesHead);
    while (node) node = std::move(node->next);
    _NUM_CACHED_QUAD_TREES = 0;
}

void VwQuadTree::reset(double newX, double newY, double newWidth, double newHeight, Ref<VwQuadTree> parent) {
    x = newX;
    y = newY;
    width = newWidth;
    height = newHeight;
    exists = true;
    _headA = _tailA = VwLinkedList::recycle();
    _headB = _tailB = VwLinkedList::recycle();
    if (parent) {
        copyList(parent->_headA, _tailA);
        copyList(parent->_headB, _tailB);
    } else {
        // The smallest size that may divide is a share of the root's size, so that the depth
        // depends on the divisions alone, whatever the bounds: taken from the sizes' magnitudes
        // (halved first, so that no sum overflows), in whole pixels but never below one, and not
        // cut to 32 bits. Infinite bounds cannot be halved and stay one node.
        _work.min = std::max(1.0, std::floor((std::abs(width) * 0.5 + std::abs(height) * 0.5) / divisions));
    }
    _canSubdivide = width > _work.min || height > _work.min;
    _northWestTree = _northEastTree = _southEastTree = _southWestTree = nullptr;
    _leftEdge = x;
    _rightEdge = x + width;
    _halfWidth = width * 0.5;
    _midpointX = _leftEdge + _halfWidth;
    _topEdge = y;
    _bottomEdge = y + height;
    _halfHeight = height * 0.5;
    _midpointY = _topEdge + _halfHeight;
}

void VwQuadTree::copyList(const Ref<VwLinkedList>& from, Ref<VwLinkedList>& tail) {
    if (!from || !from->object) return;
    for (VwLinkedList* cell = from.get(); cell; cell = cell->next.get()) append(tail, cell->object);
}

void VwQuadTree::load(Ref<VwBasic> objectOrGroup1, Ref<VwBasic> objectOrGroup2, NotifyCallback notifyCallback,
                      ProcessCallback processCallback) {
    handledPairs().clear();
    add(std::move(objectOrGroup1), A_LIST);
    if (objectOrGroup2) {
        add(std::move(objectOrGroup2), B_LIST);
        _work.useBothLists = true;
    } else {
        _work.useBothLists = false;
    }
    _work.notifyCallback = std::move(notifyCallback);
    _work.processingCallback = std::move(processCallback);
}

void VwQuadTree::add(Ref<VwBasic> objectOrGroup, int32_t list) {
    _work.list = list;
    if (objectOrGroup) file(*objectOrGroup);
}

void VwQuadTree::file(VwBasic& objectOrGroup) {
    const int32_t type = objectOrGroup.velderType();
    if (type == VwBasic::TYPE_GROUP || type == VwBasic::TYPE_SPRITEGROUP) {
        // The group holds its members through the filing, which runs nothing of theirs
        // but their size.
        if (Ref<VwGroup> group = VwGroup::resolveGroup(Ref<VwBasic>(&objectOrGroup))) {
            const int32_t count = group->length;
            for (int32_t i = 0; i < count; ++i) {
                VwBasic* member = group->at(i);
                if (member && member->exists()) file(*member);  // a nested group: depth first
            }
            return;
        }
    }
    // Anything that is neither a group nor a positioned object has nothing to file.
    VwObject* object = asObject(objectOrGroup);
    if (!object || !collides(*object)) return;
    _work.object = Ref<VwObject>(object);
    _work.objectLeftEdge = object->x();
    _work.objectTopEdge = object->y();
    _work.objectRightEdge = object->x() + object->get_width();
    _work.objectBottomEdge = object->y() + object->get_height();
    addObject();
}

void VwQuadTree::addObject() {
    const double l = _work.objectLeftEdge, t = _work.objectTopEdge, r = _work.objectRightEdge,
                 b = _work.objectBottomEdge;
    if (!_canSubdivide || (_leftEdge >= l && _rightEdge <= r && _topEdge >= t && _bottomEdge <= b)) {
        addToList();
        return;
    }
    // Wholly inside one quadrant.
    if (l > _leftEdge && r < _midpointX) {
        if (t > _topEdge && b < _midpointY) return fileInto(_northWestTree, _leftEdge, _topEdge);
        if (t > _midpointY && b < _bottomEdge) return fileInto(_southWestTree, _leftEdge, _midpointY);
    }
    if (l > _midpointX && r < _rightEdge) {
        if (t > _topEdge && b < _midpointY) return fileInto(_northEastTree, _midpointX, _topEdge);
        if (t > _midpointY && b < _bottomEdge) return fileInto(_southEastTree, _midpointX, _midpointY);
    }
    // Across quadrants: every one it reaches.
    if (r > _leftEdge && l < _midpointX && b > _topEdge && t < _midpointY)
        fileInto(_northWestTree, _leftEdge, _topEdge);
    if (r > _midpointX && l < _rightEdge && b > _topEdge && t < _midpointY)
        fileInto(_northEastTree, _midpointX, _topEdge);
    if (r > _midpointX && l < _rightEdge && b > _midpointY && t < _bottomEdge)
        fileInto(_southEastTree, _midpointX, _midpointY);
    if (r > _leftEdge && l < _midpointX && b > _midpointY && t < _bottomEdge)
        fileInto(_southWestTree, _leftEdge, _midpointY);
}

void VwQuadTree::fileInto(Ref<VwQuadTree>& child, double childX, double childY) {
    if (!child) child = recycle(childX, childY, _halfWidth, _halfHeight, Ref<VwQuadTree>(this));
    child->addObject();
}

void VwQuadTree::addToList() {
    append(_work.list == A_LIST ? _tailA : _tailB, _work.object);
    if (!_canSubdivide) return;
    for (VwQuadTree* child : {_northWestTree.get(), _northEastTree.get(), _southEastTree.get(), _southWestTree.get()})
        if (child) child->addToList();
}

bool VwQuadTree::execute() {
    bool overlapProcessed = false;
    if (_headA->object) {
        for (VwLinkedList* cell = _headA.get(); cell; cell = cell->next.get()) {
            _work.object = cell->object;
            _work.iterator = _work.useBothLists ? _headB : cell->next;
            if (_work.object && collides(*_work.object) && _work.iterator && _work.iterator->object && overlapNode())
                overlapProcessed = true;
        }
    }
    for (VwQuadTree* child : {_northWestTree.get(), _northEastTree.get(), _southEastTree.get(), _southWestTree.get()})
        if (child && child->execute()) overlapProcessed = true;
    return overlapProcessed;
}

namespace {

// The rectangle an object swept since its last update.
void hull(const VwObject& o, double& hx, double& hy, double& hw, double& hh) {
    hx = std::min(o.x(), o.last->x());
    hy = std::min(o.y(), o.last->y());
    hw = o.get_width() + std::abs(o.x() - o.last->x());
    hh = o.get_height() + std::abs(o.y() - o.last->y());
}

}  // namespace

bool VwQuadTree::overlapNode() {
    if (!_work.object) throw runtime::Error("velder.system.VwQuadTree.overlapNode: no overlap is testing an object");
    // Held here: a callback may let the object go from the statics. The cells keep every
    // listed object alive for the whole call, so the walk itself needs no counted references.
    const Ref<VwObject> object = _work.object;
    hull(*object, _work.objectHullX, _work.objectHullY, _work.objectHullWidth, _work.objectHullHeight);
    bool overlapProcessed = false;
    for (VwLinkedList* cell = _work.iterator.get(); cell; cell = cell->next.get()) {
        VwObject* check = cell->object.get();
        if (!check || check == object.get() || !collides(*check)) continue;
        hull(*check, _work.checkObjectHullX, _work.checkObjectHullY, _work.checkObjectHullWidth,
             _work.checkObjectHullHeight);
        const bool overlapping = _work.objectHullX + _work.objectHullWidth > _work.checkObjectHullX &&
                                 _work.objectHullX < _work.checkObjectHullX + _work.checkObjectHullWidth &&
                                 _work.objectHullY + _work.objectHullHeight > _work.checkObjectHullY &&
                                 _work.objectHullY < _work.checkObjectHullY + _work.checkObjectHullHeight;
        if (!overlapping || !handledPairs().insert(object.get(), check)) continue;
        const Ref<VwObject> other(check);
        if (!_work.processingCallback || _work.processingCallback(object, other)) {
            overlapProcessed = true;
            if (_work.notifyCallback) _work.notifyCallback(object, other);
        }
    }
    _work.iterator = nullptr;  // walked to the end
    return overlapProcessed;
}

void VwQuadTree::destroy() {
    _headA = VwDestroyUtil::destroy(_headA);
    _headB = VwDestroyUtil::destroy(_headB);
    _tailA = VwDestroyUtil::destroy(_tailA);
    _tailB = VwDestroyUtil::destroy(_tailB);
    _northWestTree = VwDestroyUtil::destroy(_northWestTree);
    _northEastTree = VwDestroyUtil::destroy(_northEastTree);
    _southWestTree = VwDestroyUtil::destroy(_southWestTree);
    _southEastTree = VwDestroyUtil::destroy(_southEastTree);
    _work.object = nullptr;
    _work.processingCallback = nullptr;
    _work.notifyCallback = nullptr;
    exists = false;
    next = std::move(_cachedTreesHead);
    _cachedTreesHead = Ref<VwQuadTree>(this);
    ++_NUM_CACHED_QUAD_TREES;
    VwRect::destroy();
}

RUNTIME_DEFINE_CLASS(VwQuadTree) {
    return runtime::ClassBuilder<Self>("velder.system.VwQuadTree", &VwRect::staticClass())
        .constructor<double, double, double, double, Ref<VwQuadTree>>()
        .field(RT(exists))
        .field(RT(_canSubdivide))
        .field(RT(_headA))
        .field(RT(_tailA))
        .field(RT(_headB))
        .field(RT(_tailB))
        .field(RT(_northWestTree))
        .field(RT(_northEastTree))
        .field(RT(_southEastTree))
        .field(RT(_southWestTree))
        .field(RT(_leftEdge))
        .field(RT(_rightEdge))
        .field(RT(_topEdge))
        .field(RT(_bottomEdge))
        .field(RT(_halfWidth))
        .field(RT(_halfHeight))
        .field(RT(_midpointX))
        .field(RT(_midpointY))
        .field(RT(next))
        .method(RT(reset))
        .method(RT(load))
        .method(RT(add))
        .method(RT(execute))
        .method(RT(destroy))
        .method(RT(addObject))
        .method(RT(addToList))
        .method(RT(overlapNode))
        .staticName("A_LIST")
        .staticName("B_LIST")
        .staticField(RT(divisions))
        .staticField("_min", &_work.min)
        .staticField("_object", &_work.object)
        .staticField("_objectLeftEdge", &_work.objectLeftEdge)
        .staticField("_objectTopEdge", &_work.objectTopEdge)
        .staticField("_objectRightEdge", &_work.objectRightEdge)
        .staticField("_objectBottomEdge", &_work.objectBottomEdge)
        .staticField("_list", &_work.list)
        .staticField("_useBothLists", &_work.useBothLists)
        .staticField("_processingCallback", &_work.processingCallback)
        .staticField("_notifyCallback", &_work.notifyCallback)
        .staticField("_iterator", &_work.iterator)
        .staticField("_objectHullX", &_work.objectHullX)
        .staticField("_objectHullY", &_work.objectHullY)
        .staticField("_objectHullWidth", &_work.objectHullWidth)
        .staticField("_objectHullHeight", &_work.objectHullHeight)
        .staticField("_checkObjectHullX", &_work.checkObjectHullX)
        .staticField("_checkObjectHullY", &_work.checkObjectHullY)
        .staticField("_checkObjectHullWidth", &_work.checkObjectHullWidth)
        .staticField("_checkObjectHullHeight", &_work.checkObjectHullHeight)
        .staticField(RT(_NUM_CACHED_QUAD_TREES))
        .staticField(RT(_cachedTreesHead))
        .staticFunction(RT(recycle))
        .staticFunction(RT(clearCache));
}

}  // namespace velder
