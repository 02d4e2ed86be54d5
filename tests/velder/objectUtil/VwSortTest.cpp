/*
 * Checks VwSort's two comparisons and its sort on plain vectors, typed groups and sprite groups,
 * then reaches the same names through ClassInfo. objectsAt makes objects at given heights, and
 * names spells a list as letters by position, so an order such as "bedac__" is compared as one
 * string. Each test builds its own objects.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/VwObject.h"
#include "velder/VwSprite.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/group/VwTypedSpriteGroup.h"
#include "velder/objectUtil/VwSort.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// Objects at the given heights, named a, b, c, … in that order.
std::vector<Ref<VwObject>> objectsAt(const std::vector<double>& heights) {
    std::vector<Ref<VwObject>> objects;
    // Each object sits at x 0 with the given y, so its index in the result is its letter.
    for (double y : heights) objects.push_back(make<VwObject>(0, y));
    return objects;
}

// The entries as the names of the objects they hold ("_" for an empty slot, "g" for anything else).
template <class List>
std::string names(const List& list, const std::vector<Ref<VwObject>>& named) {
    std::string s;
    for (const auto& entry : list) {
        if (!entry) {
            s += "_";
            continue;
        }
        size_t i = 0;
        while (i < named.size() && named[i].get() != entry.get()) ++i;
        // Entries are matched by pointer identity, so objects of equal height still get different
        // letters.
        s += i < named.size() ? static_cast<char>('a' + i) : 'g';
    }
    return s;
}

}  // namespace

// Per the table, byValues returns the order itself when a < b, its negation when a > b, and 0 for
// equal or NaN values. INT32_MIN, whose negation does not fit, is expected back unchanged.
TEST(VwSortTest, ByValuesFollowsTheOrder) {
    const double nan = std::nan("");
    struct Case {
        int32_t order;
        double a, b;
        int32_t expected;
    };
    for (const Case& c :
         {Case{VwSort::ASCENDING, 1, 2, -1}, Case{VwSort::ASCENDING, 2, 1, 1}, Case{VwSort::DESCENDING, 1, 2, 1},
          Case{VwSort::DESCENDING, 2, 1, -1}, Case{VwSort::ASCENDING, 3, 3, 0}, Case{VwSort::DESCENDING, 3, 3, 0},
          Case{VwSort::ASCENDING, nan, 1, 0}, Case{VwSort::DESCENDING, 1, nan, 0}, Case{5, 1, 2, 5}, Case{5, 2, 1, -5},
          Case{INT32_MIN, 2, 1, INT32_MIN}}) {
        EXPECT_EQ(VwSort::byValues(c.order, c.a, c.b), c.expected) << c.order << " " << c.a << " " << c.b;
    }
}

// Heights are a3 b1 c3 d2 e1. Ascending gives b e d a c, with ties kept in their earlier order,
// and descending from there gives a c d b e. Null slots end last either way.
TEST(VwSortTest, SortByYIsStableAndPutsEmptyEntriesLast) {
    const auto named = objectsAt({3, 1, 3, 2, 1});
    std::vector<Ref<VwObject>> objects{named[0], nullptr, named[1], named[2], nullptr, named[3], named[4]};
    VwSort::sort(objects, VwSort::byY, VwSort::ASCENDING);
    EXPECT_EQ(names(objects, named), "bedac__");
    VwSort::sort(objects, VwSort::byY, VwSort::DESCENDING);
    EXPECT_EQ(names(objects, named), "acdbe__");

    // Empty and all-null lists come back as they were.
    std::vector<Ref<VwObject>> empty;
    VwSort::sort(empty, VwSort::byY);
    EXPECT_TRUE(empty.empty());
    std::vector<Ref<VwObject>> onlyEmpty{nullptr, nullptr};
    VwSort::sort(onlyEmpty, VwSort::byY);
    EXPECT_EQ(names(onlyEmpty, named), "__");
}

TEST(VwSortTest, SortKeepsEveryEntryWhateverTheComparisonAnswers) {
    // A comparison drawn at random, as a shuffle by sort gives: some order, every entry kept, empty ones last.
    std::mt19937 random(11);
    // Seed 11 makes every run repeat. All 200 objects share height 0, and one null sits at index
    // 50.
    std::vector<double> heights(200);
    const auto named = objectsAt(heights);
    std::vector<Ref<VwObject>> objects = named;
    objects.insert(objects.begin() + 50, nullptr);
    for (int round = 0; round < 20; ++round) {
        VwSort::sort(objects, [&](int32_t, const Ref<VwObject>&, const Ref<VwObject>&) {
            return static_cast<int32_t>(random() % 3) - 1;
        });
        ASSERT_EQ(objects.back(), nullptr);
        ASSERT_TRUE(std::is_permutation(objects.begin(), objects.end() - 1, named.begin(), named.end()));
    }
}

// a is at y 2 and b at y 1. Null and a member without a y, such as a group, come after an object
// in either order and tie with each other.
TEST(VwSortTest, ByYReadsTheStoredYAndPutsMembersWithoutOneLast) {
    const auto named = objectsAt({2, 1});
    const Ref<VwBasic> a = named[0], b = named[1], group = make<VwGroup>();
    struct Case {
        int32_t order;
        Ref<VwBasic> first, second;
        int32_t expected;
    };
    for (const Case& c :
         {Case{VwSort::ASCENDING, b, a, -1}, Case{VwSort::ASCENDING, a, b, 1}, Case{VwSort::DESCENDING, a, b, -1},
          Case{VwSort::ASCENDING, a, a, 0}, Case{VwSort::ASCENDING, a, nullptr, -1},
          Case{VwSort::DESCENDING, nullptr, a, 1}, Case{VwSort::DESCENDING, a, group, -1},
          Case{VwSort::ASCENDING, group, nullptr, 0}, Case{VwSort::ASCENDING, nullptr, nullptr, 0}}) {
        EXPECT_EQ(VwSort::byY(c.order, c.first, c.second), c.expected)
            << c.order << " " << names(std::vector{c.first, c.second}, named);
    }
}

// What a game writes to draw its lower objects in front: the group's own sort with byY.
TEST(VwSortTest, AGroupOfObjectsSortsByYInBothOrders) {
    // Heights are a30 b10 c20 d10. After gone is removed, the list reads a, group, empty, d, c, b.
    const auto named = objectsAt({30, 10, 20, 10});
    const auto gone = make<VwObject>();
    auto group = make<VwTypedGroup<VwObject>>();
    for (const auto& member : std::vector<Ref<VwBasic>>{named[0], make<VwGroup>(), gone, named[3], named[2], named[1]})
        group->VwGroup::add(member);
    group->remove(gone);  // leaves an empty slot
    EXPECT_EQ(names(*group->members, named), "ag_dcb");

    // Ascending puts d before b as the two 10s, then c, a, the group and the empty slot, so d is
    // the first alive member.
    group->sort(VwSort::byY);
    EXPECT_EQ(names(*group->members, named), "dbcag_");
    EXPECT_EQ(group->getFirstAlive(), named[3]);
    group->sort(VwSort::byY, VwSort::DESCENDING);
    EXPECT_EQ(names(*group->members, named), "acdbg_");
    EXPECT_EQ(group->getFirstAlive(), named[0]);
}

TEST(VwSortTest, ASpriteGroupSortsItsSpritesByY) {
    std::vector<Ref<VwObject>> named;
    auto group = make<VwTypedSpriteGroup>();
    // Sprites at y 5, -5 and 0 become a, b and c.
    for (double y : {5.0, -5.0, 0.0}) {
        auto sprite = make<VwSprite>(0, y);
        named.push_back(sprite);
        group->add(sprite);
    }
    group->sort(VwSort::byY);
    EXPECT_EQ(names(*group->get_members(), named), "bca");
    group->sort(VwSort::byY, VwSort::DESCENDING);
    EXPECT_EQ(names(*group->get_members(), named), "acb");
    group->destroy();
}

TEST(VwSortTest, ConstantsAndComparisonAreReadByName) {
    // The class is found by the name "velder.util.VwSort". Writing ASCENDING through it leaves the
    // C++ constant at -1, and both comparisons can be called by name with Dynamic arguments.
    const runtime::ClassInfo* info = runtime::ClassInfo::find("velder.util.VwSort");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->readStatic("ASCENDING"), runtime::Dynamic(-1));
    EXPECT_EQ(info->readStatic("DESCENDING"), runtime::Dynamic(1));
    info->writeStatic("ASCENDING", 7);
    EXPECT_EQ(VwSort::ASCENDING, -1);
    EXPECT_EQ(info->readStatic("byValues").call({VwSort::DESCENDING, 1.0, 2.0}), runtime::Dynamic(1));
    const auto objects = objectsAt({1, 2});
    EXPECT_EQ(info->readStatic("byY").call({VwSort::ASCENDING, objects[0], objects[1]}), runtime::Dynamic(-1));
}
