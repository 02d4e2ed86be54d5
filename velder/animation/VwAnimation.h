#pragma once
#include <memory>
#include <vector>

#include "velder/animation/VwBaseAnimation.h"

namespace velder {

// Frame indices in playing order; an animation and its clones share one list.
using VwFrameIndices = std::shared_ptr<std::vector<int32_t>>;

// A named sequence of frame indices played at a frame rate, forwards or reversed, once or
// looping, with pause, stop, restart and a finish event sent through the parent.
class VwAnimation : public VwBaseAnimation {
public:
    RUNTIME_CLASS(VwAnimation)

    explicit VwAnimation(VwAnimationController* parent = nullptr, std::optional<std::string> name = std::nullopt,
                         VwFrameIndices frames = nullptr, int32_t frameRate = 0, bool looped = true, bool flipX = false,
                         bool flipY = false);

    int32_t frameRate() const { return frameRate_; }
    int32_t curFrame() const { return curFrame_; }
    double delay = 0;
    bool finished = true;
    bool paused = true;
    bool looped = true;
    bool reversed = false;
    bool flipX = false;
    bool flipY = false;
    VwFrameIndices frames;

    int32_t get_numFrames() const { return frames ? static_cast<int32_t>(frames->size()) : 0; }
    int32_t set_frameRate(int32_t value);
    int32_t set_curFrame(int32_t frame);

    void play(bool force = false, bool reversed = false, int32_t frame = 0);
    void restart();
    void stop();
    void pause() { paused = true; }
    void resume() { paused = false; }
    void reset();
    void finish();
    void reverse();

    void update(double elapsed) override;
    void destroy() override;
    runtime::Ref<VwBaseAnimation> clone(VwAnimationController* parent) override;

private:
    void fireFinish();
    int32_t randomPosition() const;

    // Time since the current frame began, in seconds.
    double _frameTimer = 0;

protected:
    int32_t frameRate_ = 0;
    int32_t curFrame_ = 0;
};

}  // namespace velder

namespace runtime {

template <>
struct Convert<velder::VwFrameIndices> {
    static Dynamic to(const velder::VwFrameIndices& list) {
        return list ? Convert<std::vector<int32_t>>::to(*list) : Dynamic();
    }
    static velder::VwFrameIndices from(const Dynamic& v) {
        if (v.isNull()) return nullptr;
        return std::make_shared<std::vector<int32_t>>(Convert<std::vector<int32_t>>::from(v));
    }
    static velder::VwFrameIndices missing() { return nullptr; }
};

}  // namespace runtime
