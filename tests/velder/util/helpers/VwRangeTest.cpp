/*
 * Checks VwRange's one-argument form, its equality, its text form and its reflection. A missing
 * end takes the start, both for an int range and for a Dynamic range with a null end. Equality
 * looks only at start and end. The class is then reached by its dotted name to list fields, set
 * one, create a range and call set.
 */
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "velder/util/helpers/VwRange.h"

using namespace velder;
using runtime::Dynamic;

TEST(VwRangeTest, AMissingEndIsTheStart) {
    // A single argument makes end equal to start, and active starts true.
    auto range = runtime::make<VwRange<int32_t>>(3);
    EXPECT_EQ(range->start, 3);
    EXPECT_EQ(range->end, 3);
    EXPECT_TRUE(range->active);
    range->active = false;
    // set returns the range itself and leaves active as it was.
    EXPECT_EQ(range->set(5), range);
    EXPECT_EQ(range->start, 5);
    EXPECT_EQ(range->end, 5);
    EXPECT_FALSE(range->active);
    range->set(1, 4);
    EXPECT_EQ(range->end, 4);
    // For values that can be null, a null end is a missing one.
    auto dynamicRange = runtime::make<VwRange<Dynamic>>(Dynamic("a"), Dynamic());
    // The null Dynamic end counts as missing, so end takes the start "a".
    EXPECT_EQ(dynamicRange->end, Dynamic("a"));
}

TEST(VwRangeTest, RangesAreEqualByStartAndEndWhateverTheirFlags) {
    auto a = runtime::make<VwRange<int32_t>>(3, 5);
    auto b = runtime::make<VwRange<int32_t>>(3, 5);
    b->active = false;
    // active plays no part in equality.
    EXPECT_TRUE(a->equals(b));
    EXPECT_FALSE(a->equals(runtime::make<VwRange<int32_t>>(3, 6)));
    EXPECT_FALSE(a->equals(runtime::make<VwRange<int32_t>>(4, 5)));
    auto one = runtime::make<VwRange<Dynamic>>(Dynamic(1), Dynamic(2));
    // Dynamic 1 and 1.0 compare equal, while the string "1" and the number 1 do not.
    EXPECT_TRUE(one->equals(runtime::make<VwRange<Dynamic>>(Dynamic(1.0), Dynamic(2.0))));
    EXPECT_FALSE(one->equals(runtime::make<VwRange<Dynamic>>(Dynamic("1"), Dynamic(2))));
}

TEST(VwRangeTest, TextFormAndAccessByName) {
    auto range = runtime::make<VwRange<int32_t>>(3, 5);
    EXPECT_EQ(range->toString(), "(start: 3 | end: 5)");
    const runtime::ClassInfo* info = runtime::ClassInfo::find("velder.util.helpers.VwRange");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(&range->classInfo(), info);
    // The fields are listed in declaration order: start, end, active.
    EXPECT_EQ(runtime::fieldNames(range.get()), (std::vector<std::string>{"start", "end", "active"}));
    runtime::setFieldByName(range.get(), "end", 9);
    EXPECT_EQ(range->end, 9);
    // create with one argument runs the one-argument form, so end is 7 as well.
    auto made = runtime::cast<VwRange<int32_t>>(info->create({7}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->start, 7);
    EXPECT_EQ(made->end, 7);
    // set is called by name with two arguments.
    runtime::getPropertyByName(made.get(), "set").call({2, 4});
    EXPECT_EQ(made->toString(), "(start: 2 | end: 4)");
}
