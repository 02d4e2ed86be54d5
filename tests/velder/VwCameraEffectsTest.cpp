/*
 * Tests the camera's flash, fade and shake by stepping a blue 100 × 100 camera in updates of 1/60
 * s, then drawing the frame and its overlays and reading the pixel at the centre. A flash starts
 * at full strength and thins out. A fade out grows and keeps covering the view until a fade in,
 * and a shake moves the flash sprite by random offsets drawn from VwG::random. The tests check
 * blend strengths, how often callbacks run, when a new effect replaces a running one, how the
 * front end passes effects to each camera, and that callbacks which remove their camera or switch
 * state end an update cleanly.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <vector>

#include "tests/support/Internal.h"
#include "tests/support/PixelProbe.h"
#include "tests/velder/CameraFixture.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwState.h"
#include "velder/math/VwRandom.h"
#include "velder/system/frontEnds/CameraFrontEnd.h"
#include "velder/util/VwAxes.h"

using namespace velder;
using namespace velder::test;
using runtime::make;
using runtime::Ref;

namespace {

// Opaque ARGB values: the top byte is alpha, followed by red, green and blue.
constexpr uint32_t WHITE = 0xFFFFFFFF, BLACK = 0xFF000000;

// A blue 100 × 100 camera on the stage, updated and drawn as the frame loop does.
class CameraEffectsTest : public CameraFixture {
protected:
    void SetUp() override {
        CameraFixture::SetUp();
        // At 60 updates a second, an effect of 1 s spans 60 updates of 1/60 s; the tests run 61 to
        // be one update past its end.
        VwG::set_updateFramerate(60);
        c = show(make<VwCamera>());
        c->bgColor = BLUE;
    }
    void updates(int32_t count) {
        for (int32_t i = 0; i < count; ++i) c->update(1.0 / 60);
    }
    // The view drawn with its overlays, read back at its centre.
    uint32_t drawn() {
        // The empty callback draws no objects, so the pixel is the background plus what drawFX
        // lays over it afterwards.
        drawFrame(*c, [] {});
        c->drawFX();
        return pixel(50, 50);
    }
    // Reads a private field of the camera by its name, such as the fade's current alpha.
    double strength(const char* name) { return internal<double>(c, name); }

    Ref<VwCamera> c;
};

// Each channel within one step of `argb`'s.
::testing::AssertionResult near(uint32_t actual, uint32_t argb) {
    // Walks the four bytes from blue (shift 0) up to alpha (shift 24) and allows a difference of
    // 1, so blend rounding such as 0x7F against 0x80 passes.
    for (int shift = 0; shift < 32; shift += 8)
        if (std::abs(int((actual >> shift) & 0xFF) - int((argb >> shift) & 0xFF)) > 1)
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not near 0x" << argb;
    return ::testing::AssertionSuccess();
}

}  // namespace

// A 1 s white flash starts opaque and thins over 60 updates; at 30, half of each white channel
// shows over blue: 0xFF8080FF.
TEST_F(CameraEffectsTest, ADefaultFlashThinsFromWhiteToNothingAndCallsBackOnce) {
    int32_t calls = 0;
    c->flash(0xFFFFFFFF, 1, [&] { ++calls; });
    EXPECT_EQ(drawn(), WHITE);
    EXPECT_TRUE(testsupport::boxIs(headless->frameBuffer(), 0, 0, 100, 100, WHITE));
    updates(30);
    EXPECT_TRUE(near(drawn(), 0xFF8080FF));  // half white over blue
    EXPECT_EQ(calls, 0);
    // 61 updates in all, one past the flash's second, so it has ended and called back.
    updates(31);
    EXPECT_EQ(drawn(), BLUE);
    EXPECT_EQ(calls, 1);
    // Later updates find no flash running, so the callback is not repeated.
    updates(60);
    EXPECT_EQ(calls, 1);
}

TEST_F(CameraEffectsTest, TheColoursAlphaByteScalesTheOverlay) {
    c->flash(0x80FF0000);
    // Alpha 0x80 is 128/255 of full strength: red 255 × 128/255 = 128 (0x80) and blue 255 ×
    // 127/255 = 127 (0x7F).
    EXPECT_TRUE(near(drawn(), 0xFF80007F));  // 128 / 255 red over blue
    // Forced, so it replaces the half-strength flash started on the line above.
    c->flash(0x00FF0000, 1, nullptr, true);  // an alpha byte of 0 counts as opaque
    EXPECT_EQ(drawn(), RED);
}

TEST_F(CameraEffectsTest, ARunningFlashOrFadeIsReplacedOnlyWhenForced) {
    struct Case {
        bool fade, force;
        uint32_t seen;
        int32_t firstCalls, secondCalls;
    };
    // The first effect is always forced and runs for 10 updates; the second replaces it only when
    // k.force is set, and only the effect that finishes calls back.
    const std::vector<Case> cases = {
        {false, false, RED, 1, 0},
        {false, true, GREEN, 0, 1},
        {true, false, BLACK, 1, 0},
        {true, true, GREEN, 0, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(::testing::Message() << (k.fade ? "fade" : "flash") << (k.force ? " forced" : ""));
        // Clears the previous case's effects, including a fade out that still covers the view, so
        // each case starts on plain blue.
        c->stopFX();
        int32_t first = 0, second = 0;
        if (k.fade) {
            c->fade(
                BLACK, 0.5, false, [&] { ++first; }, true);
            updates(10);
            c->fade(
                GREEN, 0.5, false, [&] { ++second; }, k.force);
        } else {
            c->flash(
                RED, 0.5, [&] { ++first; }, true);
            updates(10);
            c->flash(
                GREEN, 0.5, [&] { ++second; }, k.force);
        }
        // Two thirds of the red flash left over blue, or the new green one at full strength.
        if (!k.fade) {
            // A 0.5 s flash lasts 30 updates; after 10 of them, two thirds of its strength are
            // left: red 255 × 2/3 = 170 (0xAA), blue 255 × 1/3 = 85 (0x55).
            EXPECT_TRUE(near(drawn(), k.force ? GREEN : 0xFFAA0055));
        }
        updates(60);
        if (k.fade) {
            EXPECT_EQ(drawn(), k.seen);  // a fade out ends covering the view
        }
        EXPECT_EQ(first, k.firstCalls);
        EXPECT_EQ(second, k.secondCalls);
    }
}

TEST_F(CameraEffectsTest, AFadeOutCoversTheViewAndStaysUntilAFadeIn) {
    int32_t outs = 0, ins = 0;
    // At 30 updates the fade is half black over blue (blue 0x80); after 61 it covers the view,
    // calls back once and holds.
    c->fade(BLACK, 1, false, [&] { ++outs; });
    EXPECT_EQ(drawn(), BLUE);
    updates(30);
    EXPECT_TRUE(near(drawn(), 0xFF000080));
    updates(31);
    EXPECT_EQ(outs, 1);
    EXPECT_EQ(drawn(), BLACK);
    updates(100);
    EXPECT_EQ(drawn(), BLACK);
    EXPECT_EQ(outs, 1);

    c->fade(BLACK, 1, true, [&] { ++ins; });  // not forced: the fade out has ended
    EXPECT_EQ(drawn(), BLACK);
    updates(30);
    // A fade in mirrors the fade out: half black at 30 updates, clear after 61.
    EXPECT_TRUE(near(drawn(), 0xFF000080));
    updates(31);
    EXPECT_EQ(drawn(), BLUE);
    EXPECT_EQ(ins, 1);
    // Once the fade in ends, its alpha rests at 0, so nothing is drawn over the view.
    EXPECT_DOUBLE_EQ(strength("_fxFadeAlpha"), 0);
}

TEST_F(CameraEffectsTest, StopFXDuringAFadeOutRestartsItFromNothing) {
    int32_t calls = 0;
    c->fade(BLACK, 1, false, [&] { ++calls; });
    updates(45);
    // The overlay goes at once and the callback has not run, yet the updates below bring the same
    // fade back from 0 and it still calls back.
    c->stopFX();
    EXPECT_EQ(drawn(), BLUE);
    EXPECT_EQ(calls, 0);
    updates(30);
    EXPECT_TRUE(near(drawn(), 0xFF000080));  // climbing again from 0 over the whole second
    updates(31);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(drawn(), BLACK);
}

TEST_F(CameraEffectsTest, ADurationOfZeroEndsAtTheNextUpdate) {
    int32_t flashes = 0, fades = 0, shakes = 0;
    c->flash(RED, 0, [&] { ++flashes; });
    // A negative duration ends at the next update, as zero does.
    c->fade(GREEN, -1, false, [&] { ++fades; });
    c->shake(0.1, 0, [&] { ++shakes; });
    updates(1);
    EXPECT_EQ(drawn(), GREEN);  // the fade out ended at full strength; the flash is gone
    EXPECT_EQ(flashes, 1);
    EXPECT_EQ(fades, 1);
    EXPECT_EQ(shakes, 1);
    // With the shake over, the flash sprite sits at the centre of the 100 × 100 view.
    EXPECT_EQ(c->flashSprite->get_x(), 50);
    EXPECT_EQ(c->flashSprite->get_y(), 50);
    updates(5);
    EXPECT_EQ(flashes + fades + shakes, 3);
}

TEST_F(CameraEffectsTest, AShakeMovesOnlyTheAxesAskedWithinItsIntensity) {
    struct Case {
        Ref<VwAxes> axes;
        bool x, y;
    };
    const std::vector<Case> cases = {
        {VwAxes::X(), true, false}, {VwAxes::Y(), false, true}, {VwAxes::XY(), true, true}};
    // A window scale of 2 × 1.5 and a zoom of 2 both multiply the shake's offsets.
    VwG::scaleMode()->scale->set(2, 1.5);
    c->onResize();
    c->set_zoom(2);
    updates(1);  // the resting place under the new window scale
    const double restX = c->flashSprite->get_x(), restY = c->flashSprite->get_y();
    for (const Case& k : cases) {
        SCOPED_TRACE(k.axes->toString());
        // Both generators get the same seed, so the twin yields the numbers the shake draws, in
        // its order: one for x, then one for y, each only for an axis that was asked.
        VwG::random->set_initialSeed(1234);
        VwRandom twin(1234);
        int32_t calls = 0;
        c->shake(
            0.05, 0.5, [&] { ++calls; }, true, k.axes);
        // 29 of the shake's 30 updates (0.5 s), so it is still running after the loop.
        for (int32_t i = 0; i < 29; ++i) {
            updates(1);
            const double dx = c->flashSprite->get_x() - restX, dy = c->flashSprite->get_y() - restY;
            // ± intensity × size × zoom × window scale: 0.05 × 100 × 2 × 2 on x, × 1.5 on y.
            const double wantX = k.x ? twin.float_(-5, 5) * 2 * 2 : 0;
            const double wantY = k.y ? twin.float_(-5, 5) * 2 * 1.5 : 0;
            EXPECT_NEAR(dx, wantX, 1e-9) << "update " << i;
            EXPECT_NEAR(dy, wantY, 1e-9) << "update " << i;
            EXPECT_LE(std::abs(dx), 20);
            EXPECT_LE(std::abs(dy), 15);
        }
        EXPECT_EQ(calls, 0);
        updates(2);
        EXPECT_EQ(calls, 1);
        EXPECT_EQ(c->flashSprite->get_x(), restX);  // at rest once it has ended
        EXPECT_EQ(c->flashSprite->get_y(), restY);
    }
}

TEST_F(CameraEffectsTest, AShakenViewShowsTheStageBesideIt) {
    VwG::random->set_initialSeed(99);
    c->shake(0.2, 1, nullptr, true, VwAxes::X());
    for (int32_t i = 0; i < 20; ++i) {
        updates(1);
        const double dx = c->flashSprite->get_x() - 50;
        drawn();
        // A move of at least one to the right uncovers the view's left column, and one to the left
        // its right column; the stage colour shows there while the centre stays blue.
        if (dx >= 1) {
            EXPECT_EQ(pixel(0, 50), STAGE) << "update " << i;
        } else if (dx <= -1) {
            EXPECT_EQ(pixel(99, 50), STAGE) << "update " << i;
        }
        EXPECT_EQ(pixel(50, 50), BLUE);
    }
}

TEST_F(CameraEffectsTest, ANewShakeReplacesTheRunningOneUnlessNotForced) {
    int32_t first = 0, second = 0, third = 0;
    // Shakes are forced unless told otherwise, so the second replaces the first; the third, not
    // forced, is dropped while the second runs.
    c->shake(0.05, 0.5, [&] { ++first; });
    updates(5);
    c->shake(0.05, 0.5, [&] { ++second; });
    c->shake(
        0.05, 0.1, [&] { ++third; }, false);
    updates(60);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(third, 0);
}

TEST_F(CameraEffectsTest, AllThreeRunTogether) {
    int32_t calls = 0;
    VwG::random->set_initialSeed(5);
    // The flash lasts 30 updates, the shake 45 and the fade 60, so their callbacks come in that
    // order.
    c->flash(RED, 0.5, [&] { ++calls; });
    c->fade(BLACK, 1, false, [&] { ++calls; });
    c->shake(0.05, 0.75, [&] { ++calls; });
    updates(1);
    EXPECT_NE(c->flashSprite->get_x(), 50);
    // The fade's overlay lies over the flash's.
    drawFrame(*c, [] {});
    c->drawFX();
    // After one update the flash has lost 1/30 of its strength and the fade has gained 1/60; the
    // red-over-blue blend is then darkened by the fade above it.
    const double flash = 1 - 1.0 / 30, fade = 0.000001 + 1.0 / 60;
    const double red = 255 * flash * (1 - fade), blue = 255 * (1 - flash) * (1 - fade);
    const uint32_t want = 0xFF000000 | uint32_t(std::lround(red)) << 16 | uint32_t(std::lround(blue));
    EXPECT_TRUE(near(pixel(50, 50), want));
    updates(30);
    EXPECT_EQ(calls, 1);
    // 46 updates in all: the 0.75 s shake (45 updates) has ended.
    updates(15);
    EXPECT_EQ(calls, 2);
    updates(15);
    EXPECT_EQ(calls, 3);
    EXPECT_EQ(drawn(), BLACK);
}

TEST_F(CameraEffectsTest, TheFrontEndStartsThemOnEveryCamera) {
    auto second = make<VwCamera>(0, 0, 50, 50);
    // reset leaves c as the only camera and second then joins it, so each front-end call reaches
    // both.
    VwG::cameras->reset(c);
    VwG::cameras->add(second);
    VwG::cameras->flash(0xFFFF0000, 2);
    VwG::cameras->fade(0xFF00FF00, 3, true);
    VwG::cameras->shake(0.1, 4, nullptr, true, VwAxes::Y());
    for (const auto& camera : {c, second}) {
        EXPECT_EQ(internal<double>(camera, "_fxFlashAlpha"), 1);
        EXPECT_EQ(internal<double>(camera, "_fxFlashDuration"), 2);
        EXPECT_EQ(internal<VwColor>(camera, "_fxFadeColor"), VwColor(0xFF00FF00));
        EXPECT_TRUE(internal<bool>(camera, "_fxFadeIn"));
        EXPECT_EQ(internal<double>(camera, "_fxShakeDuration"), 4);
        EXPECT_EQ(internal<Ref<VwAxes>>(camera, "_fxShakeAxes"), VwAxes::Y());
    }
    // By name, the axes may be left out.
    runtime::getPropertyByName(VwG::cameras.get(), "shake").call({0.2, 1.0});
    EXPECT_EQ(internal<Ref<VwAxes>>(second, "_fxShakeAxes"), VwAxes::XY());
    EXPECT_EQ(internal<double>(second, "_fxShakeIntensity"), 0.2);
    shown.clear();  // the front end destroys them
}

TEST_F(CameraEffectsTest, ACallbackThatRemovesItsCameraEndsTheUpdateCleanly) {
    auto other = make<VwCamera>();
    VwG::cameras->reset(c);
    VwG::cameras->add(other);
    int32_t calls = 0;
    // The callback holds its camera, whose destroy lets the callback go while it runs.
    c->flash(RED, 0, [&calls, self = c] {
        ++calls;
        VwG::cameras->remove(self);
    });
    // This zero-length fade would also end in this update, but its callback is not reached once
    // the flash's callback has removed the camera.
    c->fade(RED, 0, false, [&] { ++calls; });
    Ref<VwCamera> watched = c;
    // Dropping the fixture's references leaves watched to observe the camera after the front end
    // removes it.
    c = nullptr;
    shown.clear();
    VwG::cameras->update(1.0 / 60);
    EXPECT_EQ(calls, 1);
    // The removed camera has lost its flash sprite and the list keeps only other, whose update
    // calls nothing back.
    EXPECT_EQ(watched->flashSprite, nullptr);
    EXPECT_EQ(VwG::cameras->list->size(), 1u);
    VwG::cameras->update(1.0 / 60);
    EXPECT_EQ(calls, 1);
}

namespace {

// A state whose camera flash, ending at once, asks for the next state.
class FlashingState : public VwState {
public:
    RUNTIME_CLASS(FlashingState)
    static inline int32_t made = 0;
    void create() override {
        ++made;
        // Only the first creation starts effects, so the state made by the flash's callback does
        // nothing and the switch does not repeat.
        if (made > 1) return;
        VwG::camera->flash(0xFFFF0000, 0, [] { VwG::switchState(make<FlashingState>()); });
        // The zero-length shake ends in the same update as the flash, and its callback stops the
        // camera's effects.
        VwG::camera->shake(0.1, 0, [] { VwG::camera->stopFX(); });
    }
};

// Registers the class with VwState as its parent and a constructor that takes no arguments.
RUNTIME_DEFINE_CLASS(FlashingState) {
    return runtime::ClassBuilder<Self>("test.FlashingState", &VwState::staticClass()).constructor<>();
}

}  // namespace

TEST(CameraEffectsFrameTest, ACallbackThatSwitchesStateEndsTheUpdateCleanly) {
    FlashingState::made = 0;
    // The game starts from the class, so it makes the first FlashingState itself.
    HeadlessGame loop(FlashingState::staticClass());
    loop.frame(0);
    loop.frame(17);
    loop.frame(17);
    EXPECT_EQ(FlashingState::made, 2);
    EXPECT_EQ(loop.pixel(50, 50), 0xFF000000u);  // never drawn: ended in the step that started it
}
