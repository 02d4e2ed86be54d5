/*
 * Looks up the MouseRecord class by its registered name, builds one through reflection from four
 * dynamic values, and checks that they land in x, y, button and wheel in that order.
 */
#include "velder/input/MouseRecord.h"

#include <gtest/gtest.h>

using namespace runtime;

TEST(MouseRecordTest, MadeByNameFromItsFourValuesInOrder) {
    const ClassInfo* info = ClassInfo::find("velder.system.replay.MouseRecord");
    ASSERT_NE(info, nullptr);
    const Ref<Object> record = info->create({Dynamic(12), Dynamic(-3), Dynamic(2), Dynamic(1)});
    ASSERT_TRUE(record);
    EXPECT_EQ(getFieldByName(record.get(), "x").toString(), "12");
    EXPECT_EQ(getFieldByName(record.get(), "y").toString(), "-3");
    EXPECT_EQ(getFieldByName(record.get(), "button").toString(), "2");
    EXPECT_EQ(getFieldByName(record.get(), "wheel").toString(), "1");
}
