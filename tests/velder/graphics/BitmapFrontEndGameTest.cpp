/*
 * Runs the graphics cache inside a headless game to see what a state switch and a game reset leave
 * in it. The fixture builds a 64 × 64 game from Lib::create's callback and gives it a clock that
 * only frame() moves. Each frame() adds 17 to that clock and steps the backend once. The test asks
 * VwG for a switch, steps one frame, and then inspects the cache. Graphics from solid() are cached
 * under keys made from size and colour, and TearDown resets the cache so that persistent ones do
 * not reach the next test.
 */
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwState.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/system/frontEnds/SignalFrontEnd.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;
using velder::test::internal;

// The graphics cache as the game object drives it: cleared at state switches, emptied at resets.
class CacheInGameTest : public ::testing::Test {
protected:
    void SetUp() override {
        backend = platform::HeadlessBackend::install();
        platform::Lib::create(
            [&] {
                game = make<VwGame>(64, 64, &VwState::staticClass(), 1.0, 60, 60, true);
                // getTimer reads the fixture's now, so game time moves only when frame() advances
                // it.
                game->getTimer = [this] { return now; };
                platform::Lib::current()->addChild(game);
            },
            64, 64, 60, 0x000000);
    }
    // Persistent graphics too, which shutdown's clearing of the cache keeps.
    void TearDown() override { VwG::bitmap->reset(); }
    void frame() {
        // The clock moves before the backend step, so the frame that step runs reads the new time.
        now += 17;
        backend->advanceFrames(1);
    }
    // Goes through the cache, so its key is "2x2:" followed by the colour as a signed 32-bit
    // integer; 0xFF000001 gives "2x2:-16777215".
    Ref<VwGraphic> solid(uint32_t color) { return VwG::bitmap->create(2, 2, color); }

    FreshVwG fresh;
    Ref<platform::HeadlessBackend> backend;
    Ref<VwGame> game;
    int32_t now = 1000;
};

TEST_F(CacheInGameTest, AStateSwitchKeepsOnlyPersistentAndUsedGraphics) {
    auto persistent = solid(0xFF000001);
    persistent->persist = true;
    auto used = solid(0xFF000002);
    // A use count above zero is the second thing, besides persist, that keeps a graphic over a
    // state switch.
    used->set_useCount(1);
    auto idle = solid(0xFF000003);
    bool clearedBeforeCreate = false;
    // The listener runs before the new state is created, so finding the idle key already gone
    // there shows the cache is cleared before create, not after it.
    VwG::signals->preStateCreate.add([&](Ref<VwState>) { clearedBeforeCreate = !VwG::bitmap->checkCache(*idle->key); });

    VwG::switchState(make<VwState>());
    frame();
    EXPECT_TRUE(clearedBeforeCreate);
    // The persistent graphic (0xFF000001) and the used one (0xFF000002) keep their colour keys;
    // the idle one (0xFF000003) is gone.
    EXPECT_TRUE(VwG::bitmap->checkCache("2x2:-16777215"));
    EXPECT_TRUE(VwG::bitmap->checkCache("2x2:-16777214"));
    EXPECT_FALSE(VwG::bitmap->checkCache("2x2:-16777213"));
    // Dropping the idle graphic from the cache also destroyed its bitmap.
    EXPECT_FALSE(idle->bitmap());

    // A game reset empties the cache, persistent graphics included.
    VwG::reset();
    // _cache is read through the runtime's by-name access as a record whose fields are the cached
    // keys; none are left.
    EXPECT_TRUE(runtime::getPropertyByName(VwG::bitmap.get(), "_cache").asRecord()->fields().empty());
    EXPECT_FALSE(persistent->bitmap());
}

}  // namespace
}  // namespace velder::test
