/*
 * Checks Dynamic values: their type tags and their conversions to bool, int, float and text, and
 * equality that compares numbers and text by value but records, arrays and functions by identity.
 * It also checks that records keep insertion order and are shared between copies, that arrays are
 * still recognised when held through an Object reference, and how self-referencing and deeply
 * nested values print. Typed functions cross into Dynamic and back without losing identity.
 */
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
    // Int 1 and Float 1.0 compare equal by value.
    EXPECT_EQ(Dynamic(1), Dynamic(1.0));
    EXPECT_FALSE(Dynamic(1) == Dynamic("1"));
    EXPECT_EQ(Dynamic("a"), Dynamic(std::string("a")));
    EXPECT_EQ(Dynamic(), Dynamic(nullptr));
    auto r1 = record({{"a", 1}});
    auto r2 = record({{"a", 1}});
    EXPECT_EQ(Dynamic(r1), Dynamic(r1));
    // Two records with equal contents are still different objects.
    EXPECT_FALSE(Dynamic(r1) == Dynamic(r2));
    // NaN is unequal even to itself.
    EXPECT_FALSE(Dynamic(std::nan("")) == Dynamic(std::nan("")));
}

TEST(Dynamic, RecordsKeepInsertionOrderAndShareByReference) {
    auto r = record({{"b", 1}, {"a", "x"}});
    r->set("c", 2.5);
    // Setting the existing key "b" replaces its value but keeps its first position.
    r->set("b", 3);
    EXPECT_EQ(r->toString(), "{ b : 3, a : x, c : 2.5 }");
    Dynamic d(r);
    // The Dynamic shares the record, so a key added through it shows up on r.
    d.asRecord()->set("d", true);
    EXPECT_TRUE(r->has("d"));
    EXPECT_TRUE(r->remove("a"));
    // remove reports whether the key was there, so a second removal returns false.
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
    // An Array held through an Object reference is still recognised as an array.
    EXPECT_TRUE(viaBase.isArray());
    EXPECT_EQ(viaBase.asArray(), a);
    EXPECT_TRUE(Dynamic(Ref<Array>()).isNull());
}

namespace {

// An object whose own text shows a value it holds, so a cycle can run through an object's toString.
class Holder : public Object {
public:
    // Prints the value it holds, so a print can run through this override and back into an Array.
    std::string toString() const override { return "Holder(" + held.toString() + ")"; }
    Dynamic held;
};

}  // namespace

TEST(Dynamic, AValueThatHoldsItselfPrintsEachValueOnceWithAMarkerWhereItComesBack) {
    auto selfArray = make<Array>(std::vector<Dynamic>{1});
    selfArray->items.push_back(selfArray);

    auto selfRecord = record({{"a", 1}});
    selfRecord->set("self", selfRecord);

    auto root = record({{"name", "root"}});
    auto children = make<Array>();
    // Each child points back to root, and root then holds the children, which closes the cycles.
    for (int i = 0; i < 2; ++i) children->items.push_back(record({{"parent", root}, {"i", i}}));
    root->set("children", children);

    // A value met twice side by side is no cycle: it prints in full each time.
    auto shared = make<Array>(std::vector<Dynamic>{1});
    auto twice = make<Array>(std::vector<Dynamic>{shared, shared});

    auto holder = make<Holder>();
    auto throughObject = make<Array>(std::vector<Dynamic>{holder});
    holder->held = throughObject;

    const struct {
        const char* name;
        Dynamic value;
        const char* text;
    } cases[] = {
        {"an array holding itself", selfArray, "[1,[...]]"},
        {"a record holding itself", selfRecord, "{ a : 1, self : {...} }"},
        {"children linking back", root,
         "{ name : root, children : [{ parent : {...}, i : 0 },{ parent : {...}, i : 1 }] }"},
        {"a child printed alone", children->items[0],
         "{ parent : { name : root, children : [{...},{ parent : {...}, i : 1 }] }, i : 0 }"},
        {"a value met twice", twice, "[[1],[1]]"},
        {"a cycle through an object's own text", throughObject, "[Holder([...])]"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.value.toString(), c.text);
        EXPECT_EQ(c.value.toString(), c.text);  // the markers of one printing do not reach the next
    }

    // Cuts each cycle the test built before the locals go out of scope.
    selfArray->items.clear();
    selfRecord->clear();
    root->clear();
    holder->held = nullptr;
}

TEST(Dynamic, NestingOfAnyDepthPrintsAndIsFreed) {
    // Deep enough that printing and freeing must not recurse once per level.
    constexpr int depth = 100000;
    Dynamic records = record({});
    Dynamic arrays = make<Array>();
    for (int i = 0; i < depth; ++i) {
        records = record({{"c", records}});
        arrays = make<Array>(std::vector<Dynamic>{arrays});
    }
    std::string recordText;
    for (int i = 0; i < depth; ++i) recordText += "{ c : ";
    recordText += "{}";
    for (int i = 0; i < depth; ++i) recordText += " }";
    EXPECT_EQ(records.toString(), recordText);
    // The innermost empty array adds one more pair of brackets than the loop's depth.
    EXPECT_EQ(arrays.toString(), std::string(depth + 1, '[') + std::string(depth + 1, ']'));
    records = nullptr;  // freed level after level, not inside one another
    arrays = nullptr;
}

TEST(Dynamic, FunctionValuesCallAndCompareByIdentity) {
    DynFunction add = [](const Args& args) { return Dynamic(args.at(0).toFloat() + args.at(1).toFloat()); };
    Dynamic d(add);
    EXPECT_EQ(d.call({1, 2.5}).toFloat(), 3.5);
    // Two Dynamics made from the same DynFunction compare equal by identity.
    EXPECT_EQ(d, Dynamic(add));
    // Calling a value that is not a function returns null.
    EXPECT_TRUE(Dynamic(5).call({}).isNull());
}

TEST(Dynamic, TypedFunctionsCrossAsDynamicKeepingIdentity) {
    int calls = 0;
    Function<void(int)> typed = [&calls](int n) { calls += n; };
    Dynamic d = toDynamic(typed);
    // The Int argument reaches the typed int parameter.
    d.call({3});
    EXPECT_EQ(calls, 3);
    Function<void(int)> back = Convert<Function<void(int)>>::from(d);
    back(2);
    EXPECT_EQ(calls, 5);
    // Converting back gives a Function equal to the original, and calls through it reach the same
    // lambda: 3 + 2 = 5.
    EXPECT_TRUE(back == typed);
}
