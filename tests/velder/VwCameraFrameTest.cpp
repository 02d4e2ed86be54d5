#include <gtest/gtest.h>

#include "tests/velder/HeadlessGame.h"
#include "velder/VwCamera.h"
#include "velder/VwG.h"
#include "velder/VwObject.h"
#include "velder/VwState.h"
#include "velder/graphics/VwGraphic.h"
#include "velder/graphics/frames/VwFrame.h"
#include "velder/graphics/frames/VwImageFrame.h"

using namespace velder;
using runtime::make;
using runtime::Ref;

namespace {

// An object that queues one quad of a red square at its screen position on each camera.
class Square : public VwObject {
public:
    using VwObject::VwObject;
    Ref<VwFrame> frame;
    Ref<VwMatrix> matrix = make<VwMatrix>();
    void draw() override {
        for (const auto& camera : *get_cameras()) {
            getScreenPosition(_point, camera);
            matrix->identity();
            matrix->translate(_point->x(), _point->y());
            camera->drawPixels(frame, *matrix);
        }
    }
};

// One moving square on a blue background.
class SquareState : public VwState {
public:
    RUNTIME_CLASS(SquareState)
    static inline Square* square = nullptr;
    Ref<VwGraphic> graphic;
    void create() override {
        VwG::camera->bgColor = 0xFF0000FF;
        graphic =
            VwGraphic::fromBitmapData(make<platform::BitmapData>(10, 10, true, 0xFFFF0000), false, std::nullopt, false);
        auto s = make<Square>(20, 30, 10, 10);
        s->frame = graphic->get_imageFrame()->get_frame();
        s->velocity->set(60, 0);  // one unit per step at 60 steps a second
        square = s.get();
        add(s);
    }
    void destroy() override {
        square = nullptr;
        VwState::destroy();
        if (graphic) graphic->destroy();
        graphic = nullptr;
    }
};

RUNTIME_DEFINE_CLASS(SquareState) {
    return runtime::ClassBuilder<Self>("test.SquareState", &VwState::staticClass()).constructor<>();
}

}  // namespace

// The real frame loop on the headless stage: the camera clears, fills and renders every frame,
// the object moves by its velocity, and scrolling and zoom move what the screen shows.
TEST(CameraFrameTest, TheFrameLoopShowsMovingObjectsThroughTheCamera) {
    velder::test::HeadlessGame loop(SquareState::staticClass());

    loop.frame(0);  // the state is made and one step runs
    ASSERT_NE(SquareState::square, nullptr);
    const double x1 = SquareState::square->x();
    EXPECT_DOUBLE_EQ(x1, 21);
    EXPECT_EQ(loop.pixel(21, 30), 0xFFFF0000u);
    EXPECT_EQ(loop.pixel(20, 30), 0xFF0000FFu);
    EXPECT_EQ(loop.pixel(31, 30), 0xFF0000FFu);

    loop.frame(17);
    EXPECT_EQ(loop.pixel(22, 39), 0xFFFF0000u);
    EXPECT_EQ(loop.pixel(21, 39), 0xFF0000FFu);

    VwG::camera->scroll->set(2, 10);  // the world moves the other way on screen
    loop.frame(17);
    EXPECT_EQ(loop.pixel(21, 20), 0xFFFF0000u);
    EXPECT_EQ(loop.pixel(20, 20), 0xFF0000FFu);
    EXPECT_EQ(loop.pixel(21, 30), 0xFF0000FFu);

    VwG::camera->scroll->set(-20, 0);
    VwG::camera->set_zoom(2);  // about the centre: canvas (x, y) shows at 50 + (x - 50) × 2
    loop.frame(17);
    EXPECT_DOUBLE_EQ(SquareState::square->x(), 24);  // canvas 44..54, screen 38..58 by 10..30
    EXPECT_EQ(loop.pixel(38, 10), 0xFFFF0000u);
    EXPECT_EQ(loop.pixel(57, 29), 0xFFFF0000u);
    EXPECT_EQ(loop.pixel(37, 10), 0xFF0000FFu);
    EXPECT_EQ(loop.pixel(58, 10), 0xFF0000FFu);
    EXPECT_EQ(loop.pixel(40, 30), 0xFF0000FFu);
}
