#pragma once
#include "platform/display/Sprite.h"

namespace velder {

// The debugger's overlay: an empty sprite here. Display objects inside one belong to the debugger.
class VwDebugger : public platform::Sprite {
public:
    RUNTIME_CLASS(VwDebugger)
};

}  // namespace velder
