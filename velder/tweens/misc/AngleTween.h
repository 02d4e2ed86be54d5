#pragma once
#include "velder/VwSprite.h"
#include "velder/tweens/VwTween.h"

namespace velder {

// An angle between two angles, shown on a sprite (wrapped by fmod 360) when it has one.
class AngleTween : public VwTween {
public:
    RUNTIME_CLASS(AngleTween)

    explicit AngleTween(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr)
        : VwTween(std::move(options), std::move(manager)) {}

    double angle = 0;
    runtime::Ref<VwSprite> sprite;

    AngleTween* tween(double fromAngle, double toAngle, double duration, runtime::Ref<VwSprite> sprite = nullptr);
    void update(double elapsed) override;
    void destroy() override;

private:
    double _start = 0;
    double _range = 0;
};

}  // namespace velder
