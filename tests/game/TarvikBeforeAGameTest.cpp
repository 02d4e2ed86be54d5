// Tarvik's classes made by a test of their own, before any game: they get their pictures, and what
// needs the running game's keyboard raises an error naming it.
#include <gtest/gtest.h>

#include <string>

#include "game/Bullet.h"
#include "game/Enemy.h"
#include "game/Menu.h"
#include "game/PlayState.h"
#include "game/Player.h"
#include "platform/assets/Assets.h"
#include "runtime/Error.h"
#include "tests/support/FreshVwG.h"
#include "velder/VwG.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/text/VwText.h"

namespace {

using runtime::make;
using velder::VwG;

class TarvikBeforeAGameTest : public ::testing::Test {
protected:
    // The game's own asset library, as its main registers it.
    TarvikBeforeAGameTest() { platform::Assets::initialize(); }
    ~TarvikBeforeAGameTest() override {
        PlayState::player = nullptr;
        PlayState::bulletArray.clear();
    }

    velder::test::NoVwG noGame;
};

TEST_F(TarvikBeforeAGameTest, ItsSpritesAndStatesAreMadeWithTheirPictures) {
    EXPECT_EQ(make<Player>()->frameWidth, 64);
    EXPECT_EQ(make<Enemy>(0)->frameWidth, 54);
    auto bullet = make<Bullet>();
    EXPECT_EQ(bullet->graphic()->bitmap()->getPixel32(5, 5), 0xFFFFA500u);
    EXPECT_TRUE(make<PlayState>()->text->graphic());
    auto menu = make<Menu>();
    menu->create();
    EXPECT_EQ(menu->length, 2);
    EXPECT_FALSE(VwG::game);
}

TEST_F(TarvikBeforeAGameTest, TheMenusUpdateNeedsTheGamesKeyboard) {
    auto menu = make<Menu>();
    menu->create();
    try {
        menu->update(1 / 60.0);
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.message(), "VwG.keys: no game is running (the game makes it as it starts)");
    }
}

}  // namespace
