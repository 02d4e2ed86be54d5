#include <gtest/gtest.h>

#include <cmath>

#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"

using namespace runtime;

TEST(Dynamic, TypesAndConversions) {
    struct Case {
        Dynamic value;
        Dynamic::Type type;
        bool b;
        int32_t i;
        double f;
        const char* text;
    };
    const Case cases[] = {
        {Dynamic(), Dynamic::Type::Null, false, 0, 0.0, "null"},
        {Dynamic(true), Dynamic::Type::Bool, true, 1, 1.0, "true"},
        {Dynamic(7), Dynamic::Type::Int, true, 7, 7.0, "7"},
        {Dynamic(2.0), Dynamic::Type::Float, true, 2, 2.0, "2"},
        {Dynamic(-2.75), Dynamic::Type::Float, true, -2, -2.75, "-2.75"},
        {Dynamic("abc"), Dynamic::Type::String, false, 0, 0.0, "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.value.type(), c.type);
        EXPECT_EQ(c.value.toBool(), c.b);
        EXPECT_EQ(c.value.toInt(), c.i);
        EXPECT_EQ(c.value.toFloat(), c.f);
        EXPECT_EQ(c.value.toString(), c.text);
    }
}

TEST(Dynamic, EqualityByValueForNumbersAndTextByIdentityForObjects) {
    EXPECT_EQ(Dynamic(1), Dynamic(1.0));
    EXPECT_FALSE(Dynamic(1) == Dynamic("1"));
    EXPECT_EQ(Dynamic("a"), Dynamic(std::string("a")));
    EXPECT_EQ(Dynamic(), Dynamic(nullptr));
    auto r1 = record({{"a", 1}});
    auto r2 = record({{"a", 1}});
    EXPECT_EQ(Dynamic(r1), Dynamic(r1));
    EXPECT_FALSE(Dynamic(r1) == Dynamic(r2));
    EXPECT_FALSE(Dynamic(std::nan("")) == Dynamic(std::nan("")));
}

TEST(Dynamic, RecordsKeepInsertionOrderAndShareByReference) {
    auto r = record({{"b", 1}, {"a", "x"}});
    r->set("c", 2.5);
    r->set("b", 3);
    EXPECT_EQ(r->toString(), "{ b : 3, a : x, c : 2.5 }");
    Dynamic d(r);
    d.asRecord()->set("d", true);
    EXPECT_TRUE(r->has("d"));
    EXPECT_TRUE(r->remove("a"));
    EXPECT_FALSE(r->remove("a"));
    EXPECT_TRUE(r->get("a").isNull());
}

TEST(Dynamic, ArraysAndObjectsKeepTheirKind) {
    auto a = make<Array>(std::vector<Dynamic>{1, "two", Dynamic()});
    Dynamic d(a);
    EXPECT_TRUE(d.isArray());
    EXPECT_EQ(d.toString(), "[1,two,null]");
    Ref<Object> asObject = a;
    Dynamic viaBase(asObject);
    EXPECT_TRUE(viaBase.isArray());
    EXPECT_EQ(viaBase.asArray(), a);
    EXPECT_TRUE(Dynamic(Ref<Array>()).isNull());
}

TEST(Dynamic, FunctionValuesCallAndCompareByIdentity) {
    DynFunction add = [](const Args& args) { return Dynamic(args.at(0).toFloat() + args.at(1).toFloat()); };
    Dynamic d(add);
    EXPECT_EQ(d.call({1, 2.5}).toFloat(), 3.5);
    EXPECT_EQ(d, Dynamic(add));
    EXPECT_TRUE(Dynamic(5).call({}).isNull());
}

TEST(Dynamic, TypedFunctionsCrossAsDynamicKeepingIdentity) {
    int calls = 0;
    Function<void(int)> typed = [&calls](int n) { calls += n; };
    Dynamic d = toDynamic(typed);
    d.call({3});
    EXPECT_EQ(calls, 3);
    Function<void(int)> back = Convert<Function<void(int)>>::from(d);
    back(2);
    EXPECT_EQ(calls, 5);
    EXPECT_TRUE(back == typed);
}
