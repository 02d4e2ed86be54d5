/*
 * Drives the mixer either from SDL's audio callback or, when no output device opens, from a thread
 * of its own that renders blocks at the same pace and discards them. open tries the device first
 * and falls back to the silent thread. close stops whichever of the two is running, then the
 * mixer's decoding thread. Both paths set the mixer's output rate before starting its decoding
 * thread.
 */
#include "platform/backend/sdl/SdlAudioDevice.h"

#include <SDL.h>

#include <chrono>
#include <cstdio>
#include <vector>

namespace platform {

namespace {
constexpr int RATE = 44100;
constexpr int BLOCK_FRAMES = 1024;  // about 23 ms: small enough to feel immediate, large enough not to starve
}  // namespace

// SDL passes the buffer size in bytes, and one stereo float frame is 8 bytes, so 8192 bytes reach
// render as 1024 frames.
void SdlAudioDevice::fill(void* mixer, uint8_t* stream, int bytes) {
    static_cast<Mixer*>(mixer)->render(reinterpret_cast<float*>(stream),
                                       static_cast<size_t>(bytes) / (2 * sizeof(float)));
}

void SdlAudioDevice::runSilently() {
    std::vector<float> block(BLOCK_FRAMES * 2);
    // One block lasts 1024 / 44100 s, about 23.2 ms, so the silent clock uses up samples at the
    // rate a real device would.
    const auto period = std::chrono::duration<double>(static_cast<double>(BLOCK_FRAMES) / RATE);
    auto due = std::chrono::steady_clock::now();
    while (!silentStop_.load(std::memory_order_acquire)) {
        mixer_.render(block.data(), BLOCK_FRAMES);
        // Each deadline is added to the previous one instead of being measured from now, so time
        // spent in render or lost oversleeping does not pile up as drift.
        due += std::chrono::duration_cast<std::chrono::steady_clock::duration>(period);
        std::this_thread::sleep_until(due);
    }
}

bool SdlAudioDevice::open() {
    // A repeated call changes nothing and reports whether a real device is open; with the silent
    // thread running it returns false.
    if (device_ != 0 || silent_.joinable()) return device_ != 0;
    if (openDevice()) return true;
    std::fprintf(stderr, "No sound: %s\n", SDL_GetError());
    mixer_.setOutputRate(RATE);
    mixer_.startDecodingThread();
    // The flag is cleared before the thread starts, because after an earlier close it is still
    // true and the new thread would exit at once.
    silentStop_.store(false, std::memory_order_release);
    silent_ = std::thread([this] { runSilently(); });
    return false;
}

bool SdlAudioDevice::openDevice() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return false;
    SDL_AudioSpec want{};
    want.freq = RATE;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = BLOCK_FRAMES;
    want.callback = &SdlAudioDevice::fill;
    want.userdata = &mixer_;
    SDL_AudioSpec have{};
    // SDL converts format and channels for us; only the rate is the device's choice.
    device_ = SDL_OpenAudioDevice(nullptr, 0, &want, &have, SDL_AUDIO_ALLOW_FREQUENCY_CHANGE);
    if (device_ == 0) {
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return false;
    }
    mixer_.setOutputRate(have.freq);
    mixer_.startDecodingThread();
    SDL_PauseAudioDevice(device_, 0);
    return true;
}

void SdlAudioDevice::close() {
    if (silent_.joinable()) {
        silentStop_.store(true, std::memory_order_release);
        silent_.join();
        mixer_.stopDecodingThread();
    }
    if (device_ == 0) return;
    SDL_CloseAudioDevice(device_);  // waits for a running callback to return
    device_ = 0;
    mixer_.stopDecodingThread();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

}  // namespace platform
