/*
 * Runs one full-screen post-process pass. The constructor makes a frame buffer with a stage-sized
 * colour texture and depth render buffer, a vertex buffer holding QUAD, and a Shader built from a
 * fixed vertex stage plus a fragment asset. Callers bind the frame buffer with capture before
 * drawing the scene, choose the target with set_to, and advance time with update. render then
 * draws the quad, sampling that texture into renderTo, and undoes its GL bindings. rebuild binds
 * the pass's own frame buffer itself, so its new attachments always land there.
 */
#include "velder/effects/postprocess/PostProcess.h"

#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/gl/GL.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace velder {

using platform::GL;
using runtime::Ref;

namespace {

// Two triangles over clip space, each vertex x, y, u, v.
const std::vector<double> QUAD = {-1, -1, 0, 0, 1, -1, 1, 0, -1, 1, 0, 1, 1, -1, 1, 0, 1, 1, 1, 1, -1, 1, 0, 1};

// The vertex stage places x, y straight into clip space and copies u, v on to the fragment stage,
// so QUAD covers the whole target; the precision line applies only under GL ES.
const char* const VERTEX_SOURCE =
    "\r\n#ifdef GL_ES\r\n\tprecision mediump float;\r\n#endif\r\n\r\nattribute vec2 aVertex;\r\nattribute vec2 "
    "aTexCoord;\r\nvarying vec2 vTexCoord;\r\n\r\nvoid main() {\r\n\tvTexCoord = aTexCoord;\r\n\tgl_Position = "
    "vec4(aVertex, 0.0, 1.0);\r\n}";

// The pass's own render, picked from beside the display object's render of the same name.
constexpr void (PostProcess::*PASS_RENDER)(const Ref<platform::Rectangle>&) = &PostProcess::render;

// Bytes per vertex in the float buffer: four floats (x, y, u, v) at four bytes each, 4 × 4 = 16.
constexpr int32_t STRIDE = 16;
// u, v start after x and y: 2 floats × 4 bytes = 8.
constexpr int32_t TEX_COORD_OFFSET = 8;

// A complete frame buffer traces nothing; the two named failures get their own message, and any
// other status is traced as its number.
void traceStatus(int32_t status) {
    const runtime::TracePosition here{"PostProcess", "new"};
    if (status == GL::FRAMEBUFFER_COMPLETE) return;
    if (status == GL::FRAMEBUFFER_INCOMPLETE_ATTACHMENT)
        runtime::trace("FRAMEBUFFER_INCOMPLETE_ATTACHMENT", here);
    else if (status == GL::FRAMEBUFFER_UNSUPPORTED)
        runtime::trace("GL_FRAMEBUFFER_UNSUPPORTED", here);
    else
        runtime::trace("Check frame buffer: " + std::to_string(status), here);
}

}  // namespace

PostProcess::PostProcess(const std::string& fragmentShader) {
    // A plain pointer: the pass must not keep itself alive through its own render function.
    OpenGLView::render = runtime::Function<void(Ref<platform::Rectangle>)>::withIdentity(
        [this](Ref<platform::Rectangle> rect) { render(rect); },
        runtime::Function<void(Ref<platform::Rectangle>)>::identityOf(this, PASS_RENDER));
    // rebuild binds this frame buffer, so it must exist before the call; rebuild also attaches the
    // texture and depth buffer that the status check below judges.
    framebuffer = GL::createFramebuffer();
    rebuild();
    // The pass's own frame buffer is the one to check, not whatever is bound after rebuild.
    GL::bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
    traceStatus(GL::checkFramebufferStatus(GL::FRAMEBUFFER));
    // Unbinding sends later drawing back to the default target until capture binds the pass again.
    GL::bindFramebuffer(GL::FRAMEBUFFER, nullptr);

    buffer = GL::createBuffer();
    GL::bindBuffer(GL::ARRAY_BUFFER, buffer);
    // QUAD's 24 doubles (six vertices) become floats here, matching the GL::FLOAT type in render's
    // attribute pointers.
    GL::bufferData(GL::ARRAY_BUFFER, std::vector<float>(QUAD.begin(), QUAD.end()), GL::STATIC_DRAW);
    GL::bindBuffer(GL::ARRAY_BUFFER, nullptr);

    // A missing asset throws after the frame buffer and vertex buffer already exist.
    const std::optional<std::string> fragment = platform::Assets::getText(fragmentShader);
    if (!fragment) throw runtime::Error("There is no shader text asset \"" + fragmentShader + "\".");
    // The vertex stage comes first, then the fragment asset. Shader raises if either stage or the
    // link fails, so the lookups below run only on a linked program.
    postProcessShader = runtime::make<Shader>(runtime::make<runtime::Array>(
        std::vector<runtime::Dynamic>{runtime::record({{"src", VERTEX_SOURCE}, {"fragment", false}}),
                                      runtime::record({{"src", *fragment}, {"fragment", true}})}));

    // Locations are fetched once here and sent to on every render; a uniform name absent from the
    // fragment source gives -1, which GL ignores when a uniform is set.
    imageUniform = postProcessShader->uniform("uImage0");
    timeUniform = postProcessShader->uniform("uTime");
    resolutionUniform = postProcessShader->uniform("uResolution");
    vertexSlot = postProcessShader->attribute("aVertex");
    texCoordSlot = postProcessShader->attribute("aTexCoord");
}

std::vector<double> PostProcess::get_vertices() { return QUAD; }

// Accumulates in the caller's units; render sends the running total as uTime.
void PostProcess::update(double elapsed) { time += elapsed; }

// The first call for a name looks up its location and stores a Uniform; later calls only change
// the stored value, so the lookup and its error happen once per name.
void PostProcess::setUniform(const std::string& uniform, double value) {
    if (auto found = uniforms.find(uniform); found != uniforms.end()) {
        found->second->value = value;
        return;
    }
    const int32_t id = postProcessShader->uniform(uniform);
    if (id == -1) throw runtime::Error("Uniform with name \"" + uniform + "\" could not be found.");
    uniforms[uniform] = runtime::make<Uniform>(id, value);
}

// The registered getter is empty, so the target is only ever written; the value comes back
// unchanged, as a setter's result.
Ref<PostProcess> PostProcess::set_to(const Ref<PostProcess>& value) {
    // While defaultFramebuffer is null, a null value makes render bind null, the default target.
    renderTo = value ? value->framebuffer : defaultFramebuffer;
    return value;
}

// Call again when the stage size changes: the old texture and render buffer are deleted, and new
// ones at the current stage size replace them on the frame buffer.
void PostProcess::rebuild() {
    // Binding first is required, because createTexture and createRenderbuffer attach to whatever
    // frame buffer is bound.
    GL::bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
    if (texture) GL::deleteTexture(texture);
    if (renderbuffer) GL::deleteRenderbuffer(renderbuffer);
    // Without a stage the attachments are 0 by 0 and render's viewport is empty.
    const platform::Stage* stage = platform::Lib::stage();
    screenWidth = stage ? stage->get_stageWidth() : 0;
    screenHeight = stage ? stage->get_stageHeight() : 0;
    createTexture(screenWidth, screenHeight);
    createRenderbuffer(screenWidth, screenHeight);
    GL::bindFramebuffer(GL::FRAMEBUFFER, nullptr);
}

// Allocates RGB storage with no pixel data and no alpha channel, clamped and linearly filtered. It
// is attached as colour 0 of the bound frame buffer and left bound on the texture unit.
void PostProcess::createTexture(int32_t width, int32_t height) {
    texture = GL::createTexture();
    GL::bindTexture(GL::TEXTURE_2D, texture);
    GL::texImage2D(GL::TEXTURE_2D, 0, GL::RGB, width, height, 0, GL::RGB, GL::UNSIGNED_BYTE);
    GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_S, GL::CLAMP_TO_EDGE);
    GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_WRAP_T, GL::CLAMP_TO_EDGE);
    GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MIN_FILTER, GL::LINEAR);
    GL::texParameteri(GL::TEXTURE_2D, GL::TEXTURE_MAG_FILTER, GL::LINEAR);
    GL::framebufferTexture2D(GL::FRAMEBUFFER, GL::COLOR_ATTACHMENT0, GL::TEXTURE_2D, texture, 0);
}

// 16-bit depth at the texture's size, attached to the bound frame buffer, so depth testing works
// while drawing into the pass.
void PostProcess::createRenderbuffer(int32_t width, int32_t height) {
    renderbuffer = GL::createRenderbuffer();
    GL::bindRenderbuffer(GL::RENDERBUFFER, renderbuffer);
    GL::renderbufferStorage(GL::RENDERBUFFER, GL::DEPTH_COMPONENT16, width, height);
    GL::framebufferRenderbuffer(GL::FRAMEBUFFER, GL::DEPTH_ATTACHMENT, GL::RENDERBUFFER, renderbuffer);
}

// Leaves the pass's frame buffer bound; render later rebinds to renderTo and finally to null.
void PostProcess::capture() {
    GL::bindFramebuffer(GL::FRAMEBUFFER, framebuffer);
    // Clearing depth as well keeps the previous frame's depth from hiding this frame's drawing.
    GL::clear(GL::COLOR_BUFFER_BIT | GL::DEPTH_BUFFER_BIT);
}

void PostProcess::render(const Ref<platform::Rectangle>&) {
    // When renderTo is another pass's frame buffer, that pass's texture receives this output,
    // which is how passes chain.
    GL::bindFramebuffer(GL::FRAMEBUFFER, renderTo);
    // Full target size, taken from rebuild's stage size; the rectangle argument plays no part.
    GL::viewport(0, 0, screenWidth, screenHeight);
    postProcessShader->bind();
    GL::enableVertexAttribArray(vertexSlot);
    GL::enableVertexAttribArray(texCoordSlot);
    // Unit 0 matches the value given to uImage0 below.
    GL::activeTexture(GL::TEXTURE0);
    GL::bindTexture(GL::TEXTURE_2D, texture);
    GL::enable(GL::TEXTURE_2D);
    GL::bindBuffer(GL::ARRAY_BUFFER, buffer);
    // With STRIDE 16, vertex 2 starts at byte 32 and its u, v at byte 40.
    GL::vertexAttribPointer(vertexSlot, 2, GL::FLOAT, false, STRIDE, 0);
    GL::vertexAttribPointer(texCoordSlot, 2, GL::FLOAT, false, STRIDE, TEX_COORD_OFFSET);
    GL::uniform1i(imageUniform, 0);
    GL::uniform1f(timeUniform, time);
    GL::uniform2f(resolutionUniform, screenWidth, screenHeight);
    // User values are sent after the built-in ones; map order varies, but each name has its own
    // location.
    for (const auto& [name, uniform] : uniforms) GL::uniform1f(uniform->id, uniform->value);
    // Six vertices make two triangles of three each.
    GL::drawArrays(GL::TRIANGLES, 0, 6);

    // Unbinds what the draw set and returns drawing to the default frame buffer; the viewport is
    // left as set.
    GL::bindBuffer(GL::ARRAY_BUFFER, nullptr);
    GL::disable(GL::TEXTURE_2D);
    GL::bindTexture(GL::TEXTURE_2D, nullptr);
    GL::disableVertexAttribArray(vertexSlot);
    GL::disableVertexAttribArray(texCoordSlot);
    GL::useProgram(nullptr);
    GL::bindFramebuffer(GL::FRAMEBUFFER, nullptr);
    // Only this one error code is traced; getError also clears the flag it returns, so any other
    // code is dropped.
    if (GL::getError() == GL::INVALID_FRAMEBUFFER_OPERATION)
        runtime::trace("INVALID_FRAMEBUFFER_OPERATION!!", {"PostProcess", "render"});
}

// "to" has a setter and no getter, and "vertices" is the static name of get_vertices. render is
// registered through PASS_RENDER, so the pass's overload is the one named.
RUNTIME_DEFINE_CLASS(PostProcess) {
    return runtime::ClassBuilder<Self>("velder.effects.postprocess.PostProcess", &platform::OpenGLView::staticClass())
        .constructor<std::string>()
        .field(RT(screenWidth))
        .field(RT(screenHeight))
        .accessors("to", nullptr, &Self::set_to)
        .field(RT(framebuffer))
        .field(RT(renderbuffer))
        .field(RT(texture))
        .field(RT(postProcessShader))
        .field(RT(buffer))
        .field(RT(renderTo))
        .field(RT(defaultFramebuffer))
        .field(RT(time))
        .field(RT(vertexSlot))
        .field(RT(texCoordSlot))
        .field(RT(imageUniform))
        .field(RT(resolutionUniform))
        .field(RT(timeUniform))
        .field(RT(uniforms))
        .staticName("vertices")
        .staticFunction(RT(get_vertices))
        .method(RT(update))
        .method(RT(setUniform))
        .method(RT(rebuild))
        .method(RT(createTexture))
        .method(RT(createRenderbuffer))
        .method(RT(capture))
        .method("render", PASS_RENDER);
}

}  // namespace velder
