#pragma once
#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that can be the target of pointer and keyboard events.
class InteractiveObject : public DisplayObject {
public:
    RUNTIME_CLASS(InteractiveObject)

    // When false the pointer passes through this object to what lies beneath.
    bool mouseEnabled = true;
};

}  // namespace platform
