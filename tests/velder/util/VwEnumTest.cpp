/*
 * Tests four enumerations whose values are single shared objects. Each value has a name, an index
 * in declaration order and the text "Enum.NAME", and is registered under its enumeration's dotted
 * class name. Values can be read by name through the registry but not replaced, and create makes
 * only known names given no arguments.
 */
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "velder/util/VwAxes.h"
#include "velder/util/VwHorizontalAlign.h"
#include "velder/util/VwSaveStatus.h"
#include "velder/util/VwVerticalAlign.h"

using namespace velder;
using runtime::ClassInfo;
using runtime::Ref;

namespace {

// One expected row per value: the value itself, its enumeration's registered name, its name, index
// and text.
struct EnumCase {
    Ref<VwEnum> value;
    const char* dottedName;
    const char* name;
    int32_t index;
    const char* text;
};

std::vector<EnumCase> allValues() {
    return {
        {VwAxes::X(), "velder.util.VwAxes", "X", 0, "VwAxes.X"},
        {VwAxes::Y(), "velder.util.VwAxes", "Y", 1, "VwAxes.Y"},
        {VwAxes::XY(), "velder.util.VwAxes", "XY", 2, "VwAxes.XY"},
        {VwHorizontalAlign::LEFT(), "velder.util.VwHorizontalAlign", "LEFT", 0, "VwHorizontalAlign.LEFT"},
        {VwHorizontalAlign::CENTER(), "velder.util.VwHorizontalAlign", "CENTER", 1, "VwHorizontalAlign.CENTER"},
        {VwHorizontalAlign::RIGHT(), "velder.util.VwHorizontalAlign", "RIGHT", 2, "VwHorizontalAlign.RIGHT"},
        {VwVerticalAlign::TOP(), "velder.util.VwVerticalAlign", "TOP", 0, "VwVerticalAlign.TOP"},
        {VwVerticalAlign::CENTER(), "velder.util.VwVerticalAlign", "CENTER", 1, "VwVerticalAlign.CENTER"},
        {VwVerticalAlign::BOTTOM(), "velder.util.VwVerticalAlign", "BOTTOM", 2, "VwVerticalAlign.BOTTOM"},
        {VwSaveStatus::SUCCESS(), "velder.util.VwSaveStatus", "SUCCESS", 0, "VwSaveStatus.SUCCESS"},
        {VwSaveStatus::PENDING(), "velder.util.VwSaveStatus", "PENDING", 1, "VwSaveStatus.PENDING"},
        {VwSaveStatus::ERROR(), "velder.util.VwSaveStatus", "ERROR", 2, "VwSaveStatus.ERROR"},
    };
}

}  // namespace

// The "name" and "index" properties read by name must match the members.
TEST(VwEnumTest, ValuesHaveNameIndexTextAndTheirEnumerationsRegisteredName) {
    for (const auto& c : allValues()) {
        SCOPED_TRACE(c.text);
        ASSERT_TRUE(c.value);
        EXPECT_EQ(c.value->name(), c.name);
        EXPECT_EQ(c.value->index(), c.index);
        EXPECT_EQ(c.value->toString(), c.text);
        EXPECT_EQ(c.value->classInfo().name(), c.dottedName);
        EXPECT_EQ(runtime::getPropertyByName(c.value.get(), "name"), runtime::Dynamic(c.name));
        EXPECT_EQ(runtime::getPropertyByName(c.value.get(), "index"), runtime::Dynamic(c.index));
        // The value's text form is also what a dynamic value of it prints.
        EXPECT_EQ(runtime::Dynamic(c.value).toString(), c.text);
    }
}

// Refs compare by object, so each accessor must return the same object on every call.
TEST(VwEnumTest, EveryValueExistsOnceAndEqualsOnlyItself) {
    const auto values = allValues();
    for (size_t i = 0; i < values.size(); ++i)
        for (size_t j = 0; j < values.size(); ++j)
            EXPECT_EQ(values[i].value == values[j].value, i == j) << i << "," << j;
    // Same name and index, different enumerations.
    EXPECT_NE(Ref<VwEnum>(VwHorizontalAlign::CENTER()), Ref<VwEnum>(VwVerticalAlign::CENTER()));
    // values() lists the values in index order.
    EXPECT_EQ(VwAxes::XY(), VwAxes::values()[2]);
}

TEST(VwEnumTest, ValuesAreReadByNameFromTheirEnumeration) {
    for (const auto& c : allValues()) {
        const ClassInfo* info = ClassInfo::find(c.dottedName);
        ASSERT_NE(info, nullptr) << c.dottedName;
        EXPECT_EQ(info->readStatic(c.name).asObject(), Ref<runtime::Object>(c.value)) << c.text;
    }
    const ClassInfo* axes = ClassInfo::find("velder.util.VwAxes");
    // Unknown names, a wrong case, an empty name and another enumeration's value name all read
    // null.
    for (const char* unknown : {"Z", "xy", "", "CENTER"}) EXPECT_TRUE(axes->readStatic(unknown).isNull()) << unknown;
    EXPECT_EQ(VwAxes::byName("XY"), VwAxes::XY());
    EXPECT_EQ(VwAxes::byName("Z"), nullptr);
    EXPECT_EQ(VwVerticalAlign::byName("LEFT"), nullptr);
    // The values cannot be replaced through the registry.
    axes->writeStatic("X", runtime::Dynamic(VwAxes::Y()));
    EXPECT_EQ(axes->readStatic("X").asObject(), Ref<runtime::Object>(VwAxes::X()));
}

// create throws runtime::Error for an unknown name, for any argument, and for a name that belongs
// to another enumeration. An empty argument list is accepted.
TEST(VwEnumTest, MakingAValueByNameAcceptsOnlyValueNamesWithoutArguments) {
    EXPECT_EQ(VwAxes::create("Y"), VwAxes::Y());
    EXPECT_EQ(VwSaveStatus::create("ERROR", {}), VwSaveStatus::ERROR());
    EXPECT_THROW(VwAxes::create("Z"), runtime::Error);
    EXPECT_THROW(VwAxes::create("X", {runtime::Dynamic(1)}), runtime::Error);
    EXPECT_THROW(VwHorizontalAlign::create("TOP"), runtime::Error);
}
