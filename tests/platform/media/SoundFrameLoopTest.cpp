/*
 * Runs a Sound against the headless frame loop. It checks that a SOUND_COMPLETE queued while the
 * Mixer renders past the end of a sound reaches its listener before the ENTER_FRAME of the next
 * frame advance.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AudioFixtures.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"

using namespace platform;
using runtime::make;

// The frame loop hands a playback's end to its listeners before the next enter-frame.
TEST(SoundFrameLoop, CompletionArrivesBeforeTheNextEnterFrame) {
    auto headless = HeadlessBackend::install();
    Lib::create([] {}, 32, 32, 60, 0xFFFFFF);
    std::vector<std::string> order;
    Lib::stage()->addEventListener(Event::ENTER_FRAME, [&](Event&) { order.push_back("frame"); });

    auto bytes = fixtures::wav(fixtures::tone(441, 441, 0.5), -32);
    auto sound = make<Sound>();
    sound->loadCompressedDataFromByteArray(ByteArray::fromBytes(bytes.data(), bytes.size()), bytes.size());
    auto channel = sound->play();
    ASSERT_TRUE(channel);
    channel->addEventListener(Event::SOUND_COMPLETE, [&](Event&) { order.push_back("complete"); });

    headless->advanceFrames(1);
    std::vector<float> out(2 * 1024);
    // 1024 frames exceed the sound's 441, so the playback ends during this render and queues its
    // completion.
    Mixer::instance().render(out.data(), 1024);  // the device plays the whole sound
    headless->advanceFrames(2);
    // The first frame passes before the render; the completion comes ahead of the first frame that
    // follows it.
    EXPECT_EQ(order, (std::vector<std::string>{"frame", "complete", "frame", "frame"}));
}
