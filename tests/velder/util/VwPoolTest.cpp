/*
 * Tests VwPool, a stack of spare objects. get pops the newest spare, or makes a fresh object when
 * none is left. put destroys an object and pushes it, but skips one already held as a spare;
 * putUnsafe pushes without that search. The tests read the private _pool vector through internal()
 * to tell the spare count (get_length) apart from the vector's size, because get leaves a
 * handed-out object in its slot until a later put overwrites it. The last two tests reach the pool
 * through the runtime class registry, by class name and by field and property names.
 */
#include <gtest/gtest.h>

#include "runtime/ClassInfo.h"
#include "tests/support/Internal.h"
#include "velder/util/VwPool.h"

using runtime::Ref;
using velder::VwPool;
using velder::test::internal;

namespace {

// A pooled test object that counts its destroys.
class Spare : public runtime::Object, public velder::IVwDestroyable {
public:
    RUNTIME_CLASS(Spare)
    void destroy() override { ++destroyed; }
    // Counts calls to destroy(): each put that stores the object raises it, and preAllocate leaves
    // it at zero.
    int destroyed = 0;
};

}  // namespace

// Registers Spare as "test.Spare" with a no-argument constructor, which lets the generic pool in
// GenericPoolWorksByName build one from the class name alone.
RUNTIME_DEFINE_CLASS(Spare) {
    return runtime::ClassBuilder<Self>("test.Spare", &runtime::Object::staticClass()).constructor<>();
}

TEST(VwPool, EmptyPoolCreatesWithoutCounting) {
    VwPool<Spare> pool;
    Ref<Spare> a = pool.get();
    ASSERT_TRUE(a);
    // An object made by get was never a spare, so the count stays 0, and a second get makes yet
    // another object.
    EXPECT_EQ(pool.get_length(), 0);
    EXPECT_NE(pool.get(), a);
}

TEST(VwPool, GetHandsOutTheLastSpareFirst) {
    VwPool<Spare> pool;
    auto a = runtime::make<Spare>(), b = runtime::make<Spare>();
    pool.put(a);
    EXPECT_EQ(pool.get_length(), 1);
    pool.put(b);
    EXPECT_EQ(pool.get_length(), 2);
    // Spares come back last in, first out: b, put second, is handed out first.
    EXPECT_EQ(pool.get(), b);
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.get_length(), 0);
    // Each put destroyed its object once, and get does not destroy again.
    EXPECT_EQ(a->destroyed, 1);
    EXPECT_EQ(b->destroyed, 1);
}

TEST(VwPool, SearchingPutIgnoresASpareButNotAStaleSlot) {
    VwPool<Spare> pool;
    auto a = runtime::make<Spare>();
    pool.put(a);
    // The second put finds a among the spares, so it neither counts nor destroys a again.
    pool.put(a);
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(a->destroyed, 1);

    EXPECT_EQ(pool.get(), a);  // its slot keeps the reference
    // get lowered the count to 0 but left the vector at size 1, with a still in slot 0.
    ASSERT_EQ(internal<std::vector<runtime::Ref<Spare>>>(&pool, "_pool").size(), 1u);
    // a is past the count and no longer a spare, so this put destroys it again (destroyed 2) and
    // reuses slot 0 instead of pushing.
    pool.put(a);
    EXPECT_EQ(pool.get_length(), 1);
    EXPECT_EQ(a->destroyed, 2);
    EXPECT_EQ(internal<std::vector<runtime::Ref<Spare>>>(&pool, "_pool").size(),
              1u);  // the stale slot was overwritten, not appended to
}

TEST(VwPool, PutUnsafeDoesNotSearch) {
    VwPool<Spare> pool;
    auto a = runtime::make<Spare>();
    pool.putUnsafe(a);
    // Without the search the same object lands twice: count 2, destroyed twice, and get hands it
    // out twice.
    pool.putUnsafe(a);
    EXPECT_EQ(pool.get_length(), 2);
    EXPECT_EQ(a->destroyed, 2);
    EXPECT_EQ(pool.get(), a);
    EXPECT_EQ(pool.get(), a);
}

TEST(VwPool, NullIsIgnored) {
    VwPool<Spare> pool;
    // Both kinds of put drop null before storing anything, so the vector stays empty as well as
    // the count.
    pool.put(nullptr);
    pool.putUnsafe(nullptr);
    EXPECT_EQ(pool.get_length(), 0);
    EXPECT_TRUE(internal<std::vector<runtime::Ref<Spare>>>(&pool, "_pool").empty());
}

TEST(VwPool, PreAllocateAddsUndestroyedSpares) {
    struct Case {
        int32_t count;
        int32_t length;
    };
    // Each case is {count, expected length}: 3 makes three spares, while 0 and -2 make none.
    for (const Case c : {Case{3, 3}, Case{0, 0}, Case{-2, 0}}) {
        VwPool<Spare> pool;
        pool.preAllocate(c.count);
        ASSERT_EQ(pool.get_length(), c.length) << c.count;
        // Preallocated spares are new objects that never went through destroy.
        for (const auto& spare : internal<std::vector<runtime::Ref<Spare>>>(&pool, "_pool"))
            EXPECT_EQ(spare->destroyed, 0);
    }
}

TEST(VwPool, ClearReturnsTheOldArrayStaleEntriesIncluded) {
    VwPool<Spare> pool;
    auto a = runtime::make<Spare>(), b = runtime::make<Spare>();
    pool.put(a);
    pool.put(b);
    // After this get the count is 1, but b stays in slot 1.
    EXPECT_EQ(pool.get(), b);
    // clear hands back the whole vector, slot 1 included, and leaves the pool empty, so the next
    // get makes a new object.
    auto old = pool.clear();
    ASSERT_EQ(old.size(), 2u);
    EXPECT_EQ(old[0], a);
    EXPECT_EQ(old[1], b);
    EXPECT_EQ(pool.get_length(), 0);
    Ref<Spare> fresh = pool.get();
    EXPECT_NE(fresh, a);
    EXPECT_NE(fresh, b);
}

TEST(VwPool, TypedPoolIsRegisteredUnderItsElementClass) {
    // A pool of a specific element class is registered under a name built from that class's name;
    // a pool of runtime::Object keeps the plain name.
    EXPECT_EQ(VwPool<Spare>::staticClass().name(), "velder.util.VwPool_test_Spare");
    EXPECT_EQ(VwPool<runtime::Object>::staticClass().name(), "velder.util.VwPool");
    EXPECT_NE(runtime::ClassInfo::find("velder.util.VwPool"), nullptr);
    for (const char* name : {"velder.util.IVwDestroyable", "velder.util.IVwPooled", "velder.util.IVwPool"})
        EXPECT_NE(runtime::ClassInfo::find(name), nullptr) << name;
}

TEST(VwPool, GenericPoolWorksByName) {
    const runtime::ClassInfo* cls = runtime::ClassInfo::find("velder.util.VwPool");
    ASSERT_NE(cls, nullptr);
    // The generic pool takes its element class name as its constructor argument.
    Ref<runtime::Object> pool = cls->create({"test.Spare"});
    ASSERT_TRUE(pool);

    EXPECT_EQ(runtime::getFieldByName(pool.get(), "_class").asString(), "test.Spare");
    // get makes a Spare through the class name held in _class, since the generic pool has no
    // static element type.
    Ref<Spare> spare = runtime::getFieldByName(pool.get(), "get").call().as<Spare>();
    ASSERT_TRUE(spare);  // made from the class value
    runtime::getFieldByName(pool.get(), "put").call({spare});
    EXPECT_EQ(spare->destroyed, 1);  // through the interface
    // length is a read-only property backed by _count: as a field it reads null, and setting it
    // raises runtime::Error.
    EXPECT_EQ(runtime::getPropertyByName(pool.get(), "length").toInt(), 1);
    EXPECT_TRUE(runtime::getFieldByName(pool.get(), "length").isNull());
    EXPECT_EQ(runtime::getFieldByName(pool.get(), "_count").toInt(), 1);
    // Reflected field order: the length property first, then the private fields.
    EXPECT_EQ(runtime::fieldNames(pool.get()), (std::vector<std::string>{"length", "_pool", "_class", "_count"}));
    EXPECT_THROW(runtime::setPropertyByName(pool.get(), "length", 3), runtime::Error);
}
