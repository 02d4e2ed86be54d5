#pragma once
#include <atomic>
#include <cstdint>
#include <thread>

#include "platform/media/Mixer.h"

namespace platform {

// The system's sound output, fed by the mixer from SDL's audio thread.
class SdlAudioDevice {
public:
    explicit SdlAudioDevice(Mixer& mixer = Mixer::instance()) : mixer_(mixer) {}
    ~SdlAudioDevice() { close(); }
    SdlAudioDevice(const SdlAudioDevice&) = delete;
    SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

    // Opens the default output as stereo float and starts playing. False when the system has
    // no usable output: the mixer then runs silent on a clock of its own, so that positions
    // advance and sounds still end (and free their voices) as if they were heard.
    bool open();
    void close();
    bool isOpen() const { return device_ != 0; }

private:
    static void fill(void* mixer, uint8_t* stream, int bytes);
    bool openDevice();
    void runSilently();

    Mixer& mixer_;
    uint32_t device_ = 0;
    std::thread silent_;
    std::atomic<bool> silentStop_{false};
};

}  // namespace platform
