/*
 * Tests Function's equality: a bound method matches on receiver and method, a free function on its
 * address, and a lambda only its own copies. A bound method keeps its receiver alive, and every
 * kind of empty function raises the same "Null function called" Error when called, including one
 * converted from a null Dynamic.
 */
#include <gtest/gtest.h>

#include <functional>

#include "runtime/Convert.h"
#include "runtime/Function.h"

using namespace runtime;

namespace {
struct Listener : Object {
    int calls = 0;
    void onEvent() { ++calls; }
    void other() {}
    virtual int value() { return 1; }
};
struct DerivedListener : Listener {
    int value() override { return 2; }
};
int freeA() { return 1; }
int freeB() { return 2; }
}  // namespace

TEST(Function, SameMethodOnSameObjectIsEqual) {
    auto obj = make<Listener>();
    auto f = Function<void()>::bind(obj.get(), &Listener::onEvent);
    auto g = Function<void()>::bind(obj.get(), &Listener::onEvent);
    EXPECT_TRUE(f == g);
    g();
    EXPECT_EQ(obj->calls, 1);
}

TEST(Function, DifferentObjectOrMethodIsNotEqual) {
    auto a = make<Listener>();
    auto b = make<Listener>();
    auto f = Function<void()>::bind(a.get(), &Listener::onEvent);
    EXPECT_FALSE(f == Function<void()>::bind(b.get(), &Listener::onEvent));
    EXPECT_FALSE(f == Function<void()>::bind(a.get(), &Listener::other));
}

TEST(Function, BoundVirtualMethodDispatchesAndMatchesThroughABasePointer) {
    Ref<DerivedListener> d = make<DerivedListener>();
    Listener* asBase = d.get();
    // Bound through a Listener pointer, the call still reaches DerivedListener::value and returns
    // 2. It equals the binding made from d.get() because the object address and member pointer are
    // the same.
    auto f = Function<int()>::bind(asBase, &Listener::value);
    EXPECT_EQ(f(), 2);
    EXPECT_TRUE(f == Function<int()>::bind(d.get(), &Listener::value));
}

TEST(Function, LambdaEqualsItsCopiesOnly) {
    Function<int()> f = [] { return 1; };
    Function<int()> copy = f;
    Function<int()> same = [] { return 1; };
    EXPECT_TRUE(f == copy);
    // Two lambdas with the same body are still different functions.
    EXPECT_FALSE(f == same);
}

TEST(Function, FreeFunctionEqualsItself) {
    Function<int()> a = freeA;
    // freeA and &freeA give the same function pointer, so the two Functions compare equal.
    Function<int()> a2 = &freeA;
    Function<int()> b = freeB;
    EXPECT_TRUE(a == a2);
    EXPECT_FALSE(a == b);
    EXPECT_EQ(b(), 2);
}

TEST(Function, BoundMethodKeepsItsReceiverAlive) {
    Function<void()> f;
    Listener* raw;
    {
        auto obj = make<Listener>();
        raw = obj.get();
        // When the block ends obj is released, so only f's binding can keep the Listener alive;
        // the call and the read through raw below rely on that.
        f = Function<void()>::bind(raw, &Listener::onEvent);
    }
    f();
    EXPECT_EQ(raw->calls, 1);
}

TEST(Function, CallingANullFunctionRaisesTheNullFunctionError) {
    struct Case {
        const char* what;
        std::function<void()> call;
    };
    // Each case makes a null Function a different way; the loop flags any that returns instead of
    // throwing.
    const Case cases[] = {
        {"made empty", [] { Function<void()>()(); }},
        {"from nullptr", [] { Function<int(int)>(nullptr)(1); }},
        {"a null free function", [] { Function<int()>(static_cast<int (*)()>(nullptr))(); }},
        {"a method of no receiver",
         [] { Function<void()>::bind(static_cast<Listener*>(nullptr), &Listener::onEvent)(); }},
        {"a dynamic null", [] { DynFunction()({Dynamic(1)}); }},
        {"converted from a dynamic null", [] { Convert<Function<void(int)>>::from(Dynamic())(1); }},
    };
    for (const Case& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.what << ": no error";
        } catch (const Error& e) {
            EXPECT_STREQ(e.message(), "Null function called") << c.what;
        }
    }
}

TEST(Function, NullFunctionIsEmpty) {
    Function<void()> f;
    EXPECT_FALSE(f);
    EXPECT_TRUE(f == nullptr);
    // Binding to a null receiver yields an empty Function, like the default one.
    EXPECT_FALSE(Function<void()>::bind(static_cast<Listener*>(nullptr), &Listener::onEvent));
}
