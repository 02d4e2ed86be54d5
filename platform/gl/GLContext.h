#pragma once
#include <cstdint>

namespace platform {

class BitmapData;

// The process's one GL context (OpenGL ES 2.0), made by the first GL call and never torn down:
// beside an SDL window, SDL's context on a hidden window of its own; without one, EGL on Mesa's
// surfaceless platform. GL object 0 stands for the screen target, an off-screen buffer the size
// of the picture the renderer last handed over.
class GLContext {
public:
    // Makes the context when there is none yet; raises an error when none can be made.
    static void require();
    // Whether GL objects may still be deleted: the context exists and the process is not exiting
    // (the drivers tear themselves down at exit).
    static bool alive();
    // The frame buffer that GL object 0 binds.
    static uint32_t screenFramebuffer();

    // When the renderer reaches a view: the picture so far goes into the screen target and into
    // the bound frame buffer's colour texture, rows flipped (GL counts them from the bottom).
    static void pictureIn(BitmapData& picture);
    // After the view has drawn: the screen target comes back into the picture.
    static void pictureOut(BitmapData& picture);
};

}  // namespace platform
