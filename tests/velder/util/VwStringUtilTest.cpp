#include <gtest/gtest.h>

#include "tests/support/FreshVwG.h"
#include "velder/VwG.h"
#include "velder/system/frontEnds/DebuggerFrontEnd.h"
#include "velder/util/VwStringUtil.h"

using runtime::Dynamic;
using velder::LabelValuePair;
using velder::VwStringUtil;

TEST(VwStringUtil, DebugStringOfLabelledValues) {
    struct Case {
        std::vector<std::pair<std::optional<std::string>, Dynamic>> pairs;
        const char* text;
    };
    const Case cases[] = {
        {{{"x", 1.23456}, {"y", 2}}, "(x: 1.235 | y: 2)"},
        {{{"x", -1.23456}, {"y", 0.5}}, "(x: -1.235 | y: 0.5)"},
        {{{"active", true}}, "(active: true)"},
        {{{"x", "abc"}}, "(x: abc)"},
        {{{"x", Dynamic()}}, "(x: null)"},
        {{{std::nullopt, 1}}, "(null: 1)"},
        {{{"x", " padded "}}, "(x:  padded)"},  // the end is trimmed
        {{}, "()"},
    };
    for (const auto& c : cases) {
        std::vector<runtime::Ref<LabelValuePair>> pairs;
        for (const auto& [label, value] : c.pairs) pairs.push_back(LabelValuePair::weak(label, value));
        EXPECT_EQ(VwStringUtil::getDebugString(pairs), c.text);
    }
}

TEST(VwStringUtil, PairsGoBackClearedAndOnlyOnce) {
    const auto& pool = LabelValuePair::get_pool();
    std::vector<runtime::Ref<LabelValuePair>> pairs{LabelValuePair::weak("a", 1), LabelValuePair::weak("b", 2)};
    pairs[0]->put();  // already a spare: not stored again
    const int32_t before = pool->get_length();
    VwStringUtil::getDebugString(pairs);
    EXPECT_EQ(pool->get_length(), before + 1);
    EXPECT_EQ(pairs.size(), 2u);
    for (const auto& pair : pairs) {
        EXPECT_FALSE(pair->label);
        EXPECT_TRUE(pair->value.isNull());
    }
    EXPECT_EQ(LabelValuePair::weak("c", 3), pairs[1]);
}

TEST(VwStringUtil, NumbersFollowTheDebuggerPrecision) {
    struct Case {
        int32_t precision;
        const char* text;
    };
    velder::test::FreshVwG fresh;
    for (const Case c :
         {Case{0, "(x: 3 | y: -2)"}, Case{2, "(x: 2.5 | y: -2.46)"}, Case{5, "(x: 2.5 | y: -2.45678)"}}) {
        velder::VwG::debugger->precision = c.precision;
        EXPECT_EQ(VwStringUtil::getDebugString({LabelValuePair::weak("x", 2.5), LabelValuePair::weak("y", -2.456779)}),
                  c.text);
    }
}
