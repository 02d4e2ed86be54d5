#pragma once

namespace platform {

// Decides when enter-frame is due from a millisecond clock. Due times count from an origin
// in whole frame intervals, so they do not drift; a change of rate starts a new origin at
// the last frame, and a loop that falls far behind starts afresh instead of catching up.
class FramePacer {
public:
    // The longest delay that is still made up by running late frames.
    static constexpr double MAX_LAG_MS = 250;

    void start(double nowMs, double rate);
    // When the next frame is due at this rate.
    double nextDue(double rate);
    // Records that a frame ran at `nowMs`.
    void frameRan(double nowMs);

private:
    double origin_ = 0;
    double rate_ = 60;
    double last_ = 0;
    long frames_ = 0;
};

}  // namespace platform
