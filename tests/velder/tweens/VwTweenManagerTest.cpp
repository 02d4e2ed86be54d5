/*
 * Checks the tween manager's list and its refusal of bad durations. Every kind of tween built
 * through the manager is refused when its duration is not finite, or when length divided by speed
 * is not finite. After a refusal nothing is listed and the object is left unchanged, while a
 * negative duration runs as zero. Removal moves the last listed tween into the freed place. The
 * list order after removals is read through order(), which uses each tween's private _start as its
 * id. A tween may be listed twice, or in two managers, and each remove takes out one listing.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "runtime/Error.h"
#include "tests/support/Internal.h"
#include "tests/velder/tweens/TweenFixture.h"
#include "velder/VwObject.h"
#include "velder/VwSprite.h"
#include "velder/math/VwPoint.h"
#include "velder/tweens/misc/AngleTween.h"
#include "velder/tweens/misc/ColorTween.h"
#include "velder/tweens/misc/NumTween.h"
#include "velder/tweens/misc/VarTween.h"
#include "velder/tweens/motion/CircularMotion.h"
#include "velder/tweens/motion/CubicMotion.h"
#include "velder/tweens/motion/LinearMotion.h"
#include "velder/tweens/motion/LinearPath.h"
#include "velder/tweens/motion/QuadMotion.h"
#include "velder/tweens/motion/QuadPath.h"

namespace velder {
namespace {

using runtime::make;
using runtime::record;
using runtime::Ref;

class VwTweenManagerTest : public test::TweenFixture {
protected:
    // The tweens in list order, by their start values.
    std::vector<double> order() {
        std::vector<double> starts;
        // _start can serve as an id because every test here gives each tween a different start
        // value.
        manager->forEach([&](VwTween* t) { starts.push_back(test::internal<double>(t, "_start")); });
        return starts;
    }

    Ref<VwObject> object = make<VwObject>(0, 0, 10, 10);
};

TEST_F(VwTweenManagerTest, ADurationThatIsNoTimeIsRefusedByEveryKind) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Ref<VwPoint>> line = {make<VwPoint>(0, 0), make<VwPoint>(3, 4)};
    const std::vector<Ref<VwPoint>> curve = {make<VwPoint>(0, 0), make<VwPoint>(5, 5), make<VwPoint>(10, 0)};
    struct Case {
        const char* name;
        std::function<void()> call;
        const char* error;
    };
    // Each speed case divides the length by the speed: 50 / 0 is Infinity, 0 / 0 is NaN, and 5 /
    // 1e-308 overflows the largest double to Infinity.
    const Case cases[] = {
        {"number", [&] { manager->num(0, 1, nan); }, "A tween's duration must be a finite number of seconds, not NaN"},
        {"fields",
         [&] {
             manager->tween(object, record({{"x", 5.0}}), inf);
         },
         "A tween's duration must be a finite number of seconds, not Infinity"},
        {"colour", [&] { manager->color(nullptr, -inf, 0, 0); },
         "A tween's duration must be a finite number of seconds, not -Infinity"},
        {"line", [&] { manager->linearMotion(object, 0, 0, 10, 0, nan); },
         "A tween's duration must be a finite number of seconds, not NaN"},
        {"line at speed 0", [&] { manager->linearMotion(object, 0, 0, 30, 40, 0, false); },
         "A motion at speed 0 over a length of 50 would take Infinity seconds"},
        {"point at speed 0", [&] { manager->linearMotion(object, 5, 5, 5, 5, 0, false); },
         "A motion at speed 0 over a length of 0 would take NaN seconds"},
        {"curved path", [&] { manager->quadPath(object, curve, inf); },
         "A tween's duration must be a finite number of seconds, not Infinity"},
        {"curve at speed NaN", [&] { manager->quadMotion(object, 0, 0, 5, 0, 10, 0, nan, false); },
         "A motion at speed NaN over a length of 10 would take NaN seconds"},
        {"cubic", [&] { manager->cubicMotion(object, 0, 0, 1, 1, 2, 2, 3, 3, inf); },
         "A tween's duration must be a finite number of seconds, not Infinity"},
        {"circle at speed 0", [&] { manager->circularMotion(object, 0, 0, 0, 0, true, 0, false); },
         "A motion at speed 0 over a length of 0 would take NaN seconds"},
        {"path at a tiny speed", [&] { manager->linearPath(object, line, 1e-308, false); },
         "A motion at speed 1e-308 over a length of 5 would take Infinity seconds"},
    };
    for (const auto& c : cases) {
        try {
            c.call();
            ADD_FAILURE() << c.name << ": no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), c.error) << c.name;
        }
        // Checked for each case: a refusal leaves no partly made tween behind, either in the list
        // or on the object.
        EXPECT_EQ(listed(), 0u) << c.name;
        EXPECT_FALSE(object->immovable()) << c.name;
    }
}

TEST_F(VwTweenManagerTest, ANegativeDurationRunsAsAZeroOne) {
    auto number = manager->num(0, 1, -1);
    // Speed −10 over the 50-unit line gives a duration of −5, which is kept as given but run as
    // zero.
    auto line = manager->linearMotion(object, 0, 0, 30, 40, -10, false);
    EXPECT_EQ(line->duration, -5);
    // The first step ends both tweens: the number reaches 1, and the object reaches the line's end
    // at (30, 40).
    manager->update(0.01);
    EXPECT_TRUE(number->finished);
    EXPECT_EQ(number->value, 1);
    EXPECT_EQ(object->x(), 30);
    EXPECT_EQ(object->y(), 40);
}

TEST_F(VwTweenManagerTest, ARefusedSetterLeavesARunningTweenAsItWas) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    auto number = manager->num(2, 4, 1);
    auto line = manager->linearMotion(object, 0, 0, 100, 0, 1);
    manager->update(0.25);
    // A NaN duration and a speed of 0 are both refused, and neither throw may change the running
    // values or durations.
    EXPECT_THROW(number->tween(5, 9, nan), runtime::Error);
    EXPECT_THROW(line->setMotion(50, 50, 60, 60, 0, false), runtime::Error);
    manager->update(0.25);
    // At 0.5 s the number is halfway from 2 to 4 and the line halfway to 100, so the first start
    // values and durations are still in use.
    EXPECT_EQ(number->value, 3);
    EXPECT_EQ(line->x, 50);
    EXPECT_EQ(line->y, 0);
    EXPECT_EQ(number->duration, 1);
    EXPECT_EQ(line->duration, 1);
}

TEST_F(VwTweenManagerTest, ARemovalMovesTheLastTweenIntoTheFreedPlace) {
    std::vector<Ref<NumTween>> t;
    for (int i = 0; i < 4; ++i) t.push_back(manager->num(i, 9, 1));
    // Removing index 1 from [0,1,2,3] moves the last tween, 3, into index 1.
    manager->remove(t[1]);
    EXPECT_EQ(order(), (std::vector<double>{0, 3, 2}));
    // Removing index 0 moves the last tween, 2, to the front.
    manager->remove(t[0]);
    EXPECT_EQ(order(), (std::vector<double>{2, 3}));
    manager->remove(t[0]);  // no longer listed
    EXPECT_EQ(order(), (std::vector<double>{2, 3}));
}

TEST_F(VwTweenManagerTest, ATweenListedTwiceLeavesItsFirstPlaceFirst) {
    auto twice = manager->num(0, 9, 1);
    manager->num(1, 9, 1);
    // The list is now [twice, 1, twice, 2].
    manager->add(twice);
    manager->num(2, 9, 1);
    // Only the first listing goes; 2 moves into index 0, leaving [2, 1, twice].
    manager->remove(twice, false);
    EXPECT_EQ(order(), (std::vector<double>{2, 1, 0}));
    // The second call removes the remaining listing at the end.
    manager->remove(twice, false);
    EXPECT_EQ(order(), (std::vector<double>{2, 1}));
}

TEST_F(VwTweenManagerTest, ATweenInTwoManagersLeavesEachOnItsOwn) {
    auto other = make<VwTweenManager>();
    auto shared = manager->num(0, 9, 1);
    manager->num(1, 9, 1);
    other->num(2, 9, 1);
    // shared is now in both lists, and each remove below touches only the list of the manager it
    // is called on.
    other->add(shared);
    manager->remove(shared, false);
    EXPECT_EQ(order(), (std::vector<double>{1}));
    // remove returns the tween it took out.
    EXPECT_EQ(other->remove(shared, false), shared);
    size_t left = 0;
    other->forEach([&](VwTween* t) { left += t != shared.get(); });
    EXPECT_EQ(left, 1u);
    manager->add(shared);
    manager->remove(shared, false);
    EXPECT_EQ(order(), (std::vector<double>{1}));
    // The fixture clears only its own manager, so the second one is cleared here.
    other->clear();
}

TEST_F(VwTweenManagerTest, TweensEndingTogetherLeaveTheOthersInTheOrderOfTheirRemovals) {
    // Every other tween ends in the pass; each removal moves the last listed tween forward.
    for (int i = 0; i < 7; ++i) manager->num(i, 9, i % 2 ? 5 : 1);
    manager->update(1);
    // The ended tweens are removed in list order. Removing 0 moves 6 in, giving [6,1,2,3,4,5].
    // Removing 2 moves 5 in, giving [6,1,5,3,4]. Removing 4 takes the last entry, giving
    // [6,1,5,3]. Removing 6 moves 3 in, giving [3,1,5].
    EXPECT_EQ(order(), (std::vector<double>{3, 1, 5}));
    manager->clear();
    for (int i = 0; i < 3; ++i) manager->num(i, 9, 1);
    // When all three end together, every one is removed, including the ones moved forward.
    manager->update(1);
    EXPECT_EQ(listed(), 0u);
}

}  // namespace
}  // namespace velder
