#include "runtime/Json.h"

#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"

#include <cmath>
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

RUNTIME_DEFINE_CLASS(JsonSample) {
    return runtime::ClassBuilder<Self>("test.JsonSample", &runtime::Object::staticClass())
        .field(RT(count))
        .field(RT(ratio))
        .field(RT(label))
        .method(RT(touch));
}

}  // namespace

TEST(Json, ObjectsOfClassesAreWrittenAsTheirFields) {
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
    Dynamic big = runtime::parseJson("2147483648");
    EXPECT_TRUE(big.isFloat());
    EXPECT_EQ(big.toFloat(), 2147483648.0);
    EXPECT_TRUE(runtime::parseJson("-3000000000").isFloat());
    EXPECT_EQ(runtime::toJson(std::numeric_limits<double>::quiet_NaN()), "null");
    EXPECT_EQ(runtime::toJson(std::numeric_limits<double>::infinity()), "null");
    EXPECT_EQ(runtime::toJson(0.1), "0.1");
}

TEST(Json, MalformedTextRaisesError) {
    for (const char* text : {"", "{", "{\"a\":}", "[1,2", "nul", "{\"a\":1}}"})
        EXPECT_THROW(runtime::parseJson(text), runtime::Error) << text;
    std::string deep(100000, '[');
    EXPECT_THROW(runtime::parseJson(deep), runtime::Error);
    // Brackets inside strings do not count as nesting.
    EXPECT_EQ(runtime::parseJson("\"" + std::string(1000, '[') + "\"").asString().size(), 1000u);
}

TEST(Json, SelfReferenceIsCut) {
    auto r = runtime::make<runtime::Record>();
    r->set("self", r);
    std::string text = runtime::toJson(r);
    EXPECT_NE(text.find("null"), std::string::npos);
    r->remove("self");  // break the cycle so the record is freed
}

TEST(Json, ARepeatedKeyKeepsItsFirstPlaceAndItsLastValue) {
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
    for (int i = 0; i < 5000; ++i) r->set("k" + std::to_string((i * 7919) % 5000), i);
    Dynamic back = runtime::parseJson(runtime::toJson(r));
    ASSERT_EQ(back.asRecord()->fields().size(), 5000u);
    EXPECT_EQ(back.asRecord()->fields(), r->fields());
}

TEST(Json, TextThatIsNotUtf8CannotBeWritten) {
    for (const Dynamic& value : {Dynamic(std::string("\xFF")), Dynamic(runtime::record({{"\xC3\x28", 1}})),
                                 Dynamic(runtime::make<runtime::Array>(std::vector<Dynamic>{"ok", "caf\xE9"}))}) {
        try {
            runtime::toJson(value);
            ADD_FAILURE() << "wrote " << value.toString();
        } catch (const runtime::Error& e) {
            EXPECT_EQ(std::string(e.message()).rfind("Cannot write JSON: ", 0), 0u) << e.message();
        }
    }
}
