/*
 * Tests of the animation controller that each sprite owns, built on the fixture's strip and named
 * sprites and its log of callbacks. Each test adds animations by index, by frame name or by
 * prefix, then plays, removes, copies or steps them, and checks both the controller's properties
 * and the frame the sprite shows. The controller's prerotated animation is read from its private
 * field through internal. The last test runs each call that fires a callback with callbacks that
 * destroy the sprite and drop its last reference, so each call must carry on after the sprite is
 * let go.
 */
#include "tests/support/Internal.h"
#include "velder/animation/VwAnimationController.h"

#include <gtest/gtest.h>

#include <functional>

#include "runtime/Weak.h"

#include "tests/velder/animation/AnimationFixture.h"

namespace velder::test {
namespace {

using runtime::Dynamic;
using runtime::make;
using runtime::Ref;
using Indices = std::vector<int32_t>;

using VwAnimationControllerTest = AnimationTest;
using velder::test::internal;

TEST_F(VwAnimationControllerTest, ANewControllerHasNothingToPlay) {
    auto s = sprite();
    auto& a = *s->get_animation();
    // Minus one means no frame is shown; a bare sprite has no frames, so the count below is zero
    // and the controller reads as finished.
    EXPECT_EQ(a.frameIndex(), -1);
    EXPECT_FALSE(a.get_curAnim());
    EXPECT_FALSE(a.get_name());
    EXPECT_FALSE(a.get_paused());
    EXPECT_TRUE(a.get_finished());
    EXPECT_EQ(a.get_frames(), 0);
    a.add("walk", {0, 1});  // no frames: every index goes
    EXPECT_FALSE(a.getByName("walk"));
    // With no frames, any index is refused and minus one comes back.
    EXPECT_EQ(a.set_frameIndex(3), -1);
}

TEST_F(VwAnimationControllerTest, AddLeavesOutFramesTheSpriteDoesNotHave) {
    auto s = strip(4);
    auto& a = *s->get_animation();
    // The test keeps this list so that it can compare the filtered animation with the caller's
    // list, which stays as given.
    auto mixed = std::make_shared<Indices>(Indices{0, 5, 1, -1});
    a.add("mixed", mixed);
    ASSERT_TRUE(a.getByName("mixed"));
    EXPECT_EQ(*a.getByName("mixed")->frames, (Indices{0, 1, -1}));
    EXPECT_EQ(*mixed, (Indices{0, 5, 1, -1}));  // the caller's list is kept
    // Without rate or loop arguments, an animation plays at 30 frames a second and loops.
    EXPECT_EQ(a.getByName("mixed")->frameRate(), 30);
    EXPECT_TRUE(a.getByName("mixed")->looped);
    // When every index is dropped, no animation is added under the name.
    a.add("none", {5, 6});
    EXPECT_FALSE(a.getByName("none"));

    auto shared = std::make_shared<Indices>(Indices{0, 1});
    a.add("shared", shared);
    EXPECT_EQ(a.getByName("shared")->frames, shared);  // nothing dropped: the same list
    // No index was dropped, so the controller holds the caller's own list and appending writes
    // through to it: 3 and 2 go in, while 4 is past the four frames.
    a.append("shared", {3, 4, 2});
    EXPECT_EQ(*shared, (Indices{0, 1, 3, 2}));
}

TEST_F(VwAnimationControllerTest, PlayPicksTheNamedAnimation) {
    auto s = strip(4);
    auto& a = *s->get_animation();
    // walk plays frames 1 and 2 at 10 a second; jump is one frame, not looped and flipped on x.
    a.add("walk", {1, 2}, 10);
    a.add("jump", {3}, 10, false, true);
    listen(s);
    a.play("walk");
    EXPECT_EQ(a.get_name(), "walk");
    // Playing logs its first frame at once: position 0, which is sprite frame 1.
    EXPECT_EQ(take(), (Log{"f walk 0 1"}));
    // 0.11 s passes walk's 0.1 s delay once, so walk moves to position 1.
    s->update(0.11);
    auto walk = a.get_curAnim();
    a.play("nothing");  // unknown: everything stays
    EXPECT_EQ(a.get_curAnim(), walk);
    EXPECT_EQ(walk->curFrame(), 1);
    EXPECT_FALSE(walk->finished);

    // Cleared by hand so that only the next play decides whether dirty is set.
    s->dirty = false;
    a.play("jump");  // the flips change: the sprite must be redrawn
    EXPECT_TRUE(s->dirty);
    EXPECT_TRUE(walk->finished);  // the old one stopped
    s->dirty = false;
    a.play("jump");  // the same one again still counts its flip
    EXPECT_TRUE(s->dirty);
    EXPECT_TRUE(s->checkFlipX());  // the animation's flip reaches the drawing

    // Playing no name leaves nothing current, and the flip that jump lent the sprite goes too.
    a.play(std::nullopt);
    EXPECT_FALSE(a.get_curAnim());
    EXPECT_FALSE(s->checkFlipX());
}

TEST_F(VwAnimationControllerTest, ControllerPropertiesActOnTheCurrentAnimation) {
    auto s = strip(4);
    auto& a = *s->get_animation();
    a.add("walk", {0, 1, 2, 3}, 10);
    // Setting the name plays that animation.
    a.set_name("walk");
    EXPECT_EQ(a.get_name(), "walk");
    a.set_paused(true);
    EXPECT_TRUE(a.get_paused());
    a.set_paused(false);
    // Finishing through the property jumps to the last position, which is frame 3 of walk.
    a.set_finished(true);
    EXPECT_TRUE(a.get_finished());
    EXPECT_EQ(a.get_curAnim()->curFrame(), 3);
    auto walk = a.getByName("walk");
    a.set_curAnim(nullptr);
    EXPECT_FALSE(a.get_curAnim());
    a.set_curAnim(walk);  // played first, then current
    EXPECT_EQ(a.get_curAnim(), walk);
    EXPECT_FALSE(walk->finished);
    // Writing by name goes through set_name, so an empty value clears the current animation in the
    // same way as play(nullopt).
    runtime::setPropertyByName(s->get_animation().get(), "name", Dynamic());  // by name: through the setter
    EXPECT_FALSE(a.get_curAnim());
    // With nothing current, frames read by name still gives 4, the strip's frame count.
    EXPECT_EQ(runtime::getPropertyByName(s->get_animation().get(), "frames").toInt(), 4);
}

TEST_F(VwAnimationControllerTest, FrameIndexWrapsAndFallsBackToTheFirstFrame) {
    auto s = strip(4);
    auto& a = *s->get_animation();
    listen(s);
    // With no animation playing, 6 wraps over the four frames to 2.
    EXPECT_EQ(a.set_frameIndex(6), 2);
    EXPECT_EQ(s->frame(), s->frames()->frames[2]);
    EXPECT_EQ(take(), (Log{"f - 2 2"}));
    a.set_frameIndex(2);  // the same index shows and reports again
    EXPECT_EQ(take(), (Log{"f - 2 2"}));
    // A negative index returns minus one but shows the first frame.
    EXPECT_EQ(a.set_frameIndex(-1), -1);
    EXPECT_EQ(s->frame(), s->frames()->frames[0]);
}

TEST_F(VwAnimationControllerTest, BuildersFindFramesByName) {
    auto s = named({"walk1.png", "walk01.png", "walk2.png", "idle.png", "walk3.png"});
    auto& a = *s->get_animation();
    // Names that are not found are skipped, so only indices 2 and 3 remain.
    a.addByNames("byNames", {"walk2.png", "missing", "idle.png"});
    EXPECT_EQ(*a.getByName("byNames")->frames, (Indices{2, 3}));
    // Each string goes between prefix and suffix: walk01.png is index 1, walk3.png is index 4, and
    // walk9.png does not exist.
    a.addByStringIndices("strings", "walk", {"01", "3", "9"}, ".png");
    EXPECT_EQ(*a.getByName("strings")->frames, (Indices{1, 4}));
    a.addByIndices("numbers", "walk", {1, 3, 7}, ".png");  // 1 finds walk1.png, the first of the two
    EXPECT_EQ(*a.getByName("numbers")->frames, (Indices{0, 4}));
    a.addByNames("nothing", {"missing"});
    EXPECT_FALSE(a.getByName("nothing"));

    a.appendByNames("byNames", {"walk1.png"});
    a.appendByStringIndices("strings", "walk", {"2"}, ".png");
    a.appendByIndices("numbers", "walk", {2}, ".png");
    EXPECT_EQ(*a.getByName("byNames")->frames, (Indices{2, 3, 0}));
    EXPECT_EQ(*a.getByName("strings")->frames, (Indices{1, 4, 2}));
    EXPECT_EQ(*a.getByName("numbers")->frames, (Indices{0, 4, 2}));
    // findSpriteFrame builds names in the same way: walk3.png is index 4, and walk5.png is absent,
    // which gives -1.
    EXPECT_EQ(a.findSpriteFrame("walk", 3, ".png"), 4);
    EXPECT_EQ(a.findSpriteFrame("walk", 5, ".png"), -1);
}

TEST_F(VwAnimationControllerTest, PrefixesOrderFramesByTheirNumber) {
    auto s = named({"run10.png", "run2.png", "idle0.png", "run1.png", "run.png"});
    auto& a = *s->get_animation();
    // Frames starting with run are ordered by the number after the prefix: run.png (no number) is
    // 4, run1 is 3, run2 is 1 and run10 is 0, while idle0.png does not match.
    a.addByPrefix("run", "run", 12, false);
    ASSERT_TRUE(a.getByName("run"));
    EXPECT_EQ(*a.getByName("run")->frames, (Indices{4, 3, 1, 0}));
    EXPECT_EQ(a.getByName("run")->frameRate(), 12);
    // No frame starts with jump, so no animation is made.
    a.addByPrefix("none", "jump");
    EXPECT_FALSE(a.getByName("none"));
    a.add("idle", {2});
    // run10.png and run1.png, sorted among themselves: after the prefix "run1" they read 0 and
    // no number (also 0), so they keep their collection order.
    a.appendByPrefix("idle", "run1");
    EXPECT_EQ(*a.getByName("idle")->frames, (Indices{2, 0, 3}));
}

TEST_F(VwAnimationControllerTest, FrameNameAndRandomFrameEndTheCurrentAnimation) {
    auto s = named({"a", "b", "c"});
    auto& a = *s->get_animation();
    a.add("all", {0, 1, 2});
    a.play("all");
    // An unknown frame name changes nothing, and the animation keeps playing.
    a.set_frameName("nope");
    EXPECT_TRUE(a.get_curAnim());
    // Showing a frame by name stops the current animation.
    a.set_frameName("c");
    EXPECT_FALSE(a.get_curAnim());
    EXPECT_EQ(a.frameIndex(), 2);
    EXPECT_EQ(a.get_frameName(), "c");
    // getFrameIndex maps a frame object back to its place in the sprite's collection.
    EXPECT_EQ(a.getFrameIndex(s->frames()->frames[1]), 1);
    a.play("all");
    // A random frame also ends the animation and lands on any of the three indices.
    a.randomFrame();
    EXPECT_FALSE(a.get_curAnim());
    EXPECT_GE(a.frameIndex(), 0);
    EXPECT_LE(a.frameIndex(), 2);
}

TEST_F(VwAnimationControllerTest, RemovingTheCurrentAnimationLeavesNoneCurrent) {
    auto s = strip(4);
    auto& a = *s->get_animation();
    a.add("walk", {0, 1, 2, 3}, 10);
    a.add("idle", {0});
    a.play("walk");
    auto walk = a.get_curAnim();
    // Removing the playing animation clears the current one and destroys it, which empties its
    // parent.
    a.remove("walk");
    EXPECT_FALSE(a.getByName("walk"));
    EXPECT_FALSE(a.get_curAnim());
    EXPECT_FALSE(walk->parent);  // destroyed
    // A long update with nothing current has nothing to step and leaves the controller finished.
    s->update(1.0);              // nothing left to advance
    EXPECT_TRUE(a.get_finished());
    a.play("idle");
    EXPECT_EQ(a.get_name(), "idle");
    a.remove("idle");
    // Removing a name that is already gone does nothing.
    a.remove("idle");  // gone already: nothing happens
}

TEST_F(VwAnimationControllerTest, PrerotatedAnimationsReplaceTheNamedOnes) {
    cached(16, 16, "brush");
    auto s = sprite();
    // Eight rotations of one brush give the controller a prerotated animation instead of named
    // ones.
    s->loadRotatedGraphic(Dynamic("brush"), 8);
    auto& a = *s->get_animation();
    ASSERT_TRUE(internal<runtime::Ref<VwPrerotatedAnimation>>(&a, "_prerotated"));
    // The rotations are baked 45 degrees apart, so 90 degrees picks frame 90 / 45 = 2.
    s->set_angle(90);
    EXPECT_EQ(a.frameIndex(), 2);
    a.add("walk", {0, 1});
    // Creating the prerotated animation again drops named animations such as walk.
    a.createPrerotated();
    EXPECT_FALSE(a.getByName("walk"));
    ASSERT_TRUE(internal<runtime::Ref<VwPrerotatedAnimation>>(&a, "_prerotated"));
    EXPECT_EQ(internal<runtime::Ref<VwPrerotatedAnimation>>(&a, "_prerotated")->baked, 45);

    a.add("spin", {0, 1}, 10);
    a.play("spin");  // a current animation wins over the turn
    s->set_angle(180);
    EXPECT_NE(a.frameIndex(), 4);
}

TEST_F(VwAnimationControllerTest, CopyFromTakesAnimationsPlayingStateAndFrame) {
    auto source = strip(4);
    // walk is not looped and is flipped on x; the copy must carry both flags and share the frame
    // list.
    source->get_animation()->add("walk", {0, 1, 2}, 10, false, true);
    source->get_animation()->add("idle", {3});
    source->get_animation()->play("walk");
    source->get_animation()->set_frameIndex(1);

    auto copy = strip(4);
    copy->get_animation()->add("old", {0});
    // copyFrom replaces the copy's own animations, so old is gone afterwards.
    copy->get_animation()->copyFrom(source->get_animation());
    auto& a = *copy->get_animation();
    EXPECT_FALSE(a.getByName("old"));
    ASSERT_TRUE(a.getByName("walk"));
    EXPECT_EQ(a.getByName("walk")->frames, source->get_animation()->getByName("walk")->frames);  // shared
    EXPECT_TRUE(a.getByName("walk")->flipX);
    EXPECT_FALSE(a.getByName("walk")->looped);
    EXPECT_TRUE(a.getByName("idle"));
    EXPECT_EQ(a.get_name(), "walk");
    EXPECT_EQ(a.frameIndex(), 1);

    cached(16, 16, "brush");
    auto turned = sprite();
    turned->loadRotatedGraphic(Dynamic("brush"), 8);
    turned->get_animation()->add("walk", {0});
    auto clone = sprite();
    // Loading from a prerotated sprite brings its prerotated animation and its baked angle along,
    // but not its named animations.
    clone->loadGraphicFromSprite(turned);
    EXPECT_TRUE(internal<runtime::Ref<VwPrerotatedAnimation>>(clone->get_animation(), "_prerotated"));
    EXPECT_FALSE(clone->get_animation()->getByName("walk"));
    EXPECT_DOUBLE_EQ(clone->bakedRotationAngle, 45);
}

TEST_F(VwAnimationControllerTest, SpritesAdvanceTheirAnimationEveryUpdate) {
    auto s = strip(4);
    // The frames run backwards, 3, 2 then 1, at 10 a second, so one update of 0.11 s shows frame
    // 2.
    s->get_animation()->add("walk", {3, 2, 1}, 10, false);
    s->get_animation()->play("walk");
    EXPECT_EQ(s->frame(), s->frames()->frames[3]);
    s->update(0.11);
    EXPECT_EQ(s->frame(), s->frames()->frames[2]);
    // Frame 2 of the 16-wide strip starts at x 32 on the sheet.
    EXPECT_EQ(drawnFrame(s)->frame()->x, 32);  // the drawn copy follows
    // Destroying the sprite drops its controller.
    s->destroy();
    EXPECT_FALSE(s->get_animation());
}

// Each call that runs a callback, with callbacks that destroy the sprite and drop its last
// reference: what the call was running on used to be freed under it (AddressSanitizer).
TEST_F(VwAnimationControllerTest, EveryCallThatRunsACallbackOutlivesTheSpriteLetGo) {
    // Each case holds the call's name, an optional step that readies the sprite, and the call run
    // on it.
    struct Case {
        const char* call;
        std::function<void(VwSprite&)> prepare;
        std::function<void(VwSprite&, VwAnimationController&)> run;
    };
    const auto turning = [](VwSprite& s) { s.loadRotatedGraphic(Dynamic("brush"), 8); };
    // Finished once played; flipped, so that playing it marks the sprite to be drawn anew afterwards.
    const auto still = [](VwSprite& s) { s.get_animation()->add("still", {1}, 0, true, true); };
    // run is four frames at 10 a second and not looped; it is already playing, so update(1) and
    // finish both reach the finish callback.
    const auto running = [](VwSprite& s) {
        s.get_animation()->add("run", {0, 1, 2, 3}, 10, false);
        s.get_animation()->play("run");
    };
    const Case cases[] = {
        {"play", still, [](VwSprite&, VwAnimationController& a) { a.play("still"); }},
        {"set_curAnim", still, [](VwSprite&, VwAnimationController& a) { a.set_curAnim(a.getByName("still")); }},
        {"set_frameIndex", nullptr, [](VwSprite&, VwAnimationController& a) { a.set_frameIndex(2); }},
        {"finish", running, [](VwSprite&, VwAnimationController& a) { a.finish(); }},
        {"update", running, [](VwSprite& s, VwAnimationController&) { s.update(1); }},
        {"set_angle", turning, [](VwSprite& s, VwAnimationController&) { s.set_angle(90); }},
        {"copyFrom", nullptr,
         [this, running](VwSprite&, VwAnimationController& a) {
             auto source = strip(4);
             running(*source);
             a.copyFrom(source->get_animation());
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.call);
        cached(16, 16, "brush");  // each sprite let go takes its graphic out of the cache
        cached(64, 16, "strip4");
        // held is the only strong reference; s and a below are plain references, and watched is
        // how the test sees whether the sprite is gone.
        auto held = make<VwSprite>();
        held->loadGraphic(Dynamic("strip4"), true, 16, 16);
        if (c.prepare) c.prepare(*held);
        VwSprite& s = *held;
        VwAnimationController& a = *s.get_animation();
        runtime::Weak<VwSprite> watched = held;
        int calls = 0;
        // The first callback destroys the sprite and drops its last reference; any later call is
        // only counted.
        const auto letGo = [&] {
            ++calls;
            if (!held) return;
            held->destroy();
            held = nullptr;
        };
        // Copies of letGo: the callbacks use what they hold after their controller has gone.
        a.callback = [letGo](const std::optional<std::string>&, int32_t, int32_t) { letGo(); };
        a.finishCallback = [letGo](const std::optional<std::string>&) { letGo(); };
        c.run(s, a);
        EXPECT_EQ(calls, 1);  // nothing fires once the sprite is destroyed
        // The weak reference empties once the sprite has been let go.
        EXPECT_FALSE(watched);
    }
}

}  // namespace
}  // namespace velder::test
