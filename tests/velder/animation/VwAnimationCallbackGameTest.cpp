// An animation's callbacks changing their own sprite in a running game: the explosion that
// removes itself when its animation ends, or turns into smoke. The tests run under AddressSanitizer,
// which catches any of the animation's objects used after the callback let it go.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "runtime/Weak.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwG.h"
#include "velder/VwSprite.h"
#include "velder/VwState.h"
#include "velder/animation/VwAnimationController.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;

constexpr uint32_t WHITE = 0xFFFFFFFF, RED = 0xFFFF0000, GREEN = 0xFF00FF00, BLUE = 0xFF0000FF, GREY = 0xFF808080,
                   BLACK = 0xFF000000;

enum class Hook { Frame, Finish };
enum class Action { Destroy, RemoveAndLetGo, LoadGraphic };

// A strip of 10 × 10 frames of these colours.
Ref<platform::BitmapData> strip(const std::vector<uint32_t>& colors) {
    auto sheet = make<platform::BitmapData>(10 * int32_t(colors.size()), 10, true, 0);
    for (size_t i = 0; i < colors.size(); ++i) sheet->fillRect(platform::Rectangle(10.0 * i, 0, 10, 10), colors[i]);
    return sheet;
}

// An explosion at (20, 20) playing "boom" (red, green, blue) once; at its third frame or at its
// end, one of its callbacks does the case's action to it.
class ExplosionState : public VwState {
public:
    RUNTIME_CLASS(ExplosionState)

    static inline Hook hook = Hook::Finish;
    static inline Action action = Action::Destroy;
    static inline std::vector<std::string> log;
    static inline runtime::Weak<VwSprite> explosion;

    void create() override {
        VwG::camera->bgColor = WHITE;
        auto boom = make<VwSprite>(20, 20);
        boom->loadGraphic(runtime::Dynamic(strip({RED, GREEN, BLUE})), true, 10, 10);
        const Ref<VwAnimationController>& animation = boom->get_animation();
        animation->add("boom", {0, 1, 2}, 30, false);
        // The callbacks hold the sprite only by a plain pointer, as a game's own member would.
        VwSprite* sprite = boom.get();
        animation->callback = [this, sprite](const std::optional<std::string>& name, int32_t position, int32_t) {
            log.push_back("f " + name.value_or("-") + " " + std::to_string(position));
            if (hook == Hook::Frame && name == "boom" && position == 2) act(*sprite);
        };
        animation->finishCallback = [this, sprite](const std::optional<std::string>& name) {
            log.push_back("F " + name.value_or("-"));
            if (hook == Hook::Finish && name == "boom") act(*sprite);
        };
        explosion = boom;
        add(boom);
        animation->play("boom");
    }

private:
    void act(VwSprite& sprite) {
        log.push_back("act");
        switch (action) {
            case Action::Destroy:
                sprite.destroy();
                break;
            case Action::RemoveAndLetGo:
                remove(Ref<VwBasic>(&sprite), true);  // the state held the only reference
                break;
            case Action::LoadGraphic: {
                sprite.loadGraphic(runtime::Dynamic(strip({GREY, BLACK})), true, 10, 10);
                const Ref<VwAnimationController>& animation = sprite.get_animation();
                animation->add("smoke", {0, 1}, 30, true);
                animation->play("smoke");
                break;
            }
        }
    }
};

RUNTIME_DEFINE_CLASS(ExplosionState) {
    return runtime::ClassBuilder<Self>("test.ExplosionState", &VwState::staticClass()).constructor<>();
}

struct Case {
    Hook hook;
    Action action;
    std::vector<std::string> log;  // what the callbacks saw while the game ran
    bool alive;                    // whether the sprite still exists afterwards
    uint32_t shown;                // the colour at the explosion's place afterwards
};

std::string name(const Case& c) {
    static const char* const hooks[] = {"Frame", "Finish"};
    static const char* const actions[] = {"Destroy", "RemoveAndLetGo", "LoadGraphic"};
    return std::string(hooks[int(c.hook)]) + actions[int(c.action)];
}
void PrintTo(const Case& c, std::ostream* os) { *os << name(c); }

using Log = std::vector<std::string>;

Log operator+(Log log, const Log& more) {
    log.insert(log.end(), more.begin(), more.end());
    return log;
}

const Log throughBlue = {"f boom 0", "f boom 1", "f boom 2"};
const Log finish = {"f boom 2", "F boom"};
// Loading shows the new sheet's first frame before any animation is current, then the smoke loops.
const Log smoke = {"act", "f - 0", "f smoke 0", "f smoke 1", "f smoke 0", "f smoke 1"};

class VwAnimationCallbackGameTest : public testing::TestWithParam<Case> {};

// Each case in a test of its own, so that AddressSanitizer's report names it.
INSTANTIATE_TEST_SUITE_P(
    Cases, VwAnimationCallbackGameTest,
    testing::Values(Case{Hook::Frame, Action::Destroy, throughBlue + Log{"act"}, true, WHITE},
                    Case{Hook::Frame, Action::RemoveAndLetGo, throughBlue + Log{"act"}, false, WHITE},
                    Case{Hook::Frame, Action::LoadGraphic, throughBlue + smoke + Log{"f smoke 0"}, true, GREY},
                    Case{Hook::Finish, Action::Destroy, throughBlue + finish + Log{"act"}, true, WHITE},
                    Case{Hook::Finish, Action::RemoveAndLetGo, throughBlue + finish + Log{"act"}, false, WHITE},
                    Case{Hook::Finish, Action::LoadGraphic, throughBlue + finish + smoke, true, BLACK}),
    [](const testing::TestParamInfo<Case>& info) { return name(info.param); });

TEST_P(VwAnimationCallbackGameTest, ACallbackMayDestroyRemoveOrReloadItsSprite) {
    const Case& c = GetParam();
    ExplosionState::hook = c.hook;
    ExplosionState::action = c.action;
    ExplosionState::log.clear();
    HeadlessGame game(ExplosionState::staticClass());
    // 30 frames a second over steps of 1/60 s: a step of the animation every other frame.
    for (int i = 0; i < 12; ++i) game.frame(17);
    EXPECT_EQ(ExplosionState::log, c.log);
    EXPECT_EQ(bool(ExplosionState::explosion), c.alive);
    EXPECT_EQ(game.pixel(25, 25), c.shown);
    VwG::bitmap->reset();
}

}  // namespace
}  // namespace velder::test
