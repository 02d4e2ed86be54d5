/*
 * Checks VwSort's comparison helper, its sort over lists of references, and its reflection by
 * name. byValues is checked case by case against the order, a NaN value and extreme order values.
 * sort runs on bodies with null entries, in both orders. The class's statics are then read,
 * written and called through its ClassInfo.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/VwSort.h"

using namespace velder;
using runtime::Ref;

namespace {

// Stands for a game object: only its stored y is read.
struct Body : runtime::Object {
    Body(double y, std::string name) : y(y), name(std::move(name)) {}
    double y;
    std::string name;
};

// Joins each body's one-letter name, with "_" for a null entry, so a whole ordering is checked as
// one string.
std::string names(const std::vector<Ref<Body>>& bodies) {
    std::string s;
    for (const auto& b : bodies) s += b ? b->name : "_";
    return s;
}

}  // namespace

TEST(VwSortTest, ByValuesFollowsTheOrder) {
    const double nan = std::nan("");
    struct Case {
        int32_t order;
        double a, b;
        int32_t expected;
    };
    // The result is the order itself when a < b and its negation when a > b, so order 5 gives 5
    // and -5. Equal values, and a NaN on either side, give 0. With INT32_MIN, which has no
    // positive counterpart in int32_t, the case a > b expects INT32_MIN back.
    for (const Case& c :
         {Case{VwSort::ASCENDING, 1, 2, -1}, Case{VwSort::ASCENDING, 2, 1, 1}, Case{VwSort::DESCENDING, 1, 2, 1},
          Case{VwSort::DESCENDING, 2, 1, -1}, Case{VwSort::ASCENDING, 3, 3, 0}, Case{VwSort::DESCENDING, 3, 3, 0},
          Case{VwSort::ASCENDING, nan, 1, 0}, Case{VwSort::DESCENDING, 1, nan, 0}, Case{5, 1, 2, 5}, Case{5, 2, 1, -5},
          Case{INT32_MIN, 2, 1, INT32_MIN}}) {
        EXPECT_EQ(VwSort::byValues(c.order, c.a, c.b), c.expected) << c.order << " " << c.a << " " << c.b;
    }
}

TEST(VwSortTest, SortByYIsStableAndPutsEmptyEntriesLast) {
    auto a = runtime::make<Body>(3, "a"), b = runtime::make<Body>(1, "b"), c = runtime::make<Body>(3, "c"),
         d = runtime::make<Body>(2, "d"), e = runtime::make<Body>(1, "e");
    std::vector<Ref<Body>> bodies{a, nullptr, b, c, nullptr, d, e};
    auto byY = [](int32_t order, const Ref<Body>& x, const Ref<Body>& y) { return VwSort::byY(order, x, y); };
    // Ascending: b and e (y 1) keep their input order, then d (2), then a and c (3) in input
    // order, and both nulls go to the end.
    VwSort::sort(bodies, byY, VwSort::ASCENDING);
    EXPECT_EQ(names(bodies), "bedac__");
    // Descending starts from the ascending result: the y-3 pair a, c first, then d, then b, e,
    // with the nulls still last rather than first.
    VwSort::sort(bodies, byY, VwSort::DESCENDING);
    EXPECT_EQ(names(bodies), "acdbe__");

    // An empty list, and a list of nulls only, come back unchanged under the default order.
    std::vector<Ref<Body>> empty;
    VwSort::sort(empty, byY);
    EXPECT_TRUE(empty.empty());
    std::vector<Ref<Body>> onlyEmpty{nullptr, nullptr};
    VwSort::sort(onlyEmpty, byY);
    EXPECT_EQ(names(onlyEmpty), "__");
}

TEST(VwSortTest, ConstantsAndComparisonAreReadByName) {
    const runtime::ClassInfo* info = runtime::ClassInfo::find("velder.util.VwSort");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->readStatic("ASCENDING"), runtime::Dynamic(-1));
    EXPECT_EQ(info->readStatic("DESCENDING"), runtime::Dynamic(1));
    // Writing ASCENDING by name must leave the C++ constant reading -1.
    info->writeStatic("ASCENDING", 7);
    EXPECT_EQ(VwSort::ASCENDING, -1);
    EXPECT_EQ(info->readStatic("byValues").call({VwSort::DESCENDING, 1.0, 2.0}), runtime::Dynamic(1));
}
