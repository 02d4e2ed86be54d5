// The volume keys through the window's key events, the tray's save into the slot "velder" and
// what the next start of the program reads back from the file on disk.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "SoundFixtures.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/net/Storage.h"
#include "runtime/Json.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwState.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/system/ui/VwSoundTray.h"
#include "velder/util/VwSave.h"

using namespace velder;
using velder::test::internal;
namespace fs = std::filesystem;

namespace {

// One key event: the key code, the character code and the key location, where the keypad variants
// below use 3.
struct Key {
    int code, charCode, location;
};
const Key ZERO{VwKey::ZERO, '0', 0}, NUMPADZERO{VwKey::NUMPADZERO, '0', 3};
const Key MINUS{VwKey::MINUS, '-', 0}, NUMPADMINUS{VwKey::NUMPADMINUS, '-', 3};
const Key PLUS{VwKey::PLUS, '=', 0}, NUMPADPLUS{VwKey::NUMPADPLUS, '+', 3};

// Runs of the program on the headless window, each with its own VwG and a fresh store on the
// same folder.
class VolumeKeysTest : public testing::Test {
protected:
    void SetUp() override {
        // The folder is named after the process and the test, so concurrent test processes and
        // different tests use separate folders; anything already there is removed first.
        folder = fs::temp_directory_path() / ("velder-volume-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder);
    }
    void TearDown() override {
        // The run's VwG ends before the store loses its folder, and the folder is deleted so no
        // save carries into the next test.
        run.reset();
        platform::Storage::setFolder("");
        fs::remove_all(folder);
    }

    // One start of the program: the last run ends, the store reads the folder again, and a new
    // game binds the slot.
    void start() {
        // emplace destroys the previous FreshVwG before making the new one, which ends the last
        // run.
        run.emplace();
        // Setting the folder before the game is created lets the new game's slot read whatever the
        // last run wrote.
        platform::Storage::setFolder(folder.string());
        backend = platform::HeadlessBackend::install();
        platform::Lib::create(
            [&] {
                game = runtime::make<VwGame>(100, 100, nullptr, 1.0, 60, 60, true);
                // The game reads the fixture's clock, which frame() advances by 17 ms, about one
                // frame at 60 fps.
                game->getTimer = [this] { return now; };
                platform::Lib::current()->addChild(game);
            },
            100, 100, 60, 0);
        // One frame lets the game start before the test sends any keys.
        frame();
    }
    void frame() {
        now += 17;
        backend->advanceFrames(1);
    }
    void press(const Key& key) { backend->keyDown(key.code, key.charCode, key.location); }
    void release(const Key& key) { backend->keyUp(key.code, key.charCode, key.location); }

    // Counts the tray's bars drawn at full alpha; the cases below expect one lit bar per tenth of
    // volume and none when muted.
    int litBars() const {
        int lit = 0;
        for (const auto& bar : internal<std::vector<runtime::Ref<platform::Bitmap>>>(game->soundTray, "_bars"))
            lit += bar->get_alpha() == 1;
        return lit;
    }
    fs::path saveFile() const { return folder / "velder.sol"; }
    void writeSave(const std::string& text) const { std::ofstream(saveFile(), std::ios::binary) << text; }
    runtime::Ref<runtime::Record> readSave() const {
        std::ifstream in(saveFile(), std::ios::binary);
        std::stringstream text;
        text << in.rdbuf();
        runtime::Dynamic value = runtime::parseJson(text.str());
        // Any text that does not parse to a JSON record gives null.
        return value.isRecord() ? value.asRecord() : nullptr;
    }

    std::optional<velder::test::FreshVwG> run;  // the VwG of the current run
    fs::path folder;
    runtime::Ref<platform::HeadlessBackend> backend;
    runtime::Ref<VwGame> game;
    int32_t now = 1000;
};

}  // namespace

TEST_F(VolumeKeysTest, EachKeyActsOnReleaseAndShowsTheTray) {
    soundfixtures::SoundAssets assets;
    start();
    ASSERT_TRUE(VwG::sound);
    ASSERT_TRUE(game->soundTray);
    EXPECT_DOUBLE_EQ(VwG::sound->volume(), 1);
    EXPECT_FALSE(VwG::sound->muted);

    struct Case {
        const char* name;
        Key key;
        double volume;
        bool muted;
        int lit;
    };
    const Case cases[] = {
        {"zero mutes", ZERO, 1, true, 0},
        {"keypad zero unmutes", NUMPADZERO, 1, false, 10},
        {"zero mutes again", ZERO, 1, true, 0},
        {"minus unmutes and lowers", MINUS, 0.9, false, 9},
        {"keypad minus lowers", NUMPADMINUS, 0.8, false, 8},
        {"plus raises", PLUS, 0.9, false, 9},
        {"keypad plus raises", NUMPADPLUS, 1, false, 10},
        {"plus at the top stays at 1", PLUS, 1, false, 10},
    };
    for (const Case& c : cases) {
        const double volume = VwG::sound->volume();
        const bool muted = VwG::sound->muted;
        // The tray is hidden and made inactive before each key, so its reappearance proves the key
        // acted.
        game->soundTray->set_visible(false);
        game->soundTray->active = false;
        press(c.key);
        // Two frames with the key held must change nothing, because a key acts only on release.
        frame();
        frame();
        EXPECT_EQ(VwG::sound->volume(), volume) << c.name << ": a held key does nothing yet";
        EXPECT_EQ(VwG::sound->muted, muted) << c.name;
        EXPECT_FALSE(game->soundTray->active) << c.name;
        release(c.key);
        frame();
        EXPECT_NEAR(VwG::sound->volume(), c.volume, 1e-9) << c.name;
        EXPECT_EQ(VwG::sound->muted, c.muted) << c.name;
        EXPECT_TRUE(game->soundTray->get_visible()) << c.name;
        EXPECT_TRUE(game->soundTray->active) << c.name;
        EXPECT_EQ(litBars(), c.lit) << c.name;
        // Each accepted key starts a beep from the sound list.
        ASSERT_GE(VwG::sound->list->length, 1) << c.name;
        EXPECT_TRUE(VwG::sound->list->at(0)->get_playing()) << c.name << ": the beep";
        soundfixtures::pullMs(400);  // the beep plays out and goes back to the list
        frame();                     // once released, the key acts no more
        EXPECT_NEAR(VwG::sound->volume(), c.volume, 1e-9) << c.name;
        EXPECT_EQ(VwG::sound->muted, c.muted) << c.name;
    }

    EXPECT_EQ(VwG::sound->list->length, 1);  // every beep reused the one finished before it

    // A mute key and a volume key released in the same step: only the mute toggles.
    press(NUMPADZERO);
    press(MINUS);
    frame();
    release(NUMPADZERO);
    release(MINUS);
    // Both keys are released in the same frame: muted flips from false to true and the volume
    // stays at 1.
    frame();
    EXPECT_TRUE(VwG::sound->muted);
    EXPECT_DOUBLE_EQ(VwG::sound->volume(), 1);
}

TEST_F(VolumeKeysTest, TheTraySavesTheSettingsAndTheNextStartReadsThemFromDisk) {
    soundfixtures::SoundAssets assets;
    start();
    // Each minus lowers the volume by 0.1 from 1, giving 0.7, and zero then mutes.
    for (const Key& key : {MINUS, NUMPADMINUS, MINUS, ZERO}) {
        press(key);
        frame();
        release(key);
        frame();
    }
    const double volume = VwG::sound->volume();
    EXPECT_NEAR(volume, 0.7, 1e-9);
    EXPECT_TRUE(VwG::sound->muted);
    EXPECT_FALSE(fs::exists(saveFile()));  // nothing is written while the tray shows

    int frames = 0;
    // Steps frames until the tray deactivates, capped at 500 so that a tray that never closes
    // cannot hang the test.
    for (; game->soundTray->active && frames < 500; ++frames) frame();
    EXPECT_FALSE(game->soundTray->active);
    EXPECT_FALSE(game->soundTray->get_visible());
    // 1000 / 17 is 58 frames, so with a margin of 2 the tray must have shown for about a second
    // before it saved.
    EXPECT_GE(frames, 1000 / 17 - 2);  // it held for a second first
    ASSERT_TRUE(fs::exists(saveFile()));
    runtime::Ref<runtime::Record> saved = readSave();
    ASSERT_TRUE(saved);
    EXPECT_TRUE(saved->get("mute").isBool());
    EXPECT_TRUE(saved->get("mute").toBool());
    EXPECT_EQ(saved->get("volume").toFloat(), volume);

    const runtime::Ref<SoundFrontEnd> before = VwG::sound;
    start();
    // The new run has a new sound front end, so the values below come from the file, not from
    // memory.
    ASSERT_NE(VwG::sound, before);
    EXPECT_EQ(VwG::sound->volume(), volume);
    EXPECT_TRUE(VwG::sound->muted);

    // The new run's tray saves over the same file: unmuting at the top volume.
    for (const Key& key : {NUMPADPLUS, PLUS, PLUS, PLUS}) {
        press(key);
        frame();
        release(key);
        frame();
    }
    // Waits for the tray to close and save, so the next start reads the unmuted top volume.
    for (frames = 0; game->soundTray->active && frames < 500; ++frames) frame();
    start();
    EXPECT_DOUBLE_EQ(VwG::sound->volume(), 1);
    EXPECT_FALSE(VwG::sound->muted);
}

TEST_F(VolumeKeysTest, MissingOrWrongSaveDataStartsWithTheDefaults) {
    struct Case {
        const char* text;  // null: no file
        double volume;
        bool muted;
    };
    // Absent or wrongly typed values fall back to volume 1, unmuted. Numbers outside 0 to 1 are
    // clamped: 4 gives 1 and -2 gives 0.
    const Case cases[] = {
        {nullptr, 1, false},
        {"{}", 1, false},
        {R"({"volume": "loud", "mute": "yes"})", 1, false},
        {R"({"volume": null, "mute": null})", 1, false},
        {R"({"volume": [0.5], "mute": 1})", 1, false},
        {R"({"volume": true})", 1, false},
        {"not a record at all", 1, false},
        {R"([0.3, true])", 1, false},
        {R"({"volume": 0.3, "mute": true})", 0.3, true},
        {R"({"volume": 0})", 0, false},
        {R"({"volume": 4, "mute": false})", 1, false},
        {R"({"volume": -2})", 0, false},
    };
    for (const Case& c : cases) {
        // Each case starts with no file, writes its text if it has one, and start() reads it back
        // in a new run.
        fs::remove(saveFile());
        if (c.text) writeSave(c.text);
        start();
        const std::string what = c.text ? c.text : "no file";
        EXPECT_DOUBLE_EQ(VwG::sound->volume(), c.volume) << what;
        EXPECT_EQ(VwG::sound->muted, c.muted) << what;
    }
}
