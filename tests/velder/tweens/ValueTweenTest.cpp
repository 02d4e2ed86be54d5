/*
 * Checks the value tweens. VarTween writes named numeric fields of a sprite or record, NumTween
 * hands each value to a function, ColorTween mixes colour channels, and AngleTween wraps a
 * sprite's angle. Each test steps the fixture's manager by hand and reads the target after the
 * update. A VarTween raises errors in its properties or targets at its first update, not when it
 * is made. Each failing tween is therefore removed, so that it does not fire again in a later
 * case.
 */
#include <gtest/gtest.h>

#include "runtime/Error.h"
#include "tests/velder/tweens/TweenFixture.h"
#include "velder/VwSprite.h"
#include "velder/tweens/misc/AngleTween.h"
#include "velder/tweens/misc/ColorTween.h"
#include "velder/tweens/misc/NumTween.h"
#include "velder/tweens/misc/VarTween.h"

namespace velder {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::record;
using runtime::Ref;

class ValueTweenTest : public test::TweenFixture {};

TEST_F(ValueTweenTest, VarTweenFadesASpriteThroughItsAlphaSetter) {
    auto sprite = make<VwSprite>();
    // Alpha goes from 1 to 0 over 3 s, so each 0.75 s step takes off 0.25.
    manager->tween(sprite, record({{"alpha", 0.0}}), 3);
    const double alphas[] = {0.75, 0.5, 0.25, 0};
    for (double alpha : alphas) {
        manager->update(0.75);
        EXPECT_EQ(sprite->alpha(), alpha);
    }
}

TEST_F(ValueTweenTest, VarTweenErrorsAtItsFirstUpdate) {
    struct Case {
        Dynamic properties;
        const char* error;
    };
    // The cases are a missing field, a field that holds text, and a plain number in place of a
    // record of properties.
    const Case cases[] = {
        {record({{"nope", 1.0}}), "The Object does not have the property \"nope\""},
        {record({{"name", 1.0}}), "The property \"name\" is not numeric."},
        {5, "Unsupported properties container - use an object containing key/value pairs."},
    };
    for (const auto& c : cases) {
        auto target = record({{"name", "text"}});
        auto t = manager->tween(target, c.properties, 1);  // made without complaint
        try {
            manager->update(0.25);
            ADD_FAILURE() << c.error;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        // Removed so that the next case's update does not raise this case's error again.
        manager->remove(t);
    }
}

TEST_F(ValueTweenTest, VarTweenRefusesATargetThatIsNoNumberAtItsFirstUpdateWritingNothing) {
    struct Case {
        Dynamic target;
        const char* error;
    };
    const Case cases[] = {
        {"half", "velder.VwSprite.alpha: expected Float, got String"},
        {true, "velder.VwSprite.alpha: expected Float, got Bool"},
        {record({{"v", 0.5}}), "velder.VwSprite.alpha: expected Float, got Record"},
    };
    for (const auto& c : cases) {
        auto sprite = make<VwSprite>();
        // x is listed before alpha yet stays at 0, because every target is checked before any
        // field is written.
        auto t = manager->tween(sprite, record({{"x", 10.0}, {"alpha", c.target}}), 0.1);  // made without complaint
        try {
            manager->update(0.05);
            ADD_FAILURE() << c.error;
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), c.error);
        }
        EXPECT_EQ(sprite->x(), 0);
        EXPECT_EQ(sprite->alpha(), 1);
        manager->remove(t);
    }
}

TEST_F(ValueTweenTest, VarTweenReadsItsStartValuesAfterTheDelay) {
    auto target = record({{"v", 0.0}});
    manager->tween(target, record({{"v", 10.0}}), 1, record({{"startDelay", 0.25}}));
    manager->update(0.125);
    manager->update(0.125);  // the delay runs out in this step: nothing written yet
    EXPECT_EQ(target->get("v").toFloat(), 0);
    target->set("v", 5.0);
    // The start value is read only now, after the change: 5 plus 0.125 of the way to 10 is 5.625.
    manager->update(0.125);
    EXPECT_EQ(target->get("v").toFloat(), 5.625);
}

TEST_F(ValueTweenTest, LoopingVarTweenReturnsToTheFirstStartValues) {
    auto target = record({{"v", 2.0}});
    // From 2 to 4 in 0.5 s, so halfway is 3 and the end is 4.
    manager->tween(target, record({{"v", 4.0}}), 0.5, record({{"type", VwTween::LOOPING}}));
    manager->update(0.25);
    EXPECT_EQ(target->get("v").toFloat(), 3);
    manager->update(0.25);
    EXPECT_EQ(target->get("v").toFloat(), 4);
    // The new loop starts again from the first start value, 2, not from 4, so halfway is 3 again.
    manager->update(0.25);
    EXPECT_EQ(target->get("v").toFloat(), 3);
}

TEST_F(ValueTweenTest, NumTweenHandsEveryValueToItsFunction) {
    std::vector<double> values;
    // A 0.5 s delay, then 0 to 10 over 1 s, in steps of 0.25 s.
    manager->num(0, 10, 1, record({{"startDelay", 0.5}}), [&](double v) { values.push_back(v); });
    for (int i = 0; i < 5; ++i) manager->update(0.25);
    // The function gets the start value during the delay, too.
    EXPECT_EQ(values, (std::vector<double>{0, 0, 2.5, 5, 7.5}));
    // The sixth step reaches the end of the 1 s run.
    manager->update(0.25);
    EXPECT_EQ(values.back(), 10);
}

TEST_F(ValueTweenTest, ColorTweenMixesTheChannelsAndShowsThemOnTheSprite) {
    auto sprite = make<VwSprite>();
    // Halfway, a channel that moves between 0x00 and 0xFF lands on 127.5, which is kept as 127
    // (0x7F). The top byte shows up as the sprite's alpha.
    auto t = manager->color(sprite, 1, VwColor(0xFFFF0000), VwColor(0x000000FF));
    manager->update(0.5);
    EXPECT_EQ(t->color.value, 0x7F7F007Fu);
    EXPECT_EQ(sprite->color().value & 0xFFFFFF, 0x7F007Fu);
    EXPECT_DOUBLE_EQ(sprite->alpha(), 127 / 255.0);

    // With no sprite, the tween only keeps its own colour. A quarter of 0xFF is 63.75, which is
    // stored as 0x3F.
    auto bare = manager->color(nullptr, 1, VwColor(0xFF000000), VwColor(0xFFFFFFFF));
    manager->update(0.25);
    EXPECT_EQ(bare->color.value, 0xFF3F3F3Fu);
}

TEST_F(ValueTweenTest, ColorTweenClampsAnOvershootingEase) {
    auto t = manager->color(nullptr, 1, VwColor(0xFF000000), VwColor(0xFFFF0000),
                            record({{"ease", runtime::toDynamic(VwEaseFunction(&VwEase::backOut))}}));
    manager->update(0.5);  // backOut(0.5) = 1.0876975
    // The overshoot would push the changing channel past 0xFF, so it is held at 0xFF.
    EXPECT_EQ(t->color.value, 0xFFFF0000u);
}

TEST_F(ValueTweenTest, AngleTweenWrapsOnlyTheSpritesAngle) {
    auto sprite = make<VwSprite>();
    // The sprite takes the start angle as soon as the tween is made.
    auto t = manager->angle(sprite, 350, 370, 1);
    EXPECT_EQ(sprite->angle(), 350);
    manager->update(0.25);
    EXPECT_EQ(sprite->angle(), 355);
    manager->update(0.5);
    // The tween's own angle runs past 360 to 365, while the sprite gets 365 − 360 = 5.
    EXPECT_EQ(t->angle, 365);
    EXPECT_EQ(sprite->angle(), 5);

    // Without a sprite nothing is wrapped, and a negative angle stays as given.
    auto negative = manager->angle(nullptr, -30, -30, 1);
    manager->update(0.25);
    EXPECT_EQ(negative->angle, -30);
}

}  // namespace
}  // namespace velder
