// The intro state through a game made without skipping it, on the 100 × 100 headless stage:
// the logo sits centred 20 pixels above the middle, so its 100 × 100 square spans the stage's
// width and rows -20 to 80; the rows below it show the camera's background.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "SoundFixtures.h"
#include "platform/assets/AssetLibrary.h"
#include "platform/assets/Assets.h"
#include "platform/display/Stage.h"
#include "platform/text/TextField.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwState.h"
#include "velder/graphics/VwAssets.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/system/VwSound.h"
#include "velder/system/VwSplash.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {

std::vector<std::string>* gLog = nullptr;

// The state the splash hands over to; it notes its create.
class AfterSplash : public VwState {
public:
    RUNTIME_CLASS(AfterSplash)
    void create() override {
        if (gLog) gLog->push_back("create");
    }
};

RUNTIME_DEFINE_CLASS(AfterSplash) {
    return runtime::ClassBuilder<Self>("test.AfterSplash", &VwState::staticClass()).constructor<>();
}

constexpr uint32_t GAME_BG = 0x336699;
constexpr int FRAME_MS = 17;
// Frames of 17 ms after which the five parts have appeared (at 0.041, 0.184, 0.334, 0.495, 0.636 s).
constexpr int ALL_PARTS_FRAME = 38;

// A point inside each logo part on the 100 × 100 stage, in drawing order.
struct Probe {
    int x, y;
};
constexpr Probe PART_PROBES[VwAssets::LOGO_PARTS] = {{27, 13}, {43, 33}, {73, 13}, {57, 33}, {50, 20}};
constexpr Probe BACKGROUND{50, 90};

uint32_t rgb(uint32_t argb) { return argb & 0xFFFFFF; }

// Within a few levels on every channel: the fades begin in the step of the last part.
testing::AssertionResult near(uint32_t actual, uint32_t expected) {
    for (int shift : {0, 8, 16})
        if (std::abs(int((actual >> shift) & 0xFF) - int((expected >> shift) & 0xFF)) > 4)
            return testing::AssertionFailure() << std::hex << actual << " is not near " << expected;
    return testing::AssertionSuccess();
}

class SplashTest : public testing::Test {
protected:
    SplashTest() {
        gLog = &log;
        loop.emplace(AfterSplash::staticClass(), false, [] {
            // The game's camera colour before the splash: set as the splash's camera is made.
            VwG::signals->preStateCreate.addOnce([](Ref<VwState>) { VwG::cameras->set_bgColor(0xFF000000 | GAME_BG); });
        });
    }
    ~SplashTest() override { gLog = nullptr; }

    void frames(int count, int ms = FRAME_MS) {
        for (int i = 0; i < count; ++i) {
            loop->frame(ms);
            ++framesRun;
        }
    }
    Ref<VwSplash> splash() { return runtime::cast<VwSplash>(VwG::get_state()); }
    Ref<platform::Sprite> logo() { return internal<Ref<platform::Sprite>>(splash(), "_sprite"); }
    Ref<platform::TextField> text() { return internal<Ref<platform::TextField>>(splash(), "_text"); }
    uint32_t pixel(Probe p) { return rgb(loop->pixel(p.x, p.y)); }

    std::vector<std::string> log;
    std::optional<test::HeadlessGame> loop;
    int framesRun = 0;
};

TEST_F(SplashTest, PartsAndTextColoursAppearAtTheirTimes) {
    struct Case {
        int frame;  // frames of 17 ms since the splash was made
        int parts;  // parts shown
    };
    const Case cases[] = {{1, 0},  {2, 0},  {3, 1},  {10, 1}, {11, 2}, {19, 2},
                          {20, 3}, {29, 3}, {30, 4}, {37, 4}, {38, 5}};
    ASSERT_TRUE(splash());
    for (const Case& c : cases) {
        frames(c.frame - framesRun);
        for (int part = 0; part < VwAssets::LOGO_PARTS; ++part)
            EXPECT_TRUE(near(pixel(PART_PROBES[part]), part < c.parts ? VwAssets::logoColor(part) : 0u))
                << "frame " << c.frame << ", part " << part;
        if (c.parts == 0) {
            EXPECT_EQ(text()->get_text(), "") << "frame " << c.frame;
        } else {
            EXPECT_EQ(text()->get_text(), "Velderwick") << "frame " << c.frame;
            EXPECT_EQ(text()->get_textColor(), VwAssets::logoColor(c.parts - 1)) << "frame " << c.frame;
        }
    }
}

TEST_F(SplashTest, LogoAndTextFadeOutThenTheInitialStateStartsTheGame) {
    int started = 0;
    VwG::signals->gameStarted.add([&] {
        ++started;
        log.push_back("gameStarted");
    });
    frames(ALL_PARTS_FRAME);
    const Ref<platform::Sprite> sprite = logo();
    const Ref<platform::TextField> name = text();
    EXPECT_NEAR(sprite->get_alpha(), 1, 0.02);

    // quadOut from 1 to 0 over 3 s: (1 - t)² of the way, a quarter at half time.
    frames(88);  // 1.496 s into the fade
    EXPECT_NEAR(sprite->get_alpha(), 0.25, 0.02);
    EXPECT_NEAR(name->get_alpha(), 0.25, 0.02);
    const uint32_t faded = pixel(PART_PROBES[0]);
    const uint32_t full = VwAssets::logoColor(0);
    for (int shift : {0, 8, 16})
        EXPECT_NEAR(double((faded >> shift) & 0xFF), ((full >> shift) & 0xFF) * sprite->get_alpha(), 2.0);

    // The fade ends at about 3.64 s; the next step switches.
    while (splash() && framesRun < 400) frames(1);
    ASSERT_TRUE(runtime::cast<AfterSplash>(VwG::get_state()));
    const double switchedAt = framesRun * FRAME_MS / 1000.0;
    EXPECT_GT(switchedAt, 0.636 + 3.0);
    EXPECT_LE(switchedAt, 0.646 + 3.0 + 2 * FRAME_MS / 1000.0);
    EXPECT_EQ(log, (std::vector<std::string>{"create", "gameStarted"}));
    EXPECT_FALSE(sprite->get_parent());
    EXPECT_FALSE(name->get_parent());
    frames(30);
    EXPECT_EQ(started, 1);
}

TEST_F(SplashTest, WhileItRunsTheGameIsBlackDeafToKeysAndUnpausedOnAVariableStep) {
    frames(1);
    EXPECT_EQ(loop->pixel(BACKGROUND.x, BACKGROUND.y), 0xFF000000u);
    EXPECT_FALSE(VwG::autoPause);
    EXPECT_FALSE(VwG::fixedTimestep);

    loop->headless->keyDown(VwKey::A, 'a');
    loop->headless->keyDown(VwKey::ZERO, '0');
    frames(1);
    EXPECT_FALSE(VwG::keys->anyPressed({VwKey::A}));
    loop->headless->keyUp(VwKey::ZERO, '0');
    loop->headless->keyUp(VwKey::A, 'a');
    frames(1);
    EXPECT_FALSE(VwG::sound->muted);  // the mute key did nothing

    // One step per frame, of the frame's length.
    frames(1, 50);
    EXPECT_DOUBLE_EQ(VwG::elapsed, 0.05);

    loop->headless->focus(false);
    EXPECT_FALSE(internal<Ref<platform::Sprite>>(loop->game, "_focusLostScreen")->get_visible());
    frames(ALL_PARTS_FRAME);
    EXPECT_EQ(internal<int32_t>(splash(), "_curPart"), 5);  // the timers kept running
    EXPECT_NE(pixel(PART_PROBES[4]), 0u);
}

TEST_F(SplashTest, AfterwardsTheGameHasItsSettingsAndKeysBack) {
    while (!runtime::cast<AfterSplash>(VwG::get_state()) && framesRun < 400) frames(1);
    ASSERT_TRUE(runtime::cast<AfterSplash>(VwG::get_state()));
    frames(1);
    EXPECT_EQ(VwG::cameras->get_bgColor(), 0xFF000000 | GAME_BG);
    EXPECT_EQ(rgb(loop->pixel(BACKGROUND.x, BACKGROUND.y)), GAME_BG);
    EXPECT_EQ(rgb(loop->pixel(PART_PROBES[0].x, PART_PROBES[0].y)), GAME_BG);
    EXPECT_TRUE(VwG::fixedTimestep);
    EXPECT_TRUE(VwG::autoPause);
    EXPECT_TRUE(VwG::keys->enabled);
    loop->headless->keyDown(VwKey::A, 'a');
    frames(1);
    EXPECT_TRUE(VwG::keys->anyPressed({VwKey::A}));
}

TEST_F(SplashTest, AResizeRecentresAndRescalesTheLogoAndTheText) {
    frames(20);  // three parts shown
    // The game shown twice as large in a window twice as large.
    const double scale = 2;
    VwG::gameDisplay()->set_scaleX(scale);
    VwG::gameDisplay()->set_scaleY(scale);
    loop->headless->resize(200, 200);
    EXPECT_EQ(logo()->get_x(), 100);
    EXPECT_EQ(logo()->get_y(), 100 - 20 * scale);
    EXPECT_EQ(logo()->get_scaleX(), scale);
    EXPECT_EQ(logo()->get_scaleY(), scale);
    EXPECT_EQ(text()->get_x(), 0);
    EXPECT_EQ(text()->get_width(), 200 / scale);
    EXPECT_EQ(text()->get_y(), logo()->get_y() + 80 * scale);
    EXPECT_EQ(text()->get_scaleX(), scale);
    EXPECT_EQ(text()->get_scaleY(), scale);
    // Part 0's probe, 23 pixels left of and 17 above the logo's centre, twice as far out.
    EXPECT_EQ(rgb(loop->pixel(100 - 2 * 23, 60 - 2 * 17)), VwAssets::logoColor(0));
}

TEST_F(SplashTest, ASplashLeftEarlyGivesEverythingBack) {
    struct Case {
        const char* name;
        std::function<void()> leave;
    };
    const Case cases[] = {
        {"a game reset", [] { VwG::resetGame(); }},
        {"another state", [] { VwG::switchState(make<AfterSplash>()); }},
    };
    for (const Case& c : cases) {
        if (!splash()) {  // the next case runs in a game of its own
            loop.reset();
            VwSplash::nextState = nullptr;
            loop.emplace(AfterSplash::staticClass(), false, [] {
                VwG::signals->preStateCreate.addOnce(
                    [](Ref<VwState>) { VwG::cameras->set_bgColor(0xFF000000 | GAME_BG); });
            });
            framesRun = 0;
        }
        frames(5);
        ASSERT_TRUE(splash()) << c.name;
        const Ref<platform::Sprite> sprite = logo();
        const Ref<platform::TextField> name = text();
        c.leave();
        frames(1);
        EXPECT_TRUE(runtime::cast<AfterSplash>(VwG::get_state())) << c.name;
        EXPECT_FALSE(sprite->get_parent()) << c.name;
        EXPECT_FALSE(name->get_parent()) << c.name;
        EXPECT_EQ(VwG::cameras->get_bgColor(), 0xFF000000 | GAME_BG) << c.name;
        EXPECT_TRUE(VwG::fixedTimestep) << c.name;
        EXPECT_TRUE(VwG::autoPause) << c.name;
        EXPECT_TRUE(VwG::keys->enabled) << c.name;
        frames(60);  // the splash's timers and tweens are gone with it
        EXPECT_EQ(rgb(loop->pixel(PART_PROBES[2].x, PART_PROBES[2].y)), GAME_BG) << c.name;
        EXPECT_TRUE(runtime::cast<AfterSplash>(VwG::get_state())) << c.name;
    }
}

TEST(SplashJingleTest, TheJinglePlaysFromTheStart) {
    soundfixtures::SoundAssets sounds;
    test::HeadlessGame loop(AfterSplash::staticClass(), false);
    ASSERT_EQ(VwG::sound->list->length, 1);
    EXPECT_TRUE(VwG::sound->list->at(0)->get_playing());
}

// The engine's own jingle is there without any library of the game's.
TEST(SplashJingleTest, WithoutALibraryTheEnginesJinglePlays) {
    test::HeadlessGame loop(AfterSplash::staticClass(), false);
    ASSERT_EQ(VwG::sound->list->length, 1);
    EXPECT_TRUE(VwG::sound->list->at(0)->get_playing());
}

// A game's library that answers for the jingle but cannot make it.
class NoJingle : public platform::AssetLibrary {
public:
    bool exists(const std::string& id, std::optional<platform::AssetType>) override {
        return id == "velder/sounds/velder.ogg";
    }
};

TEST(SplashJingleTest, WithoutItsSoundTheSplashRunsSilent) {
    platform::Assets::cache().clear();  // what an earlier game kept of the engine's jingle
    platform::Assets::registerLibrary("default", make<NoJingle>());
    test::HeadlessGame loop(AfterSplash::staticClass(), false);
    platform::Assets::registerLibrary("default", nullptr);
    EXPECT_EQ(VwG::sound->list->length, 0);
    ASSERT_TRUE(runtime::cast<VwSplash>(VwG::get_state()));
    for (int i = 0; i < 40; ++i) loop.frame(100);
    EXPECT_TRUE(runtime::cast<AfterSplash>(VwG::get_state()));
}

TEST(SplashNextStateTest, WithoutANextStateTheSplashRaisesAndChangesNothing) {
    test::HeadlessGame loop(VwState::staticClass());
    VwSplash::nextState = nullptr;
    const int children = platform::Lib::stage()->get_numChildren();
    auto splash = make<VwSplash>();
    try {
        splash->create();
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "VwSplash.nextState is not set: the splash has no state to start");
    }
    EXPECT_TRUE(VwG::fixedTimestep);
    EXPECT_TRUE(VwG::autoPause);
    EXPECT_TRUE(VwG::keys->enabled);
    EXPECT_EQ(platform::Lib::stage()->get_numChildren(), children);
    splash->destroy();
}

}  // namespace
