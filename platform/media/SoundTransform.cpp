/*
 * Turns a transform's volume and pan into the gain for each side, cleaning up invalid values
 * first, and registers the class with the runtime.
 */
#include "platform/media/SoundTransform.h"

#include <algorithm>
#include <cmath>

#include "runtime/Number.h"

namespace platform {

namespace {

// Volumes that are not numbers, or below zero, are silence rather than noise.
double safeVolume(double volume) { return std::isfinite(volume) ? std::max(volume, 0.0) : 0.0; }
// A pan that is not finite is treated as centred. Values beyond ±1 are clamped.
double safePan(double pan) { return std::isfinite(pan) ? std::clamp(pan, -1.0, 1.0) : 0.0; }

}  // namespace

float SoundTransform::leftGain() const {
    // With volume 0.8 and pan 0.5, left is 0.8 × 0.5 = 0.4 and right is 0.8 × min(1, 1.5) = 0.8. A
    // centred pan leaves both sides at full volume.
    return static_cast<float>(safeVolume(volume) * std::min(1.0, 1.0 - safePan(pan)));
}

float SoundTransform::rightGain() const {
    return static_cast<float>(safeVolume(volume) * std::min(1.0, 1.0 + safePan(pan)));
}

std::string SoundTransform::toString() const {
    // Shows the stored fields, not the cleaned values that the gains use.
    return "[SoundTransform volume=" + runtime::formatFloat(volume) + " pan=" + runtime::formatFloat(pan) + "]";
}

RUNTIME_DEFINE_CLASS(SoundTransform) {
    return runtime::ClassBuilder<Self>("platform.media.SoundTransform", &runtime::Object::staticClass())
        .constructor<double, double>({1.0})
        .field(RT(volume))
        .field(RT(pan));
}

}  // namespace platform
