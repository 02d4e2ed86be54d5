#pragma once
#include "runtime/ClassInfo.h"

namespace platform {

// Loudness and left-right balance of a playback. Channels copy a transform when it is handed
// to them, so later writes reach a channel only when it is assigned again.
class SoundTransform : public runtime::Object {
public:
    RUNTIME_CLASS(SoundTransform)

    explicit SoundTransform(double vol = 1, double panning = 0) : volume(vol), pan(panning) {}

    double volume = 1;  // 0 silent, 1 as recorded
    double pan = 0;     // -1 left only, 0 both sides, 1 right only

    // What each side is multiplied by: the side away from the pan fades out linearly.
    float leftGain() const;
    float rightGain() const;

    std::string toString() const override;
};

}  // namespace platform
