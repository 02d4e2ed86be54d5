/*
 * Plays the real game on the headless stage through the fixture, where each step is one update and
 * one draw and a key is held for one update. The tests read the frame's pixels, the play state's
 * members and the mixer's output. They cover the menu screen, which keys start a game, the enemy
 * spawn schedule and paths, bullet directions, hits and scoring, the return to the menu on a
 * touch, and the music's volume and mute keys. Random draws come from the fixture's queue, so each
 * test chooses where enemies start.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/Menu.h"
#include "game/Player.h"
#include "platform/assets/Assets.h"
#include "platform/media/Mixer.h"
#include "tests/game/TarvikFixture.h"
#include "tests/support/Internal.h"
#include "velder/input/keyboard/VwKey.h"
#include "velder/system/frontEnds/SoundFrontEnd.h"
#include "velder/text/VwText.h"

using tarviktest::TarvikFixture;
using velder::VwG;
using velder::VwKey;
using velder::test::internal;

namespace {

// Opaque colours in the 0xAARRGGBB form that getPixel32 returns.
constexpr uint32_t WHITE = 0xFFFFFFFF, ORANGE = 0xFFFFA500;

class TarvikTest : public TarvikFixture {
protected:
    // From the menu into a new game; the play state is created and updated once.
    runtime::Ref<PlayState> startGame(int32_t key = VwKey::NUMPADONE) {
        // The press is one update on the menu, which switches the state; the following step
        // creates the play state and updates it once.
        press(key);
        step();
        return state<PlayState>();
    }
    template <class T>
    std::vector<runtime::Ref<T>> members() {
        std::vector<runtime::Ref<T>> found;
        // Reads the private _state through the test helper and keeps, in member order, each member
        // whose runtime cast to T succeeds.
        for (const auto& m : *internal<runtime::Ref<velder::VwState>>(game, "_state")->members)
            if (auto t = runtime::cast<T>(m)) found.push_back(t);
        return found;
    }
    // The largest output sample of the next `ms` milliseconds of the mixer.
    static float loudness(int ms) {
        // The mixer runs at 44.1 kHz in stereo, so ms milliseconds are 44100 × ms / 1000 frames of
        // two samples each. render takes the frame count, hence size / 2; for 200 ms that is 8820
        // frames, or 17640 floats.
        std::vector<float> out(44100u * ms / 1000 * 2);
        platform::Mixer::instance().render(out.data(), out.size() / 2);
        float peak = 0;
        for (float s : out) peak = std::max(peak, std::fabs(s));
        return peak;
    }
};

}  // namespace

TEST_F(TarvikTest, TheMenuShowsTheLogoAndTheInstructionsOnWhite) {
    step();
    ASSERT_TRUE(state<Menu>());
    EXPECT_EQ(pixel(10, 10), WHITE);
    // The logo's top-left corner is at (50, 50), so (49, 49) lies just outside it and stays white.
    EXPECT_EQ(pixel(49, 49), WHITE);
    EXPECT_EQ(pixel(790, 790), WHITE);
    auto logo = platform::Assets::getBitmapData("assets/images/logo.png");
    // Each sampled logo pixel appears unchanged at an offset of 50, including the far corner (332,
    // 262) of the 333×263 image.
    for (auto [x, y] : {std::pair{0, 0}, {100, 100}, {166, 131}, {332, 262}, {250, 60}})
        EXPECT_EQ(pixel(50 + x, 50 + y), logo->getPixel32(x, y)) << x << "," << y;
    // Two lines of black text from (50, 620): nothing left of it, ink on both lines.
    EXPECT_EQ(darkPixels(0, 600, 50, 100), 0);
    EXPECT_GT(darkPixels(50, 620, 700, 28), 300);
    EXPECT_GT(darkPixels(50, 650, 700, 30), 300);
    // Nothing dark below y = 700, so the instructions end within their two lines.
    EXPECT_EQ(darkPixels(50, 700, 700, 100), 0);
}

TEST_F(TarvikTest, KeypadOneToEightStartAGameAndNothingElseDoes) {
    struct Case {
        int32_t key;
        bool starts;
    };
    step();
    for (const Case& c :
         {Case{VwKey::NUMPADONE, true}, Case{VwKey::NUMPADTWO, true}, Case{VwKey::NUMPADTHREE, true},
          Case{VwKey::NUMPADFOUR, true}, Case{VwKey::NUMPADFIVE, true}, Case{VwKey::NUMPADSIX, true},
          Case{VwKey::NUMPADSEVEN, true}, Case{VwKey::NUMPADEIGHT, true}, Case{VwKey::NUMPADNINE, false},
          Case{VwKey::ONE, false}, Case{VwKey::A, false}, Case{VwKey::SPACE, false}}) {
        // Each case presses one key on the menu, then steps once more so that a started game
        // already has its play state. Keypad nine, the top-row one, A and space leave the menu in
        // place.
        press(c.key);
        step();
        EXPECT_EQ(bool(state<PlayState>()), c.starts) << c.key;
        if (c.starts) {
            // A started game is sent back to the menu, so the next case also begins from the menu.
            VwG::switchState(runtime::make<Menu>());
            step();
            ASSERT_TRUE(state<Menu>());
        }
    }
}

TEST_F(TarvikTest, AGameShowsTheStarInTheMiddleAndTheScoreUnderIt) {
    step();
    auto play = startGame();
    ASSERT_TRUE(play);
    auto player = PlayState::player;
    // The 64-pixel star is centred at 368 = (800 − 64) / 2 on both axes. The score's top at 434 is
    // just below the star's bottom at 432.
    EXPECT_EQ(player->x(), 368);
    EXPECT_EQ(player->y(), 368);
    EXPECT_EQ(player->get_width(), 64);
    EXPECT_EQ(PlayState::score, 0);
    EXPECT_EQ(play->text->text(), "0");
    EXPECT_EQ(play->text->x(), 368);
    EXPECT_EQ(play->text->y(), 434);

    EXPECT_EQ(pixel(10, 10), WHITE);
    auto star = platform::Assets::getBitmapData("assets/images/star.png");
    int compared = 0;
    for (int y = 0; y < 64; y += 3)
        for (int x = 0; x < 64; x += 3) {
            uint32_t c = star->getPixel32(x, y);
            // Only fully opaque star pixels are compared, on a grid of every third pixel, because
            // transparent ones show the white behind them.
            if (c >> 24 != 0xFF) continue;
            EXPECT_EQ(pixel(368 + x, 368 + y), c) << x << "," << y;
            ++compared;
        }
    EXPECT_GT(compared, 100);
    EXPECT_GT(darkPixels(368, 434, 30, 26), 10);  // the "0"
    // No ink further down, so the score is a single line.
    EXPECT_EQ(darkPixels(368, 470, 64, 40), 0);
}

TEST_F(TarvikTest, EnemiesComeAtCreateThenAfter120UpdatesThenOneUpdateSoonerEachTime) {
    step();
    auto play = startGame();  // create and the state's first update
    EXPECT_EQ(members<Enemy>().size(), 1u);
    // Together with create's update, 118 steps make 119 updates, one short of the first spawn
    // interval.
    step(118);
    EXPECT_EQ(members<Enemy>().size(), 1u);
    step();  // the 120th update
    EXPECT_EQ(members<Enemy>().size(), 2u);
    // The second interval is 119 updates: 118 steps still leave two enemies, the 119th adds a
    // third, and nextTimer then holds 118 for the next spawn.
    step(118);
    EXPECT_EQ(members<Enemy>().size(), 2u);
    step();
    EXPECT_EQ(members<Enemy>().size(), 3u);
    EXPECT_EQ(play->nextTimer, 118);

    // The interval stops shrinking at 20 updates.
    play->nextTimer = 21;
    // With nextTimer forced to 21 and timer reset to zero, 21 updates spawn the fourth enemy. The
    // interval would then drop to 20 and stays there, as the fifth comes 20 updates later.
    play->timer = 0;
    step(21);
    EXPECT_EQ(members<Enemy>().size(), 4u);
    EXPECT_EQ(play->nextTimer, 20);
    step(20);
    EXPECT_EQ(members<Enemy>().size(), 5u);
    EXPECT_EQ(play->nextTimer, 20);
}

TEST_F(TarvikTest, EnemiesWalkFromTheirStartPointToThePlayersCentre) {
    struct Case {
        double u;       // the start draw
        double x, y;    // start point
        double dx, dy;  // per update
    };
    // Each draw picks a start point on the field's edge, and the enemy heads for the player's
    // centre (400, 400) at 0.8 per update on each axis it moves along. For example, 0.2 starts it
    // at (400, 0) going straight down, and 0.99 starts it at (800, 800) going up-left.
    for (const Case& c : {Case{0.2, 400, 0, 0, 0.8}, Case{0.01, 0, 0, 0.8, 0.8}, Case{0.0, 0, 0, 0.8, 0.8},
                          Case{0.99, 800, 800, -0.8, -0.8}, Case{0.5, 0, 400, 0.8, 0}}) {
        SCOPED_TRACE(c.u);
        step();
        // The queue is read in order: 0.7 picks the type, shown as animation frame 2, then c.u
        // picks the start point.
        randoms = {0.7, c.u};  // type 2, then the start point
        auto play = startGame();
        auto enemy = members<Enemy>().front();
        EXPECT_EQ(enemy->get_animation()->frameIndex(), 2);
        EXPECT_EQ(enemy->startPoint->x(), c.x);
        EXPECT_EQ(enemy->startPoint->y(), c.y);
        EXPECT_NEAR(enemy->x(), c.x + c.dx, 1e-9);  // moved once in the first update
        EXPECT_NEAR(enemy->y(), c.y + c.dy, 1e-9);
        step(9);
        // Ten updates in all since create, so the offset is ten times the step per update.
        EXPECT_NEAR(enemy->x(), c.x + 10 * c.dx, 1e-9);
        EXPECT_NEAR(enemy->y(), c.y + 10 * c.dy, 1e-9);
        // Back to the menu, so the next case starts a game with its own draws.
        VwG::switchState(runtime::make<Menu>());
        step();
    }
}

TEST_F(TarvikTest, EachFireKeySendsAnOrangeBulletItsWay) {
    // The keys follow the keypad's layout: 8 moves up, 2 down, 1 down-left, 9 up-right. Straight
    // shots move 5 per update on one axis; diagonal ones move sqrt(5), about 2.236, on each axis.
    const double r = std::sqrt(5.0);
    struct Case {
        int32_t key;
        double dx, dy;
    };
    step();
    startGame();
    for (const Case& c :
         {Case{VwKey::NUMPADONE, -r, r}, Case{VwKey::NUMPADTWO, 0, 5}, Case{VwKey::NUMPADTHREE, r, r},
          Case{VwKey::NUMPADFOUR, -5, 0}, Case{VwKey::NUMPADSIX, 5, 0}, Case{VwKey::NUMPADSEVEN, -r, -r},
          Case{VwKey::NUMPADEIGHT, 0, -5}, Case{VwKey::NUMPADNINE, r, -r}}) {
        SCOPED_TRACE(c.key);
        press(c.key);  // fired at the player's centre; moves from the next update on
        auto bullet = PlayState::bulletArray.back();
        // 395 is the player's centre, 400, less 5.
        EXPECT_EQ(bullet->x(), 395);
        EXPECT_EQ(bullet->y(), 395);
        step(4);
        EXPECT_NEAR(bullet->x(), 395 + 4 * c.dx, 1e-9);
        EXPECT_NEAR(bullet->y(), 395 + 4 * c.dy, 1e-9);
        // The pixel 5 in from the bullet's floored position is orange, so the bullet is drawn
        // where it now is.
        EXPECT_EQ(pixel(int(std::floor(bullet->x())) + 5, int(std::floor(bullet->y())) + 5), ORANGE);
    }
    EXPECT_EQ(PlayState::bulletArray.size(), 8u);
    press(VwKey::NUMPADFIVE);
    EXPECT_EQ(PlayState::bulletArray.size(), 8u);  // no direction five
}

TEST_F(TarvikTest, ABulletLeavingTheFieldDies) {
    step();
    startGame();
    press(VwKey::NUMPADFOUR);
    auto bullet = PlayState::bulletArray.back();
    int updates = 0;
    // The cap of 200 updates keeps the loop finite if the bullet never dies.
    while (bullet->alive() && updates < 200) {
        step();
        ++updates;
    }
    EXPECT_FALSE(bullet->alive());
    // From 395, moving left by 5 per update, x reaches −20 after 83 updates and −25 after 84. The
    // expected death is therefore at the first position below −20.
    EXPECT_LT(bullet->x(), -20);
    EXPECT_GE(bullet->x(), -25);
    EXPECT_TRUE(PlayState::bulletArray.empty());
}

TEST_F(TarvikTest, ABulletTouchingAnEnemyRemovesBothAndScores) {
    step();
    startGame();
    auto enemy = members<Enemy>().front();  // coming down from (400, 0)
    press(VwKey::NUMPADEIGHT);
    auto bullet = PlayState::bulletArray.back();
    // The bullet fired upward meets the enemy coming down; the loop stops as soon as the enemy
    // dies.
    for (int i = 0; i < 200 && enemy->alive(); ++i) step();
    EXPECT_FALSE(enemy->alive());
    EXPECT_FALSE(bullet->alive());
    EXPECT_EQ(PlayState::score, 1);
    EXPECT_TRUE(PlayState::bulletArray.empty());
    // The score text is read after one more step.
    step();
    EXPECT_EQ(state<PlayState>()->text->text(), "1");
}

TEST_F(TarvikTest, AHitEnemyStopsTestingBullets) {
    step();
    auto play = startGame();
    auto enemy = members<Enemy>().front();
    // Called directly, shoot(5) adds a bullet even though the five key fires none; two are added
    // here and then placed by hand.
    play->shoot(5);
    play->shoot(5);
    auto first = PlayState::bulletArray[0], second = PlayState::bulletArray[1];
    for (const auto& b : {first, second}) {  // both on the creature's middle for its next step
        b->set_x(enemy->x() - 5);
        b->set_y(enemy->y() + 0.8 - 5);
    }
    step();
    EXPECT_EQ(PlayState::score, 1);
    EXPECT_FALSE(enemy->alive());
    EXPECT_FALSE(first->alive());
    // Only the first bullet in array order dies with the enemy; the second survives and is left
    // alone in bulletArray.
    EXPECT_TRUE(second->alive());
    ASSERT_EQ(PlayState::bulletArray.size(), 1u);
    EXPECT_EQ(PlayState::bulletArray[0], second);
}

TEST_F(TarvikTest, ATouchingEnemyEndsTheGameAndASecondGameStartsClean) {
    step();
    startGame();
    press(VwKey::NUMPADFOUR);  // a bullet still flying when the game ends
    // Music is audible during play, before the game ends.
    EXPECT_GT(loudness(200), 0.01f);
    int updates = 0;
    // With the queue empty, each enemy starts at (400, 0) and would need 500 updates at 0.8 to
    // reach the player's centre. Touching comes earlier, so the expected count is between 300 and
    // 500; the cap of 600 keeps the loop finite.
    while (state<PlayState>() && updates < 600) {
        step();
        ++updates;
    }
    ASSERT_TRUE(state<Menu>());
    EXPECT_GT(updates, 300);
    EXPECT_LT(updates, 500);
    // The end of a game pauses the music through its private _paused flag, and the mixer falls
    // silent.
    EXPECT_TRUE(internal<bool>(Main::music, "_paused"));
    EXPECT_LT(loudness(100), 1e-6f);

    // A second game, started with another key, has score 0, no bullets left over from the first
    // and one enemy, and the music plays again.
    auto play = startGame(VwKey::NUMPADSEVEN);
    ASSERT_TRUE(play);
    EXPECT_EQ(PlayState::score, 0);
    EXPECT_TRUE(PlayState::bulletArray.empty());
    EXPECT_EQ(members<Enemy>().size(), 1u);
    EXPECT_FALSE(internal<bool>(Main::music, "_paused"));
    EXPECT_GT(loudness(200), 0.01f);
}

TEST_F(TarvikTest, TheMusicPlaysAtHalfVolumeAndFollowsTheMuteKey) {
    step();
    startGame();
    ASSERT_TRUE(Main::music);
    EXPECT_EQ(Main::music->get_volume(), 0.5);
    EXPECT_GT(loudness(300), 0.01f);
    press(VwKey::NUMPADZERO);  // mutes on release; the music hears it from the next step on
    step(2);
    EXPECT_TRUE(VwG::sound->muted);
    EXPECT_LT(loudness(100), 1e-6f);
    // The top-row zero key, pressed next, turns the mute off again.
    press(VwKey::ZERO);
    step(2);
    EXPECT_FALSE(VwG::sound->muted);
    EXPECT_GT(loudness(300), 0.01f);
}
