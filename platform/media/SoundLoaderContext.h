#pragma once
#include "runtime/ClassInfo.h"

namespace platform {

// Options of a sound load. Local files need no policy check and stream with a fixed read-ahead,
// so both values are kept for callers but change nothing.
class SoundLoaderContext : public runtime::Object {
public:
    RUNTIME_CLASS(SoundLoaderContext)

    explicit SoundLoaderContext(double bufferTime = 1000, bool checkPolicyFile = false)
        : bufferTime(bufferTime), checkPolicyFile(checkPolicyFile) {}

    double bufferTime = 1000;  // ms
    bool checkPolicyFile = false;
};

}  // namespace platform
