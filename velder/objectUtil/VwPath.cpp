/*
 * Implements VwPath's node list, its per-step follower and its end-of-path handling. update reads
 * the object's reference point into a shared scratch point and checks whether this step's travel
 * would pass the current node. If it would, advancePath snaps the object onto that node and moves
 * nodeIndex by _inc according to the mode, possibly ending the path through onEnd.
 * calculateVelocity then aims the velocity at the node now current. The object's immovable flag is
 * saved on the first update of a run and restored by onEnd. _pooledNodes records which nodes came
 * from the VwPoint pool, so destroy returns only those.
 */
#include "velder/objectUtil/VwPath.h"

#include <algorithm>
#include <cmath>

#include "runtime/Convert.h"
#include "velder/VwObject.h"
#include "velder/math/VwPoint.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

using runtime::Ref;

namespace {
// Scratch for the object's reference point, shared by every path; made on first use.
Ref<VwPoint> pointStorage;
// Every path shares this point, so calculateVelocity must run right after update's
// readObjectPoint, with no other path update in between.
VwPoint& scratchPoint() {
    if (!pointStorage) pointStorage = VwPoint::get();
    return *pointStorage;
}
}  // namespace

VwPath::VwPath(std::vector<Ref<VwPoint>> nodes) : _nodes(std::move(nodes)) {}

VwPath::~VwPath() = default;

const std::vector<Ref<VwPoint>>& VwPath::set_nodes(std::optional<std::vector<Ref<VwPoint>>> nodes) {
    if (nodes) _nodes = std::move(*nodes);
    return _nodes;
}

VwPath* VwPath::start(std::optional<std::vector<Ref<VwPoint>>> nodes, double pathSpeed, int32_t mode, bool autoRotate,
                      bool) {
    if (nodes) _nodes = std::move(*nodes);
    setProperties(pathSpeed, mode, autoRotate);
    if (_nodes.empty())
        active = false;
    else
        restart();
    return this;
}

VwPath* VwPath::setProperties(double pathSpeed, int32_t mode, bool autoRotate) {
    _mode = mode;
    // The sign of the speed is dropped; direction comes only from the mode and nodeIndex.
    speed = std::abs(pathSpeed);
    _autoRotate = autoRotate;
    return this;
}

VwPath* VwPath::restart() {
    finished = false;
    _firstUpdate = true;
    active = !_nodes.empty();
    if (!active) return this;
    // BACKWARD and LOOP_BACKWARD start at the last node heading down. YOYO and every other mode
    // start at node 0 heading up.
    if (_mode & (BACKWARD | LOOP_BACKWARD)) {
        nodeIndex = static_cast<int32_t>(_nodes.size()) - 1;
        _inc = -1;
    } else {
        nodeIndex = 0;
        _inc = 1;
    }
    return this;
}

VwPath* VwPath::reset() {
    autoCenter = true;
    return this;
}

VwPath* VwPath::setNode(int32_t index) {
    if (_nodes.empty()) return this;
    // Example: index 10 on 4 nodes clamps to 3. In FORWARD mode the advance then passes the end
    // and finishes the path.
    nodeIndex = std::clamp(index, 0, static_cast<int32_t>(_nodes.size()) - 1);
    advancePath(true);
    return this;
}

void VwPath::readObjectPoint(VwPoint& point) const {
    double px = object->x(), py = object->y();
    if (autoCenter) {
        px += object->get_width() * 0.5;
        py += object->get_height() * 0.5;
    }
    point.set(px, py);
}

void VwPath::update(double elapsed) {
    if (!object) return;
    // Nodes removed from a running path can leave it no node to steer to: it stops.
    if (nodeIndex < 0 || nodeIndex >= static_cast<int32_t>(_nodes.size())) {
        cancel();
        return;
    }
    // The saved flag is given back by onEnd; forcing immovable lasts only while the path runs.
    if (_firstUpdate) {
        _wasObjectImmovable = object->immovable();
        object->set_immovable(true);
        _firstUpdate = false;
    }
    VwPoint& point = scratchPoint();
    readObjectPoint(point);
    Ref<VwPoint> node = _nodes[nodeIndex];
    const double dx = node->x() - point.x(), dy = node->y() - point.y();
    const double step = speed * elapsed;
    bool reached;
    // A node counts as reached when this step's travel strictly exceeds the distance left,
    // measured along x only, y only, or in a straight line. Example: speed 100 and elapsed 0.05
    // give a step of 5, so a node 3 away is reached and one exactly 5 away is not.
    if (_mode & HORIZONTAL_ONLY)
        reached = step > std::abs(dx);
    else if (_mode & VERTICAL_ONLY)
        reached = step > std::abs(dy);
    else
        reached = step > std::sqrt(dx * dx + dy * dy);
    if (reached) node = advancePath(true);
    // onComplete may have destroyed the path, which clears object. A speed of 0 leaves the
    // velocity as it was.
    if (!object || speed == 0) return;
    if (!node) {
        cancel();
        return;
    }
    // Read again because the snap moved the object.
    readObjectPoint(point);
    // This happens at a FORWARD end: nodeIndex stays on the last node, which the object was just
    // snapped onto, so the velocity becomes zero instead of aiming at its own position.
    if (std::abs(point.x() - node->x()) <= 1e-7 && std::abs(point.y() - node->y()) <= 1e-7)
        object->velocity->set(0, 0);
    else
        calculateVelocity(node, (_mode & HORIZONTAL_ONLY) != 0, (_mode & VERTICAL_ONLY) != 0);
    // The heading replaces any angular motion for this step.
    if (_autoRotate) {
        object->angularVelocity = 0;
        object->angularAcceleration = 0;
        object->set_angle(angle);
    }
    if (finished) cancel();
}

Ref<VwPoint> VwPath::advancePath(bool snap) {
    const int32_t count = static_cast<int32_t>(_nodes.size());
    // Only the axes the mode lets move are snapped. With autoCenter, half the object's size is
    // subtracted so its centre lands on the node.
    if (snap && object && nodeIndex >= 0 && nodeIndex < count) {
        const VwPoint& node = *_nodes[nodeIndex];
        if (!(_mode & VERTICAL_ONLY)) object->set_x(autoCenter ? node.x() - object->get_width() * 0.5 : node.x());
        if (!(_mode & HORIZONTAL_ONLY)) object->set_y(autoCenter ? node.y() - object->get_height() * 0.5 : node.y());
    }
    nodeIndex += _inc;
    bool completed = false;
    // Flags are checked in this order, so with several set only the first takes effect. Loops and
    // YOYO report a lap to onComplete but never call onEnd.
    if (_mode & BACKWARD) {
        if (nodeIndex < 0) {
            nodeIndex = 0;
            onEnd();
            completed = true;
        }
    } else if (_mode & LOOP_FORWARD) {
        if (nodeIndex >= count) {
            nodeIndex = 0;
            completed = true;
        }
    } else if (_mode & LOOP_BACKWARD) {
        if (nodeIndex < 0) {
            nodeIndex = std::max(count - 1, 0);
            completed = true;
        }
    } else if (_mode & YOYO) {
        // YOYO with 4 nodes: going up, 4 turns into 2 heading down; going down, -1 turns into 1
        // heading up. With 1 node both turns stay on 0.
        if (_inc > 0 && nodeIndex >= count) {
            nodeIndex = std::max(count - 2, 0);
            _inc = -_inc;
            completed = true;
        } else if (_inc < 0 && nodeIndex < 0) {
            nodeIndex = count <= 1 ? std::max(count - 1, 0) : 1;
            _inc = -_inc;
            completed = true;
        }
    } else if (nodeIndex >= count) {
        nodeIndex = count - 1;
        onEnd();
        completed = true;
    }
    // A copy: the callback may destroy the path, which clears the field.
    if (VwPathCallback callback = completed ? onComplete : nullptr) callback(this);
    // Null when the list is empty, or when the callback changed the nodes and left nodeIndex
    // outside them.
    return nodeIndex >= 0 && nodeIndex < static_cast<int32_t>(_nodes.size()) ? _nodes[nodeIndex] : nullptr;
}

void VwPath::calculateVelocity(const Ref<VwPoint>& node, bool horizontalOnly, bool verticalOnly) {
    const VwPoint& point = scratchPoint();
    VwPoint& v = *object->velocity;
    // Equal y, or HORIZONTAL_ONLY, gives a purely horizontal step: point (10, 5) towards node (40,
    // 5) gives (speed, 0) and angle 90. With HORIZONTAL_ONLY the y velocity is left untouched.
    if (horizontalOnly || point.y() == node->y()) {
        v.set_x(point.x() < node->x() ? speed : -speed);
        angle = v.x() < 0 ? -90 : 90;
        if (!horizontalOnly) v.set_y(0);
    } else if (verticalOnly || point.x() == node->x()) {
        v.set_y(point.y() < node->y() ? speed : -speed);
        angle = v.y() < 0 ? 0 : 180;
        if (!verticalOnly) v.set_x(0);
    } else {
        // For a diagonal, (0, -speed) points up at angle 0 and is rotated about the origin by
        // angleBetween, matching the 0-up, 90-right convention.
        angle = point.angleBetween(node);
        v.set(0, -speed);
        v.rotate(VwPoint::weak(0, 0), angle);
    }
}

// Clearing the saved flag lets the next run save it afresh. onEnd leaves the velocity alone;
// cancel zeroes it.
void VwPath::onEnd() {
    finished = true;
    active = false;
    if (_wasObjectImmovable && object) object->set_immovable(*_wasObjectImmovable);
    _wasObjectImmovable.reset();
}

VwPath* VwPath::cancel() {
    onEnd();
    if (object) object->velocity->set(0, 0);
    return this;
}

Ref<VwPoint> VwPath::pooledPoint(double x, double y) {
    Ref<VwPoint> point = VwPoint::get(x, y);
    // The raw pointer only marks this point as pool-owned for destroy.
    _pooledNodes.push_back(point.get());
    return point;
}

void VwPath::insert(Ref<VwPoint> node, int32_t index) {
    // An index past the end appends; callers drop negative indices before calling.
    if (index > static_cast<int32_t>(_nodes.size()))
        _nodes.push_back(std::move(node));
    else
        _nodes.insert(_nodes.begin() + index, std::move(node));
}

VwPath* VwPath::add(double x, double y) {
    _nodes.push_back(pooledPoint(x, y));
    return this;
}

VwPath* VwPath::addAt(double x, double y, int32_t index) {
    if (index >= 0) insert(pooledPoint(x, y), index);
    return this;
}

VwPath* VwPath::addPoint(const Ref<VwPoint>& node, bool asReference) {
    // asReference stores the caller's point itself; otherwise a pooled copy is stored and later
    // returned by destroy.
    if (node) _nodes.push_back(asReference ? node : pooledPoint(node->x(), node->y()));
    return this;
}

VwPath* VwPath::addPointAt(const Ref<VwPoint>& node, int32_t index, bool asReference) {
    if (node && index >= 0) insert(asReference ? node : pooledPoint(node->x(), node->y()), index);
    return this;
}

Ref<VwPoint> VwPath::remove(const Ref<VwPoint>& node) {
    auto it = std::find(_nodes.begin(), _nodes.end(), node);
    if (it == _nodes.end()) return nullptr;
    Ref<VwPoint> removed = *it;
    _nodes.erase(it);
    std::erase(_pooledNodes, removed.get());  // the caller has it now
    return removed;
}

Ref<VwPoint> VwPath::removeAt(int32_t index) {
    if (_nodes.empty()) return nullptr;
    const int32_t last = static_cast<int32_t>(_nodes.size()) - 1;
    // An out-of-range index clamps: -5 removes the first node and 99 the last.
    return remove(_nodes[std::clamp(index, 0, last)]);
}

Ref<VwPoint> VwPath::head() const { return _nodes.empty() ? nullptr : _nodes.front(); }

Ref<VwPoint> VwPath::tail() const { return _nodes.empty() ? nullptr : _nodes.back(); }

void VwPath::destroy() {
    // A caller's points stay the caller's: only the points the path took from the pool go back.
    for (const auto& node : _nodes)
        if (std::find(_pooledNodes.begin(), _pooledNodes.end(), node.get()) != _pooledNodes.end()) node->put();
    _nodes.clear();
    _pooledNodes.clear();
    // A cleared object makes any later update return at once.
    object = nullptr;
    onComplete = nullptr;
}

RUNTIME_DEFINE_CLASS(VwPath) {
    return runtime::ClassBuilder<Self>("velder.util.VwPath", &runtime::Object::staticClass())
        .constructor<std::vector<Ref<VwPoint>>>()
        .accessors(RT_ACCESSORS(nodes))
        .field(RT(speed))
        .field(RT(angle))
        .field(RT(autoCenter))
        .field(RT(active))
        .field(RT(onComplete))
        .field(RT(nodeIndex))
        .field(RT(finished))
        .field(RT(object))
        .field(RT(_mode))
        .field(RT(_inc))
        .field(RT(_autoRotate))
        .field(RT(_wasObjectImmovable))
        .field(RT(_firstUpdate))
        .method(RT(start), {runtime::Dynamic(), 100.0})
        .method(RT(setProperties), {100.0})
        .method(RT(restart))
        .method(RT(reset))
        .method(RT(setNode))
        .method(RT(update))
        .method(RT(cancel))
        .method(RT(onEnd))
        .method(RT(advancePath), {true})
        .method(RT(calculateVelocity))
        .method(RT(add))
        .method(RT(addAt))
        .method(RT(addPoint))
        .method(RT(addPointAt))
        .method(RT(remove))
        .method(RT(removeAt))
        .method(RT(head))
        .method(RT(tail))
        .method(RT(destroy))
        .staticField(RT(FORWARD))
        .staticField(RT(BACKWARD))
        .staticField(RT(LOOP_FORWARD))
        .staticField(RT(LOOP_BACKWARD))
        .staticField(RT(YOYO))
        .staticField(RT(HORIZONTAL_ONLY))
        .staticField(RT(VERTICAL_ONLY));
}

}  // namespace velder
