/*
 * Checks the reflection layer: small classes are registered with ClassBuilder, then their fields,
 * accessors, methods, statics and constructors are read, written, called and created by name.
 * Property mode goes through the registered getters and setters, while plain (field) mode reaches
 * storage directly. Both modes look up the object's own class first and then walk to the
 * registered base class. Values crossing by name are converted to the member's C++ type. A refused
 * conversion raises an Error naming the member and leaves the object unchanged. Arguments left out
 * of a call take their C++ or registered defaults.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "runtime/ClassInfo.h"

using namespace runtime;

namespace {

// Shaped like the engine's base object and positioned object.
struct Basic : Object {
    RUNTIME_CLASS(Basic)
    int32_t ID = -1;
    bool active = true;
    bool visible = true;
    // A class-typed field: by-name writes accept a Basic, any subclass of it, or null, and refuse
    // other objects such as a Record.
    Ref<Basic> camera;
    // Virtual and registered as a method, so a call by name reaches an override.
    virtual void kill() { active = false; }
};

// Keeps x and width in protected storage behind accessors, and exposes solid with no storage of
// its own, as the inverse of immovable.
struct Positioned : Basic {
    RUNTIME_CLASS(Positioned)
    Positioned(double x = 0, double y = 0, double width = 0, double height = 0)
        : y(y), height(height), x_(x), width_(width) {}

    double y, height;
    bool immovable = false;
    // These counters let the tests tell whether a by-name access ran the accessor or went straight
    // to storage.
    int setXCalls = 0, getWidthCalls = 0;

    double x() const { return x_; }
    double width() const { return width_; }
    std::optional<bool> pixelPerfectRender() const { return pixelPerfectRender_; }
    // Counts each call, so a plain write of "x" can be told apart from a property write.
    double set_x(double v) {
        ++setXCalls;
        return x_ = v;
    }
    // Virtual, so a property read of "width" on a Wide returns its override's 999 instead of the
    // stored width.
    virtual double get_width() {
        ++getWidthCalls;
        return width_;
    }
    // Clamps negatives to zero and returns the stored value; writing -3.0 as a property stores and
    // returns 0.
    double set_width(double v) { return width_ = v < 0 ? 0 : v; }
    // solid is the inverse of immovable: a fresh object reads as solid, and set_solid(false) makes
    // it immovable.
    bool get_solid() { return !immovable; }
    bool set_solid(bool v) {
        immovable = !v;
        return v;
    }
    // A null argument becomes false before it is stored, so a property write never leaves the
    // value empty; only a plain write can store nullopt.
    bool set_pixelPerfectRender(std::optional<bool> v) { return *(pixelPerfectRender_ = v.value_or(false)); }
    // Wide overrides this, so a by-name call on a Wide doubles both coordinates.
    virtual void reset(double nx, double ny) {
        x_ = nx;
        y = ny;
    }
    void setPosition(double nx = 0, double ny = 0) {
        x_ = nx;
        y = ny;
    }
    // The registration repeats the default of 10, so a by-name call with just 1 yields 11. With no
    // arguments at all, a counts as 0 and the result is 10.
    double sum(double a, double b = 10) { return a + b; }
    // Appends the value twice and drops the first entry: the list is the caller's.
    int32_t twice(std::vector<int32_t>& list, int32_t value) {
        // Traced: [1,2] with value 7 loses its first entry to become [2], then gains two sevens to
        // become [2,7,7], and returns 3. An empty list just becomes [7,7].
        if (!list.empty()) list.erase(list.begin());
        list.insert(list.end(), {value, value});
        return static_cast<int32_t>(list.size());
    }

    // Reached through readStatic and writeStatic. The Statics test writes it and then puts back 4,
    // because later tests expect that value.
    static inline double SEPARATE_BIAS = 4;
    static double separate(double a, double b) { return a - b; }
    // Keeps the list's size and replaces every entry with null; called by name, this changes the
    // caller's Array in place.
    static void emptyAll(std::vector<Ref<Basic>>& list) { list.assign(list.size(), nullptr); }
    // Returns true when a matches b or c. With c left at null, two nulls count as the same.
    static bool same(Ref<Basic> a, Ref<Basic> b, Ref<Basic> c = nullptr) { return a == b || a == c; }

protected:
    // Plain-mode access by name reads and writes these directly, so get_width and set_x do not run
    // and their counters stay unchanged.
    double x_, width_;
    std::optional<bool> pixelPerfectRender_;
};

// Registers only a constructor, so every named member comes from Positioned and Basic, while
// get_width and reset dispatch to the overrides below.
struct Wide : Positioned {
    RUNTIME_CLASS(Wide)
    using Positioned::Positioned;
    double get_width() override { return 999; }
    void reset(double nx, double ny) override { Positioned::reset(nx * 2, ny * 2); }
};

Ref<Basic> theOne() {
    // Built once on first call with ID 1; every call returns that same Ref, so tests can compare
    // owners by identity.
    static const Ref<Basic> one = [] {
        auto basic = make<Basic>();
        basic->ID = 1;
        return basic;
    }();
    return one;
}

// Members whose C++ defaults a call by name takes where it leaves their arguments out.
struct Defaults : Object {
    RUNTIME_CLASS(Defaults)
    explicit Defaults(Ref<Basic> owner = theOne(), double scale = 2) : owner(std::move(owner)), scale(scale) {}
    Ref<Basic> owner;
    double scale;

    int32_t describe(
        Ref<Basic> who = theOne(), Function<int32_t()> count = [] { return 7; }) {
        // With both defaults this gives 1 * 100 + 7 = 107.
        return who->ID * 100 + count();
    }
    // Called by name with 4.0, or with 4.0 and a null, the default 3 applies and the result is 12.
    double scaled(double v, double by = 3) { return v * by; }
    // take and run have no defaults, and objects and functions have no neutral value, so a by-name
    // call that leaves the argument out is refused.
    Ref<Basic> take(Ref<Basic> b) { return b; }
    int32_t run(Function<int32_t()> f) { return f(); }
    // Registered by an explicit name and member pointer; leaving its argument out is refused in
    // the same way as for take.
    void set_owner(Ref<Basic> b) { owner = std::move(b); }
    // Called by name with no arguments, this yields 42.
    static double twice(double v = 21) { return v * 2; }
};

// Made with no number or with both.
struct Pair : Object {
    RUNTIME_CLASS(Pair)
    Pair() : a(-1), b(-1) {}
    Pair(double a, double b) : a(a), b(b) {}
    double a, b;
};

// The order of these calls is the order fieldNames reports, after the subclass's own members; the
// method kill is left out of that list.
RUNTIME_DEFINE_CLASS(Basic) {
    return runtime::ClassBuilder<Self>("test.Basic", &Object::staticClass())
        .field(RT(ID))
        .field(RT(active))
        .field(RT(visible))
        .field(RT(camera))
        .method(RT(kill));
}

RUNTIME_DEFINE_CLASS(Positioned) {
    // Registers x, width and pixelPerfectRender together with their accessors, and solid through
    // its accessors alone. The default list for sum makes its second argument 10 when left out,
    // with Dynamic() marking that the first argument has no default.
    return runtime::ClassBuilder<Self>("test.Positioned", &Basic::staticClass())
        .constructor<double, double, double, double>()
        .property(RT_PROP(x))
        .field(RT(y))
        .property(RT_PROP_GET(width))
        .field(RT(height))
        .property(RT_PROP(pixelPerfectRender))
        .field(RT(immovable))
        .accessors(RT_ACCESSORS(solid))
        .method(RT(reset))
        .method(RT(setPosition))
        .method(RT(sum), {Dynamic(), 10.0})
        .method(RT(twice))
        .staticField(RT(SEPARATE_BIAS))
        .staticFunction(RT(separate))
        .staticFunction(RT(emptyAll))
        .staticFunction(RT(same));
}

RUNTIME_DEFINE_CLASS(Defaults) {
    // Defaults for left-out arguments come from the C++ signatures here, since no default lists
    // are given.
    return runtime::ClassBuilder<Self>("test.Defaults", &Object::staticClass())
        .constructor<Ref<Basic>, double>()
        .field(RT(owner))
        .field(RT(scale))
        .method(RT(describe))
        .method(RT(scaled))
        .method(RT(take))
        .method(RT(run))
        .method("set_owner", &Self::set_owner)
        .staticFunction(RT(twice));
}

RUNTIME_DEFINE_CLASS(Pair) {
    // No default constructor is registered.
    return runtime::ClassBuilder<Self>("test.Pair", &Object::staticClass()).constructor<double, double>();
}

RUNTIME_DEFINE_CLASS(Wide) {
    // Names Positioned as its base, which lets instanceOf and by-name lookups reach Positioned's
    // and Basic's members.
    return runtime::ClassBuilder<Self>("test.Wide", &Positioned::staticClass())
        .constructor<double, double, double, double>();
}

}  // namespace

TEST(ClassInfo, UnknownFieldReadsAsNull) {
    auto o = make<Positioned>();
    // An unknown name reads as null in both modes rather than raising.
    EXPECT_TRUE(getPropertyByName(o.get(), "nope").isNull());
    EXPECT_TRUE(getFieldByName(o.get(), "nope").isNull());
    // A null object also reads as null.
    EXPECT_TRUE(getPropertyByName(nullptr, "x").isNull());
}

TEST(ClassInfo, UnknownFieldWriteRaisesAndChangesNothing) {
    auto o = make<Positioned>(1.0, 2.0);
    // Records the names before the failed write, so the test can show that the write added
    // nothing.
    const auto before = fieldNames(o.get());
    try {
        setPropertyByName(o.get(), "nope", 5.0);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Invalid field:nope");
    }
    EXPECT_EQ(fieldNames(o.get()), before);
    EXPECT_EQ(o->x(), 1.0);
    // Writing to a method name raises an error in the same way as writing to an unknown name.
    EXPECT_THROW(setPropertyByName(o.get(), "reset", 1.0), Error);  // methods cannot be written
    setPropertyByName(nullptr, "nope", 1.0);                        // a null object is ignored
}

TEST(ClassInfo, PlainBypassesAccessorsPropertyCallsThemOnce) {
    // The width is stored as 5, while Wide's getter always returns 999.
    auto o = make<Wide>(0.0, 0.0, 5.0, 6.0);
    EXPECT_EQ(getFieldByName(o.get(), "width").toFloat(), 5.0);
    // The plain read above took the stored value without calling the getter.
    EXPECT_EQ(o->getWidthCalls, 0);
    EXPECT_EQ(getPropertyByName(o.get(), "width").toFloat(), 999.0);  // the subclass's getter

    setFieldByName(o.get(), "x", 3.0);
    EXPECT_EQ(o->x(), 3.0);
    // The plain write went straight to storage, so set_x did not run; the property write below
    // runs it exactly once.
    EXPECT_EQ(o->setXCalls, 0);
    setPropertyByName(o.get(), "x", 7.0);
    EXPECT_EQ(o->x(), 7.0);
    EXPECT_EQ(o->setXCalls, 1);

    EXPECT_EQ(o->readField("width", FieldAccess::PLAIN).toFloat(), 5.0);
    // The property write passes -3 through set_width, which clamps it to 0 and returns it.
    EXPECT_EQ(o->writeField("width", -3.0, FieldAccess::PROPERTY).toFloat(), 0.0);  // the setter's result
}

TEST(ClassInfo, PropertyWithoutStorageExistsOnlyInPropertyMode) {
    auto o = make<Positioned>();
    // solid has no storage, so plain mode does not see it at all.
    EXPECT_TRUE(getFieldByName(o.get(), "solid").isNull());
    // With immovable false, the getter reports true.
    EXPECT_EQ(getPropertyByName(o.get(), "solid"), Dynamic(true));
    try {
        setFieldByName(o.get(), "solid", false);
        FAIL() << "no error";
    } catch (const Error& e) {
        EXPECT_STREQ(e.what(), "Invalid field:solid");
    }
    setPropertyByName(o.get(), "solid", false);
    // set_solid(false) inverts into immovable = true.
    EXPECT_TRUE(o->immovable);
}

TEST(ClassInfo, NullableFieldKeepsNullOnlyInPlainMode) {
    auto o = make<Positioned>();
    o->set_pixelPerfectRender(true);
    setPropertyByName(o.get(), "pixelPerfectRender", nullptr);
    // The property write ran the setter, which turned null into false.
    EXPECT_EQ(o->pixelPerfectRender(), std::optional<bool>(false));
    setFieldByName(o.get(), "pixelPerfectRender", nullptr);
    // The plain write stored the empty value itself.
    EXPECT_EQ(o->pixelPerfectRender(), std::nullopt);
    EXPECT_TRUE(getFieldByName(o.get(), "pixelPerfectRender").isNull());
}

TEST(ClassInfo, ListsOwnFieldsInOrderThenTheBaseClassesAndNoMethods) {
    auto o = make<Wide>();
    const std::vector<std::string> expected = {
        "x", "y", "width", "height", "pixelPerfectRender", "immovable", "solid", "ID", "active", "visible", "camera"};
    // Own fields come in registration order, then Basic's fields; methods such as reset and kill
    // are not listed.
    EXPECT_EQ(fieldNames(o.get()), expected);
    EXPECT_TRUE(fieldNames(nullptr).empty());
}

TEST(ClassInfo, MethodsReadAsBoundFunctionsThatDispatchVirtually) {
    auto o = make<Wide>();
    Dynamic reset = getPropertyByName(o.get(), "reset");
    ASSERT_TRUE(reset.isFunction());
    reset.call({5.0, 6.0});
    // The bound function dispatches virtually: 5 and 6 become 10 and 12 through Wide's override.
    EXPECT_EQ(o->x(), 10.0);  // Wide's override
    EXPECT_EQ(o->y, 12.0);

    // A method also reads in plain mode as a bound function.
    Dynamic setPosition = getFieldByName(o.get(), "setPosition");
    // Each null becomes 0 for a number parameter.
    setPosition.call({nullptr, nullptr});
    EXPECT_EQ(o->x(), 0.0);
    EXPECT_EQ(o->y, 0.0);

    Dynamic sum = getPropertyByName(o.get(), "sum");
    EXPECT_EQ(sum.call({1}).toFloat(), 11.0);  // Int converts, the default fills in
    EXPECT_EQ(sum.call({}).toFloat(), 10.0);   // a missing number counts as 0

    // Each read is a new function value, equal to the others by identity.
    EXPECT_EQ(getPropertyByName(o.get(), "reset"), reset);
    auto other = make<Wide>();
    // The same method bound to another object is a different function, so it compares unequal.
    EXPECT_FALSE(getPropertyByName(other.get(), "reset") == reset);
}

TEST(ClassInfo, AListTakenByReferenceIsTheCallersArray) {
    auto o = make<Positioned>();
    auto list = make<Array>(std::vector<Dynamic>{1, 2});
    // The Array [1,2] comes back as [2,7,7], so the call changed the caller's array and not a
    // copy.
    EXPECT_EQ(getPropertyByName(o.get(), "twice").call({list, 7}), Dynamic(3));
    EXPECT_EQ(list->toString(), "[2,7,7]");
    EXPECT_EQ(getPropertyByName(o.get(), "twice").call({Dynamic(), 7}), Dynamic(2));  // no array: nothing to keep

    auto basics = make<Array>(std::vector<Dynamic>{make<Basic>(), make<Basic>()});
    // The by-name call nulls each entry of the caller's Array and keeps its length of 2.
    Positioned::staticClass().readStatic("emptyAll").call({basics});
    ASSERT_EQ(basics->items.size(), 2u);
    EXPECT_TRUE(basics->items[0].isNull() && basics->items[1].isNull());
}

TEST(ClassInfo, ClassTypedFieldsTakeOnlyMatchingObjects) {
    auto o = make<Positioned>();
    auto cam = make<Basic>();
    setFieldByName(o.get(), "camera", Dynamic(cam));
    EXPECT_EQ(o->camera, cam);
    // A Record is not a Basic, so the write is refused and the previous camera stays.
    EXPECT_THROW(setFieldByName(o.get(), "camera", Dynamic(make<Record>())), Error);
    EXPECT_EQ(o->camera, cam);
    setFieldByName(o.get(), "camera", Dynamic(make<Wide>()));  // a subclass is accepted
    EXPECT_TRUE(cast<Wide>(o->camera));
    setFieldByName(o.get(), "camera", nullptr);
    EXPECT_EQ(o->camera, nullptr);
}

TEST(ClassInfo, ValueConversionsOnWrite) {
    auto o = make<Positioned>();
    // Float to Int truncates, so 3.9 is stored as 3.
    setFieldByName(o.get(), "ID", 3.9);
    EXPECT_EQ(o->ID, 3);
    setFieldByName(o.get(), "y", 4);
    // An Int written to a double field reads back as a Float.
    EXPECT_TRUE(getFieldByName(o.get(), "y").isFloat());
    setFieldByName(o.get(), "y", nullptr);
    // Null converts to each type's missing value: 0 for numbers and false for bools.
    EXPECT_EQ(o->y, 0.0);
    setFieldByName(o.get(), "active", nullptr);
    EXPECT_FALSE(o->active);
}

TEST(ClassInfo, Statics) {
    const ClassInfo& cls = Positioned::staticClass();
    EXPECT_EQ(cls.readStatic("SEPARATE_BIAS").toFloat(), 4.0);
    cls.writeStatic("SEPARATE_BIAS", 8.0);
    // writeStatic changes the C++ static itself.
    EXPECT_EQ(Positioned::SEPARATE_BIAS, 8.0);
    // Restores the value for the later tests that check it is 4.
    Positioned::SEPARATE_BIAS = 4;
    // The missing b counts as 0, so 5 - 0 = 5.
    EXPECT_EQ(cls.readStatic("separate").call({5.0}).toFloat(), 5.0);  // missing number is 0
    // Unknown static names read as null; writing to one does nothing.
    EXPECT_TRUE(cls.readStatic("LEFT").isNull());
    cls.writeStatic("unknown", 1.0);  // ignored, no error
}

TEST(ClassInfo, CreationByNameAndInstanceOf) {
    const ClassInfo* cls = ClassInfo::find("test.Wide");
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->base(), &Positioned::staticClass());
    // Passes x = 1, y = null (becoming 0) and width = 3, and leaves height out, so height is 0.
    Ref<Object> made = cls->create({1.0, nullptr, 3.0});
    auto w = cast<Wide>(made);
    ASSERT_TRUE(w);
    EXPECT_EQ(w->x(), 1.0);
    EXPECT_EQ(w->y, 0.0);
    EXPECT_EQ(w->width(), 3.0);
    // instanceOf follows the base chain from Wide through Positioned up to Basic.
    EXPECT_TRUE(instanceOf(w.get(), Basic::staticClass()));
    EXPECT_FALSE(instanceOf(make<Basic>().get(), Positioned::staticClass()));
    // createEmpty makes an instance of the class without constructor arguments.
    EXPECT_TRUE(cast<Positioned>(ClassInfo::find("test.Positioned")->createEmpty()));
    EXPECT_EQ(ClassInfo::find("test.Missing"), nullptr);
}

TEST(ClassInfo, HasFieldAnswersOnlyForRecords) {
    auto o = make<Positioned>();
    // hasField answers false for a class object, even for a registered member.
    EXPECT_FALSE(hasField(o.get(), "x"));
    auto r = record({{"x", 1}});
    EXPECT_TRUE(hasField(r.get(), "x"));
    EXPECT_FALSE(hasField(r.get(), "y"));
    // Writing to an unknown name on a record adds the key instead of raising; fieldNames then
    // lists the keys in insertion order.
    setPropertyByName(r.get(), "y", 2.0);
    EXPECT_EQ(getPropertyByName(r.get(), "y").toFloat(), 2.0);
    EXPECT_EQ(fieldNames(r.get()), (std::vector<std::string>{"x", "y"}));
}

// A value of another type, or an object argument left out without a default, is refused wherever
// a value crosses by name, with the member and the types in the error, and nothing changes.
TEST(ClassInfo, ValuesOfAnotherTypeAndMissingObjectsAreRefused) {
    auto o = make<Positioned>(1.0, 2.0);
    const ClassInfo& cls = Positioned::staticClass();
    // Each misuse is deferred, so the loop can catch its error and compare the exact message.
    const struct {
        std::function<void()> misuse;
        const char* error;
    } cases[] = {
        {[&] { setPropertyByName(o.get(), "x", "abc"); }, "test.Positioned.x: expected Float, got String"},
        {[&] { setFieldByName(o.get(), "x", "abc"); }, "test.Positioned.x: expected Float, got String"},
        {[&] { setFieldByName(o.get(), "ID", std::nan("")); }, "test.Basic.ID: expected Int, got Float NaN"},
        {[&] { setFieldByName(o.get(), "ID", 3e9); }, "test.Basic.ID: expected Int, got Float 3000000000"},
        {[&] { setFieldByName(o.get(), "camera", "main"); }, "test.Basic.camera: expected test.Basic, got String"},
        {[&] { setPropertyByName(o.get(), "solid", "yes"); }, "test.Positioned.solid: expected Bool, got String"},
        {[&] { getPropertyByName(o.get(), "set_x").call({"abc"}); },
         "test.Positioned.set_x argument 1: expected Float, got String"},
        {[&] {
             getPropertyByName(o.get(), "reset").call({5.0, "6"});
         },
         "test.Positioned.reset argument 2: expected Float, got String"},
        {[&] {
             // The array's element is text, so the whole array is refused as an array of Int.
             getPropertyByName(o.get(), "twice").call({make<Array>(std::vector<Dynamic>{"a"}), 1});
         },
         "test.Positioned.twice argument 1: expected Array of Int, got Array"},
        {[&] { cls.writeStatic("SEPARATE_BIAS", "8"); }, "test.Positioned.SEPARATE_BIAS: expected Float, got String"},
        {[&] { cls.readStatic("same").call({}); },
         "test.Positioned.same argument 1: expected test.Basic, got no argument"},
        {[&] { cls.readStatic("same").call({o}); },
         "test.Positioned.same argument 2: expected test.Basic, got no argument"},
        {[&] {
             cls.readStatic("same").call({o, 1});
         },
         "test.Positioned.same argument 2: expected test.Basic, got Int"},
        {[&] { cls.create({"1"}); }, "test.Positioned.new argument 1: expected Float, got String"},
    };
    for (const auto& c : cases) {
        try {
            c.misuse();
            ADD_FAILURE() << "no error for " << c.error;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // After every refusal the object is unchanged, set_x never ran, and the static is still 4.
    EXPECT_EQ(o->x(), 1.0);
    EXPECT_EQ(o->y, 2.0);
    EXPECT_EQ(o->ID, -1);
    EXPECT_EQ(o->setXCalls, 0);
    EXPECT_EQ(Positioned::SEPARATE_BIAS, 4.0);
}

// An object argument may be left out where it has a default, in C++ or in the registration, and
// a null given on purpose is the caller's business.
TEST(ClassInfo, ObjectArgumentsMayBeLeftOutOnlyWhereTheyHaveADefault) {
    auto o = make<Positioned>();
    const ClassInfo& cls = Positioned::staticClass();
    EXPECT_EQ(cls.readStatic("same").call({o, o}), Dynamic(true));
    // Nulls given on purpose are passed through, and null equals null.
    EXPECT_EQ(cls.readStatic("same").call({nullptr, nullptr}), Dynamic(true));
}

// A call by name passes the arguments it gives; the parameters after them take their C++ defaults.
// One without a default and without a neutral value (an object, a function) is refused when left
// out, as is every such parameter of a member known by its C++ type alone (a setter).
TEST(ClassInfo, ArgumentsLeftOutTakeTheirCppDefaultsOrAreRefused) {
    const ClassInfo& cls = Defaults::staticClass();
    // An empty call takes the C++ defaults theOne() and 2.
    auto made = cast<Defaults>(cls.create({}));
    ASSERT_TRUE(made);
    EXPECT_EQ(made->owner, theOne());
    EXPECT_EQ(made->scale, 2);
    made = cast<Defaults>(cls.create({nullptr, 5.0}));  // a null before an argument given is the caller's
    EXPECT_EQ(made->owner, nullptr);
    EXPECT_EQ(made->scale, 5);

    auto o = make<Defaults>();
    EXPECT_EQ(getPropertyByName(o.get(), "scaled").call({4.0}), Dynamic(12.0));
    EXPECT_EQ(getPropertyByName(o.get(), "scaled").call({4.0, nullptr}), Dynamic(12.0));
    EXPECT_EQ(getPropertyByName(o.get(), "describe").call({}), Dynamic(107));
    EXPECT_EQ(cls.readStatic("twice").call({}), Dynamic(42.0));
    EXPECT_EQ(cast<Pair>(Pair::staticClass().create({}))->a, -1);
    // This traced case makes a 3 and b 0.
    auto pair = cast<Pair>(Pair::staticClass().create({3.0}));  // no C++ call takes one: the other is 0
    EXPECT_EQ(pair->a, 3);
    EXPECT_EQ(pair->b, 0);

    const struct {
        const char* member;
        const char* error;
    } refused[] = {
        {"take", "test.Defaults.take argument 1: expected test.Basic, got no argument"},
        {"run", "test.Defaults.run argument 1: expected Function, got no argument"},
        {"set_owner", "test.Defaults.set_owner argument 1: expected test.Basic, got no argument"},
    };
    // Each member's only parameter is an object or a function without a default, so an empty call
    // is refused with the member's name.
    for (const auto& c : refused) {
        try {
            getPropertyByName(o.get(), c.member).call({});
            ADD_FAILURE() << "no error for " << c.member;
        } catch (const Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
    }
    // The refused set_owner call left the owner unchanged.
    EXPECT_EQ(o->owner, theOne());
}
