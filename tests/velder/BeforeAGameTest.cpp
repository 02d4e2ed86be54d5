// A game's own unit test makes its objects before any game: what VwG::initServices makes is made at
// its first use, and what only a running game makes raises an error naming it.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "tests/support/FreshVwG.h"
#include "velder/VwBGSprite.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwAssets.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwAtlasFrames.h"
#include "velder/graphics/frames/VwImageFrame.h"
#include "velder/math/VwRect.h"
#include "velder/system/ui/VwFocusLostScreen.h"
#include "velder/text/VwText.h"
#include "velder/tile/VwTileblock.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;

constexpr uint32_t RED = 0xFFFF0000;

class BeforeAGameTest : public testing::Test {
protected:
    NoVwG noGame;
};

uint32_t firstPixel(const VwSprite& sprite) { return sprite.graphic()->bitmap()->getPixel32(0, 0); }

// A call that works before a game: true when what it made is right.
struct Works {
    const char* name;
    std::function<bool()> call;
};
void PrintTo(const Works& c, std::ostream* os) { *os << c.name; }

class MadeOnFirstUse : public BeforeAGameTest, public testing::WithParamInterface<Works> {};

TEST_P(MadeOnFirstUse, WorksAndLeavesTheServicesMade) {
    ASSERT_FALSE(VwG::bitmap);
    EXPECT_TRUE(GetParam().call());
    EXPECT_TRUE(VwG::bitmap && VwG::worldBounds && VwG::cameras);
    EXPECT_FALSE(VwG::game || VwG::camera || VwG::keys || VwG::sound);
}

INSTANTIATE_TEST_SUITE_P(
    BeforeAGameTest, MadeOnFirstUse,
    testing::Values(
        Works{"MakeGraphic",
              [] {
                  auto sprite = make<VwSprite>();
                  sprite->makeGraphic(8, 8, RED);
                  return firstPixel(*sprite) == RED && VwG::bitmap->get(*sprite->graphic()->key) == sprite->graphic();
              }},
        Works{"LoadGraphic",
              [] {
                  auto sprite = make<VwSprite>(10, 20);
                  sprite->loadGraphic(runtime::Dynamic(make<platform::BitmapData>(16, 8, true, RED)), true, 8, 8);
                  return sprite->numFrames == 2 && firstPixel(*sprite) == RED;
              }},
        Works{"LoadRotatedGraphic",
              [] {
                  auto sprite = make<VwSprite>();
                  sprite->loadRotatedGraphic(runtime::Dynamic(make<platform::BitmapData>(8, 8, true, RED)), 4);
                  return sprite->numFrames == 4;
              }},
        Works{"TheDefaultGraphic",
              [] {
                  auto sprite = make<VwSprite>();
                  sprite->checkEmptyFrame();
                  sprite->calcFrame();
                  return sprite->graphic() && sprite->frameWidth > 0;
              }},
        Works{"AText", [] { return make<VwText>(0, 0, 100, "Score")->graphic()->bitmap()->get_width() > 0; }},
        Works{"ATileblock", [] { return make<VwTileblock>(0, 0, 16, 16)->graphic() != nullptr; }},
        Works{"ABackgroundSprite", [] { return make<VwBGSprite>()->graphic() != nullptr; }},
        Works{"TheFocusLostScreen", [] { return make<VwFocusLostScreen>() != nullptr; }},
        Works{"AGraphicFromARectangle",
              [] { return VwGraphic::fromRectangle(4, 4, RED)->bitmap()->getPixel32(3, 3) == RED; }},
        Works{"ACachedRectangle", [] { return VwG::bitmap->create(4, 4, RED)->bitmap()->getPixel32(0, 0) == RED; }},
        Works{"AnImageFrameFromARectangle",
              [] {
                  return VwImageFrame::fromRectangle(runtime::Dynamic(make<platform::BitmapData>(8, 8)))
                             ->get_numFrames() == 1;
              }},
        Works{"AnAtlasFromASpriteSheetPackerText",
              [] {
                  auto frames = VwAtlasFrames::fromSpriteSheetPacker(runtime::Dynamic(make<platform::BitmapData>(8, 8)),
                                                                     std::string("dot = 0 0 4 4"));
                  return frames && frames->get_numFrames() == 1;
              }},
        Works{"TheVirtualInputFrames", [] { return VwAssets::getVirtualInputFrames()->get_numFrames() > 0; }},
        Works{"InWorldBounds", [] { return !make<VwSprite>(5, 5)->inWorldBounds(); }},
        Works{"ACameraSetsTheWorldBounds",
              [] {
                  make<VwCamera>()->setScrollBoundsRect(0, 0, 100, 50, true);
                  return VwG::worldBounds->width == 100 && VwG::worldBounds->height == 50;
              }},
        Works{"VwGReset",
              [] {
                  VwG::reset();
                  return true;
              }},
        Works{"VwGResizeGame",
              [] {
                  VwG::resizeGame(100, 100);
                  return true;
              }}),
    [](const testing::TestParamInfo<Works>& info) { return std::string(info.param.name); });

// A call that needs what only a running game makes, and the error it raises.
struct Refused {
    const char* name;
    std::function<void()> call;
    const char* error;
};
void PrintTo(const Refused& c, std::ostream* os) { *os << c.name; }

class MadeByTheGame : public BeforeAGameTest, public testing::WithParamInterface<Refused> {};

TEST_P(MadeByTheGame, RaisesAnErrorNamingIt) {
    try {
        GetParam().call();
        FAIL() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_EQ(std::string(e.message()), GetParam().error);
    }
    EXPECT_FALSE(VwG::game);
}

const char* const NO_CAMERA = "VwG.camera: no game is running (the game makes it as it starts)";

INSTANTIATE_TEST_SUITE_P(
    BeforeAGameTest, MadeByTheGame,
    testing::Values(Refused{"IsOnScreen", [] { make<VwSprite>()->isOnScreen(); }, NO_CAMERA},
                    Refused{"GetScreenPosition", [] { make<VwSprite>()->getScreenPosition(); }, NO_CAMERA},
                    Refused{"IsPixelPerfectRender", [] { make<VwSprite>()->isPixelPerfectRender(); }, NO_CAMERA},
                    Refused{"ChainPostProcesses", [] { VwG::chainPostProcesses(); },
                            "VwG.game: no game is running (the game makes it as it starts)"}),
    [](const testing::TestParamInfo<Refused>& info) { return std::string(info.param.name); });

// A game that starts after the test made its objects takes the services as they are; its start
// empties the graphics cache, as every (re)start does.
TEST_F(BeforeAGameTest, AGameThatStartsAfterTakesTheServicesAndEmptiesTheGraphicsCache) {
    auto sprite = make<VwSprite>(10, 10);
    sprite->makeGraphic(8, 8, RED);
    const BitmapFrontEnd* cache = VwG::bitmap.get();
    auto headless = platform::HeadlessBackend::install();
    platform::Lib::create(
        [] { platform::Lib::current()->addChild(make<VwGame>(100, 100, &VwState::staticClass(), 1, 60, 60, true)); },
        100, 100, 60, 0x000000);
    ASSERT_TRUE(VwG::game);
    EXPECT_EQ(VwG::bitmap.get(), cache);
    EXPECT_FALSE(sprite->graphic()->bitmap());
    // Drawn in the game, the sprite shows nothing of its old picture.
    VwG::get_state()->add(sprite);
    headless->advanceFrames(2);
    EXPECT_NE(headless->frameBuffer().getPixel32(12, 12), RED);
}

}  // namespace
}  // namespace velder::test
