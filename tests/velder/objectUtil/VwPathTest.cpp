/*
 * Drives a VwPath fastened to a 20 × 10 VwObject through the object's own 1/60 s updates, and
 * checks the object's position and velocity and the path's angle and flags. follow builds a new
 * path, counts its onComplete calls, attaches it and starts it at speed 100, so each step moves
 * about 1.67 units. Later tests edit nodes directly and check what destroy hands to the VwPoint
 * pool.
 */
#include <gtest/gtest.h>

#include <vector>

#include "tests/support/FreshVwG.h"
#include "velder/VwObject.h"
#include "velder/math/VwPoint.h"
#include "velder/objectUtil/VwPath.h"

namespace velder {
namespace {

using runtime::make;
using runtime::Ref;
using Nodes = std::vector<Ref<VwPoint>>;

Nodes nodes(std::initializer_list<std::pair<double, double>> xy) {
    Nodes list;
    for (auto [x, y] : xy) list.push_back(make<VwPoint>(x, y));
    return list;
}

class VwPathTest : public ::testing::Test {
protected:
    // A path on an object of 20 × 10, stepped by the object's own update.
    Ref<VwPath> follow(Nodes list, int32_t mode = VwPath::FORWARD, bool autoCenter = false) {
        path = make<VwPath>();
        path->autoCenter = autoCenter;
        // Counts onComplete calls for the tests' checks.
        path->onComplete = [this](VwPath*) { ++completions; };
        object->set_path(path);
        path->start(std::move(list), 100, mode);
        return path;
    }
    // One step is 1/60 s, so at speed 100, 60 steps cover 100 units.
    void step(int n = 1) {
        for (int i = 0; i < n; ++i) object->update(1.0 / 60);
    }
    // Detaches the path from the object before destroying it.
    ~VwPathTest() override {
        object->set_path(nullptr);
        if (path) path->destroy();
    }

    test::FreshVwG fresh;
    Ref<VwObject> object = make<VwObject>(0, 0, 20, 10);
    Ref<VwPath> path;
    int completions = 0;
};

// Moving right reads as angle 90 and moving down as 180. The 70 further steps cover the 100-unit
// drop and end with zero velocity and one completion.
TEST_F(VwPathTest, ForwardTurnsAtEachNodeAndStopsAtTheLast) {
    follow(nodes({{0, 0}, {100, 0}, {100, 100}}));
    step();
    EXPECT_EQ(object->velocity->x(), 100);
    EXPECT_EQ(object->velocity->y(), 0);
    EXPECT_EQ(path->angle, 90);
    step(60);  // (100, 0) is reached within 100/60 units and snapped onto
    EXPECT_EQ(object->x(), 100);
    EXPECT_EQ(object->velocity->x(), 0);
    EXPECT_EQ(object->velocity->y(), 100);
    EXPECT_EQ(path->angle, 180);
    EXPECT_EQ(completions, 0);
    step(70);
    EXPECT_EQ(object->x(), 100);
    EXPECT_EQ(object->y(), 100);
    EXPECT_EQ(object->velocity->x(), 0);
    EXPECT_EQ(object->velocity->y(), 0);
    EXPECT_TRUE(path->finished);
    EXPECT_FALSE(path->active);
    EXPECT_EQ(completions, 1);
}

// The object's centre goes on the node: (50,50) minus half of 20 × 10 is (40,45).
TEST_F(VwPathTest, AutoCenterSnapsTheCentreOntoTheNode) {
    follow(nodes({{50, 50}, {200, 50}}), VwPath::FORWARD, true);
    path->setNode(0);
    EXPECT_EQ(object->x(), 40);
    EXPECT_EQ(object->y(), 45);
}

// A 10-unit leg takes about 6 steps, so 60 steps give several wraps or turns in every mode.
TEST_F(VwPathTest, EndlessModesCallBackAtEachWrapOrTurnAndNeverFinish) {
    for (int32_t mode : {VwPath::LOOP_FORWARD, VwPath::YOYO, VwPath::LOOP_BACKWARD}) {
        completions = 0;
        object->setPosition(0, 0);
        follow(nodes({{0, 0}, {10, 0}}), mode);
        bool left = false, right = false;
        for (int i = 0; i < 60; ++i) {
            step();
            left |= object->velocity->x() < 0;
            right |= object->velocity->x() > 0;
        }
        EXPECT_GE(completions, 4) << mode;
        EXPECT_FALSE(path->finished) << mode;
        EXPECT_TRUE(path->active) << mode;
        // Each travels back along the line to its first node again.
        EXPECT_TRUE(left && right) << mode;
    }
}

// Backward starts on the last node, index 1. The 30 units need 18 steps, so 30 steps reach the
// end.
TEST_F(VwPathTest, BackwardRunsFromTheLastNodeToTheFirst) {
    for (int32_t mode : {VwPath::BACKWARD, VwPath::BACKWARD | VwPath::HORIZONTAL_ONLY}) {
        completions = 0;
        object->setPosition(30, 0);
        follow(nodes({{0, 0}, {30, 0}}), mode);
        EXPECT_EQ(path->nodeIndex, 1);
        step();
        EXPECT_EQ(object->velocity->x(), -100);
        step(30);
        EXPECT_EQ(object->x(), 0);
        EXPECT_TRUE(path->finished);
        EXPECT_EQ(completions, 1);
    }
}

TEST_F(VwPathTest, HorizontalOnlyLeavesTheVerticalAlone) {
    // These starting values must be left untouched by the path.
    object->setPosition(0, 7);
    object->velocity->set(0, 3);
    follow(nodes({{0, 50}, {50, 90}}), VwPath::HORIZONTAL_ONLY);
    step();
    EXPECT_EQ(object->velocity->x(), 100);
    EXPECT_EQ(object->velocity->y(), 3);
    EXPECT_NE(object->y(), 50);  // never snapped vertically
}

// -5 is clamped to node 0, the object is snapped onto (5,6), and the path then targets node 1.
TEST_F(VwPathTest, SetNodeClampsAndSnaps) {
    follow(nodes({{5, 6}, {50, 6}, {50, 60}}));
    path->setNode(-5);
    EXPECT_EQ(object->x(), 5);
    EXPECT_EQ(object->y(), 6);
    EXPECT_EQ(path->nodeIndex, 1);
}

// For out-of-range indexes, -1 is ignored, 10 appends and 99 removes the last node. With true, the
// caller's own point is stored as the node.
TEST_F(VwPathTest, NodeEditing) {
    auto p = make<VwPath>();
    EXPECT_FALSE(p->removeAt(0));
    EXPECT_FALSE(p->head());
    p->add(1, 1)->add(2, 2);
    p->addAt(9, 9, -1);
    EXPECT_EQ(p->get_nodes().size(), 2u);
    p->addAt(3, 3, 10);
    EXPECT_EQ(p->tail()->x(), 3);
    auto last = p->removeAt(99);
    EXPECT_EQ(last->x(), 3);
    EXPECT_EQ(p->get_nodes().size(), 2u);
    auto mine = make<VwPoint>(4, 4);
    p->addPointAt(mine, 0, true);
    EXPECT_EQ(p->head(), mine);
    EXPECT_EQ(p->remove(mine), mine);
    EXPECT_FALSE(p->remove(mine));
    p->destroy();
}

// Immovable is forced on while the path runs and is restored to its earlier value when it ends.
TEST_F(VwPathTest, AnImmovableObjectStaysImmovable) {
    for (bool before : {false, true}) {
        object->setPosition(0, 0);
        object->set_immovable(before);
        follow(nodes({{0, 0}, {5, 0}}));
        step();
        EXPECT_TRUE(object->immovable());
        step(10);
        ASSERT_TRUE(path->finished);
        EXPECT_EQ(object->immovable(), before);
    }
}

// Removing nodes 2 and 1 leaves a single node, so the index aimed at node 1 is outside the list.
TEST_F(VwPathTest, ANodeIndexOutsideTheListStopsThePath) {
    follow(nodes({{0, 0}, {100, 0}, {200, 0}}));
    step(3);
    path->removeAt(2);
    path->removeAt(1);
    step();
    EXPECT_TRUE(path->finished);
    EXPECT_FALSE(path->active);
    EXPECT_EQ(object->velocity->x(), 0);
}

// The constructor's node and the point added with true stay out of the pool.
TEST_F(VwPathTest, DestroyPoolsOnlyTheNodesItTookFromThePool) {
    auto p = make<VwPath>(nodes({{1, 1}}));
    auto callers = make<VwPoint>(2, 2);
    p->addPoint(callers, true);
    p->add(3, 3)->addPoint(callers);  // two pooled copies
    const int32_t before = VwPoint::get_pool()->get_length();
    p->destroy();
    EXPECT_EQ(VwPoint::get_pool()->get_length(), before + 2);
    EXPECT_EQ(callers->x(), 2);  // untouched: not given to the pool
}

}  // namespace
}  // namespace velder
