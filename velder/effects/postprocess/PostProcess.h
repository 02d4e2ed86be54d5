#pragma once
#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "platform/geom/Rectangle.h"
#include "platform/gl/GLBuffer.h"
#include "platform/gl/GLFramebuffer.h"
#include "platform/gl/GLRenderbuffer.h"
#include "platform/gl/GLTexture.h"
#include "platform/gl/OpenGLView.h"
#include "velder/effects/postprocess/Shader.h"
#include "velder/effects/postprocess/Uniform.h"

namespace velder {

// A full-screen GPU pass over the finished frame: the game draws into the pass's own frame buffer
// (a colour texture and a depth render buffer of the stage's size), and when the platform renders
// the pass, one quad through the pass's fragment shader samples that texture into `renderTo`: the
// next pass's frame buffer, or the screen. The pass's GL objects go with its last reference.
class PostProcess : public platform::OpenGLView {
public:
    RUNTIME_CLASS(PostProcess)

    // `fragmentShader`: the identifier of the text asset with the fragment stage's source. Raises an
    // error when there is no such text, or when the program does not compile or link.
    explicit PostProcess(const std::string& fragmentShader = "");

    int32_t screenWidth = 0;
    int32_t screenHeight = 0;
    runtime::Ref<platform::GLFramebuffer> framebuffer;
    runtime::Ref<platform::GLRenderbuffer> renderbuffer;
    runtime::Ref<platform::GLTexture> texture;
    runtime::Ref<Shader> postProcessShader;
    runtime::Ref<platform::GLBuffer> buffer;
    runtime::Ref<platform::GLFramebuffer> renderTo;
    runtime::Ref<platform::GLFramebuffer> defaultFramebuffer;
    double time = 0;
    int32_t vertexSlot = 0;
    int32_t texCoordSlot = 0;
    int32_t imageUniform = 0;
    int32_t resolutionUniform = 0;
    int32_t timeUniform = 0;
    std::unordered_map<std::string, runtime::Ref<Uniform>> uniforms;

    // The quad's six vertices (x, y, u, v each), a new array at each call.
    static std::vector<double> get_vertices();

    void update(double elapsed);
    // The value is sent on every later render; a name that the program lacks raises an error.
    void setUniform(const std::string& uniform, double value);
    // Write-only: the pass renders into `value`'s frame buffer, or into `defaultFramebuffer` for null.
    runtime::Ref<PostProcess> set_to(const runtime::Ref<PostProcess>& value);
    // New texture and render buffer at the stage's size, attached to `framebuffer`.
    void rebuild();
    void createTexture(int32_t width, int32_t height);
    void createRenderbuffer(int32_t width, int32_t height);
    // Binds and clears `framebuffer`, so that what is drawn next goes into `texture`.
    void capture();
    // The view's render function: the quad into `renderTo`; the rectangle is not used.
    void render(const runtime::Ref<platform::Rectangle>& rect);

protected:
    // The display object's render, by which the renderer reaches the view, stays beside the pass's own.
    using platform::DirectRenderer::render;
};

}  // namespace velder
