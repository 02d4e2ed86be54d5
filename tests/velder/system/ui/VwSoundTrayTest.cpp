/*
 * Tests the sound tray. It starts hidden above the screen. Shown, it lights one bar per tenth of
 * volume, or none when muted. It beeps through the sound list, then hides itself after its update
 * loop and writes volume and mute into VwG::save.
 */
#include <gtest/gtest.h>

#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "tests/velder/system/SoundFixtures.h"
#include "velder/VwG.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/system/ui/VwSoundTray.h"
#include "velder/util/VwSave.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

TEST(VwSoundTray, LightsBarsBeepsHoldsSlidesAndSaves) {
    velder::test::FreshVwG fresh;
    soundfixtures::SoundAssets assets;
    VwG::sound = make<SoundFrontEnd>();
    VwG::save->data = runtime::record({});
    VwG::height = 800;
    auto tray = make<VwSoundTray>();
    EXPECT_FALSE(tray->get_visible());
    EXPECT_LT(tray->get_y(), 0);

    struct Case {
        double volume;
        bool muted;
        int lit;
    };
    // 0.7 lights 7 bars, 0.05 lights 1 and 0.04 lights none, so the count rounds at half a tenth;
    // muted lights none at any volume.
    for (const Case& c : {Case{0.7, false, 7}, Case{0.05, false, 1}, Case{0.04, false, 0}, Case{1, true, 0}}) {
        VwG::sound->set_volume(c.volume);
        VwG::sound->muted = c.muted;
        tray->show(true);
        int lit = 0;
        for (const auto& bar : internal<std::vector<runtime::Ref<platform::Bitmap>>>(tray, "_bars"))
            lit += bar->get_alpha() == 1;
        EXPECT_EQ(lit, c.lit) << c.volume;
    }
    tray->show();  // beeps through the list
    EXPECT_EQ(VwG::sound->list->length, 1);
    EXPECT_TRUE(VwG::sound->list->at(0)->get_playing());
    soundfixtures::pullMs(400);
    EXPECT_FALSE(VwG::sound->list->at(0)->exists());  // the finished beep goes back to the list

    int frames = 0;
    // The cap of 1000 frames stops a tray that never goes inactive from hanging the test; 63
    // frames of 16 ms is just over one second.
    while (tray->active && frames < 1000) {
        tray->update(16);
        ++frames;
    }
    EXPECT_GE(frames, 63);
    EXPECT_LT(frames, 63 + 20);
    EXPECT_FALSE(tray->get_visible());
    // The last case left volume 1 and muted, so those are the values saved.
    EXPECT_EQ(VwG::save->data->get("mute").toBool(), true);
    EXPECT_DOUBLE_EQ(VwG::save->data->get("volume").toFloat(), 1);
}
