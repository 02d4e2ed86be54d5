#pragma once
#include <cstdint>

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
    // no usable output: the mixer then stays silent and nothing plays in real time.
    bool open();
    void close();
    bool isOpen() const { return device_ != 0; }

private:
    static void fill(void* mixer, uint8_t* stream, int bytes);

    Mixer& mixer_;
    uint32_t device_ = 0;
};

}  // namespace platform
