/*
 * Exposes OpenGL ES 2.0 to the runtime as one class of static calls and integer constants, each
 * named as in GL without its gl or GL_ prefix. GL objects come back as handles (GLBuffer,
 * GLFramebuffer, GLRenderbuffer, GLTexture, GLShader, GLProgram) whose destructors delete the
 * object, so a delete call is only needed to free an object before its last reference goes.
 * Binding calls set state that later calls act on: bufferData fills the buffer bound to its
 * target, texImage2D and texParameteri the texture bound on the active unit, framebufferTexture2D
 * the bound frame buffer. Programs follow GL's order: shaderSource, compileShader, attachShader,
 * linkProgram, then useProgram before setting uniforms.
 */
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/gl/GLBuffer.h"
#include "platform/gl/GLFramebuffer.h"
#include "platform/gl/GLProgram.h"
#include "platform/gl/GLRenderbuffer.h"
#include "platform/gl/GLShader.h"
#include "platform/gl/GLTexture.h"

namespace platform {

// The GL binding: OpenGL ES 2.0's calls and constants under their own names, on the process's one
// context (made by the first call). A null handle stands for object 0; a null frame buffer is the
// screen target.
class GL : public runtime::Object {
public:
    RUNTIME_CLASS(GL)

    static constexpr int32_t NO_ERROR = 0;
    static constexpr int32_t INVALID_ENUM = 0x0500;
    static constexpr int32_t INVALID_VALUE = 0x0501;
    static constexpr int32_t INVALID_OPERATION = 0x0502;
    static constexpr int32_t OUT_OF_MEMORY = 0x0505;
    static constexpr int32_t INVALID_FRAMEBUFFER_OPERATION = 0x0506;

    // Bits for clear's mask; OR them to clear colour and depth in one call, e.g. COLOR_BUFFER_BIT
    // | DEPTH_BUFFER_BIT is 0x4100.
    static constexpr int32_t DEPTH_BUFFER_BIT = 0x00000100;
    static constexpr int32_t COLOR_BUFFER_BIT = 0x00004000;
    // Modes for drawArrays: TRIANGLES takes each three vertices as one triangle, TRIANGLE_STRIP
    // makes count - 2 triangles, so four vertices draw a quad as two.
    static constexpr int32_t TRIANGLES = 0x0004;
    static constexpr int32_t TRIANGLE_STRIP = 0x0005;

    static constexpr int32_t BLEND = 0x0BE2;
    static constexpr int32_t DEPTH_TEST = 0x0B71;
    static constexpr int32_t TEXTURE_2D = 0x0DE1;

    // Buffer target, usage hint and component types for bufferData, vertexAttribPointer and
    // texImage2D.
    static constexpr int32_t ARRAY_BUFFER = 0x8892;
    static constexpr int32_t STATIC_DRAW = 0x88E4;
    static constexpr int32_t FLOAT = 0x1406;
    static constexpr int32_t UNSIGNED_BYTE = 0x1401;
    static constexpr int32_t RGB = 0x1907;
    static constexpr int32_t RGBA = 0x1908;

    // Shader types for createShader, and status names whose value reads 1 on success and 0 on
    // failure, when the info log says why.
    static constexpr int32_t FRAGMENT_SHADER = 0x8B30;
    static constexpr int32_t VERTEX_SHADER = 0x8B31;
    static constexpr int32_t COMPILE_STATUS = 0x8B81;
    static constexpr int32_t LINK_STATUS = 0x8B82;
    static constexpr int32_t VALIDATE_STATUS = 0x8B83;

    // Texture unit k is TEXTURE0 + k for activeTexture, e.g. unit 2 is 0x84C2, while a sampler
    // uniform takes k itself through uniform1i.
    static constexpr int32_t TEXTURE0 = 0x84C0;
    static constexpr int32_t NEAREST = 0x2600;
    static constexpr int32_t LINEAR = 0x2601;
    static constexpr int32_t TEXTURE_MAG_FILTER = 0x2800;
    static constexpr int32_t TEXTURE_MIN_FILTER = 0x2801;
    static constexpr int32_t TEXTURE_WRAP_S = 0x2802;
    static constexpr int32_t TEXTURE_WRAP_T = 0x2803;
    // In OpenGL ES 2.0 a texture whose sides are not powers of two samples only with CLAMP_TO_EDGE
    // wrapping and a filter without mipmaps (NEAREST or LINEAR); otherwise it reads as black.
    static constexpr int32_t CLAMP_TO_EDGE = 0x812F;

    // Frame buffer and render buffer targets, attachment points, a depth storage format and the
    // answers of checkFramebufferStatus.
    static constexpr int32_t FRAMEBUFFER = 0x8D40;
    static constexpr int32_t RENDERBUFFER = 0x8D41;
    static constexpr int32_t DEPTH_COMPONENT16 = 0x81A5;
    static constexpr int32_t COLOR_ATTACHMENT0 = 0x8CE0;
    static constexpr int32_t DEPTH_ATTACHMENT = 0x8D00;
    static constexpr int32_t FRAMEBUFFER_COMPLETE = 0x8CD5;
    static constexpr int32_t FRAMEBUFFER_INCOMPLETE_ATTACHMENT = 0x8CD6;
    static constexpr int32_t FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT = 0x8CD7;
    static constexpr int32_t FRAMEBUFFER_INCOMPLETE_DIMENSIONS = 0x8CD9;
    static constexpr int32_t FRAMEBUFFER_UNSUPPORTED = 0x8CDD;

    static runtime::Ref<GLBuffer> createBuffer();
    static void bindBuffer(int32_t target, const runtime::Ref<GLBuffer>& buffer);
    // Takes floats only, so buffers hold vertex data; the buffer must already be bound to target.
    static void bufferData(int32_t target, const std::vector<float>& data, int32_t usage);
    static void deleteBuffer(const runtime::Ref<GLBuffer>& buffer);

    static runtime::Ref<GLFramebuffer> createFramebuffer();
    // A null frame buffer binds the screen target, which is off-screen: drawing lands in the
    // picture the renderer handed over.
    static void bindFramebuffer(int32_t target, const runtime::Ref<GLFramebuffer>& framebuffer);
    // Compare with FRAMEBUFFER_COMPLETE before drawing; any other answer names why the bound frame
    // buffer cannot be drawn into.
    static int32_t checkFramebufferStatus(int32_t target);
    // Attaches a texture for render-to-texture; OpenGL ES 2.0 accepts only level 0.
    static void framebufferTexture2D(int32_t target, int32_t attachment, int32_t textureTarget,
                                     const runtime::Ref<GLTexture>& texture, int32_t level);
    static void framebufferRenderbuffer(int32_t target, int32_t attachment, int32_t renderbufferTarget,
                                        const runtime::Ref<GLRenderbuffer>& renderbuffer);
    static void deleteFramebuffer(const runtime::Ref<GLFramebuffer>& framebuffer);

    static runtime::Ref<GLRenderbuffer> createRenderbuffer();
    static void bindRenderbuffer(int32_t target, const runtime::Ref<GLRenderbuffer>& renderbuffer);
    // Sizes the render buffer bound to target, e.g. DEPTH_COMPONENT16 at the colour texture's size
    // for a depth attachment; attachments of different sizes give
    // FRAMEBUFFER_INCOMPLETE_DIMENSIONS.
    static void renderbufferStorage(int32_t target, int32_t internalFormat, int32_t width, int32_t height);
    static void deleteRenderbuffer(const runtime::Ref<GLRenderbuffer>& renderbuffer);

    static runtime::Ref<GLTexture> createTexture();
    static void activeTexture(int32_t texture);
    static void bindTexture(int32_t target, const runtime::Ref<GLTexture>& texture);
    // Without pixels (empty) the image is left uninitialised.
    static void texImage2D(int32_t target, int32_t level, int32_t internalFormat, int32_t width, int32_t height,
                           int32_t border, int32_t format, int32_t type, const std::vector<uint8_t>& pixels = {});
    static void texParameteri(int32_t target, int32_t name, int32_t value);
    static void deleteTexture(const runtime::Ref<GLTexture>& texture);

    // type is VERTEX_SHADER or FRAGMENT_SHADER.
    static runtime::Ref<GLShader> createShader(int32_t type);
    static void shaderSource(const runtime::Ref<GLShader>& shader, const std::string& source);
    static void compileShader(const runtime::Ref<GLShader>& shader);
    // Ask for COMPILE_STATUS after compileShader; 0 means getShaderInfoLog holds the compiler's
    // message.
    static int32_t getShaderParameter(const runtime::Ref<GLShader>& shader, int32_t name);
    static std::string getShaderInfoLog(const runtime::Ref<GLShader>& shader);
    static void deleteShader(const runtime::Ref<GLShader>& shader);

    static runtime::Ref<GLProgram> createProgram();
    static void attachShader(const runtime::Ref<GLProgram>& program, const runtime::Ref<GLShader>& shader);
    static void linkProgram(const runtime::Ref<GLProgram>& program);
    // Ask for LINK_STATUS after linkProgram; 0 means getProgramInfoLog says why.
    static int32_t getProgramParameter(const runtime::Ref<GLProgram>& program, int32_t name);
    static std::string getProgramInfoLog(const runtime::Ref<GLProgram>& program);
    static void useProgram(const runtime::Ref<GLProgram>& program);
    static void deleteProgram(const runtime::Ref<GLProgram>& program);
    // Look locations up after linking; -1 means the name is no active attribute or uniform (unused
    // ones may be dropped by the compiler), and GL ignores uniforms set at -1.
    static int32_t getAttribLocation(const runtime::Ref<GLProgram>& program, const std::string& name);
    static int32_t getUniformLocation(const runtime::Ref<GLProgram>& program, const std::string& name);

    // Act on the program in use; uniform1i also points a sampler at its texture unit number.
    static void uniform1i(int32_t location, int32_t x);
    // Doubles here, while GL's uniforms are single-precision floats.
    static void uniform1f(int32_t location, double x);
    static void uniform2f(int32_t location, double x, double y);
    static void enableVertexAttribArray(int32_t index);
    static void disableVertexAttribArray(int32_t index);
    // offset is a byte offset into the buffer bound to ARRAY_BUFFER, and stride 0 means tightly
    // packed; interleaved x, y, u, v floats use stride 16 with offsets 0 and 8.
    static void vertexAttribPointer(int32_t index, int32_t size, int32_t type, bool normalized, int32_t stride,
                                    int32_t offset);

    // In pixels from the bottom-left corner, as GL counts rows.
    static void viewport(int32_t x, int32_t y, int32_t width, int32_t height);
    // Components from 0 to 1; clear fills the colour buffer with them.
    static void clearColor(double red, double green, double blue, double alpha);
    static void clear(int32_t mask);
    // TEXTURE_2D is no capability in OpenGL ES 2.0 (shaders sample without it): enabling or
    // disabling it does nothing, and leaves no error to hide a later one.
    static void enable(int32_t capability);
    static void disable(int32_t capability);
    static void drawArrays(int32_t mode, int32_t first, int32_t count);
    // Returns and clears one pending error flag; call until NO_ERROR to drain them all.
    static int32_t getError();
};

}  // namespace platform
