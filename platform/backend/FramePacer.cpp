/*
 * The due time of frame n is origin plus n times 1000/rate. At 60 fps from 0, frames fall at
 * 16.67, 33.33 and 50 ms.
 */
#include "platform/backend/FramePacer.h"

namespace platform {

void FramePacer::start(double nowMs, double rate) {
    origin_ = nowMs;
    last_ = nowMs;
    rate_ = rate;
    frames_ = 0;
}

double FramePacer::nextDue(double rate) {
    if (rate != rate_) start(last_, rate);
    return origin_ + static_cast<double>(frames_ + 1) * 1000.0 / rate_;
}

void FramePacer::frameRan(double nowMs) {
    const double due = origin_ + static_cast<double>(frames_ + 1) * 1000.0 / rate_;
    ++frames_;
    last_ = nowMs;
    // Lag is measured against the frame's own due time. A frame running at 300 ms when due at
    // 16.67 lags 283 ms, so the count restarts at 300.
    if (nowMs - due > MAX_LAG_MS) start(nowMs, rate_);
}

}  // namespace platform
