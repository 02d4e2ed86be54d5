#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/events/EventLoop.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/AudioStream.h"
#include "platform/media/MemoryByteReader.h"
#include "platform/media/Mixer.h"
#include "platform/media/Sound.h"

namespace fuzz {

// Every way the engine takes a sound in: decoded up front and played, kept encoded and
// streamed as music (from a later start, looping), and a raw stream that seeks back to loop;
// the mixer pulls what each gives.
inline void playEveryWay(const std::vector<uint8_t>& bytes) {
    using namespace platform;
    auto array = ByteArray::fromBytes(bytes.data(), bytes.size());
    std::vector<float> out(2 * 4096);
    for (bool music : {false, true}) {
        auto sound = runtime::make<Sound>();
        sound->loadCompressedDataFromByteArray(array, array->get_length(), music);
        for (double start : {0.0, 30.0}) {
            auto channel = sound->play(start, 2);
            Mixer::instance().render(out.data(), out.size() / 2);
            if (channel) channel->stop();
        }
    }
    auto shared = std::make_shared<const std::vector<uint8_t>>(bytes);
    if (auto decoder = AudioDecoder::open(std::make_unique<MemoryByteReader>(shared))) {
        const int64_t frames = decoder->frames();
        AudioStream stream(std::move(decoder), frames > 2 ? frames / 2 : 0, 3);
        stream.fill();
    }
    EventLoop::runPumps();
}

}  // namespace fuzz
