/*
 * Tests VwSound and VwSoundGroup against a fresh SoundFrontEnd installed as VwG::sound before each
 * test. Sounds are loaded from fixtures of a constant 0.5 level, output is pulled in milliseconds
 * with pullMs, and the peak of that output stands for what is heard. Playback time, end checks,
 * muting and pan are applied only when update is called, so most tests alternate pullMs and
 * update. The fade tests derive a fixture that installs its own tween manager as the global one
 * and steps it at 60 updates a second.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "SoundFixtures.h"
#include "runtime/Error.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "tests/support/TraceLines.h"
#include "velder/VwG.h"
#include "velder/system/VwSound.h"
#include "velder/system/VwSoundGroup.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/tweens/VwTweenManager.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using soundfixtures::constantSound;
using soundfixtures::pullMs;
using velder::test::internal;

namespace {

// Something with a position, as a proximity target.
class Spot : public runtime::Object {
public:
    // Registers Spot with the runtime so it can be handed to proximity as a plain runtime::Object.
    RUNTIME_CLASS(Spot)
    double x = 0, y = 0;
};
// Declares Spot by the name test.Spot, under runtime::Object, with a no-argument constructor and x
// and y exposed as fields.
RUNTIME_DEFINE_CLASS(Spot) {
    return runtime::ClassBuilder<Self>("test.Spot", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(x))
        .field(RT(y));
}

// Peak absolute sample of a pulled block, or 0 when the block is empty or silent.
float loudest(const std::vector<float>& samples) {
    float peak = 0;
    for (float v : samples) peak = std::max(peak, std::fabs(v));
    return peak;
}

class VwSoundTest : public ::testing::Test {
protected:
    // Each test gets its own front end, so global volume and muting set in one test never carry
    // into the next.
    void SetUp() override { VwG::sound = make<SoundFrontEnd>(); }

    // A loaded sound of a constant 0.5 level.
    static Ref<VwSound> loaded(int ms = 200) {
        auto sound = make<VwSound>();
        // Loaded with no further arguments, the sound is neither looped nor auto-destroyed, as the
        // kept sound further down relies on.
        sound->loadEmbedded(Ref<runtime::Object>(constantSound(ms)));
        return sound;
    }

    velder::test::FreshVwG fresh;
    soundfixtures::SoundAssets assets;
};

}  // namespace

TEST_F(VwSoundTest, NewSoundIsUnloadedUntilLoaded) {
    auto sound = make<VwSound>();
    // An unloaded sound is alive but does not exist, and play returns the sound itself without
    // starting it.
    EXPECT_FALSE(sound->exists());
    EXPECT_FALSE(sound->active());
    EXPECT_TRUE(sound->alive());
    EXPECT_FALSE(sound->play()->get_playing());

    // The second argument loads the sound looped.
    sound->loadEmbedded(Ref<runtime::Object>(constantSound(200)), true);
    EXPECT_TRUE(sound->exists());
    EXPECT_TRUE(sound->looped);
    EXPECT_NEAR(sound->get_length(), 200, 0.5);
    // Until play is given an end, endTime is the full length in milliseconds.
    EXPECT_EQ(sound->endTime, sound->get_length());
    EXPECT_EQ(sound->toString(),
              "(playing: false | time: 0 | length: " + runtime::formatFloat(sound->get_length()) + " | volume: 1)");
}

TEST_F(VwSoundTest, LoadsFromAnEmbeddedAssetAndIgnoresOtherSources) {
    // Loading by asset path returns the sound, so calls can be chained.
    auto beep = make<VwSound>()->loadEmbedded("velder/sounds/beep.ogg");
    EXPECT_GT(beep->get_length(), 20);
    beep->play();
    EXPECT_GT(loudest(pullMs(40)), 0.01f);
    beep->stop();

    // A null source changes nothing; an unknown identifier gives a sound that plays nothing.
    auto sound = loaded();
    sound->looped = true;
    // An empty Dynamic is ignored, leaving both looped and the loaded platform sound untouched.
    sound->loadEmbedded(runtime::Dynamic());
    EXPECT_TRUE(sound->looped);
    EXPECT_TRUE(internal<runtime::Ref<platform::Sound>>(sound, "_sound"));
    // Captures trace output from here on, so only warnings from the loads below are counted.
    testsupport::TraceLines trace;
    // An unknown path drops the platform sound, but the VwSound still exists.
    sound->loadEmbedded("velder/sounds/nothing.ogg");
    EXPECT_FALSE(internal<runtime::Ref<platform::Sound>>(sound, "_sound"));
    // It says so, once however often it is asked for.
    make<VwSound>()->loadEmbedded("velder/sounds/nothing.ogg");
    // Two loads of the same unknown path produce one warning between them.
    EXPECT_EQ(trace.lines,
              std::vector<std::string>{"Warning: no sound asset \"velder/sounds/nothing.ogg\" in any asset library"});
    EXPECT_TRUE(sound->exists());
    sound->play();
    EXPECT_FALSE(sound->get_playing());
    EXPECT_FALSE(sound->active());
}

TEST_F(VwSoundTest, OutputVolumeIsTheProductOfGlobalGroupAndOwn) {
    auto sound = loaded();
    auto group = make<VwSoundGroup>(0.5);
    VwG::sound->set_volume(0.5);
    sound->set_volume(0.5);
    sound->set_group(group);
    // Global 0.5 × group 0.5 × own 0.5 = 0.125, so the 0.5 fixture peaks at 0.0625.
    EXPECT_DOUBLE_EQ(internal<runtime::Ref<platform::SoundTransform>>(sound, "_transform")->volume, 0.125);
    sound->play();
    EXPECT_NEAR(loudest(pullMs(20)), 0.5 * 0.125, 1e-3);

    // Global changes reach a playing sound at its next update; the group's at once.
    VwG::sound->muted = true;
    // Muting is read only in update, so this block still peaks at 0.0625.
    EXPECT_NEAR(loudest(pullMs(10)), 0.5 * 0.125, 1e-3);
    sound->update(0.016);
    EXPECT_DOUBLE_EQ(internal<runtime::Ref<platform::SoundTransform>>(sound, "_transform")->volume, 0);
    EXPECT_EQ(loudest(pullMs(10)), 0.0f);
    EXPECT_DOUBLE_EQ(sound->amplitude, 0);
    VwG::sound->muted = false;
    // Group changes apply without update: global 0.5 × group 2 × own 0.5 = 0.5, which peaks at
    // 0.25.
    group->set_volume(2);
    EXPECT_DOUBLE_EQ(internal<runtime::Ref<platform::SoundTransform>>(sound, "_transform")->volume,
                     0.5);  // a group is not clamped
    EXPECT_NEAR(loudest(pullMs(10)), 0.25, 1e-3);
}

TEST_F(VwSoundTest, VolumeSetterClampsAndReturnsItsArgument) {
    struct Case {
        double given, stored;
    };
    for (const Case& c : {Case{1.5, 1}, Case{-1, 0}, Case{0.3, 0.3}}) {
        auto sound = make<VwSound>();
        // The setter hands back its argument unclamped, while the getter and the volume property
        // see the value held to [0, 1].
        EXPECT_DOUBLE_EQ(sound->set_volume(c.given), c.given);
        EXPECT_DOUBLE_EQ(sound->get_volume(), c.stored);
        EXPECT_DOUBLE_EQ(runtime::getPropertyByName(sound.get(), "volume").toFloat(), c.stored);
    }
}

TEST_F(VwSoundTest, PlayPauseResumeAndForcedRestart) {
    auto sound = loaded(2000);
    // The third argument is endTime; playback starts at 0 and would stop after 1500 ms.
    sound->play(false, 0, 1500.0);
    pullMs(300);
    sound->update(0);
    const double at = sound->get_time();
    EXPECT_NEAR(at, 300, 25);

    // Without forcing a playing sound is left alone.
    sound->play(false, 1000);
    EXPECT_EQ(sound->endTime, 1500.0);
    pullMs(10);
    sound->update(0);
    EXPECT_NEAR(sound->get_time(), at + 10, 25);

    sound->pause();
    EXPECT_FALSE(sound->get_playing());
    EXPECT_FALSE(sound->active());
    const double pausedAt = sound->get_time();
    // A paused sound continues from its pause point, and the requested 500 is ignored.
    sound->play(false, 500);  // continues where it was paused
    EXPECT_DOUBLE_EQ(sound->get_time(), pausedAt);
    EXPECT_TRUE(sound->get_playing());

    sound->play(true, 500);  // forced: rewound, then started at 500
    pullMs(10);
    sound->update(0);
    EXPECT_NEAR(sound->get_time(), 510, 25);

    // pause returns the sound, so resume can be chained.
    sound->pause()->resume();
    EXPECT_TRUE(sound->get_playing());
    sound->stop();
    EXPECT_FALSE(sound->get_playing());
    EXPECT_DOUBLE_EQ(sound->get_time(), 0);
    // stop rewinds to 0 and leaves nothing for resume to continue.
    sound->resume();  // stopped is not paused
    EXPECT_FALSE(sound->get_playing());
}

TEST_F(VwSoundTest, LoopRestartsAtLoopTimeAndAutoDestroyReleases) {
    int completions = 0;
    // The arguments are looped, autoDestroy and onComplete.
    auto looped =
        make<VwSound>()->loadEmbedded(Ref<runtime::Object>(constantSound(100)), true, false, [&] { ++completions; });
    looped->loopTime = 50;
    looped->play();
    // 110 ms of a 100 ms loop: onComplete fires once and play restarts at loopTime 50, so the time
    // lands near 60.
    pullMs(110);
    EXPECT_EQ(completions, 1);
    EXPECT_TRUE(looped->get_playing());
    looped->update(0);
    EXPECT_LT(looped->get_time(), 70);
    EXPECT_GE(looped->get_time(), 50);
    looped->stop();

    auto once =
        make<VwSound>()->loadEmbedded(Ref<runtime::Object>(constantSound(50)), false, true, [&] { ++completions; });
    once->play();
    pullMs(60);
    EXPECT_EQ(completions, 2);
    // autoDestroy releases the platform sound and clears onComplete once the sound finishes.
    EXPECT_FALSE(once->exists());
    EXPECT_FALSE(internal<runtime::Ref<platform::Sound>>(once, "_sound"));
    EXPECT_FALSE(once->onComplete);

    // Without autoDestroy a finished sound keeps its sound and plays again.
    auto kept = loaded(50);
    kept->play();
    pullMs(60);
    EXPECT_TRUE(kept->exists());
    EXPECT_FALSE(kept->active());
    EXPECT_TRUE(kept->play()->get_playing());
}

TEST_F(VwSoundTest, EndTimeEndsThePlaybackAtTheFirstUpdatePastIt) {
    int completions = 0;
    auto sound =
        make<VwSound>()->loadEmbedded(Ref<runtime::Object>(constantSound(1000)), false, false, [&] { ++completions; });
    // End at 200 of a 1000 ms sound, checked only in update.
    sound->play(false, 0, 200.0);
    pullMs(150);
    sound->update(0);
    EXPECT_TRUE(sound->get_playing());
    // At 210 ms the update passes endTime, stopping playback and calling onComplete once.
    pullMs(60);
    sound->update(0);
    EXPECT_FALSE(sound->get_playing());
    EXPECT_EQ(completions, 1);
}

TEST_F(VwSoundTest, ProximitySetsVolumeAndPan) {
    struct Case {
        double soundX, factor, pan;
    };
    // Target at x = 100, radius 50.
    const Case cases[] = {{100, 1, 0}, {75, 0.5, -0.5}, {150, 0, 1}, {0, 0, -1}};
    auto target = make<Spot>();
    target->x = 100;
    for (const Case& c : cases) {
        auto sound = loaded(500);
        sound->proximity(c.soundX, 0, target, 50);
        sound->play();
        sound->update(0);
        EXPECT_DOUBLE_EQ(internal<double>(sound, "_volumeAdjust"), c.factor) << c.soundX;
        EXPECT_DOUBLE_EQ(sound->get_pan(), c.pan) << c.soundX;
        sound->stop();
    }
    // A radius of 0 hears the sound only on the target, with no division by zero.
    for (double at : {100.0, 90.0}) {
        auto sound = loaded(500);
        sound->proximity(at, 0, target, 0);
        sound->play();
        sound->update(0);
        EXPECT_DOUBLE_EQ(internal<double>(sound, "_volumeAdjust"), at == 100 ? 1 : 0);
        EXPECT_FALSE(std::isnan(sound->get_pan()));
        EXPECT_FALSE(std::isnan(internal<runtime::Ref<platform::SoundTransform>>(sound, "_transform")->volume));
        sound->stop();
    }
}

TEST_F(VwSoundTest, PanReachesTheChannelAtTheNextUpdate) {
    auto sound = loaded(500);
    sound->play();
    pullMs(5);
    // The pan is stored but not yet passed to the channel, so the left side still sounds.
    sound->set_pan(-1);
    const auto before = pullMs(5);
    EXPECT_GT(loudest(before), 0.1f);  // left side still heard as before
    sound->set_pan(1);
    // After update the pan is fully right, and the left side is silent.
    sound->update(0);
    EXPECT_EQ(loudest(pullMs(5)), 0.0f);  // panned fully right: nothing on the left
    sound->stop();
}

TEST_F(VwSoundTest, GroupsKeepBothSidesInStep) {
    auto a = make<VwSoundGroup>();
    auto b = make<VwSoundGroup>();
    auto sound = loaded();
    EXPECT_TRUE(a->add(sound));
    EXPECT_EQ(sound->group(), a);
    // Adding a member twice returns false and leaves one entry.
    EXPECT_FALSE(a->add(sound));
    EXPECT_EQ(a->sounds.size(), 1u);

    // set_group moves the sound, removing it from its old group's list.
    sound->set_group(b);
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_EQ(b->get_sounds(), std::vector<Ref<VwSound>>{sound});
    EXPECT_TRUE(a->add(sound));  // taken over from b
    EXPECT_TRUE(b->sounds.empty());
    EXPECT_EQ(sound->group(), a);

    EXPECT_TRUE(a->remove(sound));
    EXPECT_FALSE(sound->group());
    EXPECT_FALSE(a->remove(sound));

    // A destroyed sound leaves its group; a deleted one is no longer listed.
    a->add(sound);
    sound->destroy();
    EXPECT_TRUE(a->sounds.empty());
    EXPECT_FALSE(sound->group());
    // The temporary is released at the end of the statement, and the group no longer lists it.
    a->add(make<VwSound>());
    EXPECT_TRUE(a->sounds.empty());
}

TEST_F(VwSoundTest, GroupPauseAndResume) {
    auto group = make<VwSoundGroup>();
    auto playing = loaded(1000);
    auto stopped = loaded(1000);
    auto pausedBefore = loaded(1000);
    for (auto& s : {playing, stopped, pausedBefore}) group->add(s);
    playing->play();
    pausedBefore->play();
    pullMs(100);
    // The sound paused before the group pause is resumed by the group resume as well, while the
    // stopped one stays stopped.
    pausedBefore->pause();
    group->pause();
    EXPECT_FALSE(playing->get_playing());
    group->resume();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_TRUE(pausedBefore->get_playing());
    EXPECT_FALSE(stopped->get_playing());
    playing->update(0);
    // Time did not advance while paused, so it is still near 100.
    EXPECT_NEAR(playing->get_time(), 100, 25);
    playing->stop();
    pausedBefore->stop();
}

TEST_F(VwSoundTest, FocusLossPausesOnlyWhatWasPlaying) {
    auto playing = loaded(1000);
    auto paused = loaded(1000);
    playing->play();
    paused->play();
    pullMs(100);
    paused->pause();
    // Only a sound that is actually playing is paused by focus loss, and only that one is resumed
    // by onFocus.
    playing->onFocusLost();
    paused->onFocusLost();
    EXPECT_FALSE(playing->get_playing());
    playing->onFocus();
    paused->onFocus();
    EXPECT_TRUE(playing->get_playing());
    EXPECT_FALSE(paused->get_playing());
    EXPECT_NEAR(playing->get_time(), 100, 25);
    playing->stop();
}

TEST_F(VwSoundTest, KillStopsAndKeepsTheSound) {
    auto sound = loaded(1000);
    sound->play();
    // kill stops the sound and marks it not existing, yet keeps the platform sound for revive.
    sound->kill();
    EXPECT_FALSE(sound->get_playing());
    EXPECT_FALSE(sound->exists());
    EXPECT_TRUE(internal<runtime::Ref<platform::Sound>>(sound, "_sound"));
    sound->revive();
    EXPECT_TRUE(sound->play()->get_playing());
    // destroy releases the platform sound, so the mix goes silent.
    sound->destroy();
    EXPECT_FALSE(sound->get_playing());
    EXPECT_FALSE(internal<runtime::Ref<platform::Sound>>(sound, "_sound"));
    EXPECT_EQ(loudest(pullMs(10)), 0.0f);
}

TEST_F(VwSoundTest, FadesBeforeVwGInitSayThatThereIsNoTweenManager) {
    auto sound = loaded();
    // Each fade is checked on its own, and each must throw while no global tween manager exists.
    const std::function<void()> calls[] = {[&] { sound->fadeOut(); }, [&] { sound->fadeIn(); }};
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), "VwTween.num needs VwG.init first: there is no global tween manager");
        }
    }
}

// Fades on a tween manager of the test's own, stepped at 60 updates a second.
class VwSoundFadeTest : public VwSoundTest {
protected:
    // Installing the manager in the constructor makes fades usable; the destructor clears the
    // tweens so none outlive the test.
    VwSoundFadeTest() { VwTween::globalManager = tweens; }
    ~VwSoundFadeTest() override { tweens->clear(); }
    void steps(int n) {
        for (int i = 0; i < n; ++i) tweens->update(1.0 / 60);
    }
    Ref<VwTweenManager> tweens = make<VwTweenManager>();
};

TEST_F(VwSoundFadeTest, FadeOutReachesZeroInOneSecondAndKeepsPlaying) {
    auto sound = loaded(5000);
    sound->set_volume(0.8);
    sound->play();
    sound->fadeOut();
    // The default fade lasts one second: after 59 of 60 steps, some volume remains.
    steps(59);
    EXPECT_GT(sound->get_volume(), 0);
    steps(1);
    EXPECT_EQ(sound->get_volume(), 0);
    // A fade changes only volume, so the sound keeps playing at zero level.
    EXPECT_TRUE(sound->get_playing());
    EXPECT_EQ(loudest(pullMs(10)), 0.0f);
}

TEST_F(VwSoundFadeTest, ASecondFadeCancelsTheFirst) {
    auto sound = loaded(5000);
    sound->play();
    sound->fadeOut();
    auto first = sound->fadeTween;
    steps(30);
    // Starting a fade at step 30 deactivates the first tween and detaches it from its manager; the
    // new one runs 1 s to 0.25.
    sound->fadeOut(1, 0.25);
    EXPECT_FALSE(first->active());
    EXPECT_FALSE(first->manager);
    steps(60);
    EXPECT_EQ(sound->get_volume(), 0.25);
}

TEST_F(VwSoundFadeTest, FadeInStartsAStoppedSound) {
    auto sound = loaded(5000);
    // fadeIn starts a stopped sound and raises it to full volume over one second.
    sound->fadeIn();
    EXPECT_TRUE(sound->get_playing());
    steps(60);
    EXPECT_EQ(sound->get_volume(), 1);
}

TEST_F(VwSoundFadeTest, AFadeOfNoDurationEndsInItsFirstUpdate) {
    auto sound = loaded(5000);
    sound->play();
    int completions = 0;
    // Duration 0 with a callback wrapped as a Dynamic: the fade finishes and calls back in the
    // first step.
    sound->fadeOut(0, 0, runtime::toDynamic(VwTweenCallback([&](VwTween*) { ++completions; })));
    steps(1);
    EXPECT_EQ(sound->get_volume(), 0);
    EXPECT_EQ(completions, 1);
}

TEST_F(VwSoundFadeTest, DestroyingOrResettingASoundCancelsItsFade) {
    // Both destroy and reset must clear fadeTween and detach the running tween from its manager.
    const std::function<void(VwSound&)> ends[] = {[](VwSound& s) { s.destroy(); }, [](VwSound& s) { s.reset(); }};
    for (const auto& end : ends) {
        auto sound = loaded(5000);
        sound->play();
        sound->fadeOut();
        auto fade = sound->fadeTween;
        end(*sound);
        EXPECT_FALSE(sound->fadeTween);
        EXPECT_FALSE(fade->active());
        EXPECT_FALSE(fade->manager);
    }
}

TEST_F(VwSoundTest, ClassesAreKnownByName) {
    auto sound = runtime::cast<VwSound>(runtime::ClassInfo::find("velder.system.VwSound")->create());
    ASSERT_TRUE(sound);
    EXPECT_FALSE(sound->exists());
    auto group = runtime::cast<VwSoundGroup>(
        runtime::ClassInfo::find("velder.system.VwSoundGroup")->create({runtime::Dynamic(0.25)}));
    ASSERT_TRUE(group);
    EXPECT_DOUBLE_EQ(group->volume(), 0.25);
    // Setting the group property by name also adds the sound to the group's list.
    runtime::setPropertyByName(sound.get(), "group", Ref<runtime::Object>(group));
    EXPECT_EQ(group->sounds.size(), 1u);
}
