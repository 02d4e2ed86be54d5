#pragma once
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/math/VwPoint.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

class VwObject;
class VwPath;

using VwPathCallback = runtime::Function<void(VwPath*)>;

// Moves one object along a list of nodes at a constant speed: each step it points the
// object's velocity at the current node, snaps the object onto a node once reached and picks
// the next by its mode. The object's own update runs it, before the object's motion.
class VwPath : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(VwPath)

    static constexpr int32_t FORWARD = 0x000000;
    static constexpr int32_t BACKWARD = 0x000001;
    static constexpr int32_t LOOP_FORWARD = 0x000010;
    static constexpr int32_t LOOP_BACKWARD = 0x000100;
    static constexpr int32_t YOYO = 0x001000;
    static constexpr int32_t HORIZONTAL_ONLY = 0x010000;
    static constexpr int32_t VERTICAL_ONLY = 0x100000;

    explicit VwPath(std::vector<runtime::Ref<VwPoint>> nodes = {});
    ~VwPath() override;

    const std::vector<runtime::Ref<VwPoint>>& get_nodes() const { return _nodes; }
    // A null list changes nothing.
    const std::vector<runtime::Ref<VwPoint>>& set_nodes(std::optional<std::vector<runtime::Ref<VwPoint>>> nodes);

    // Units per second.
    double speed = 0;
    // The heading of the last velocity step in degrees: 0 up, 90 right.
    double angle = 0;
    // Steer the object's centre rather than its top-left corner.
    bool autoCenter = true;
    // Whether the path runs; the object steps it only while set.
    bool active = false;
    VwPathCallback onComplete;
    int32_t nodeIndex = 0;
    bool finished = false;
    // The object the path moves. Plain: the object owns the path, and an object going away
    // clears this pointer when it still names it.
    VwObject* object = nullptr;

    // A null list keeps the nodes; the path holds the caller's points either way and never
    // gives them to the pool.
    VwPath* start(std::optional<std::vector<runtime::Ref<VwPoint>>> nodes = std::nullopt, double speed = 100,
                  int32_t mode = FORWARD, bool autoRotate = false, bool nodesAsReference = false);
    VwPath* setProperties(double speed = 100, int32_t mode = FORWARD, bool autoRotate = false);
    VwPath* restart();
    VwPath* reset();
    // Snaps the object onto the node (clamped into the list) and heads for the next one.
    VwPath* setNode(int32_t index);
    // One step of the follower (seconds); virtual so that a test or a game can stand in a path of its own.
    virtual void update(double elapsed);
    VwPath* cancel();
    void onEnd();
    runtime::Ref<VwPoint> advancePath(bool snap = true);
    void calculateVelocity(const runtime::Ref<VwPoint>& node, bool horizontalOnly, bool verticalOnly);

    VwPath* add(double x, double y);
    VwPath* addAt(double x, double y, int32_t index);
    VwPath* addPoint(const runtime::Ref<VwPoint>& node, bool asReference = false);
    VwPath* addPointAt(const runtime::Ref<VwPoint>& node, int32_t index, bool asReference = false);
    runtime::Ref<VwPoint> remove(const runtime::Ref<VwPoint>& node);
    runtime::Ref<VwPoint> removeAt(int32_t index);
    runtime::Ref<VwPoint> head() const;
    runtime::Ref<VwPoint> tail() const;

    // Gives the nodes the path took from the pool back to it.
    void destroy() override;

private:
    std::vector<runtime::Ref<VwPoint>> _nodes;
    // The nodes that came from the pool through add, addAt or a copying addPoint.
    std::vector<const VwPoint*> _pooledNodes;
    int32_t _mode = FORWARD;
    int32_t _inc = 1;
    bool _autoRotate = false;
    std::optional<bool> _wasObjectImmovable;
    bool _firstUpdate = false;

    runtime::Ref<VwPoint> pooledPoint(double x, double y);
    void insert(runtime::Ref<VwPoint> node, int32_t index);
    // The object's reference point: its position, or its centre with autoCenter.
    void readObjectPoint(VwPoint& point) const;
};

}  // namespace velder
