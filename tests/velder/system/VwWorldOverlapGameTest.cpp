/*
 * Builds an 800 × 800 game on the headless backend whose first state places four 10 × 10 objects.
 * It then checks the world bounds and divisions the game set up, and which pairs VwG::overlap
 * reports when given null groups or the state against itself. Only the first two objects are
 * expected as a pair: the third lies far off, and the fourth, though it overlaps both, has exists
 * cleared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/support/FreshVwG.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwObject.h"
#include "velder/VwState.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// A play field whose first two objects overlap and whose third stands apart; a fourth
// overlapping one does not exist.
class FieldState : public VwState {
public:
    RUNTIME_CLASS(FieldState)
    void create() override {
        // Objects at x 100 and 105 are 10 wide, so they share 5 pixels; the one at 102 would cross
        // both, while the one at 400, 400 touches none.
        for (auto [x, y] : {std::pair{100.0, 100.0}, {105.0, 100.0}, {400.0, 400.0}, {102.0, 100.0}})
            add(make<VwObject>(x, y, 10, 10));
        // Index 3 is the object at 102; with exists cleared, the pair lists below hold no pair
        // with it.
        at(3)->set_exists(false);
    }
};

RUNTIME_DEFINE_CLASS(FieldState) {
    return runtime::ClassBuilder<Self>("test.FieldState", &VwState::staticClass()).constructor<>();
}

}  // namespace

TEST(VwWorldOverlapGameTest, WithoutArgumentsTheCurrentStateIsTestedAgainstItself) {
    velder::test::FreshVwG fresh;
    auto backend = platform::HeadlessBackend::install();
    Ref<VwGame> game;
    platform::Lib::create(
        [&] {
            game = make<VwGame>(800, 800, &FieldState::staticClass(), 1.0, 60, 60, true);
            platform::Lib::current()->addChild(game);
        },
        800, 800, 60, 0x000000);
    // The state is readable as soon as Lib::create returns, because the game has already switched
    // to FieldState inside the creation callback.
    Ref<VwState> state = VwG::get_state();
    ASSERT_TRUE(state);
    // VwG.reset gave the world its bounds around the 800 × 800 game and 6 divisions.
    EXPECT_EQ((std::vector<double>{VwG::worldBounds->x, VwG::worldBounds->y, VwG::worldBounds->width,
                                   VwG::worldBounds->height}),
              (std::vector<double>{-10, -10, 820, 820}));
    EXPECT_EQ(VwG::worldDivisions, 6);

    std::vector<std::pair<VwBasic*, VwBasic*>> pairs;
    // Null for both groups tests the current state against itself; the callback records raw
    // pointers so the single pair can be compared in order to state->at(0) and state->at(1).
    EXPECT_TRUE(
        VwG::overlap(nullptr, nullptr, [&](Ref<VwBasic> a, Ref<VwBasic> b) { pairs.emplace_back(a.get(), b.get()); }));
    EXPECT_EQ(pairs, (std::vector<std::pair<VwBasic*, VwBasic*>>{{state->at(0), state->at(1)}}));
    // The state against itself is the state alone.
    pairs.clear();
    EXPECT_TRUE(
        VwG::overlap(state, state, [&](Ref<VwBasic> a, Ref<VwBasic> b) { pairs.emplace_back(a.get(), b.get()); }));
    // Only the count is checked here, so which object comes first in the pair is left open.
    EXPECT_EQ(pairs.size(), 1u);
}
