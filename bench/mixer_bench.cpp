// Mixing cost as a fraction of the audio's own duration: the "cpu_per_audio_second" counter is
// the CPU time spent per second of audio mixed (20 ms = 2 %).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/assets/Resources.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MemoryByteReader.h"
#include "platform/media/Mixer.h"

using namespace platform;

namespace {

constexpr int CHANNELS = 32;
constexpr size_t BLOCK = 1024;  // the SDL device's block
constexpr double RATE = 44100;

std::shared_ptr<const PcmData> tone(double hz, double seconds) {
    auto pcm = std::make_shared<PcmData>();
    const int frames = static_cast<int>(seconds * RATE);
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(0.02 * std::sin(2 * M_PI * hz * i / RATE));
        pcm->samples.insert(pcm->samples.end(), {v, v});
    }
    return pcm;
}

void report(benchmark::State& state) {
    state.counters["cpu_per_audio_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()) * BLOCK / RATE,
                           benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// 32 decoded sounds at once, with the pitches and pans a game uses: every voice resamples.
void BM_Mix32Channels(benchmark::State& state) {
    Mixer mixer;
    for (int i = 0; i < CHANNELS; ++i) {
        mixer.start({.pcm = tone(220 + 20 * i, 2.0),
                     .stream = nullptr,
                     .loops = 1 << 30,
                     .gainLeft = 0.5f + 0.01f * i,
                     .gainRight = 0.8f - 0.01f * i,
                     .pitch = 0.75 + 0.02 * i,
                     .onComplete = nullptr});
    }
    std::vector<float> out(BLOCK * 2);
    for (auto _ : state) {
        mixer.render(out.data(), BLOCK);
        benchmark::DoNotOptimize(out.data());
    }
    report(state);
}
BENCHMARK(BM_Mix32Channels);

// The same with every voice streaming the game's music (Ogg Vorbis), decoded inline as happens
// when no device runs a decoding thread: mixing plus the decoding of 32 streams.
void BM_Mix32StreamedOgg(benchmark::State& state) {
    const Resource* music = findResource("assets/music/powerhouse.ogg");
    if (!music) {
        state.SkipWithError("no embedded music");
        return;
    }
    auto bytes = std::make_shared<const std::vector<uint8_t>>(music->bytes.begin(), music->bytes.end());
    Mixer mixer;
    for (int i = 0; i < CHANNELS; ++i) {
        auto decoder = AudioDecoder::open(std::make_unique<MemoryByteReader>(bytes));
        auto stream = std::make_shared<AudioStream>(std::move(decoder), 44100 * i, 1 << 30);
        stream->fill();
        mixer.start({.pcm = nullptr, .stream = stream, .pitch = 1.0 + 0.01 * i, .onComplete = nullptr});
    }
    std::vector<float> out(BLOCK * 2);
    for (auto _ : state) {
        mixer.render(out.data(), BLOCK);
        benchmark::DoNotOptimize(out.data());
    }
    report(state);
}
BENCHMARK(BM_Mix32StreamedOgg);

}  // namespace

BENCHMARK_MAIN();
