/*
 * Tests the sound front end. It reads the saved volume and mute when it is made, play hands back
 * sounds that have finished, music outlives a plain destroy, and volume steps interact with
 * muting. The tests that use the global VwG state build a FreshVwG first.
 */
#include <gtest/gtest.h>

#include "tests/support/FreshVwG.h"
#include "tests/velder/system/SoundFixtures.h"
#include "velder/VwG.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/util/VwSave.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

// Each case puts a record, or none, in the save slot and then makes a front end. The expected
// values show that 7.5 and values of the wrong type such as "loud" and "yes" end as volume 1,
// unmuted.
TEST(SoundFrontEnd, SavedPreferencesReadBackOrFallToTheDefaults) {
    struct Case {
        runtime::Ref<runtime::Record> data;
        double volume;
        bool muted;
    };
    const Case cases[] = {
        {runtime::record({{"volume", 0.3}, {"mute", true}}), 0.3, true},
        {runtime::record({}), 1, false},
        {runtime::record({{"volume", 1}, {"mute", false}}), 1, false},
        {runtime::record({{"volume", 7.5}}), 1, false},
        {runtime::record({{"volume", "loud"}, {"mute", "yes"}}), 1, false},
        {nullptr, 1, false},  // no bound slot
    };
    velder::test::FreshVwG fresh;
    for (const Case& c : cases) {
        // The front end is made after the slot is set, so each case reads its own record.
        VwG::save->data = c.data;
        auto sound = make<SoundFrontEnd>();
        EXPECT_DOUBLE_EQ(sound->volume(), c.volume);
        EXPECT_EQ(sound->muted, c.muted);
    }
}

TEST(SoundFrontEnd, PlayRecyclesFinishedSoundsAndMusicSurvivesSwitches) {
    velder::test::FreshVwG fresh;
    soundfixtures::SoundAssets assets;
    VwG::sound = make<SoundFrontEnd>();
    auto& front = *VwG::sound;
    auto first = front.play("test/tone.wav");
    EXPECT_TRUE(first->get_playing());
    EXPECT_EQ(first->group(), front.defaultSoundGroup);
    // Advances the fixture's audio by 250 ms, which the next check shows is past the end of the
    // tone.
    soundfixtures::pullMs(250);
    EXPECT_FALSE(first->exists());  // finished and released
    auto second = front.play("test/tone.wav");
    // Playing the same file again returns the finished object instead of adding one, so the list
    // keeps a single entry.
    EXPECT_EQ(second, first);
    EXPECT_EQ(front.list->length, 1);
    EXPECT_FALSE(front.load());  // neither source nor address

    front.playMusic("test/tone.wav", 0.5);
    auto music = front.music;
    EXPECT_TRUE(music->get_playing());
    EXPECT_TRUE(music->persist);
    EXPECT_EQ(music->group(), front.defaultMusicGroup);
    // A plain destroy releases the list's sounds but keeps music marked persist; destroy(true)
    // drops the music as well.
    front.destroy();
    EXPECT_EQ(front.music, music);
    EXPECT_FALSE(second->exists());
    front.destroy(true);
    EXPECT_FALSE(front.music);
}

TEST(SoundFrontEnd, VolumeChangesInTenthsAndMuteToggles) {
    auto front = make<SoundFrontEnd>();
    std::vector<double> told;
    front->volumeHandler = [&](double v) { told.push_back(v); };
    // Three steps of -0.1 from the default of 1 give 0.7.
    for (int i = 0; i < 3; ++i) front->changeVolume(-0.1);
    EXPECT_NEAR(front->volume(), 0.7, 1e-9);
    front->toggleMuted();
    EXPECT_TRUE(front->muted);
    // Muting reports 0 to the handler, not the stored volume.
    EXPECT_EQ(told.back(), 0);
    front->changeVolume(0.1);
    EXPECT_FALSE(front->muted);
    EXPECT_NEAR(front->volume(), 0.8, 1e-9);
    // 0.8 + 1 is capped at 1.
    front->changeVolume(1);
    EXPECT_DOUBLE_EQ(front->volume(), 1);
}
