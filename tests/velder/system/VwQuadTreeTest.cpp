#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "runtime/Error.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/system/VwLinkedList.h"
#include "velder/system/VwQuadTree.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

using Pair = std::pair<std::string, std::string>;
using velder::test::internal;
using velder::test::internalStatic;

// A named object, so that reported pairs read well.
class Named : public VwObject {
public:
    Named(std::string name, double x, double y, double w, double h) : VwObject(x, y, w, h), name(std::move(name)) {}
    std::string name;
};

Ref<Named> object(const std::string& name, double x, double y, double w = 10, double h = 10) {
    return make<Named>(name, x, y, w, h);
}

std::string nameOf(const Ref<VwBasic>& b) { return static_cast<Named*>(b.get())->name; }

Ref<VwGroup> groupOf(std::initializer_list<Ref<VwBasic>> members) {
    auto g = make<VwGroup>();
    for (const auto& m : members) g->add(m);
    return g;
}

// An 800 × 800 world as VwG.reset leaves it, in the test's own VwG.
class QuadTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        VwG::worldBounds->set(-10, -10, 820, 820);
        VwG::worldDivisions = 6;
    }
    // Records every pair handed to notify.
    VwQuadTree::NotifyCallback recorder() {
        return [this](Ref<VwBasic> a, Ref<VwBasic> b) { pairs.emplace_back(nameOf(a), nameOf(b)); };
    }
    velder::test::FreshVwG fresh;
    std::vector<Pair> pairs;
};

}  // namespace

TEST_F(QuadTreeTest, OverlapReportsEveryPairBetweenTwoGroupsFirstGroupFirst) {
    auto bullets = groupOf({object("b1", 100, 100), object("b2", 600, 600), object("b3", 300, 300)});
    auto enemies = groupOf({object("e1", 105, 95), object("e2", 605, 605), object("e3", 700, 100)});
    EXPECT_TRUE(VwG::overlap(bullets, enemies, recorder()));
    std::sort(pairs.begin(), pairs.end());
    EXPECT_EQ(pairs, (std::vector<Pair>{{"b1", "e1"}, {"b2", "e2"}}));
    pairs.clear();
    EXPECT_FALSE(VwG::overlap(runtime::Ref<VwBasic>(enemies->at(2)), bullets, recorder()));
    EXPECT_TRUE(pairs.empty());
    bullets->destroy();
    enemies->destroy();
}

TEST_F(QuadTreeTest, OneGroupPairsEachMemberWithLaterOnesOnly) {
    auto a = object("a", 100, 100), b = object("b", 105, 100), c = object("c", 500, 500);
    auto group = groupOf({a, b, c});
    EXPECT_TRUE(VwG::overlap(group, nullptr, recorder()));
    EXPECT_EQ(pairs, (std::vector<Pair>{{"a", "b"}}));
    // The same group twice is the group alone.
    pairs.clear();
    EXPECT_TRUE(VwG::overlap(group, group, recorder()));
    EXPECT_EQ(pairs, (std::vector<Pair>{{"a", "b"}}));
    group->destroy();
}

TEST_F(QuadTreeTest, NonExistingAndNonCollidingObjectsAreLeftOutOnBothSides) {
    auto ghost = object("ghost", 100, 100), loner = object("loner", 100, 100), hit = object("hit", 100, 100);
    ghost->set_exists(false);
    loner->set_allowCollisions(VwObject::NONE);
    auto hidden = groupOf({object("hidden", 100, 100)});
    hidden->set_exists(false);  // skipped with everything inside it
    auto first = groupOf({ghost, loner, hidden});
    auto second = groupOf({hit, ghost, loner});
    EXPECT_FALSE(VwG::overlap(first, second, recorder()));
    EXPECT_TRUE(pairs.empty());
    // A nested group is searched depth first.
    hidden->set_exists(true);
    EXPECT_TRUE(VwG::overlap(first, second, recorder()));
    EXPECT_EQ(pairs, (std::vector<Pair>{{"hidden", "hit"}}));
    first->destroy();
    second->destroy();
}

TEST_F(QuadTreeTest, MembersOfMixedClassesAreEachFiledByTheirOwnClass) {
    // Plain members between objects of two classes: each is told apart however they alternate.
    class Plain : public VwBasic {};
    class Other : public Named {
    public:
        using Named::Named;
    };
    auto a = object("a", 100, 100);
    auto b = make<Other>("b", 105, 100, 10, 10);
    auto c = object("c", 112, 100);
    auto group = groupOf({make<Plain>(), a, make<Plain>(), b, make<Plain>(), c});
    EXPECT_TRUE(VwG::overlap(group, nullptr, recorder()));
    EXPECT_EQ(pairs, (std::vector<Pair>{{"a", "b"}, {"b", "c"}}));
    group->destroy();
}

TEST_F(QuadTreeTest, ProcessVetoKeepsNotifySilentAndTheResultFalse) {
    auto a = object("a", 100, 100), b = object("b", 105, 100);
    int processed = 0;
    VwQuadTree::ProcessCallback veto = [&](Ref<VwBasic>, Ref<VwBasic>) {
        ++processed;
        return false;
    };
    EXPECT_FALSE(VwG::overlap(a, b, recorder(), veto));
    EXPECT_EQ(processed, 1);
    EXPECT_TRUE(pairs.empty());
    // Without callbacks any overlapping pair makes the call true.
    EXPECT_TRUE(VwG::overlap(a, b));
}

TEST_F(QuadTreeTest, SweptRectanglesCatchAnObjectThatPassedThrough) {
    auto wall = object("wall", 400, 100, 10, 50);
    auto fast = object("fast", 450, 100);
    fast->last->set(350, 100);  // from left of the wall to right of it in one step
    EXPECT_FALSE(fast->overlaps(wall));
    EXPECT_TRUE(VwG::overlap(fast, wall, recorder()));
    EXPECT_EQ(pairs, (std::vector<Pair>{{"fast", "wall"}}));
}

TEST_F(QuadTreeTest, EdgesThatOnlyTouchDoNotCount) {
    auto a = object("a", 100, 100), b = object("b", 110, 100);
    EXPECT_FALSE(VwG::overlap(a, b, recorder()));
    EXPECT_TRUE(pairs.empty());
}

TEST_F(QuadTreeTest, ObjectsOutsideTheWorldBoundsAreNeverTested) {
    auto a = object("a", 900, 900), b = object("b", 905, 900);
    EXPECT_FALSE(VwG::overlap(a, b, recorder()));
    VwG::worldBounds->set(-10, -10, 1000, 1000);
    EXPECT_TRUE(VwG::overlap(a, b, recorder()));
    EXPECT_EQ(pairs.size(), 1u);
}

TEST_F(QuadTreeTest, APairSharingSeveralNodesIsReportedAndSeparatedOncePerCall) {
    // Both lie across the root's midpoints (400, 400), so each is filed in all four quadrants.
    auto a = object("a", 350, 350, 100, 100);
    auto b = object("b", 360, 360, 100, 100);
    int processed = 0;
    VwQuadTree::ProcessCallback count = [&](Ref<VwBasic>, Ref<VwBasic>) { return ++processed > 0; };
    EXPECT_TRUE(VwG::overlap(a, b, recorder(), count));
    EXPECT_EQ(processed, 1);
    EXPECT_EQ(pairs, (std::vector<Pair>{{"a", "b"}}));

    // Moving apart by 2 each and overlapping by 6 within one step: pushed back 3 each, once.
    pairs.clear();
    auto left = object("left", 352, 350, 100, 100);
    left->last->set(350, 350);
    auto right = object("right", 446, 350, 100, 100);
    right->last->set(448, 350);
    EXPECT_TRUE(VwG::collide(left, right, recorder()));
    EXPECT_EQ(pairs, (std::vector<Pair>{{"left", "right"}}));
    EXPECT_DOUBLE_EQ(left->x(), 349);
    EXPECT_DOUBLE_EQ(right->x(), 449);
}

TEST_F(QuadTreeTest, CollideSeparatesAndNotifiesOnlySeparatedPairs) {
    auto player = object("player", 395, 395, 10, 10);
    player->set_immovable(true);
    auto enemy = object("enemy", 402, 398);
    enemy->last->set(404, 398);  // came 2 from the right, 3 deep
    auto far = object("far", 100, 100);
    auto enemies = groupOf({enemy, far});
    EXPECT_TRUE(VwG::collide(enemies, player, recorder()));
    EXPECT_EQ(pairs, (std::vector<Pair>{{"enemy", "player"}}));
    EXPECT_DOUBLE_EQ(enemy->x(), 405);
    EXPECT_TRUE(enemy->isTouching(VwObject::LEFT));
    EXPECT_TRUE(player->isTouching(VwObject::RIGHT));
    // Resting overlapping objects are not separated: no notify, result false.
    pairs.clear();
    auto restA = object("restA", 100, 300), restB = object("restB", 105, 300);
    EXPECT_FALSE(VwG::collide(restA, restB, recorder()));
    EXPECT_TRUE(pairs.empty());
    enemies->destroy();
}

TEST_F(QuadTreeTest, CallsReuseThePooledNodesAndCells) {
    std::vector<Ref<VwBasic>> members;
    for (int i = 0; i < 40; ++i) members.push_back(object("o" + std::to_string(i), 20.0 * i, 15.0 * i, 30, 30));
    auto group = make<VwGroup>();
    for (const auto& m : members) group->add(m);
    VwG::overlap(group);
    const int32_t nodes = internalStatic<int32_t>(VwQuadTree::staticClass(), "_NUM_CACHED_QUAD_TREES");
    const int32_t cells = internalStatic<int32_t>(VwLinkedList::staticClass(), "_NUM_CACHED_VW_LIST");
    EXPECT_GT(nodes, 1);
    EXPECT_GT(cells, 40);
    Ref<VwQuadTree> top = internalStatic<runtime::Ref<VwQuadTree>>(VwQuadTree::staticClass(), "_cachedTreesHead");
    for (int i = 0; i < 3; ++i) VwG::overlap(group);
    // Everything went back, and nothing new was made.
    EXPECT_EQ(internalStatic<int32_t>(VwQuadTree::staticClass(), "_NUM_CACHED_QUAD_TREES"), nodes);
    EXPECT_EQ(internalStatic<int32_t>(VwLinkedList::staticClass(), "_NUM_CACHED_VW_LIST"), cells);
    EXPECT_FALSE(top->exists);
    group->destroy();
}

TEST_F(QuadTreeTest, FilingFollowsTheNodeEdgesStrictly) {
    VwQuadTree::divisions = 2;  // root 400 × 400: _min 200, so only the root divides
    auto root = VwQuadTree::recycle(0, 0, 400, 400);
    EXPECT_EQ(internalStatic<int32_t>(VwQuadTree::staticClass(), "_min"), 200);
    EXPECT_TRUE(internal<bool>(root, "_canSubdivide"));
    auto across = object("across", 150, 150, 100, 100);
    auto west = object("west", 10, 10);
    auto edge = object("edge", 190, 210, 10, 10);    // right edge on the midpoint: south-west only
    auto cover = object("cover", 200, 0, 200, 200);  // exactly the north-east quadrant
    root->load(groupOf({across, west, edge, cover}));
    const auto names = [](const Ref<VwQuadTree>& node) {
        std::vector<std::string> out;
        if (!node) return out;
        for (VwLinkedList* c = internal<runtime::Ref<VwLinkedList>>(node, "_headA").get(); c && c->object;
             c = c->next.get())
            out.push_back(nameOf(c->object));
        return out;
    };
    using Names = std::vector<std::string>;
    EXPECT_EQ(names(root), Names{});
    EXPECT_EQ(names(internal<runtime::Ref<VwQuadTree>>(root, "_northWestTree")), (Names{"across", "west"}));
    EXPECT_EQ(names(internal<runtime::Ref<VwQuadTree>>(root, "_northEastTree")), (Names{"across", "cover"}));
    EXPECT_EQ(names(internal<runtime::Ref<VwQuadTree>>(root, "_southEastTree")), (Names{"across"}));
    EXPECT_EQ(names(internal<runtime::Ref<VwQuadTree>>(root, "_southWestTree")), (Names{"across", "edge"}));
    EXPECT_FALSE(internal<bool>(internal<runtime::Ref<VwQuadTree>>(root, "_northWestTree"), "_canSubdivide"));
    root->destroy();
    EXPECT_FALSE(root->exists);
    EXPECT_EQ(internalStatic<runtime::Ref<VwQuadTree>>(VwQuadTree::staticClass(), "_cachedTreesHead"),
              root);  // children went first, the root on top
}

namespace {

// Twenty 100 × 100 objects along a diagonal, 10 apart: each overlaps the nine after it.
Ref<VwGroup> diagonal() {
    auto group = make<VwGroup>();
    for (int i = 0; i < 20; ++i) group->add(object("o" + std::to_string(i), 300 + 10 * i, 300 + 10 * i, 100, 100));
    return group;
}

int32_t spareNodes() { return internalStatic<int32_t>(VwQuadTree::staticClass(), "_NUM_CACHED_QUAD_TREES"); }

}  // namespace

// Bounds of any size give the pairs they hold, and the tree's nodes stay few: huge and infinite
// bounds once divided without end (the smallest size wrapped through a 32-bit int, or halves of
// infinity were infinity again), and infinite edges that made NaN filed nothing.
TEST_F(QuadTreeTest, AnyWorldBoundsGiveTheirPairsWithAFewNodes) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    struct Case {
        double x, y, width, height;
        size_t pairs;
    };
    for (Case c : {
             Case{-10, -10, 820, 820, 135}, Case{0, 0, 2e10, 2e10, 135}, Case{-1e10, -1e10, 2e10, 2e10, 135},
             Case{-1e300, -1e300, 2e300, 2e300, 135}, Case{0, 0, 1.7e308, 1.7e308, 135},  // the sizes' sum overflows
             Case{0, 0, inf, inf, 135}, Case{-inf, -inf, inf, inf, 135}, Case{0, 0, inf, 820, 135},
             Case{-inf, 0, 1000, 1000, 0},  // every edge at minus infinity: no object lies inside
             Case{398, 398, 5, 5, 54},      // smaller than the divisions: objects o0 to o10 reach it
         }) {
        SCOPED_TRACE(testing::Message() << "bounds " << c.x << ", " << c.y << ", " << c.width << ", " << c.height);
        VwG::worldBounds->set(c.x, c.y, c.width, c.height);
        VwQuadTree::clearCache();
        auto group = diagonal();
        pairs.clear();
        EXPECT_EQ(VwG::overlap(group, nullptr, recorder()), c.pairs > 0);
        EXPECT_EQ(pairs.size(), c.pairs);
        for (const auto& [a, b] : pairs) {
            const int i = std::stoi(a.substr(1)), j = std::stoi(b.substr(1));
            EXPECT_TRUE(i < j && j - i <= 9) << a << " " << b;
        }
        EXPECT_LE(spareNodes(), 64);  // every node made is back in the pool: a few dozen at most
        group->destroy();
    }
}

TEST_F(QuadTreeTest, BoundsThatAreNotNumbersAreRefusedAndNothingRuns) {
    constexpr double nan = std::numeric_limits<double>::quiet_NaN();
    auto group = diagonal();
    VwG::overlap(group);
    const int32_t nodes = spareNodes();
    struct Case {
        double x, y, width, height;
        const char* text;
    };
    for (Case c : {Case{nan, -10, 820, 820, "NaN, -10, 820, 820"}, Case{-10, nan, 820, 820, "-10, NaN, 820, 820"},
                   Case{-10, -10, nan, 820, "-10, -10, NaN, 820"}, Case{-10, -10, 820, nan, "-10, -10, 820, NaN"}}) {
        VwG::worldBounds->set(c.x, c.y, c.width, c.height);
        int calls = 0;
        const VwQuadTree::NotifyCallback count = [&](Ref<VwBasic>, Ref<VwBasic>) { ++calls; };
        try {
            VwG::overlap(group, nullptr, count);
            ADD_FAILURE() << c.text << " ran";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.message()), std::string("VwG.worldBounds (") + c.text +
                                                    ") holds no object: its x, y, width and height must be numbers");
        }
        EXPECT_THROW(VwG::collide(group), runtime::Error) << c.text;
        EXPECT_EQ(calls, 0) << c.text;
        EXPECT_EQ(spareNodes(), nodes) << c.text;
    }
    group->destroy();
}

// An overlap run from a callback of another is a test of its own: the outer one still hears every
// pair once, through its own callbacks, and the inner one finds its own pairs each time.
TEST_F(QuadTreeTest, AnOverlapInsideAnotherOverlapsCallbackIsACallOfItsOwn) {
    auto first = groupOf({object("a1", 100, 100), object("a2", 102, 100), object("a3", 104, 100)});
    auto second = groupOf({object("b1", 101, 101), object("b2", 103, 101), object("b3", 105, 101)});
    // Two crowds elsewhere, each tested within itself: three pairs each.
    auto crowd = groupOf({object("c1", 500, 500), object("c2", 502, 500), object("c3", 504, 500)});
    auto other = groupOf({object("d1", 600, 300), object("d2", 602, 300), object("d3", 604, 300)});
    const std::vector<Pair> all = {{"a1", "b1"}, {"a1", "b2"}, {"a1", "b3"}, {"a2", "b1"}, {"a2", "b2"},
                                   {"a2", "b3"}, {"a3", "b1"}, {"a3", "b2"}, {"a3", "b3"}};
    const std::vector<Pair> withoutA2 = {{"a1", "b1"}, {"a1", "b2"}, {"a1", "b3"},
                                         {"a3", "b1"}, {"a3", "b2"}, {"a3", "b3"}};
    std::vector<size_t> innerCounts;
    // An inner run, itself with an inner run of its own from its notify when `deeper`.
    const std::function<void(bool)> inner = [&](bool deeper) {
        size_t count = 0;
        VwG::overlap(crowd, nullptr, [&](Ref<VwBasic>, Ref<VwBasic>) {
            ++count;
            if (deeper) {
                size_t deepest = 0;
                VwG::overlap(other, nullptr, [&](Ref<VwBasic>, Ref<VwBasic>) { ++deepest; });
                innerCounts.push_back(deepest);
            }
        });
        innerCounts.push_back(count);
    };
    const auto vetoA2 = [](const Ref<VwBasic>& a) { return nameOf(a) != "a2"; };
    struct Case {
        const char* name;
        bool inNotify, inProcess, deeper, veto;
        std::vector<Pair> expected;
    };
    for (const Case& c : {
             Case{"in notify", true, false, false, false, all},
             Case{"in process", false, true, false, false, all},
             Case{"in a vetoing process", false, true, false, true, withoutA2},
             Case{"in notify with a vetoing process", true, false, false, true, withoutA2},
             Case{"two deep", true, false, true, false, all},
         }) {
        SCOPED_TRACE(c.name);
        pairs.clear();
        innerCounts.clear();
        const auto record = recorder();
        const VwQuadTree::NotifyCallback notify = [&](Ref<VwBasic> a, Ref<VwBasic> b) {
            record(a, b);
            if (c.inNotify) inner(c.deeper);
        };
        const VwQuadTree::ProcessCallback process = [&](Ref<VwBasic> a, Ref<VwBasic>) {
            if (c.inProcess) inner(c.deeper);
            return !c.veto || vetoA2(a);
        };
        EXPECT_TRUE(VwG::overlap(first, second, notify, process));
        std::sort(pairs.begin(), pairs.end());
        EXPECT_EQ(pairs, c.expected);
        // Each inner run heard its crowd's three pairs (and each deepest run its three).
        const size_t runs = c.inNotify ? c.expected.size() : all.size();
        EXPECT_EQ(innerCounts.size(), c.deeper ? runs * 4 : runs);
        for (size_t n : innerCounts) EXPECT_EQ(n, 3u);
    }
    // A collide inside an overlap separates its own pair and leaves the outer run whole.
    pairs.clear();
    auto left = object("left", 352, 350, 100, 100);
    left->last->set(350, 350);
    auto right = object("right", 446, 350, 100, 100);
    right->last->set(448, 350);
    int collides = 0, separated = 0;
    const auto record = recorder();
    EXPECT_TRUE(VwG::overlap(first, second, [&](Ref<VwBasic> a, Ref<VwBasic> b) {
        record(a, b);
        if (collides++ == 0 && VwG::collide(left, right)) ++separated;
    }));
    EXPECT_EQ(pairs.size(), 9u);
    EXPECT_EQ(separated, 1);
    EXPECT_DOUBLE_EQ(left->x(), 349);
    EXPECT_DOUBLE_EQ(right->x(), 449);
    for (const auto& g : {first, second, crowd, other}) g->destroy();
}

TEST(VwLinkedListTest, DestroyReturnsTheChainHeadFirstAndOnlyOnce) {
    VwLinkedList::clearCache();
    auto head = VwLinkedList::recycle();
    Ref<VwLinkedList> tail = head;
    std::vector<VwLinkedList*> chain{head.get()};
    for (int i = 0; i < 3; ++i) {
        tail->next = VwLinkedList::recycle();
        tail = tail->next;
        chain.push_back(tail.get());
    }
    head->destroy();
    EXPECT_EQ(internalStatic<int32_t>(VwLinkedList::staticClass(), "_NUM_CACHED_VW_LIST"), 4);
    std::vector<VwLinkedList*> pool;
    for (VwLinkedList* c =
             internalStatic<runtime::Ref<VwLinkedList>>(VwLinkedList::staticClass(), "_cachedListsHead").get();
         c; c = c->next.get())
        pool.push_back(c);
    EXPECT_EQ(pool, chain);
    tail->destroy();  // already back: nothing changes
    head->destroy();
    EXPECT_EQ(internalStatic<int32_t>(VwLinkedList::staticClass(), "_NUM_CACHED_VW_LIST"), 4);
    EXPECT_EQ(VwLinkedList::recycle().get(), chain[0]);
    EXPECT_EQ(internalStatic<int32_t>(VwLinkedList::staticClass(), "_NUM_CACHED_VW_LIST"), 3);
    VwLinkedList::clearCache();
    EXPECT_EQ(internalStatic<int32_t>(VwLinkedList::staticClass(), "_NUM_CACHED_VW_LIST"), 0);
}

TEST(VwLinkedListTest, DestroyingAVeryLongChainDoesNotNestOneCallPerCell) {
    // A million cells would overflow the stack with one nested call per cell.
    auto head = VwLinkedList::recycle();
    VwLinkedList* tail = head.get();
    for (int i = 0; i < 1000000; ++i) {
        tail->next = VwLinkedList::recycle();
        tail = tail->next.get();
    }
    head->destroy();
    EXPECT_GE(internalStatic<int32_t>(VwLinkedList::staticClass(), "_NUM_CACHED_VW_LIST"), 1000001);
    VwLinkedList::clearCache();
}
