// A game's code holds VwG's services as the Refs they are: copies, saves and restores, captures,
// casts, Dynamics, its own templates of a Ref, and every use that compiled all along.
#include <gtest/gtest.h>

#include <type_traits>
#include <vector>

#include "runtime/Dynamic.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Raised.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwBasic.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"
#include "velder/VwState.h"
#include "velder/graphics/BitmapFrontEnd.h"
#include "velder/tweens/VwTween.h"
#include "velder/tweens/misc/VarTween.h"

namespace velder::test {
namespace {

using runtime::make;
using runtime::Ref;

// A function template of a game's own, as it would write one for any Ref.
template <class T>
T* heldBy(const Ref<T>& ref) {
    return ref.get();
}

class VwGFieldsTest : public testing::Test {
protected:
    HeadlessGame game{VwState::staticClass()};
};

TEST_F(VwGFieldsTest, ACopyHoldsTheServicesObject) {
    auto cam = VwG::camera;
    ASSERT_TRUE(cam);
    EXPECT_EQ(cam.get(), VwG::camera.get());
    EXPECT_EQ(&*cam, VwG::camera.get());
    EXPECT_EQ(cam->width(), VwG::camera->width());

    const auto capture = [cam = VwG::camera] { return cam; };
    EXPECT_EQ(capture().get(), VwG::camera.get());

    // The copy holds the camera even once the service holds another.
    const VwCamera* first = VwG::camera.get();
    VwG::camera = make<VwCamera>(0, 0, 10, 10);
    EXPECT_EQ(cam.get(), first);
    EXPECT_NE(VwG::camera.get(), first);
    VwG::camera = cam;
}

TEST_F(VwGFieldsTest, ASaveRestoresTheService) {
    auto saved = VwG::camera;
    const VwCamera* original = saved.get();
    VwG::camera = nullptr;
    // Emptied on purpose while a game runs, the service still says which it is.
    EXPECT_EQ(testsupport::raised([] { VwG::camera->update(0); }), "VwG.camera is null");
    VwG::camera = saved;
    EXPECT_EQ(VwG::camera.get(), original);
    EXPECT_EQ(VwG::camera, saved);
}

TEST_F(VwGFieldsTest, ACastReachesTheGame) {
    auto g = runtime::cast<VwGame>(VwG::game);
    static_assert(std::is_same_v<decltype(g), Ref<VwGame>>);
    EXPECT_EQ(g, game.game);
    EXPECT_EQ(runtime::cast<runtime::Object>(VwG::game).get(), game.game.get());
    EXPECT_FALSE(runtime::cast<VwCamera>(VwG::game));
}

TEST_F(VwGFieldsTest, ADynamicHoldsTheService) {
    runtime::Dynamic direct(VwG::camera);
    runtime::Dynamic copied = VwG::camera;
    EXPECT_EQ(direct.as<VwCamera>().get(), VwG::camera.get());
    EXPECT_EQ(copied.as<VwCamera>().get(), VwG::camera.get());
}

TEST_F(VwGFieldsTest, ATemplateOfARefTakesTheService) {
    auto* cache = heldBy(VwG::bitmap);
    static_assert(std::is_same_v<decltype(cache), BitmapFrontEnd*>);
    EXPECT_EQ(cache, VwG::bitmap.get());
    EXPECT_TRUE(cache);
}

TEST_F(VwGFieldsTest, RefsComparisonsAndAssignmentsAsEver) {
    Ref<VwCamera> c = VwG::camera;
    Ref<VwBasic> b = VwG::camera;
    EXPECT_EQ(c.get(), VwG::camera.get());
    EXPECT_EQ(b.get(), static_cast<VwBasic*>(VwG::camera.get()));
    EXPECT_TRUE(VwG::camera == c);
    EXPECT_TRUE(c == VwG::camera);
    EXPECT_TRUE(VwG::camera != nullptr);
    EXPECT_TRUE(nullptr != VwG::camera);
    EXPECT_FALSE(VwG::camera == make<VwCamera>());

    std::vector<Ref<VwCamera>> v{VwG::camera};
    EXPECT_EQ(v[0], VwG::camera);

    auto other = make<VwCamera>(0, 0, 10, 10);
    VwG::camera = other;
    EXPECT_EQ(VwG::camera.get(), other.get());
    VwG::camera = c;
    EXPECT_EQ(VwG::camera.get(), c.get());
}

TEST_F(VwGFieldsTest, ATweenMovesTheServicesObject) {
    VwG::camera->set_alpha(1);
    VwTween::tween(VwG::camera, runtime::record({{"alpha", 0.5}}), 0.05);
    for (int i = 0; i < 10; ++i) game.frame(17);
    EXPECT_DOUBLE_EQ(VwG::camera->alpha(), 0.5);
}

TEST(VwGFieldsBeforeAGameTest, ACopyReachesAsTheServiceDoes) {
    NoVwG noGame;
    auto cam = VwG::camera;
    EXPECT_FALSE(cam);
    EXPECT_EQ(testsupport::raised([&] { cam->update(0); }),
              "VwG.camera: no game is running (the game makes it as it starts)");
}

}  // namespace
}  // namespace velder::test
