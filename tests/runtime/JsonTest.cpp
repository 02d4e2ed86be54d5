/*
 * Tests toJson and parseJson. Records keep field order, and the int, float and bool kinds, across
 * a round trip. Objects of registered classes are written as their fields and functions as null.
 * Writing refuses a value that holds itself, nesting past kJsonMaxDepth and text that is not
 * UTF-8, each with a "Cannot write JSON: " error. Reading refuses malformed or too deeply nested
 * text. The helpers nested and bottom build and measure chains of records for the depth checks.
 */
#include "runtime/Json.h"

#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"

#include <cmath>
#include <functional>
#include <limits>

using runtime::Dynamic;

namespace {

class JsonSample : public runtime::Object {
public:
    RUNTIME_CLASS(JsonSample)
    int32_t count = 3;
    double ratio = 0.5;
    std::string label = "s";
    void touch() {}
};

// An object of a class whose field may lead back to it.
class JsonLink : public runtime::Object {
public:
    RUNTIME_CLASS(JsonLink)
    Dynamic next;
};

// Only the registered fields count, label and ratio are written for a JsonSample below; touch is a
// method and does not appear.
RUNTIME_DEFINE_CLASS(JsonSample) {
    return runtime::ClassBuilder<Self>("test.JsonSample", &runtime::Object::staticClass())
        .field(RT(count))
        .field(RT(ratio))
        .field(RT(label))
        .method(RT(touch));
}

RUNTIME_DEFINE_CLASS(JsonLink) {
    return runtime::ClassBuilder<Self>("test.JsonLink", &runtime::Object::staticClass()).field(RT(next));
}

// Records nested `depth` deep, the innermost holding "value": 7.
Dynamic nested(int depth) {
    // Example: nested(3) is {"inner":{"inner":{"value":7}}}, and nested(1) is the bare
    // {"value":7}.
    Dynamic inner = runtime::record({{"value", 7}});
    for (int i = 1; i < depth; ++i) inner = runtime::record({{"inner", inner}});
    return inner;
}

// How deep the records go, and the text of what lies at the bottom.
std::pair<int, std::string> bottom(Dynamic value) {
    int depth = 1;
    // Each step down through "inner" adds one, so bottom(nested(3)) gives {3, "7"}, counting the
    // same way nested does.
    for (; value.isRecord() && value.asRecord()->has("inner"); ++depth) value = value.asRecord()->get("inner");
    return {depth, value.isRecord() ? value.asRecord()->get("value").toString() : value.toString()};
}

}  // namespace

TEST(Json, ObjectsOfClassesAreWrittenAsTheirFields) {
    // The DynFunction is empty, and a function value is written as null.
    auto r = runtime::record({{"sample", runtime::make<JsonSample>()}, {"fn", Dynamic(runtime::DynFunction())}});
    EXPECT_EQ(runtime::toJson(r), R"({"sample":{"count":3,"ratio":0.5,"label":"s"},"fn":null})");
}

TEST(Json, RecordRoundTripKeepsOrderAndTypes) {
    auto inner = runtime::make<runtime::Array>(std::vector<Dynamic>{1, 2.5, "x", nullptr, true});
    auto r = runtime::record({{"zeta", 1},
                              {"alpha", 1.0},
                              {"name", "a \"quoted\" ü"},
                              {"list", inner},
                              {"nested", runtime::record({{"mute", false}})}});
    std::string text = runtime::toJson(r);
    // "alpha" holds 1.0 and is written with its ".0", so it reads back as a float while "zeta"
    // stays an int.
    EXPECT_EQ(text, R"({"zeta":1,"alpha":1.0,"name":"a \"quoted\" ü","list":[1,2.5,"x",null,true],)"
                    R"("nested":{"mute":false}})");
    Dynamic back = runtime::parseJson(text);
    ASSERT_TRUE(back.isRecord());
    const auto& fields = back.asRecord()->fields();
    ASSERT_EQ(fields.size(), 5u);
    EXPECT_EQ(fields[0].first, "zeta");
    EXPECT_TRUE(fields[0].second.isInt());
    EXPECT_TRUE(fields[1].second.isFloat());
    EXPECT_EQ(fields[2].second.asString(), "a \"quoted\" ü");
    EXPECT_EQ(fields[3].second.asArray()->items.size(), 5u);
    EXPECT_FALSE(fields[4].second.asRecord()->get("mute").toBool());
    EXPECT_TRUE(fields[4].second.asRecord()->get("mute").isBool());
}

TEST(Json, NumbersOutsideIntAndNonFiniteFloats) {
    EXPECT_TRUE(runtime::parseJson("2147483647").isInt());
    EXPECT_TRUE(runtime::parseJson("-2147483648").isInt());
    // 2147483648 is one past the int32 maximum, so the reader gives a float; -3000000000 below the
    // minimum does the same.
    Dynamic big = runtime::parseJson("2147483648");
    EXPECT_TRUE(big.isFloat());
    EXPECT_EQ(big.toFloat(), 2147483648.0);
    EXPECT_TRUE(runtime::parseJson("-3000000000").isFloat());
    // NaN and infinity have no JSON spelling and are written as null.
    EXPECT_EQ(runtime::toJson(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(runtime::toJson(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(runtime::toJson(0.1), "0.1");
}

TEST(Json, MalformedTextRaisesError) {
    // Each text is empty, cut short, missing a value or has text left after the value.
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}"})
        EXPECT_THROW(runtime::parseJson(text), runtime::Error) << text;
    // 100000 open brackets must raise an Error instead of being read.
    std::string deep(100000, '[');
    EXPECT_THROW(runtime::parseJson(deep), runtime::Error);
    // Brackets inside strings do not count as nesting.
    EXPECT_EQ(runtime::parseJson("\"" + std::string(1000, '[') + "\"").asString().size(), 1000u);
}

// Values that hold themselves used to be written as 64 nested copies ending in null, and a tree
// whose children name their parent took minutes and all memory before it failed.
TEST(Json, AValueThatHoldsItselfCannotBeWritten) {
    struct Case {
        const char* what;
        Dynamic value;
        std::function<void()> unlink;  // breaks the cycle so that the values are freed
    };
    auto self = runtime::make<runtime::Record>();
    self->set("self", self);
    auto list = runtime::make<runtime::Array>();
    list->items = {1, list};
    auto root = runtime::record({{"name", "root"}});
    auto children = runtime::make<runtime::Array>();
    for (int i = 0; i < 8; ++i) children->items.push_back(runtime::record({{"parent", root}, {"id", i}}));
    root->set("children", children);
    auto a = runtime::make<runtime::Record>();
    auto b = runtime::record({{"a", a}});
    a->set("b", b);
    auto link = runtime::make<JsonLink>();
    link->next = runtime::record({{"back", link}});
    // The five cases are a record inside itself, an array inside itself, eight children naming
    // their parent, two records naming each other, and a class object whose field leads back to
    // it.
    const Case cases[] = {
        {"record", self, [&] { self->clear(); }},
        {"array", list, [&] { list->items.clear(); }},
        {"children naming their parent", root, [&] { children->items.clear(); }},
        {"two records", runtime::record({{"a", a}}), [&] { a->clear(); }},
        {"object of a class", link, [&] { link->next = nullptr; }},
    };
    for (const Case& c : cases) {
        try {
            runtime::toJson(c.value, 1);
            ADD_FAILURE() << "wrote " << c.what;
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.message()), "Cannot write JSON: a value holds itself") << c.what;
        }
        // Counted values in a cycle are never freed on their own, so each case breaks its cycle
        // after the check, whether or not the write threw.
        c.unlink();
    }
}

// A value met twice, but never inside itself, is no cycle.
TEST(Json, AValueHeldTwiceIsWrittenTwice) {
    // shared is written three times because each place holds it beside, not inside, itself.
    auto shared = runtime::record({{"hp", 3}});
    auto list = runtime::make<runtime::Array>(std::vector<Dynamic>{shared, shared});
    EXPECT_EQ(runtime::toJson(runtime::record({{"one", shared}, {"two", list}})),
              R"({"one":{"hp":3},"two":[{"hp":3},{"hp":3}]})");
}

// Nesting used to be cut at 64 levels: the deeper values were written as null and the write
// counted as done. What is written now reads back whole, up to the depth the reader takes.
TEST(Json, NestedValuesAreWrittenWholeUpToTheDepthTheReaderTakes) {
    // Each depth up to kJsonMaxDepth must read back to the same depth, with 7 at the bottom.
    for (int depth : {1, 65, 80, runtime::kJsonMaxDepth}) {
        const std::string text = runtime::toJson(nested(depth), 1);
        EXPECT_EQ(bottom(runtime::parseJson(text)), (std::pair<int, std::string>{depth, "7"})) << depth;
    }
    const int tooDeep = runtime::kJsonMaxDepth + 1;
    try {
        runtime::toJson(nested(tooDeep));
        ADD_FAILURE() << "wrote " << tooDeep << " levels";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.message()), "Cannot write JSON: nested deeper than 512 levels");
    }
    // tooDeep bracket pairs nest one level past the limit, so the reader refuses them. One pair
    // fewer reads and writes back unchanged.
    const std::string deepText = std::string(tooDeep, '[') + std::string(tooDeep, ']');
    EXPECT_THROW(runtime::parseJson(deepText), runtime::Error);
    const std::string deepest = std::string(tooDeep - 1, '[') + std::string(tooDeep - 1, ']');
    EXPECT_EQ(runtime::toJson(runtime::parseJson(deepest)), deepest);
}

TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
    // "b" appears twice at the top and "x" twice inside "c". Each keeps the slot of its first
    // appearance and the value of its last, so "b" is 3 and "x" is the array.
    Dynamic back = runtime::parseJson(R"({"b":1,"a":2,"b":3,"c":{"x":1,"x":[2]}})");
    const auto& fields = back.asRecord()->fields();
    ASSERT_EQ(fields.size(), 3u);
    EXPECT_EQ(fields[0].first, "b");
    EXPECT_EQ(fields[0].second, Dynamic(3));
    EXPECT_EQ(fields[1].first, "a");
    EXPECT_EQ(fields[2].first, "c");
    EXPECT_EQ(fields[2].second.asRecord()->fields().size(), 1u);
    EXPECT_TRUE(fields[2].second.asRecord()->get("x").isArray());
}

TEST(Json, ManyKeysKeepTheirOrderBothWays) {
    auto r = runtime::make<runtime::Record>();
    // 7919 and 5000 share no factor, so (i * 7919) % 5000 visits each of 0..4999 once. This gives
    // 5000 distinct keys in scrambled order; for example, i = 1 gives "k2919".
    for (int i = 0; i < 5000; ++i) r->set("k" + std::to_string((i * 7919) % 5000), i);
    Dynamic back = runtime::parseJson(runtime::toJson(r));
    ASSERT_EQ(back.asRecord()->fields().size(), 5000u);
    // Comparing the whole field lists checks order as well as keys and values.
    EXPECT_EQ(back.asRecord()->fields(), r->fields());
}

TEST(Json, TextThatIsNotUtf8CannotBeWritten) {
    // The bad bytes sit in a string, in a record key and in an array item.
    for (const Dynamic& value : {Dynamic(std::string("\xFF")), Dynamic(runtime::record({{"\xC3\x28", 1}})),
                                 Dynamic(runtime::make<runtime::Array>(std::vector<Dynamic>{"ok", "caf\xE9"}))}) {
        try {
            runtime::toJson(value);
            ADD_FAILURE() << "wrote " << value.toString();
        } catch (const runtime::Error& e) {
            // Only the message prefix is fixed; the rest may vary.
            EXPECT_EQ(std::string(e.message()).rfind("Cannot write JSON: ", 0), 0u) << e.message();
        }
    }
}
