/*
 * Tests Ref counting on Object. Each Ref adds one to the count, even one typed as a base class,
 * and the object is deleted with the last Ref. make calls init after construction, so the most
 * derived hook runs. cast yields null for an object of another class. Counted::alive tracks live
 * instances.
 */
#include <gtest/gtest.h>

#include "runtime/Object.h"

using namespace runtime;

namespace {
struct Counted : Object {
    static inline int alive = 0;
    Ref<Counted> other;
    std::vector<int> held{1, 2, 3};
    int initialised = 0;
    Counted() { ++alive; }
    ~Counted() override { --alive; }
    // Inside a constructor hook() would resolve to Counted::hook; because make calls init
    // afterwards, a Derived gets 2.
    void init() override { initialised = hook(); }
    virtual int hook() { return 1; }
    // Releases what it holds; the object itself stays usable.
    void destroy() {
        other = nullptr;
        held.clear();
    }
};
struct Derived : Counted {
    int hook() override { return 2; }
};
}  // namespace

TEST(Ref, CountsAndReleasesWithTheLastReference) {
    {
        Ref<Counted> a = make<Counted>();
        EXPECT_EQ(a->refCount(), 1);
        Ref<Counted> b = a;
        EXPECT_EQ(a->refCount(), 2);
        Ref<Object> base = b;
        EXPECT_EQ(a->refCount(), 3);
        b = nullptr;
        base = nullptr;
        EXPECT_EQ(a->refCount(), 1);
        EXPECT_EQ(Counted::alive, 1);
    }
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, DestroyBreaksACycleAndLeavesTheObjectSafeToTouch) {
    Ref<Counted> a = make<Counted>();
    Ref<Counted> b = make<Counted>();
    a->other = b;
    b->other = a;
    // a and b hold each other, so neither count could reach zero; destroy drops the links before
    // the local Refs are cleared.
    a->destroy();
    a->destroy();  // twice is harmless
    EXPECT_TRUE(a->held.empty());
    EXPECT_EQ(a->other, nullptr);
    b->destroy();
    a = nullptr;
    b = nullptr;
    EXPECT_EQ(Counted::alive, 0);
}

TEST(Ref, MakeRunsTheMostDerivedInitHook) {
    EXPECT_EQ(make<Counted>()->initialised, 1);
    EXPECT_EQ(make<Derived>()->initialised, 2);
}

TEST(Ref, CastChecksTheClass) {
    Ref<Counted> d = make<Derived>();
    EXPECT_TRUE(cast<Derived>(d));
    Ref<Counted> c = make<Counted>();
    EXPECT_FALSE(cast<Derived>(c));
}

TEST(Ref, CopyingAnObjectDoesNotCopyItsCount) {
    Ref<Counted> a = make<Counted>();
    Ref<Counted> keep = a;
    Counted copy(*a);
    // The copy is made directly, not by make, so its count is 0 although *a has two Refs.
    EXPECT_EQ(copy.refCount(), 0);
}
