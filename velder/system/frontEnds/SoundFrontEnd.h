#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

// The global sound service behind VwG.sound. The game object calls it at its fixed points
// of the loop; the sounds, the music and the volume keys join it with the sound objects.
class SoundFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS()

    void update(double elapsed);
    // Destroys the sounds that are not persistent, or all of them when forced.
    void destroy(bool forceDestroy = false);
    void onFocusLost();
    void onFocus();
};

}  // namespace velder
