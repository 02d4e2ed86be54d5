// Mixing cost as a fraction of the audio's own duration: the "cpu_per_audio_second" counter is
// the CPU time spent per second of audio mixed (20 ms = 2 %).
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <vector>

#include "platform/assets/EmbeddedAssets.h"
#include "platform/assets/Resources.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/MemoryByteReader.h"
#include "platform/media/Mixer.h"
#include "platform/media/OggFraming.h"
#include "platform/media/Sound.h"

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

// Starting the game's music as its thread sees it: the embedded resource loaded where it lies
// and a playback started, its decoding left to the mixer's side. Beside it, the parts: the
// framing check over the whole stream and opening a decoder; and decoding the whole music, as a
// sound loaded without the music flag does.
constexpr const char* MUSIC = "__ASSET__:sound___ASSET__assets_music_powerhouse_ogg";

void BM_StartEmbeddedMusic(benchmark::State& state) {
    for (auto _ : state) {
        auto sound = embeddedSound(MUSIC, true);
        auto channel = sound->play();
        benchmark::DoNotOptimize(channel.get());
        state.PauseTiming();
        channel->stop();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_StartEmbeddedMusic)->Unit(benchmark::kMillisecond);

void BM_CheckMusicFraming(benchmark::State& state) {
    const Resource* music = findResource(MUSIC);
    for (auto _ : state) {
        MemoryByteReader reader(music->bytes, nullptr);
        benchmark::DoNotOptimize(OggFraming::soundLength(reader));
    }
}
BENCHMARK(BM_CheckMusicFraming)->Unit(benchmark::kMillisecond);

void BM_OpenMusicDecoder(benchmark::State& state) {
    const Resource* music = findResource(MUSIC);
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioDecoder::open(std::make_unique<MemoryByteReader>(music->bytes, nullptr)));
}
BENCHMARK(BM_OpenMusicDecoder)->Unit(benchmark::kMillisecond);

void BM_DecodeWholeMusic(benchmark::State& state) {
    const Resource* music = findResource(MUSIC);
    for (auto _ : state)
        benchmark::DoNotOptimize(AudioDecoder::decodeAll(std::make_unique<MemoryByteReader>(music->bytes, nullptr)));
}
BENCHMARK(BM_DecodeWholeMusic)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
