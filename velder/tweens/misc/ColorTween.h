#pragma once
#include "velder/VwSprite.h"
#include "velder/tweens/VwTween.h"

namespace velder {

// A colour between two colours, shown on a sprite's colour and alpha when it has one.
class ColorTween : public VwTween {
public:
    RUNTIME_CLASS(ColorTween)

    explicit ColorTween(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr)
        : VwTween(std::move(options), std::move(manager)) {}

    VwColor color;
    VwColor startColor;
    VwColor endColor;
    runtime::Ref<VwSprite> sprite;

    ColorTween* tween(double duration, VwColor fromColor, VwColor toColor, runtime::Ref<VwSprite> sprite = nullptr);
    void update(double elapsed) override;
    void destroy() override;
};

}  // namespace velder
