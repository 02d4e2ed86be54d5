#pragma once
#include "velder/VwObject.h"
#include "velder/tweens/VwTween.h"

namespace velder {

// A tween that moves an object: its scale becomes a point (x, y), written into the object's
// position (the top-left corner of its box). The object is immovable while it moves.
class Motion : public VwTween {
public:
    RUNTIME_CLASS(Motion)

    explicit Motion(runtime::Ref<runtime::Object> options = nullptr, runtime::Ref<VwTweenManager> manager = nullptr)
        : VwTween(std::move(options), std::move(manager)) {}

    double x = 0;
    double y = 0;

    // Takes the object and makes it immovable until the motion ends.
    Motion* setObject(runtime::Ref<VwObject> object);
    // Places the object on the current point.
    void postUpdate();
    void update(double elapsed) override;
    void onEnd() override;
    void destroy() override;

protected:
    // durationOrSpeed as a duration, or the time `length` takes at that speed; checked either way.
    static double motionDuration(double durationOrSpeed, bool useDuration, double length);

    runtime::Ref<VwObject> _object;
    bool _wasObjectImmovable = false;
};

}  // namespace velder

// The tween's motion factories return these; each is a motion, so they come after the class.
#include "velder/tweens/motion/CircularMotion.h"
#include "velder/tweens/motion/CubicMotion.h"
#include "velder/tweens/motion/LinearMotion.h"
#include "velder/tweens/motion/LinearPath.h"
#include "velder/tweens/motion/QuadMotion.h"
#include "velder/tweens/motion/QuadPath.h"
