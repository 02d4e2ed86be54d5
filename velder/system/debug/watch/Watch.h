#pragma once
#include "velder/system/debug/Window.h"

namespace velder {

// The watch window: a debugger window with nothing of its own here.
class Watch : public Window {
public:
    RUNTIME_CLASS(Watch)
    using Window::Window;
};

}  // namespace velder
