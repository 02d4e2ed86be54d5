/*
 * Keeps the process's one OpenGL ES 2.0 context and its screen target: an off-screen frame buffer
 * with one RGBA colour texture, standing in for GL's object 0. require makes both on first use,
 * through SDL when SDL's video is up and through surfaceless EGL otherwise. pictureIn uploads a
 * picture into the target flipped and with red and blue swapped, also copying it into a captured
 * pass's colour texture; pictureOut reads the target back the same way, only when the picture
 * matches the target's size. State lives in one never-freed struct so alive() still answers during
 * exit.
 */
#include "platform/gl/GLContext.h"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <GLES2/gl2.h>
#include <SDL.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/Lib.h"
#include "platform/display/BitmapData.h"
#include "runtime/Error.h"

namespace platform {

namespace {

// made is set once the context answers; exiting is set by an exit handler so handles stop deleting
// objects; width and height start at -1 so the first sizeScreen always allocates, even at 0 by 0.
struct State {
    bool made = false;
    bool exiting = false;
    GLuint screenFramebuffer = 0;
    GLuint screenTexture = 0;
    int width = -1;
    int height = -1;
    std::vector<uint32_t> rows;  // the picture in GL's byte order, bottom row first
};

// Never destroyed: handles may be released during static destruction.
State& state() {
    static State* s = new State;
    return *s;
}

[[noreturn]] void noContext(const std::string& why) { throw runtime::Error("No GL context: " + why); }

// Beside an SDL window: a hidden window of SDL's own carries the context; the game's window keeps
// its software surface.
void makeSdlContext() {
    // These hints must come before the window and context are made to get ES 2.0 rather than
    // desktop GL.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 2);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    // One pixel and hidden: only the context is wanted, nothing is drawn to this window.
    SDL_Window* window = SDL_CreateWindow("", 0, 0, 1, 1, SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN);
    if (!window) noContext(SDL_GetError());
    if (!SDL_GL_CreateContext(window)) noContext(SDL_GetError());
}

// Without a window: EGL on Mesa's surfaceless platform, no display server needed.
void makeEglContext() {
    EGLDisplay display = eglGetPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY || !eglInitialize(display, nullptr, nullptr))
        noContext("no surfaceless EGL display");
    if (!eglBindAPI(EGL_OPENGL_ES_API)) noContext("EGL has no OpenGL ES");
    const EGLint configAttributes[] = {EGL_RENDERABLE_TYPE, EGL_OPENGL_ES2_BIT, EGL_NONE};
    EGLConfig config = nullptr;
    EGLint found = 0;
    // With no matching config the context is asked for without one, which works here since it
    // never draws to an EGL surface.
    if (!eglChooseConfig(display, configAttributes, &config, 1, &found) || found == 0) config = EGL_NO_CONFIG_KHR;
    const EGLint contextAttributes[] = {EGL_CONTEXT_CLIENT_VERSION, 2, EGL_NONE};
    EGLContext context = eglCreateContext(display, config, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) noContext("EGL made no OpenGL ES 2.0 context");
    // No draw or read surface: all drawing goes to frame buffer objects such as the screen target.
    if (!eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context)) noContext("EGL cannot use the context");
}

// Gives the screen target the size; binds its texture on the active unit.
void sizeScreen(State& s, int width, int height) {
    // Binds even when the size is unchanged, since pictureIn's glTexSubImage2D writes to whatever
    // texture is bound.
    glBindTexture(GL_TEXTURE_2D, s.screenTexture);
    if (s.width == width && s.height == height) return;
    s.width = width;
    s.height = height;
    // Null data allocates without pixels; the contents stay undefined until pictureIn uploads.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
}

void makeScreen(State& s) {
    glGenFramebuffers(1, &s.screenFramebuffer);
    glGenTextures(1, &s.screenTexture);
    glBindTexture(GL_TEXTURE_2D, s.screenTexture);
    // With GL's default mipmap filter a texture without mipmaps is incomplete in ES 2.0; NEAREST
    // avoids that at any size.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const Stage* stage = Lib::stage();
    // Without a stage the target starts 0 by 0; pictureIn resizes it to each picture.
    sizeScreen(s, stage ? stage->get_stageWidth() : 0, stage ? stage->get_stageHeight() : 0);
    glBindFramebuffer(GL_FRAMEBUFFER, s.screenFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, s.screenTexture, 0);
    // The screen frame buffer stays bound, so drawing with no frame buffer of its own goes into
    // the target.
    glBindTexture(GL_TEXTURE_2D, 0);
}

GLint integer(GLenum name) {
    GLint value = 0;
    glGetIntegerv(name, &value);
    return value;
}

// ARGB words and GL's RGBA bytes differ by the red and blue bytes (on a little-endian machine).
uint32_t swapRedBlue(uint32_t v) { return (v & 0xFF00FF00u) | ((v >> 16) & 0xFFu) | ((v & 0xFFu) << 16); }

}  // namespace

void GLContext::require() {
    State& s = state();
    // made is only set after the context answers, so a failed attempt throws and the next call
    // tries again.
    if (s.made) return;
    if (SDL_WasInit(SDL_INIT_VIDEO))
        makeSdlContext();
    else
        makeEglContext();
    // A current context returns a version string; null means GL calls would do nothing.
    if (!glGetString(GL_VERSION)) noContext("the context answers nothing");
    s.made = true;
    // Registered once, since made stops later calls from reaching here.
    std::atexit([] { state().exiting = true; });
    makeScreen(s);
}

bool GLContext::alive() {
    const State& s = state();
    return s.made && !s.exiting;
}

uint32_t GLContext::screenFramebuffer() {
    // Makes the context first, so the name is never 0 for want of a context.
    require();
    return state().screenFramebuffer;
}

void GLContext::pictureIn(BitmapData& picture) {
    require();
    State& s = state();
    const int w = picture.get_width(), h = picture.get_height();
    // The caller's frame buffer and texture bindings are saved and put back, so the upload leaves
    // the view's GL state as it was.
    const GLint bound = integer(GL_FRAMEBUFFER_BINDING);
    const GLint texture = integer(GL_TEXTURE_BINDING_2D);
    sizeScreen(s, w, h);
    // Resized to the picture; the capacity carries over from frame to frame.
    s.rows.resize(static_cast<size_t>(w) * h);
    const uint32_t* from = picture.pixels();
    for (int y = 0; y < h; ++y) {
        // GL's row y is the picture's row h - 1 - y: with h = 3, the picture's bottom row 2 goes
        // first.
        const uint32_t* row = from + static_cast<size_t>(h - 1 - y) * w;
        uint32_t* to = s.rows.data() + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) to[x] = swapRedBlue(row[x]);
    }
    glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, s.rows.data());
    if (bound != static_cast<GLint>(s.screenFramebuffer)) {
        // A captured pass: its colour texture takes a copy of the screen target.
        GLint type = GL_NONE, name = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &type);
        if (type == GL_TEXTURE) {
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                  GL_FRAMEBUFFER_ATTACHMENT_OBJECT_NAME, &name);
            glBindFramebuffer(GL_FRAMEBUFFER, s.screenFramebuffer);
            glBindTexture(GL_TEXTURE_2D, name);
            // Copies from the screen target, now the read buffer, into level 0 of the attached
            // texture; GL raises INVALID_VALUE when the texture is smaller than w by h.
            glCopyTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, 0, 0, w, h);
            // Puts the captured pass's frame buffer back so the view draws into it.
            glBindFramebuffer(GL_FRAMEBUFFER, bound);
        }
    }
    glBindTexture(GL_TEXTURE_2D, texture);
}

void GLContext::pictureOut(BitmapData& picture) {
    State& s = state();
    const int w = picture.get_width(), h = picture.get_height();
    // A picture of another size than the target is left with its own pixels.
    if (w != s.width || h != s.height) return;
    const GLint bound = integer(GL_FRAMEBUFFER_BINDING);
    glBindFramebuffer(GL_FRAMEBUFFER, s.screenFramebuffer);
    // Reads bottom row first, the order the flip below undoes.
    glReadPixels(0, 0, w, h, GL_RGBA, GL_UNSIGNED_BYTE, s.rows.data());
    glBindFramebuffer(GL_FRAMEBUFFER, bound);
    // The stage's frame is opaque whatever alpha the views wrote.
    const uint32_t alpha = picture.get_transparent() ? 0 : 0xFF000000u;
    uint32_t* to = picture.pixels();
    for (int y = 0; y < h; ++y) {
        // The same flip as pictureIn: GL's row h - 1 - y becomes the picture's row y.
        const uint32_t* row = s.rows.data() + static_cast<size_t>(h - 1 - y) * w;
        uint32_t* out = to + static_cast<size_t>(y) * w;
        for (int x = 0; x < w; ++x) out[x] = swapRedBlue(row[x]) | alpha;
    }
}

}  // namespace platform
