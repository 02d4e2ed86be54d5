#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

// A pause switch with a single-step request, obeyed by the game object's frame handler.
class VCRFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(VCRFrontEnd)

    bool paused = false;
    bool stepRequested = false;

    // While paused the system cursor shows, unless the game uses it anyway.
    void pause();
    void resume();
};

}  // namespace velder
