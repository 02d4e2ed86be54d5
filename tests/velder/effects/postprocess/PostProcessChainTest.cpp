// Post-process passes in the game's chain, on the real frame loop (headless, 60 updates a second):
// what the screen shows, read back.
#include <gtest/gtest.h>

#include "platform/display/BitmapData.h"
#include "runtime/Error.h"
#include "tests/velder/HeadlessGame.h"
#include "tests/velder/effects/postprocess/PostProcessFixture.h"
#include "velder/effects/postprocess/PostProcess.h"
#include "velder/system/ui/VwSoundTray.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::near;

namespace {

constexpr uint32_t BLACK = 0xFF000000, RED = 0xFFFF0000, CYAN = 0xFF00FFFF, WHITE = 0xFFFFFFFF;

// SetUp resets SquareState's static background and square colours before each test. assets lives
// as long as the fixture, and passes are made from "shaders:" ids.
class PostProcessChainTest : public ::testing::Test {
protected:
    void SetUp() override {
        test::SquareState::back = BLACK;
        test::SquareState::square = RED;
    }
    Ref<PostProcess> pass(const std::string& name) { return make<PostProcess>("shaders:" + name); }

    test::ShaderAssets assets;
};

// The whole frame, after a few frames with the tray shown and the focus lost.
Ref<platform::BitmapData> frameWithTrayAndOverlay(test::HeadlessGame& loop) {
    loop.frame(17);
    loop.game->soundTray->show(true);
    loop.frame(17);
    loop.headless->focus(false);
    loop.frame(17);
    return loop.headless->frameBuffer().clone();
}

}  // namespace

TEST_F(PostProcessChainTest, AnInvertingPassTurnsTheGameOverButNotTheTrayOrTheFocusLostOverlayAboveIt) {
    Ref<platform::BitmapData> inverted;
    {
        // Scoped so this game is gone before the plain one below is made. Without the pass, the
        // red square covers 0–49 and the black background the rest; inverted, they become cyan and
        // white.
        test::HeadlessGame loop(test::SquareState::staticClass());
        VwG::addPostProcess(pass("invert"));
        loop.frame(17);
        EXPECT_EQ(loop.pixel(10, 10), CYAN);
        EXPECT_EQ(loop.pixel(49, 49), CYAN);
        EXPECT_EQ(loop.pixel(50, 50), WHITE);
        EXPECT_EQ(loop.pixel(99, 0), WHITE);
        inverted = frameWithTrayAndOverlay(loop);
    }
    // The same game drawn in the inverted colours, without a pass: the tray and the overlay land
    // on the same picture, so every pixel must match.
    test::SquareState::back = WHITE;
    test::SquareState::square = CYAN;
    test::HeadlessGame plain(test::SquareState::staticClass());
    Ref<platform::BitmapData> expected = frameWithTrayAndOverlay(plain);
    ASSERT_EQ(inverted->get_width(), 100);
    // Counts mismatching pixels over the whole 100 × 100 frame.
    int differing = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x) differing += inverted->getPixel32(x, y) != expected->getPixel32(x, y);
    EXPECT_EQ(differing, 0);
    // The overlay darkens the inverted field, so neither is plain white or cyan any more.
    EXPECT_NE(inverted->getPixel32(99, 99), WHITE);
    EXPECT_NE(inverted->getPixel32(5, 95), WHITE);
}

TEST_F(PostProcessChainTest, TwoChainedPassesRunInTheirOrder) {
    test::HeadlessGame loop(test::SquareState::staticClass());
    // Each new pass becomes the previous pass's target, so first renders into second's framebuffer
    // and the last pass renders to the screen (null).
    auto first = VwG::addPostProcess(pass("invert"));
    auto second = VwG::addPostProcess(pass("halve"));
    EXPECT_EQ(first->renderTo, second->framebuffer);
    EXPECT_EQ(second->renderTo, nullptr);
    EXPECT_EQ(loop.game->postProcessLayer->get_numChildren(), 2);
    loop.frame(17);
    // Halved after inverting: red becomes half cyan, black half white (halving first would give
    // half-bright red's inverse instead).
    EXPECT_TRUE(near(loop.pixel(10, 10), 0xFF008080)) << std::hex << loop.pixel(10, 10);
    EXPECT_TRUE(near(loop.pixel(80, 80), 0xFF808080)) << std::hex << loop.pixel(80, 80);
}

TEST_F(PostProcessChainTest, RemovingTheMiddleOfThreeRelinksTheFirstToTheThird) {
    test::HeadlessGame loop(test::SquareState::staticClass());
    auto first = VwG::addPostProcess(pass("invert"));
    auto middle = VwG::addPostProcess(pass("halve"));
    auto last = VwG::addPostProcess(pass("invert"));
    loop.frame(17);
    // Red inverted is cyan, halved is 0x008080, and inverted again is 255 - 128 = 127 in green and
    // blue: 0xFF7F7F.
    EXPECT_TRUE(near(loop.pixel(10, 10), 0xFFFF7F7F)) << std::hex << loop.pixel(10, 10);

    // Removal relinks first to last and clears the removed pass's target and parent; the next
    // frame shows plain red, inverted twice.
    VwG::removePostProcess(middle);
    EXPECT_EQ(loop.game->postProcesses, (std::vector<Ref<PostProcess>>{first, last}));
    EXPECT_EQ(first->renderTo, last->framebuffer);
    EXPECT_EQ(last->renderTo, nullptr);
    EXPECT_EQ(middle->renderTo, nullptr);
    EXPECT_EQ(middle->get_parent(), nullptr);
    loop.frame(17);
    EXPECT_EQ(loop.pixel(10, 10), RED);  // inverted twice
    EXPECT_EQ(loop.pixel(80, 80), BLACK);

    VwG::removePostProcess(middle);  // no longer listed: nothing changes
    EXPECT_EQ(loop.game->postProcesses.size(), 2u);
    EXPECT_EQ(first->renderTo, last->framebuffer);
}

// Adding either pass a second time raises the same error and leaves the list, the links and the
// inverted-then-halved output unchanged.
TEST_F(PostProcessChainTest, AddingAPassAlreadyInTheChainRaisesAndChangesNothing) {
    test::HeadlessGame loop(test::SquareState::staticClass());
    auto first = VwG::addPostProcess(pass("invert"));
    auto second = VwG::addPostProcess(pass("halve"));
    for (const auto& again : {first, second}) {
        try {
            VwG::addPostProcess(again);
            ADD_FAILURE() << "no error";
        } catch (const runtime::Error& e) {
            EXPECT_STREQ(e.what(), "This post-process pass is already in the chain.");
        }
        EXPECT_EQ(loop.game->postProcesses, (std::vector<Ref<PostProcess>>{first, second}));
        EXPECT_EQ(first->renderTo, second->framebuffer);
        EXPECT_EQ(second->renderTo, nullptr);
    }
    loop.frame(17);
    EXPECT_TRUE(near(loop.pixel(10, 10), 0xFF008080)) << std::hex << loop.pixel(10, 10);
}

// After 30 frames of 17 ms (0.51 s), the first pass's time is a whole number of 1/60 s steps,
// about 30. The second pass's time stays 0.
TEST_F(PostProcessChainTest, OnlyTheFirstPassGetsTheGamesTimeAndEachSendsItsOwn) {
    test::HeadlessGame loop(test::SquareState::staticClass());
    auto timed = VwG::addPostProcess(pass("time"));
    auto second = VwG::addPostProcess(pass("invert"));
    for (int i = 0; i < 30; ++i) loop.frame(17);
    // Whole steps of 1/60 s, one or two a frame.
    const double steps = timed->time * 60;
    EXPECT_NEAR(steps, std::round(steps), 1e-9);
    EXPECT_GE(steps, 29.5);
    EXPECT_LE(steps, 31.5);
    EXPECT_EQ(second->time, 0);
    // (uTime, 0, 0) inverted by the second pass.
    const auto red = static_cast<uint32_t>(std::lround((1 - timed->time) * 255));
    EXPECT_TRUE(near(loop.pixel(50, 50), 0xFF00FFFF | red << 16)) << std::hex << loop.pixel(50, 50);
}

TEST_F(PostProcessChainTest, TexCoordsAndResolutionCountFromTheBottomLeft) {
    test::HeadlessGame loop(test::SquareState::staticClass());
    auto coords = VwG::addPostProcess(pass("coords"));
    loop.frame(17);
    EXPECT_EQ(coords->screenWidth, 100);
    EXPECT_EQ(coords->screenHeight, 100);
    // Pixel centre (x + 0.5, 99.5 - y) over 100: red the texture's x, green its y, blue the
    // fragment's height over uResolution's.
    const struct { int x, y; } probes[] = {{0, 99}, {0, 0}, {99, 0}, {99, 99}, {25, 50}};
    for (const auto& p : probes) {
        const auto channel = [](double v) { return static_cast<uint32_t>(std::lround(v * 255)); };
        // At (0, 99), the bottom-left pixel, u = v = 0.005; at (0, 0), v = 0.995.
        const double u = (p.x + 0.5) / 100, v = (99.5 - p.y) / 100;
        const uint32_t expected = 0xFF000000 | channel(u) << 16 | channel(v) << 8 | channel(v);
        EXPECT_TRUE(near(loop.pixel(p.x, p.y), expected))
            << p.x << ", " << p.y << ": " << std::hex << loop.pixel(p.x, p.y) << " not " << expected;
    }
}

TEST_F(PostProcessChainTest, AUniformSetTwiceKeepsOneRecordAndAnUnknownOneRaises) {
    test::HeadlessGame loop(test::SquareState::staticClass());
    auto colours = VwG::addPostProcess(pass("uniforms"));
    // A second set on the same name keeps the record and its id and only changes the value; an
    // unknown name raises and adds nothing.
    colours->setUniform("uRed", 0.25);
    const int32_t id = colours->uniforms.at("uRed")->id;
    colours->setUniform("uRed", 1);
    colours->setUniform("uGreen", 1);
    EXPECT_EQ(colours->uniforms.size(), 2u);
    EXPECT_EQ(colours->uniforms.at("uRed")->id, id);
    EXPECT_EQ(colours->uniforms.at("uRed")->value, 1);
    try {
        colours->setUniform("uBlue", 1);
        ADD_FAILURE() << "no error";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Uniform with name \"uBlue\" could not be found.");
    }
    EXPECT_EQ(colours->uniforms.size(), 2u);
    loop.frame(17);
    EXPECT_EQ(loop.pixel(70, 70), 0xFFFFFF00);  // both uniforms still sent
}

TEST_F(PostProcessChainTest, AResizeGivesNewTextureAndRenderBufferAndKeepsFrameBufferProgramAndBuffer) {
    test::HeadlessGame loop(test::SquareState::staticClass());
    auto invert = VwG::addPostProcess(pass("invert"));
    loop.frame(17);
    const auto framebuffer = invert->framebuffer;
    const auto program = invert->postProcessShader->program;
    const auto buffer = invert->buffer;
    const auto texture = invert->texture;
    const auto renderbuffer = invert->renderbuffer;
    // The resize rebuilds texture and renderbuffer at 160 × 120, deleting the old ones (id 0). The
    // framebuffer, program and buffer are reused.
    loop.headless->resize(160, 120);
    EXPECT_EQ(invert->screenWidth, 160);
    EXPECT_EQ(invert->screenHeight, 120);
    EXPECT_NE(invert->texture, texture);
    EXPECT_NE(invert->renderbuffer, renderbuffer);
    EXPECT_EQ(texture->id(), 0u);  // deleted by the rebuild
    EXPECT_EQ(renderbuffer->id(), 0u);
    EXPECT_EQ(invert->framebuffer, framebuffer);
    EXPECT_EQ(invert->postProcessShader->program, program);
    EXPECT_EQ(invert->buffer, buffer);
    loop.frame(17);
    EXPECT_EQ(loop.headless->frameBuffer().get_width(), 160);
    // The game, scaled by 1.2 to 120 × 120 and centred, still comes out inverted.
    EXPECT_EQ(loop.pixel(30, 10), CYAN);
    EXPECT_EQ(loop.pixel(130, 110), WHITE);
}
