/*
 * Tests the array helpers both through their typed C++ templates and by name on dynamic runtime
 * arrays. The helpers covered are shortening, fast removal, swap-and-pop, clearing, last, value
 * equality and membership, flattening, and stable sorting. Items are compared by identity.
 * Clearing is checked on nested, self-holding and very deep arrays. Stable sorting is checked
 * against std::stable_sort and against comparators that contradict themselves.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/VwArrayUtil.h"

using namespace velder;
using runtime::Array;
using runtime::Dynamic;
using runtime::Ref;

namespace {

using Ints = std::vector<int32_t>;

// Builds a reference-counted runtime array from the given values.
Ref<Array> array(std::vector<Dynamic> items) { return runtime::make<Array>(std::move(items)); }

// Looks the helper class up by its registered name and calls the named static function with
// dynamic arguments.
Dynamic callByName(const char* name, runtime::Args args) {
    const runtime::ClassInfo* info = runtime::ClassInfo::find("velder.util.VwArrayUtil");
    return info->readStatic(name).call(args);
}

// An empty runtime object, so that distinct instances differ only by identity.
struct Item : runtime::Object {};

}  // namespace

TEST(VwArrayUtilTest, SetLengthOnlyShortens) {
    struct Case {
        int32_t length;
        Ints expected;
    };
    // A length below the size cuts the tail. A length equal to or above the size, or negative,
    // leaves the vector alone, and 0 empties it.
    for (const Case& c :
         {Case{2, {1, 2}}, Case{4, {1, 2, 3, 4}}, Case{5, {1, 2, 3, 4}}, Case{-1, {1, 2, 3, 4}}, Case{0, {}}}) {
        Ints values{1, 2, 3, 4};
        // The same vector is returned by reference, not a copy.
        EXPECT_EQ(&VwArrayUtil::setLength(values, c.length), &values);
        EXPECT_EQ(values, c.expected) << c.length;
    }
}

TEST(VwArrayUtilTest, FastSpliceMovesTheLastElementIntoTheGap) {
    auto a = runtime::make<Item>(), b = runtime::make<Item>(), c = runtime::make<Item>(), d = runtime::make<Item>();
    struct Case {
        Ref<Item> removed;
        std::vector<Ref<Item>> expected;
    };
    // Removing b at index 1 moves the last item d into its place, giving a, d, c. Removing the
    // last item just drops it, and an item not present changes nothing.
    for (const Case& k :
         {Case{b, {a, d, c}}, Case{d, {a, b, c}}, Case{a, {d, b, c}}, Case{runtime::make<Item>(), {a, b, c, d}}}) {
        std::vector<Ref<Item>> items{a, b, c, d};
        VwArrayUtil::fastSplice(items, k.removed);
        EXPECT_EQ(items, k.expected);
    }
    // Only the first occurrence goes.
    Ints twice{5, 1, 5, 2};
    // The 5 at index 0 is removed and the last value 2 fills the gap, so the later 5 stays.
    EXPECT_EQ(VwArrayUtil::fastSplice(twice, 5), (Ints{2, 1, 5}));
}

TEST(VwArrayUtilTest, SwapAndPopIgnoresIndexesOutsideTheArray) {
    Ints values{1, 2, 3};
    // Starting from {1,2,3}, index 0 takes the last value, giving {3,2}, and index 1 then pops,
    // giving {3}. Index 1 again and index -1 are outside and ignored. Index 0 then empties the
    // vector, and on an empty vector it does nothing.
    EXPECT_EQ(VwArrayUtil::swapAndPop(values, 0), (Ints{3, 2}));
    EXPECT_EQ(VwArrayUtil::swapAndPop(values, 1), (Ints{3}));
    EXPECT_EQ(VwArrayUtil::swapAndPop(values, 1), (Ints{3}));
    EXPECT_EQ(VwArrayUtil::swapAndPop(values, -1), (Ints{3}));
    EXPECT_EQ(VwArrayUtil::swapAndPop(values, 0), Ints{});
    EXPECT_EQ(VwArrayUtil::swapAndPop(values, 0), Ints{});
}

TEST(VwArrayUtilTest, ClearArrayEmptiesInnerArraysOnlyWhenRecursive) {
    EXPECT_EQ(VwArrayUtil::clearArray<Dynamic>(nullptr), nullptr);
    for (bool recursive : {false, true}) {
        auto inner = array({2, 3});
        auto deeper = array({4});
        inner->items.push_back(deeper);
        // The outer vector holds 1 and inner, and inner holds 2, 3 and deeper, so the arrays nest
        // two levels down.
        std::vector<Dynamic> outer{1, inner};
        EXPECT_EQ(VwArrayUtil::clearArray(&outer, recursive), &outer);
        EXPECT_TRUE(outer.empty());
        // Without recursion only the outer vector is emptied; inner keeps its three items and
        // deeper its one.
        EXPECT_EQ(inner->items.size(), recursive ? 0u : 3u) << recursive;
        EXPECT_EQ(deeper->items.size(), recursive ? 0u : 1u) << recursive;
    }
    // Recursion also works when the element type is an array reference rather than a Dynamic.
    std::vector<Ref<Array>> arrays{array({1}), array({array({2})})};
    auto second = arrays[1];
    VwArrayUtil::clearArray(&arrays, true);
    EXPECT_TRUE(arrays.empty());
    EXPECT_TRUE(second->items.empty());
}

// An array holding itself, and two holding each other: clearing ends, and leaves no
// cycle behind (the leak checker sees the arrays freed).
TEST(VwArrayUtilTest, ClearArrayEndsOnArraysThatHoldThemselves) {
    auto self = array({1, 2});
    // Self becomes [1, self, 2, other] and other holds self, so self holds itself both directly
    // and through other.
    self->items.insert(self->items.begin() + 1, Dynamic(self));
    auto other = array({self});
    self->items.push_back(other);
    EXPECT_EQ(VwArrayUtil::clearArrayDynamic(self, true), self);
    EXPECT_TRUE(self->items.empty());
    EXPECT_TRUE(other->items.empty());

    auto loop = array({});
    loop->items.push_back(loop);
    VwArrayUtil::clearArrayDynamic(loop, false);
    EXPECT_TRUE(loop->items.empty());
}

TEST(VwArrayUtilTest, ClearArrayHandlesDeepNestingWithoutRecursion) {
    auto root = array({});
    auto current = root;
    // The chain is 100000 arrays deep, and clearing from the root must reach and empty the
    // innermost.
    for (int i = 0; i < 100000; ++i) {
        auto next = array({i});
        current->items.push_back(next);
        current = next;
    }
    VwArrayUtil::clearArrayDynamic(root, true);
    EXPECT_TRUE(root->items.empty());
    EXPECT_TRUE(current->items.empty());
}

TEST(VwArrayUtilTest, LastEqualsAndContainsCompareValues) {
    std::vector<Dynamic> empty;
    // A null pointer and an empty vector both give a null Dynamic rather than failing.
    EXPECT_TRUE(VwArrayUtil::last<Dynamic>(nullptr).isNull());
    EXPECT_TRUE(VwArrayUtil::last(&empty).isNull());
    std::vector<Dynamic> oneTwo{1, 2};
    EXPECT_EQ(VwArrayUtil::last(&oneTwo), Dynamic(2));

    struct Case {
        std::vector<Dynamic>* a;
        std::vector<Dynamic>* b;
        bool equal;
    };
    std::vector<Dynamic> same{1, 2}, longer{1, 2, 3}, one{1}, oneFloat{1.0}, nan{std::nan("")}, text{"1"},
        boolean{true};
    // Two nulls are equal, but null and empty are not. Int 1 equals Float 1.0, NaN never equals
    // itself, and a number never equals text or a boolean.
    for (const Case& c : {Case{nullptr, nullptr, true}, Case{nullptr, &empty, false}, Case{&empty, nullptr, false},
                          Case{&oneTwo, &same, true}, Case{&oneTwo, &longer, false}, Case{&one, &oneFloat, true},
                          Case{&nan, &nan, false}, Case{&one, &text, false}, Case{&one, &boolean, false}}) {
        EXPECT_EQ(VwArrayUtil::equals(c.a, c.b), c.equal);
    }
    // Membership uses the same value comparison: 2.0 finds 2, while "2" does not, and an empty
    // vector contains not even null.
    EXPECT_TRUE(VwArrayUtil::contains(oneTwo, Dynamic(2)));
    EXPECT_TRUE(VwArrayUtil::contains(oneTwo, Dynamic(2.0)));
    EXPECT_FALSE(VwArrayUtil::contains(oneTwo, Dynamic("2")));
    EXPECT_FALSE(VwArrayUtil::contains(empty, Dynamic()));
    auto item = runtime::make<Item>();
    std::vector<Ref<Item>> items{item};
    EXPECT_TRUE(VwArrayUtil::contains(items, item));
    EXPECT_FALSE(VwArrayUtil::contains(items, runtime::make<Item>()));
}

TEST(VwArrayUtilTest, Flatten2DArrayAppendsRowAfterRow) {
    std::vector<Ints> rows{{1, 2}, {}, {3}};
    // The empty row adds nothing, and the rows themselves are left in place.
    EXPECT_EQ(VwArrayUtil::flatten2DArray(rows), (Ints{1, 2, 3}));
    EXPECT_EQ(rows.size(), 3u);
}

TEST(VwArrayUtilTest, FunctionsAreCalledByNameOnDynamicArrays) {
    auto values = array({1, 2, 3, 4});
    // Reached by name, setLength returns the very array it shortened.
    EXPECT_EQ(callByName("setLength_Int", {values, 2}).asArray(), values);
    EXPECT_EQ(values->toString(), "[1,2]");
    values = array({1, 2, 3, 4});
    // Value 2 at index 1 is removed and the last value 4 fills the gap, giving [1,4,3].
    // Swap-and-pop at index 0 then gives [3,4].
    callByName("fastSplice_velder_tweens_VwTween", {values, 2});
    EXPECT_EQ(values->toString(), "[1,4,3]");
    callByName("swapAndPop_fastSplice_T", {values, 0});
    EXPECT_EQ(values->toString(), "[3,4]");
    EXPECT_EQ(callByName("last", {values}), Dynamic(4));
    EXPECT_TRUE(callByName("last", {Dynamic()}).isNull());
    EXPECT_EQ(callByName("equals", {array({1}), array({1.0})}), Dynamic(true));
    EXPECT_EQ(callByName("contains", {values, 3}), Dynamic(true));
    EXPECT_EQ(callByName("flatten2DArray_Int", {array({array({1, 2}), array({}), array({3})})}).toString(), "[1,2,3]");
    auto nested = array({1, array({2, 3})});
    auto inner = nested->items[1].asArray();
    // Called with one argument, clearArray leaves the inner array's two items in place; a null
    // array comes back as null.
    callByName("clearArray", {nested});  // recursive defaults to false
    EXPECT_EQ(inner->items.size(), 2u);
    EXPECT_TRUE(callByName("clearArray", {Dynamic(), true}).isNull());
}

TEST(VwArrayUtilTest, StableSortKeepsTheOrderOfEqualKeys) {
    // Sizes about the insertion runs and the merges: keys with many repeats, each tagged with where it began.
    std::mt19937 random(3);
    // Keys drawn from 0 to 9 repeat often, and each item keeps its starting index. Any reordering
    // of equal keys therefore shows up when compared with std::stable_sort.
    for (size_t size : {0, 1, 2, 15, 16, 17, 33, 100, 1000}) {
        std::vector<std::pair<int, size_t>> items;
        for (size_t i = 0; i < size; ++i) items.emplace_back(static_cast<int>(random() % 10), i);
        auto expected = items;
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        VwArrayUtil::stableSort(items.begin(), items.end(),
                                [](const auto& a, const auto& b) { return a.first < b.first; });
        EXPECT_EQ(items, expected) << size;
    }
}

TEST(VwArrayUtilTest, StableSortStaysInsideTheRangeWhateverTheComparisonAnswers) {
    // Answers drawn at random contradict each other: the elements must all stay, in some order.
    std::mt19937 random(5);
    for (size_t size : {2, 16, 17, 300, 1000}) {
        std::vector<Ref<Item>> items;
        for (size_t i = 0; i < size; ++i) items.push_back(runtime::make<Item>());
        for (int round = 0; round < 20; ++round) {
            auto sorted = items;
            VwArrayUtil::stableSort(sorted.begin(), sorted.end(),
                                    [&](const Ref<Item>&, const Ref<Item>&) { return random() % 2 == 0; });
            ASSERT_TRUE(std::is_permutation(sorted.begin(), sorted.end(), items.begin(), items.end())) << size;
        }
    }
}
