/*
 * Checks the conversion layer between Dynamic values and C++ types. accepted<T> reports whether a
 * value would convert. converted<T> converts a value or raises an Error naming the member, an
 * optional argument position, the expected type and the value given. argument<T> picks one call
 * argument and falls back to a registered default or to the type's missing value. Shape, its
 * subclass Circle and the unrelated Other provide class-typed targets.
 */
#include "runtime/Convert.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "runtime/ClassInfo.h"

using namespace runtime;

namespace {

struct Shape : Object {
    RUNTIME_CLASS(Shape)
};
struct Circle : Shape {
    RUNTIME_CLASS(Circle)
};
struct Other : Object {
    RUNTIME_CLASS(Other)
};

// These registered names are what the error messages print, such as "test.Shape".
RUNTIME_DEFINE_CLASS(Shape) { return ClassBuilder<Self>("test.Shape", &Object::staticClass()); }
RUNTIME_DEFINE_CLASS(Circle) { return ClassBuilder<Self>("test.Circle", &Shape::staticClass()); }
RUNTIME_DEFINE_CLASS(Other) { return ClassBuilder<Self>("test.Other", &Object::staticClass()); }

// Used to probe the range checks on the integer types.
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// The check is stored as a function, so it runs inside the loop next to its label.
struct Case {
    const char* what;
    std::function<bool()> accepted;
    bool expected;
};

template <class T>
std::function<bool()> takes(Dynamic v) {
    // Captures the value and delays the check until the loop calls it.
    return [v] { return accepted<T>(v); };
}

DynFunction nothing() {
    // A function value that ignores its arguments and returns null.
    return [](const Args&) { return Dynamic(); };
}

}  // namespace

// Which values each type takes: its own, the numbers it converts, and null (its missing value).
TEST(Convert, EachTypeTakesItsOwnValuesAndNull) {
    // Integer targets accept a truncated Float only inside their range; for example, 2147483647.9
    // passes while 2147483648.0 does not. UInt also takes a negative Int, so -1 serves as a
    // colour. Conversion runs from numbers to text but not back. Ref<Object> takes a Record, while
    // Ref<Shape> does not. A list or map is accepted only when every element converts.
    const Case cases[] = {
        {"Float from Int", takes<double>(3), true},
        {"Float from Float", takes<double>(2.5), true},
        {"Float from NaN", takes<double>(NaN), true},
        {"Float from null", takes<double>(Dynamic()), true},
        {"Float from text", takes<double>("1.5"), false},
        {"Float from Bool", takes<double>(true), false},
        {"Float from an object", takes<double>(make<Shape>()), false},
        {"Float from a function", takes<double>(nothing()), false},
        {"float from text", takes<float>("1"), false},
        {"Int from Float", takes<int32_t>(3.9), true},
        {"Int from the lowest Int", takes<int32_t>(-2147483648.0), true},
        {"Int from just below the highest", takes<int32_t>(2147483647.9), true},
        {"Int from beyond the highest", takes<int32_t>(2147483648.0), false},
        {"Int from below the lowest", takes<int32_t>(-2147483649.0), false},
        {"Int from NaN", takes<int32_t>(NaN), false},
        {"Int from infinity", takes<int32_t>(-INF), false},
        {"Int from text", takes<int32_t>("7"), false},
        {"UInt from a negative Int (a colour)", takes<uint32_t>(-1), true},
        {"UInt from the highest", takes<uint32_t>(4294967295.0), true},
        {"UInt from beyond it", takes<uint32_t>(4294967296.0), false},
        {"UInt from NaN", takes<uint32_t>(NaN), false},
        {"Bool from Bool", takes<bool>(false), true},
        {"Bool from a number", takes<bool>(1), true},
        {"Bool from text", takes<bool>("true"), false},
        {"text from a number", takes<std::string>(4), true},
        {"object from its class", takes<Ref<Shape>>(make<Shape>()), true},
        {"object from a subclass", takes<Ref<Shape>>(make<Circle>()), true},
        {"object from null", takes<Ref<Shape>>(Dynamic()), true},
        {"object from another class", takes<Ref<Shape>>(make<Other>()), false},
        {"object from a record", takes<Ref<Shape>>(make<Record>()), false},
        {"object from text", takes<Ref<Shape>>("shape"), false},
        {"borrowed object from another class", takes<Shape*>(make<Other>()), false},
        {"weak object from text", takes<Weak<Shape>>("shape"), false},
        {"any object from a record", takes<Ref<Object>>(make<Record>()), true},
        {"list of numbers", takes<std::vector<double>>(make<Array>(std::vector<Dynamic>{1, 2.5, nullptr})), true},
        {"list with text in it", takes<std::vector<double>>(make<Array>(std::vector<Dynamic>{1, "2"})), false},
        {"list from text", takes<std::vector<double>>("1,2"), false},
        {"map of numbers", takes<std::unordered_map<std::string, int32_t>>(record({{"a", 1}})), true},
        {"map with NaN in it", takes<std::unordered_map<std::string, int32_t>>(record({{"a", NaN}})), false},
        {"nullable from null", takes<std::optional<double>>(Dynamic()), true},
        {"nullable from text", takes<std::optional<double>>("x"), false},
        {"function from a function", takes<DynFunction>(nothing()), true},
        {"function from text", takes<DynFunction>("onDone"), false},
        {"typed function from text", takes<Function<void(int32_t)>>("onDone"), false},
        {"anything from text", takes<Dynamic>("x"), true},
    };
    // Streams the label, so a failing case says which value it was.
    for (const auto& c : cases) EXPECT_EQ(c.accepted(), c.expected) << c.what;
}

TEST(Convert, RefusalsNameTheMemberTheTypeExpectedAndTheValueGiven) {
    const struct {
        std::function<void()> convert;
        const char* error;
    } cases[] = {
        {[] { converted<double>("abc", "test.Shape.x"); }, "test.Shape.x: expected Float, got String"},
        {[] { converted<int32_t>(NaN, "test.Shape.count"); }, "test.Shape.count: expected Int, got Float NaN"},
        {[] { converted<uint32_t>(1e10, "test.Shape.size", 2); },
         "test.Shape.size argument 2: expected UInt, got Float 10000000000"},
        {[] { converted<Ref<Shape>>(make<Other>(), "test.Shape.copy", 1); },
         "test.Shape.copy argument 1: expected test.Shape, got test.Other"},
        {[] { converted<std::vector<Ref<Shape>>>(make<Array>(std::vector<Dynamic>{"x"}), "test.Shape.all"); },
         "test.Shape.all: expected Array of test.Shape, got Array"},
        {[] { converted<Ref<Shape>>(true, "test.Shape.copy"); }, "test.Shape.copy: expected test.Shape, got Bool"},
    };
    for (const auto& c : cases) {
        try {
            c.convert();
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // -3.9 truncates toward zero, to -3.
    EXPECT_EQ(converted<int32_t>(-3.9, "test.Shape.count"), -3);  // truncation toward zero
    // -1 becomes the highest UInt instead of being refused.
    EXPECT_EQ(converted<uint32_t>(-1, "test.Shape.colour"), 0xFFFFFFFFu);
}

TEST(Convert, AnArgumentIsGivenDefaultedNullOrRequired) {
    // The defaults list marks index 2 with 5.0 and gives the first two none; under these cases,
    // index 1 is refused when an object is left out, while index 2 is not.
    const Parameters parameters{"test.Shape.move", {Dynamic(), Dynamic(), 5.0}, 2};
    EXPECT_EQ(argument<double>({1.0, 2.0}, 1, parameters), 2.0);
    EXPECT_EQ(argument<double>({1.0, 2.0}, 2, parameters), 5.0);    // the default fills in
    EXPECT_EQ(argument<double>({1.0, nullptr}, 1, parameters), 0);  // a null given is the missing value
    EXPECT_EQ(argument<double>({1.0}, 1, parameters), 0);           // so is a number left out
    // Explicit nulls are passed through for an object.
    EXPECT_EQ(argument<Ref<Shape>>({nullptr, nullptr}, 1, parameters), nullptr);
    try {
        // Index 1 is left out, the object type has no missing value, and there is no default, so
        // the call raises.
        argument<Ref<Shape>>({1.0}, 1, parameters);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "test.Shape.move argument 2: expected test.Shape, got no argument");
    }
    EXPECT_EQ(argument<Ref<Shape>>({1.0}, 2, Parameters{"test.Shape.move", {}, 2}), nullptr);  // not required
    // The default "y" is text and is converted like a given value, so a double parameter refuses
    // it.
    EXPECT_THROW(argument<double>({1.0}, 1, Parameters{"test.Shape.move", {"x", "y"}, 0}), Error);
}
