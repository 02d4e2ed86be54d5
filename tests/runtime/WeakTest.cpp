/*
 * Tests Weak. It leaves the count unchanged, reads null and fails lock once the object is deleted,
 * and stays usable across reassignment and moves. Two Weaks naming the same object compare equal,
 * and Convert turns one into a Dynamic holding the object or null. Node holds its child strongly
 * and its parent weakly, so the two can point at each other without a counted cycle.
 */
#include "runtime/Weak.h"

#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"

using namespace runtime;

namespace {

struct Node : Object {
    static inline int alive = 0;
    Node() { ++alive; }
    ~Node() override { --alive; }
    Ref<Node> child;
    Weak<Node> parent;
};

}  // namespace

TEST(Weak, DoesNotKeepItsObjectAndReadsNullOnceItIsGone) {
    auto node = make<Node>();
    Weak<Node> weak = node;
    Weak<Node> copy = weak;
    // Two Weaks exist, yet the count is still 1.
    EXPECT_EQ(node->refCount(), 1);
    EXPECT_EQ(weak.get(), node.get());
    EXPECT_EQ(copy.lock(), node);
    EXPECT_TRUE(weak == node);
    node = nullptr;
    EXPECT_EQ(Node::alive, 0);
    EXPECT_FALSE(weak);
    EXPECT_EQ(copy.get(), nullptr);
    EXPECT_FALSE(copy.lock());
    EXPECT_TRUE(weak == nullptr);
}

TEST(Weak, AParentAndChildThatPointBackAreFreedTogether) {
    {
        auto parent = make<Node>();
        parent->child = make<Node>();
        parent->child->parent = parent;
        EXPECT_EQ(parent->child->parent.get(), parent.get());
        EXPECT_EQ(Node::alive, 2);
    }
    // The child's link up is weak, so the parent goes with its last Ref and releases the child in
    // turn.
    EXPECT_EQ(Node::alive, 0);
}

TEST(Weak, OutlivesItsObjectAndSurvivesReassignment) {
    Weak<Node> weak;
    EXPECT_FALSE(weak);
    {
        auto first = make<Node>();
        weak = first;
        auto second = make<Node>();
        Weak<Node> other = second;
        weak = other;  // the first object's cell is let go while the object lives
        EXPECT_EQ(weak.get(), second.get());
        weak = Weak<Node>(first);  // and a new one is made for it
        EXPECT_EQ(weak.get(), first.get());
    }
    EXPECT_FALSE(weak);
    Weak<Node> moved = std::move(weak);
    EXPECT_FALSE(moved);
}

TEST(Weak, ReferencesToTheSameObjectAreEqual) {
    auto node = make<Node>();
    Weak<Node> a = node, b = node;
    Weak<Object> base = Ref<Object>(node);
    EXPECT_TRUE(a == b);
    EXPECT_EQ(base.get(), static_cast<Object*>(node.get()));
    node = nullptr;
    // With the object gone both read null, and two nulls compare equal.
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(base);
}

TEST(Weak, CrossesByNameAsItsObjectOrNull) {
    auto node = make<Node>();
    Weak<Node> weak = node;
    EXPECT_EQ(Convert<Weak<Node>>::to(weak).as<Node>(), node);
    EXPECT_EQ(Convert<Weak<Node>>::from(Dynamic(node)).get(), node.get());
    node = nullptr;
    EXPECT_TRUE(Convert<Weak<Node>>::to(weak).isNull());
    EXPECT_FALSE(Convert<Weak<Node>>::missing());
}
