// The road of one key press through the running game: the event marks the key at once, the next
// step advances the inputs before the state updates, and the state sees it just pressed once.
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/support/Internal.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwState.h"
#include "velder/input/keyboard/VwKeyList.h"
#include "velder/input/keyboard/VwKeyboard.h"
#include "velder/system/frontEnds/InputFrontEnd.h"

using namespace velder;
using velder::test::internal;

namespace {

std::vector<bool>* gSeen = nullptr;

class KeypadState : public VwState {
public:
    RUNTIME_CLASS(KeypadState)
    void update(double elapsed) override {
        VwState::update(elapsed);
        gSeen->push_back(static_cast<VwKeyList&>(*VwG::keys->justPressed).get_NUMPADONE());
    }
};

RUNTIME_DEFINE_CLASS(KeypadState) {
    return runtime::ClassBuilder<Self>("test.KeypadState", &VwState::staticClass()).constructor<>();
}

}  // namespace

TEST(VwGKeys, AKeypadPressIsJustPressedDuringExactlyOneUpdate) {
    std::vector<bool> seen;
    gSeen = &seen;
    auto backend = platform::HeadlessBackend::install();
    runtime::Ref<VwGame> game;
    int32_t now = 1000;
    platform::Lib::create(
        [&] {
            game = runtime::make<VwGame>(100, 100, &KeypadState::staticClass(), 1.0, 60, 60, true);
            game->getTimer = [&now] { return now; };
            platform::Lib::current()->addChild(game);
        },
        100, 100, 60, 0);
    const auto frame = [&] {
        now += 17;
        backend->advanceFrames(1);
    };
    frame();
    ASSERT_TRUE(VwG::keys);
    EXPECT_EQ(VwG::inputs->list.front(), runtime::Ref<runtime::Object>(VwG::keys));
    backend->keyDown(VwKey::NUMPADONE, '1', 3);
    frame();
    frame();
    backend->keyUp(VwKey::NUMPADONE, '1', 3);
    frame();
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false}));

    gSeen = nullptr;
    internal<runtime::Ref<VwState>>(game, "_state")->destroy();
    VwG::keys->destroy();
    VwG::inputs->list.clear();
    VwG::game = nullptr;
    VwG::camera = nullptr;
}
