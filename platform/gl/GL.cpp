/*
 * Exposes OpenGL ES 2 calls as static functions of GL for script. Every entry point calls
 * GLContext::require() before touching GL. GL object names are wrapped in runtime handle objects:
 * a null handle becomes name 0 (or the screen framebuffer when binding framebuffers), and delete
 * takes the name out of the handle with release() before passing it to GL. Constants keep GL's own
 * values, checked against the header at build time, so they go to GL unchanged.
 */
#include "platform/gl/GL.h"

#include <GLES2/gl2.h>

#include "platform/gl/GLContext.h"

namespace platform {

// These asserts break the build if a GL class constant no longer matches the GL header. Only the
// constants listed here are checked; the other registered constants are not.
static_assert(GL::INVALID_FRAMEBUFFER_OPERATION == GL_INVALID_FRAMEBUFFER_OPERATION);
static_assert(GL::COLOR_BUFFER_BIT == GL_COLOR_BUFFER_BIT && GL::DEPTH_BUFFER_BIT == GL_DEPTH_BUFFER_BIT);
static_assert(GL::TEXTURE_2D == GL_TEXTURE_2D && GL::ARRAY_BUFFER == GL_ARRAY_BUFFER);
static_assert(GL::FRAGMENT_SHADER == GL_FRAGMENT_SHADER && GL::VERTEX_SHADER == GL_VERTEX_SHADER);
static_assert(GL::LINK_STATUS == GL_LINK_STATUS && GL::VALIDATE_STATUS == GL_VALIDATE_STATUS);
static_assert(GL::CLAMP_TO_EDGE == GL_CLAMP_TO_EDGE && GL::DEPTH_COMPONENT16 == GL_DEPTH_COMPONENT16);
static_assert(GL::FRAMEBUFFER_INCOMPLETE_ATTACHMENT == GL_FRAMEBUFFER_INCOMPLETE_ATTACHMENT);
static_assert(GL::FRAMEBUFFER_INCOMPLETE_DIMENSIONS == GL_FRAMEBUFFER_INCOMPLETE_DIMENSIONS);
static_assert(GL::FRAMEBUFFER_UNSUPPORTED == GL_FRAMEBUFFER_UNSUPPORTED);

using runtime::Ref;

namespace {

// A null handle gives name 0, which GL treats as "no object": binding it unbinds the target.
GLuint nameOf(const GLObject* object) { return object ? object->id() : 0; }

template <class Handle>
Ref<Handle> created(GLuint id) {
    return runtime::make<Handle>(id);
}

// The length GL reports counts the terminating null, so a size of 0 or 1 means there is no log
// text. GL writes at most size - 1 characters plus a null and reports the count without the null;
// the resize drops the trailing null. For the log "error", size is 6, written is 5 and the result
// is "error". The two function pointers let shaders and programs share this code.
std::string infoLog(GLuint object, void (*length)(GLuint, GLenum, GLint*),
                    void (*read)(GLuint, GLsizei, GLsizei*, GLchar*)) {
    GLint size = 0;
    length(object, GL_INFO_LOG_LENGTH, &size);
    if (size <= 1) return "";
    std::string log(static_cast<size_t>(size), '\0');
    GLsizei written = 0;
    read(object, size, &written, log.data());
    log.resize(static_cast<size_t>(written));
    return log;
}

}  // namespace

Ref<GLBuffer> GL::createBuffer() {
    GLContext::require();
    GLuint id = 0;
    // glGenBuffers only reserves a name; GL creates the buffer object the first time that name is
    // bound.
    glGenBuffers(1, &id);
    return created<GLBuffer>(id);
}

void GL::bindBuffer(int32_t target, const Ref<GLBuffer>& buffer) {
    GLContext::require();
    glBindBuffer(target, nameOf(buffer.get()));
}

void GL::bufferData(int32_t target, const std::vector<float>& data, int32_t usage) {
    GLContext::require();
    // The size is in bytes: 6 floats are 24 bytes. An empty vector sends size 0, and the data goes
    // to the buffer currently bound to target.
    glBufferData(target, static_cast<GLsizeiptr>(data.size() * sizeof(float)), data.data(), usage);
}

void GL::deleteBuffer(const Ref<GLBuffer>& buffer) {
    GLContext::require();
    if (!buffer) return;
    // The name returned by release() is the one deleted, so the handle gives up its name before GL
    // frees it. A null handle returns early, but only after require() has run.
    const GLuint id = buffer->release();
    glDeleteBuffers(1, &id);
}

Ref<GLFramebuffer> GL::createFramebuffer() {
    GLContext::require();
    GLuint id = 0;
    glGenFramebuffers(1, &id);
    return created<GLFramebuffer>(id);
}

void GL::bindFramebuffer(int32_t target, const Ref<GLFramebuffer>& framebuffer) {
    GLContext::require();
    // A null framebuffer binds GLContext::screenFramebuffer() instead of 0, so null here means the
    // screen target.
    glBindFramebuffer(target, framebuffer ? framebuffer->id() : GLContext::screenFramebuffer());
}

int32_t GL::checkFramebufferStatus(int32_t target) {
    GLContext::require();
    // The status enum is returned as int32 so script can compare it with FRAMEBUFFER_COMPLETE and
    // the other status constants.
    return static_cast<int32_t>(glCheckFramebufferStatus(target));
}

void GL::framebufferTexture2D(int32_t target, int32_t attachment, int32_t textureTarget, const Ref<GLTexture>& texture,
                              int32_t level) {
    GLContext::require();
    // texture.get() goes through nameOf, so passing null attaches name 0, which detaches whatever
    // was attached.
    glFramebufferTexture2D(target, attachment, textureTarget, nameOf(texture.get()), level);
}

void GL::framebufferRenderbuffer(int32_t target, int32_t attachment, int32_t renderbufferTarget,
                                 const Ref<GLRenderbuffer>& renderbuffer) {
    GLContext::require();
    glFramebufferRenderbuffer(target, attachment, renderbufferTarget, nameOf(renderbuffer.get()));
}

void GL::deleteFramebuffer(const Ref<GLFramebuffer>& framebuffer) {
    GLContext::require();
    if (!framebuffer) return;
    const GLuint id = framebuffer->release();
    glDeleteFramebuffers(1, &id);
}

Ref<GLRenderbuffer> GL::createRenderbuffer() {
    GLContext::require();
    GLuint id = 0;
    glGenRenderbuffers(1, &id);
    return created<GLRenderbuffer>(id);
}

void GL::bindRenderbuffer(int32_t target, const Ref<GLRenderbuffer>& renderbuffer) {
    GLContext::require();
    glBindRenderbuffer(target, nameOf(renderbuffer.get()));
}

void GL::renderbufferStorage(int32_t target, int32_t internalFormat, int32_t width, int32_t height) {
    GLContext::require();
    glRenderbufferStorage(target, internalFormat, width, height);
}

void GL::deleteRenderbuffer(const Ref<GLRenderbuffer>& renderbuffer) {
    GLContext::require();
    if (!renderbuffer) return;
    const GLuint id = renderbuffer->release();
    glDeleteRenderbuffers(1, &id);
}

Ref<GLTexture> GL::createTexture() {
    GLContext::require();
    GLuint id = 0;
    glGenTextures(1, &id);
    return created<GLTexture>(id);
}

void GL::activeTexture(int32_t texture) {
    GLContext::require();
    glActiveTexture(texture);
}

void GL::bindTexture(int32_t target, const Ref<GLTexture>& texture) {
    GLContext::require();
    glBindTexture(target, nameOf(texture.get()));
}

void GL::texImage2D(int32_t target, int32_t level, int32_t internalFormat, int32_t width, int32_t height,
                    int32_t border, int32_t format, int32_t type, const std::vector<uint8_t>& pixels) {
    GLContext::require();
    // An empty vector passes nullptr, which makes GL allocate the texture storage without filling
    // it; otherwise GL reads the vector's bytes in the given format and type.
    glTexImage2D(target, level, internalFormat, width, height, border, format, type,
                 pixels.empty() ? nullptr : pixels.data());
}

void GL::texParameteri(int32_t target, int32_t name, int32_t value) {
    GLContext::require();
    glTexParameteri(target, name, value);
}

void GL::deleteTexture(const Ref<GLTexture>& texture) {
    GLContext::require();
    if (!texture) return;
    const GLuint id = texture->release();
    glDeleteTextures(1, &id);
}

Ref<GLShader> GL::createShader(int32_t type) {
    GLContext::require();
    return created<GLShader>(glCreateShader(type));
}

void GL::shaderSource(const Ref<GLShader>& shader, const std::string& source) {
    GLContext::require();
    const GLchar* text = source.c_str();
    // Passing the length tells GL to read exactly source.size() bytes instead of searching for a
    // terminating null.
    const GLint length = static_cast<GLint>(source.size());
    glShaderSource(nameOf(shader.get()), 1, &text, &length);
}

void GL::compileShader(const Ref<GLShader>& shader) {
    GLContext::require();
    glCompileShader(nameOf(shader.get()));
}

int32_t GL::getShaderParameter(const Ref<GLShader>& shader, int32_t name) {
    GLContext::require();
    GLint value = 0;
    glGetShaderiv(nameOf(shader.get()), name, &value);
    return value;
}

std::string GL::getShaderInfoLog(const Ref<GLShader>& shader) {
    GLContext::require();
    // The shader query and log readers are passed as function pointers, which the info-log helper
    // calls in turn.
    return infoLog(nameOf(shader.get()), glGetShaderiv, glGetShaderInfoLog);
}

void GL::deleteShader(const Ref<GLShader>& shader) {
    GLContext::require();
    if (!shader) return;
    // glDeleteShader marks the shader for deletion; GL frees it once no program still has it
    // attached.
    glDeleteShader(shader->release());
}

Ref<GLProgram> GL::createProgram() {
    GLContext::require();
    return created<GLProgram>(glCreateProgram());
}

void GL::attachShader(const Ref<GLProgram>& program, const Ref<GLShader>& shader) {
    GLContext::require();
    glAttachShader(nameOf(program.get()), nameOf(shader.get()));
}

void GL::linkProgram(const Ref<GLProgram>& program) {
    GLContext::require();
    glLinkProgram(nameOf(program.get()));
}

int32_t GL::getProgramParameter(const Ref<GLProgram>& program, int32_t name) {
    GLContext::require();
    GLint value = 0;
    glGetProgramiv(nameOf(program.get()), name, &value);
    return value;
}

std::string GL::getProgramInfoLog(const Ref<GLProgram>& program) {
    GLContext::require();
    return infoLog(nameOf(program.get()), glGetProgramiv, glGetProgramInfoLog);
}

void GL::useProgram(const Ref<GLProgram>& program) {
    GLContext::require();
    glUseProgram(nameOf(program.get()));
}

void GL::deleteProgram(const Ref<GLProgram>& program) {
    GLContext::require();
    if (!program) return;
    glDeleteProgram(program->release());
}

int32_t GL::getAttribLocation(const Ref<GLProgram>& program, const std::string& name) {
    GLContext::require();
    // glGetAttribLocation returns -1 when the name is not an active attribute, and that -1 goes
    // back to script unchanged.
    return glGetAttribLocation(nameOf(program.get()), name.c_str());
}

int32_t GL::getUniformLocation(const Ref<GLProgram>& program, const std::string& name) {
    GLContext::require();
    // A location of -1 means no such uniform; GL silently ignores uniform calls made with -1.
    return glGetUniformLocation(nameOf(program.get()), name.c_str());
}

void GL::uniform1i(int32_t location, int32_t x) {
    GLContext::require();
    glUniform1i(location, x);
}

void GL::uniform1f(int32_t location, double x) {
    GLContext::require();
    // Doubles from script are narrowed to GLfloat here and in the other float setters, so
    // precision beyond single precision is lost.
    glUniform1f(location, static_cast<GLfloat>(x));
}

void GL::uniform2f(int32_t location, double x, double y) {
    GLContext::require();
    glUniform2f(location, static_cast<GLfloat>(x), static_cast<GLfloat>(y));
}

void GL::enableVertexAttribArray(int32_t index) {
    GLContext::require();
    glEnableVertexAttribArray(static_cast<GLuint>(index));
}

void GL::disableVertexAttribArray(int32_t index) {
    GLContext::require();
    glDisableVertexAttribArray(static_cast<GLuint>(index));
}

void GL::vertexAttribPointer(int32_t index, int32_t size, int32_t type, bool normalized, int32_t stride,
                             int32_t offset) {
    GLContext::require();
    // With a buffer bound to ARRAY_BUFFER, GL reads the pointer argument as a byte offset into
    // that buffer, so the integer offset is turned into a pointer value. For interleaved x, y, u,
    // v floats, the stride is 16 and the texture coordinates start at offset 8.
    glVertexAttribPointer(static_cast<GLuint>(index), size, type, normalized ? GL_TRUE : GL_FALSE, stride,
                          reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)));
}

void GL::viewport(int32_t x, int32_t y, int32_t width, int32_t height) {
    GLContext::require();
    glViewport(x, y, width, height);
}

void GL::clearColor(double red, double green, double blue, double alpha) {
    GLContext::require();
    glClearColor(static_cast<GLfloat>(red), static_cast<GLfloat>(green), static_cast<GLfloat>(blue),
                 static_cast<GLfloat>(alpha));
}

void GL::clear(int32_t mask) {
    GLContext::require();
    glClear(mask);
}

void GL::enable(int32_t capability) {
    GLContext::require();
    // TEXTURE_2D is dropped because it is not a valid capability for glEnable in GL ES 2, where
    // passing it raises INVALID_ENUM; for it, enable and disable do nothing.
    if (capability != TEXTURE_2D) glEnable(capability);
}

void GL::disable(int32_t capability) {
    GLContext::require();
    if (capability != TEXTURE_2D) glDisable(capability);
}

void GL::drawArrays(int32_t mode, int32_t first, int32_t count) {
    GLContext::require();
    glDrawArrays(mode, first, count);
}

int32_t GL::getError() {
    GLContext::require();
    // glGetError returns and clears one error flag per call, so reading every pending error takes
    // calls until it returns NO_ERROR.
    return static_cast<int32_t>(glGetError());
}

RUNTIME_DEFINE_CLASS(GL) {
    // GL has no runtime base class; it registers only static constants and static functions.
    return runtime::ClassBuilder<Self>("platform.gl.GL", nullptr)
        .staticField(RT(NO_ERROR))
        .staticField(RT(INVALID_ENUM))
        .staticField(RT(INVALID_VALUE))
        .staticField(RT(INVALID_OPERATION))
        .staticField(RT(OUT_OF_MEMORY))
        .staticField(RT(INVALID_FRAMEBUFFER_OPERATION))
        .staticField(RT(DEPTH_BUFFER_BIT))
        .staticField(RT(COLOR_BUFFER_BIT))
        .staticField(RT(TRIANGLES))
        .staticField(RT(TRIANGLE_STRIP))
        .staticField(RT(BLEND))
        .staticField(RT(DEPTH_TEST))
        .staticField(RT(TEXTURE_2D))
        .staticField(RT(ARRAY_BUFFER))
        .staticField(RT(STATIC_DRAW))
        .staticField(RT(FLOAT))
        .staticField(RT(UNSIGNED_BYTE))
        .staticField(RT(RGB))
        .staticField(RT(RGBA))
        .staticField(RT(FRAGMENT_SHADER))
        .staticField(RT(VERTEX_SHADER))
        .staticField(RT(COMPILE_STATUS))
        .staticField(RT(LINK_STATUS))
        .staticField(RT(VALIDATE_STATUS))
        .staticField(RT(TEXTURE0))
        .staticField(RT(NEAREST))
        .staticField(RT(LINEAR))
        .staticField(RT(TEXTURE_MAG_FILTER))
        .staticField(RT(TEXTURE_MIN_FILTER))
        .staticField(RT(TEXTURE_WRAP_S))
        .staticField(RT(TEXTURE_WRAP_T))
        .staticField(RT(CLAMP_TO_EDGE))
        .staticField(RT(FRAMEBUFFER))
        .staticField(RT(RENDERBUFFER))
        .staticField(RT(DEPTH_COMPONENT16))
        .staticField(RT(COLOR_ATTACHMENT0))
        .staticField(RT(DEPTH_ATTACHMENT))
        .staticField(RT(FRAMEBUFFER_COMPLETE))
        .staticField(RT(FRAMEBUFFER_INCOMPLETE_ATTACHMENT))
        .staticField(RT(FRAMEBUFFER_INCOMPLETE_MISSING_ATTACHMENT))
        .staticField(RT(FRAMEBUFFER_INCOMPLETE_DIMENSIONS))
        .staticField(RT(FRAMEBUFFER_UNSUPPORTED))
        .staticFunction(RT(createBuffer))
        .staticFunction(RT(bindBuffer))
        .staticFunction(RT(bufferData))
        .staticFunction(RT(deleteBuffer))
        .staticFunction(RT(createFramebuffer))
        .staticFunction(RT(bindFramebuffer))
        .staticFunction(RT(checkFramebufferStatus))
        .staticFunction(RT(framebufferTexture2D))
        .staticFunction(RT(framebufferRenderbuffer))
        .staticFunction(RT(deleteFramebuffer))
        .staticFunction(RT(createRenderbuffer))
        .staticFunction(RT(bindRenderbuffer))
        .staticFunction(RT(renderbufferStorage))
        .staticFunction(RT(deleteRenderbuffer))
        .staticFunction(RT(createTexture))
        .staticFunction(RT(activeTexture))
        .staticFunction(RT(bindTexture))
        .staticFunction(RT(texImage2D))
        .staticFunction(RT(texParameteri))
        .staticFunction(RT(deleteTexture))
        .staticFunction(RT(createShader))
        .staticFunction(RT(shaderSource))
        .staticFunction(RT(compileShader))
        .staticFunction(RT(getShaderParameter))
        .staticFunction(RT(getShaderInfoLog))
        .staticFunction(RT(deleteShader))
        .staticFunction(RT(createProgram))
        .staticFunction(RT(attachShader))
        .staticFunction(RT(linkProgram))
        .staticFunction(RT(getProgramParameter))
        .staticFunction(RT(getProgramInfoLog))
        .staticFunction(RT(useProgram))
        .staticFunction(RT(deleteProgram))
        .staticFunction(RT(getAttribLocation))
        .staticFunction(RT(getUniformLocation))
        .staticFunction(RT(uniform1i))
        .staticFunction(RT(uniform1f))
        .staticFunction(RT(uniform2f))
        .staticFunction(RT(enableVertexAttribArray))
        .staticFunction(RT(disableVertexAttribArray))
        .staticFunction(RT(vertexAttribPointer))
        .staticFunction(RT(viewport))
        .staticFunction(RT(clearColor))
        .staticFunction(RT(clear))
        .staticFunction(RT(enable))
        .staticFunction(RT(disable))
        .staticFunction(RT(drawArrays))
        .staticFunction(RT(getError));
}

}  // namespace platform
