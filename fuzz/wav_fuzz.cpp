// WAV decoding, decoded and streamed, pulled through the mixer.
#include "FuzzInput.h"
#include "SoundPlayback.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzz::playEveryWay(fuzz::bytes(data, size));
    return 0;
}
