#include "runtime/Part.h"

#include <gtest/gtest.h>

#include "runtime/Error.h"

using namespace runtime;

namespace {

struct Piece : Object {
    int value = 0;
    void change(int v) {
        value = v;
        partChanged();
    }
};

struct Owner : Object {
    static inline int alive = 0;
    Part<Piece> first{*this};
    Part<Piece> second{*this};
    int heard = 0;
    const Object* lastHeard = nullptr;
    Owner() { ++alive; }
    ~Owner() override { --alive; }

protected:
    void onPartChanged(Object& part) override {
        ++heard;
        lastHeard = &part;
    }
};

}  // namespace

// A part's count is its owner's: whichever is held, the owner and all its parts stay, and the
// owner goes with the last reference to it or to any part.
TEST(Part, HoldingAPartHoldsItsOwner) {
    Ref<Piece> first, second;
    {
        auto owner = make<Owner>();
        first = owner->first;
        second = owner->second;
        EXPECT_TRUE(first->isPart());
        EXPECT_FALSE(owner->isPart());
        EXPECT_EQ(&first->owner(), owner.get());
        EXPECT_EQ(owner->refCount(), 3);
        EXPECT_EQ(first->refCount(), 3);
    }
    EXPECT_EQ(Owner::alive, 1);
    first->change(4);  // still live memory
    first = nullptr;
    EXPECT_EQ(Owner::alive, 1);
    EXPECT_EQ(second->refCount(), 1);
    second = nullptr;
    EXPECT_EQ(Owner::alive, 0);
}

// Only a watched part tells its owner of a change, and it names itself.
TEST(Part, AWatchedPartTellsItsOwner) {
    auto owner = make<Owner>();
    owner->first->change(1);
    EXPECT_EQ(owner->heard, 0);
    owner->second.watch();
    owner->second->change(2);
    owner->first->change(3);
    EXPECT_EQ(owner->heard, 1);
    EXPECT_EQ(owner->lastHeard, owner->second.get());
}

// A copy of a part is an object of its own, counted by itself.
TEST(Part, ACopyOfAPartStandsAlone) {
    auto owner = make<Owner>();
    owner->first->value = 7;
    auto copy = make<Piece>(*owner->first);
    EXPECT_FALSE(copy->isPart());
    EXPECT_EQ(copy->value, 7);
    EXPECT_EQ(copy->refCount(), 1);
    EXPECT_EQ(owner->refCount(), 1);
}

// A part must lie inside its owner, after its start: the link back is a forward distance.
TEST(Part, APartBeforeItsOwnerIsRefused) {
    struct Reversed {
        Part<Piece> part;
        Piece owner;
        Reversed() : part(later()) {}
        const Piece& later() const { return owner; }  // only its address is taken
    };
    EXPECT_THROW(Reversed(), Error);
}
