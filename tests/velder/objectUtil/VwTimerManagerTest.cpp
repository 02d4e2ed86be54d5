// The managers' and groups' walks that call a function of the caller's: a null function is the
// object model's null-function error, raised before the walk changes anything.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "tests/support/FreshVwG.h"
#include "velder/VwSprite.h"
#include "velder/group/VwTypedGroup.h"
#include "velder/group/VwTypedSpriteGroup.h"
#include "velder/objectUtil/VwTimer.h"
#include "velder/objectUtil/VwTimerManager.h"
#include "velder/tweens/VwTweenManager.h"
#include "velder/tweens/misc/NumTween.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// One listed item of every kind: a timer, a tween, a group with a living, a dead and a nested
// member, and a sprite group with a sprite.
class NullFunctionWalks : public ::testing::Test {
protected:
    NullFunctionWalks() {
        make<VwTimer>(timers)->start(1);
        tweens->num(0, 1, 1);
        auto dead = make<VwBasic>();
        // dead is killed before it is added, so the group holds a member that exists but is not
        // alive.
        dead->kill();
        for (const auto& member : {make<VwBasic>(), dead, Ref<VwBasic>(inner)}) group->add(member);
        inner->add(make<VwBasic>());
        sprites->add(make<VwSprite>());
    }
    ~NullFunctionWalks() override {
        // Empties both managers' lists and destroys the sprite group after each test.
        timers->clear();
        tweens->clear();
        sprites->destroy();
    }

    // What the walks could change: the items listed and the members in their places.
    std::string state() {
        std::string s;
        // T or t marks an active or inactive timer and W or w a tween. Then, for each member of
        // group, inner and the sprite group, A is alive, d is present but dead and _ is an empty
        // slot.
        timers->forEach([&](VwTimer* t) { s += t->active ? "T" : "t"; });
        tweens->forEach([&](VwTween* t) { s += t->active() ? "W" : "w"; });
        for (const auto& g : std::vector<Ref<VwGroup>>{group, inner, sprites->group})
            for (const auto& m : *g->members) s += m && m->alive() ? "A" : m ? "d" : "_";
        return s;
    }

    test::FreshVwG fresh;
    Ref<VwTimerManager> timers = make<VwTimerManager>();
    Ref<VwTweenManager> tweens = make<VwTweenManager>();
    Ref<VwGroup> group = make<VwGroup>(), inner = make<VwGroup>();
    Ref<VwTypedSpriteGroup> sprites = make<VwTypedSpriteGroup>();
};

}  // namespace

TEST_F(NullFunctionWalks, ANullFunctionRaisesAndChangesNothing) {
    // A default-constructed MemberFunction, holding no function.
    const VwGroup::MemberFunction none;
    struct Case {
        const char* walk;
        std::function<void()> call;
    };
    // Each entry names a walk and calls it with no function. The by-name case passes an empty
    // Dynamic through getFieldByName, and overlaps gets nullptr as its function.
    const Case cases[] = {
        {"timer manager forEach", [&] { timers->forEach(nullptr); }},
        {"timer manager forEach by name",
         [&] { runtime::getFieldByName(timers.get(), "forEach").call({runtime::Dynamic()}); }},
        {"tween manager forEach", [&] { tweens->forEach(nullptr); }},
        {"group forEach", [&] { group->forEach(none); }},
        {"group forEach recursing", [&] { group->forEach(none, true); }},
        {"group forEachAlive", [&] { group->forEachAlive(none); }},
        {"group forEachDead", [&] { group->forEachDead(none); }},
        {"group forEachExists", [&] { group->forEachExists(none, true); }},
        {"group forEachOfType", [&] { group->forEachOfType(&VwBasic::staticClass(), none); }},
        {"group overlaps", [&] { VwGroup::overlaps(nullptr, group, 0, 0, false, nullptr); }},
        {"sprite group forEach", [&] { sprites->forEach(none); }},
        {"sprite group forEachAlive", [&] { sprites->forEachAlive(none, true); }},
        {"sprite group forEachExists", [&] { sprites->forEachExists(none); }},
        {"sprite group forEachOfType", [&] { sprites->forEachOfType(&VwSprite::staticClass(), none); }},
    };
    const std::string before = state();
    // Traced from the fixture: an active timer T, an active tween W, group A d A, inner A, and the
    // sprite A.
    EXPECT_EQ(before, "TWAdAAA");
    for (const Case& c : cases) {
        try {
            c.call();
            // Reached only if the walk returned instead of raising.
            ADD_FAILURE() << c.walk << ": no error";
        } catch (const runtime::Error& e) {
            // The message must be the runtime's NULL_FUNCTION text, and state() must still match
            // the one taken before.
            EXPECT_STREQ(e.what(), runtime::NULL_FUNCTION) << c.walk;
        }
        EXPECT_EQ(state(), before) << c.walk;
    }
}

// With nothing listed there is nothing to call, so these walks accept a null function without
// raising.
TEST_F(NullFunctionWalks, WalksOverNothingCallNothing) {
    timers->clear();
    tweens->clear();
    EXPECT_NO_THROW(timers->forEach(nullptr));
    EXPECT_NO_THROW(tweens->forEach(nullptr));
    EXPECT_NO_THROW(make<VwGroup>()->forEach(nullptr));
}

namespace {

class VwTimerManagerTest : public ::testing::Test {
protected:
    // Clears the list so that no timer stays listed after the test.
    ~VwTimerManagerTest() override { manager->clear(); }

    // The listed timers in list order, by their periods.
    std::vector<double> order() {
        std::vector<double> times;
        // Each timer's time is its period, which tells the timers apart in these tests.
        manager->forEach([&](VwTimer* t) { times.push_back(t->time); });
        return times;
    }

    test::FreshVwG fresh;
    Ref<VwTimerManager> manager = make<VwTimerManager>();
};

}  // namespace

TEST_F(VwTimerManagerTest, TimersEndingTogetherLeaveTheOthersInTheOrderOfTheirRemovals) {
    // Every other timer ends in the step; each removal moves the last listed timer forward.
    std::vector<Ref<VwTimer>> timers;
    for (int i = 0; i < 7; ++i) {
        timers.push_back(make<VwTimer>(manager));
        // Odd i gives 0 loops, which run endlessly, and even i gives one loop, so periods 1, 1.25,
        // 1.5 and 1.75 end in update(2). Removing them in that order, each replaced by the last
        // entry, turns 1, 1.125, …, 1.75 into 1.75, 1.125, 1.625, 1.375 and finally into 1.375,
        // 1.125, 1.625.
        timers.back()->start(1 + i * 0.125, nullptr, i % 2 ? 0 : 1);
    }
    manager->update(2);
    EXPECT_EQ(order(), (std::vector<double>{1.375, 1.125, 1.625}));
    for (const auto& t : timers) t->cancel();
    EXPECT_TRUE(order().empty());
}

TEST_F(VwTimerManagerTest, ATimerListedTwiceLeavesItsFirstPlaceFirst) {
    // The list becomes twice, 2, twice, 3. Each remove takes the first listing and moves the last
    // entry into its slot, so 3 replaces the first listing, the second listing goes next, and a
    // third remove finds nothing.
    auto twice = make<VwTimer>(manager);
    twice->start(1);
    make<VwTimer>(manager)->start(2);
    manager->add(twice);
    make<VwTimer>(manager)->start(3);
    manager->remove(twice);
    EXPECT_EQ(order(), (std::vector<double>{3, 2, 1}));
    manager->remove(twice);
    EXPECT_EQ(order(), (std::vector<double>{3, 2}));
    manager->remove(twice);
    EXPECT_EQ(order(), (std::vector<double>{3, 2}));
}
