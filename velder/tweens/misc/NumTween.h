#pragma once
#include "velder/tweens/VwTween.h"

namespace velder {

// One number between two values, handed to a function in every update.
class NumTween : public VwTween {
public:
    RUNTIME_CLASS(NumTween)

    explicit NumTween(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr)
        : VwTween(std::move(options), std::move(manager)) {}

    double value = 0;

    NumTween* tween(double fromValue, double toValue, double duration, VwNumTweenFunction tweenFunction = nullptr);
    void update(double elapsed) override;
    void destroy() override;

private:
    VwNumTweenFunction _tweenFunction;
    double _start = 0;
    double _range = 0;
};

}  // namespace velder
