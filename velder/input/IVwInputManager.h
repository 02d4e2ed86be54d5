#pragma once
#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"

namespace velder {

// What the input front end drives on every manager (keyboard, mouse, gamepads).
class IVwInputManager : public virtual IVwDestroyable {
public:
    virtual void reset() = 0;
    virtual void update() = 0;
    virtual void onFocus() = 0;
    virtual void onFocusLost() = 0;

    RUNTIME_STATIC_CLASS(IVwInputManager)
};

}  // namespace velder
