// The road of one key press through the running game: the event marks the key at once, the next
// step advances the inputs before the state updates, and the state sees it just pressed once.
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/support/Internal.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwG.h"
#include "velder/VwState.h"
#include "velder/input/InputFrontEnd.h"
#include "velder/input/keyboard/VwKeyList.h"
#include "velder/input/keyboard/VwKeyboard.h"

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
    velder::test::HeadlessGame loop(KeypadState::staticClass());
    loop.frame(17);
    ASSERT_TRUE(VwG::keys);
    EXPECT_EQ(VwG::inputs->list.front(), runtime::Ref<runtime::Object>(VwG::keys));
    loop.headless->keyDown(VwKey::NUMPADONE, '1', 3);
    loop.frame(17);
    loop.frame(17);
    loop.headless->keyUp(VwKey::NUMPADONE, '1', 3);
    loop.frame(17);
    EXPECT_EQ(seen, (std::vector<bool>{false, true, false, false}));
    gSeen = nullptr;
}
