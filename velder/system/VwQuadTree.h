#pragma once
#include <cstdint>
#include <optional>

#include "runtime/Function.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/math/VwRect.h"
#include "velder/system/VwLinkedList.h"

namespace velder {

// The broad phase of VwG.overlap and VwG.collide: one tree per test call over the world
// bounds. Objects are filed into the nodes their rectangles reach (nodes divide on demand
// down to a smallest size), each node tests its candidate pairs with the objects' swept
// rectangles, and the whole tree goes back to the node pool afterwards. The working values
// of the running call are shared statics; a call started from a callback of another keeps
// the other's aside while it runs (Call).
class VwQuadTree : public VwRect {
public:
    RUNTIME_CLASS(VwQuadTree)

    using NotifyCallback = VwG::NotifyCallback;
    using ProcessCallback = VwG::ProcessCallback;
    class Call;

    static constexpr int32_t A_LIST = 0;
    static constexpr int32_t B_LIST = 1;

    // Nodes come from recycle; the constructor ends in the same reset.
    VwQuadTree(double x = 0, double y = 0, double width = 0, double height = 0,
               runtime::Ref<VwQuadTree> parent = nullptr);

    bool exists = false;
    runtime::Ref<VwQuadTree> next;  // link of the node pool

    static inline int32_t divisions = 6;

    // A spare node (or a new one) reset to the rectangle; null parent for a root.
    static runtime::Ref<VwQuadTree> recycle(double x, double y, double width, double height,
                                            runtime::Ref<VwQuadTree> parent = nullptr);
    // Lets go of every spare node.
    static void clearCache();

    // Ready for use over the rectangle; a child copies its parent's lists.
    void reset(double x, double y, double width, double height, runtime::Ref<VwQuadTree> parent = nullptr);
    // Files the first object or group into list A and the second (when given) into list B,
    // and keeps the callbacks for execute. Starts a new test call.
    void load(runtime::Ref<VwBasic> objectOrGroup1, runtime::Ref<VwBasic> objectOrGroup2 = nullptr,
              NotifyCallback notifyCallback = nullptr, ProcessCallback processCallback = nullptr);
    // Files every existing, colliding object of an object or group (depth first) into a list.
    void add(runtime::Ref<VwBasic> objectOrGroup, int32_t list);
    // Tests the candidate pairs of this node and below; true when at least one counted.
    // Each pair is handled once per call, however many nodes the two objects share.
    bool execute();
    // Gives this node, its descendants and their cells back to the pools.
    void destroy() override;
    void addObject();
    void addToList();
    bool overlapNode();

private:
    // Files an object, or the members of a group; add's work.
    void file(VwBasic& objectOrGroup);
    static void copyList(const runtime::Ref<VwLinkedList>& from, runtime::Ref<VwLinkedList>& tail);
    void fileInto(runtime::Ref<VwQuadTree>& child, double x, double y);

    // The node: whether it may divide, its two object lists, its children and its edges.
    bool _canSubdivide = false;
    runtime::Ref<VwLinkedList> _headA;
    runtime::Ref<VwLinkedList> _tailA;
    runtime::Ref<VwLinkedList> _headB;
    runtime::Ref<VwLinkedList> _tailB;
    runtime::Ref<VwQuadTree> _northWestTree;
    runtime::Ref<VwQuadTree> _northEastTree;
    runtime::Ref<VwQuadTree> _southEastTree;
    runtime::Ref<VwQuadTree> _southWestTree;
    double _leftEdge = 0;
    double _rightEdge = 0;
    double _topEdge = 0;
    double _bottomEdge = 0;
    double _halfWidth = 0;
    double _halfHeight = 0;
    double _midpointX = 0;
    double _midpointY = 0;

    // The working values of the running test call: the smallest size that may divide, the
    // object being filed or tested and its rectangle, the list being filled, the callbacks,
    // the cell being tested and the swept rectangles of the pair.
    struct Work {
        double min = 0;
        runtime::Ref<VwObject> object;
        double objectLeftEdge = 0;
        double objectTopEdge = 0;
        double objectRightEdge = 0;
        double objectBottomEdge = 0;
        int32_t list = A_LIST;
        bool useBothLists = false;
        ProcessCallback processingCallback;
        NotifyCallback notifyCallback;
        runtime::Ref<VwLinkedList> iterator;
        double objectHullX = 0;
        double objectHullY = 0;
        double objectHullWidth = 0;
        double objectHullHeight = 0;
        double checkObjectHullX = 0;
        double checkObjectHullY = 0;
        double checkObjectHullWidth = 0;
        double checkObjectHullHeight = 0;
    };
    static Work _work;

    // The node pool.
    static inline int32_t _NUM_CACHED_QUAD_TREES = 0;
    static runtime::Ref<VwQuadTree> _cachedTreesHead;
};

// One test call, from before its root is taken until after the root is destroyed. A call
// made inside a running one (from one of its callbacks) keeps the running call's working
// values and handled pairs aside, and gives them back when it ends.
class VwQuadTree::Call {
public:
    Call();
    ~Call();
    Call(const Call&) = delete;
    Call& operator=(const Call&) = delete;

private:
    std::optional<Work> outer_;
};

}  // namespace velder
