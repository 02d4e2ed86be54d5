/*
 * Runs a game on the headless stage and checks the screen drawn while the window lacks focus. The
 * white background is dimmed by black at half alpha, a lighter triangle and a faded logo are drawn
 * over it, and the plain picture returns once focus comes back. getTimer reads a local clock,
 * which the test advances by hand before each frame.
 */
#include <gtest/gtest.h>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "tests/support/FreshVwG.h"
#include "tests/support/Internal.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"

using namespace velder;
using runtime::make;
using runtime::Ref;
using velder::test::internal;

namespace {
// Extracts one 8-bit channel of an ARGB pixel: shift 16 gives red, 8 green and 0 blue.
int channel(uint32_t argb, int shift) { return static_cast<int>((argb >> shift) & 0xFF); }
}  // namespace

TEST(FocusLostScreen, DimsTheWindowWithTriangleAndLogoUntilFocusReturns) {
    velder::test::FreshVwG fresh;
    auto backend = platform::HeadlessBackend::install();
    Ref<VwGame> game;
    int32_t now = 0;
    platform::Lib::create(
        [&] {
            game = make<VwGame>(800, 800, nullptr, 1.0, 60, 60, true);
            game->getTimer = [&] { return now; };
            platform::Lib::current()->addChild(game);
        },
        800, 800, 60, 0x000000);
    // A white background makes the dimming measurable: half-alpha black over 255 leaves about 128.
    internal<runtime::Ref<VwState>>(game, "_state")->set_bgColor(0xFFFFFFFF);
    backend->focus(true);  // the first focus-in only arms the handler
    now += 17;
    backend->advanceFrames(1);
    EXPECT_EQ(backend->frameBuffer().getPixel32(790, 790), 0xFFFFFFFFu);

    backend->focus(false);
    now += 100;
    backend->advanceFrames(1);
    const auto& frame = backend->frameBuffer();
    EXPECT_NEAR(channel(frame.getPixel32(790, 790), 16), 128, 2);  // black at 0.5 over white
    // Inside the triangle, 0.35 × 128 + 0.65 × 255 ≈ 211.
    EXPECT_NEAR(channel(frame.getPixel32(400, 400), 8), 211, 3);   // white at 0.65 over that
    EXPECT_NEAR(channel(frame.getPixel32(266, 200), 8), 128, 2);   // outside the triangle
    const uint32_t logo = frame.getPixel32(9, 8);                  // the logo's first facet, faded
    // The faded logo pixel is bluer than it is red by more than 10.
    EXPECT_GT(channel(logo, 0), channel(logo, 16) + 10);

    backend->focus(true);
    now += 17;
    backend->advanceFrames(1);
    EXPECT_EQ(backend->frameBuffer().getPixel32(790, 790), 0xFFFFFFFFu);
}
