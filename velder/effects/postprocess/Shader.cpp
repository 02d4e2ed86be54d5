/*
 * Builds a GL program from a list of stage records, linking only after every stage has been
 * compiled and attached and its stage object released. Compile and link failures trace GL's log
 * and throw. attribute and uniform are location lookups against the linked program, and bind makes
 * it current for drawing.
 */
#include "velder/effects/postprocess/Shader.h"

#include "platform/gl/GL.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"

namespace velder {

using platform::GL;
using runtime::Ref;

Shader::Shader(const Ref<runtime::Array>& sources) {
    program = GL::createProgram();
    // Null sources skip straight to linking a program with no stages.
    if (sources) {
        for (const runtime::Dynamic& record : sources->items) {
            Ref<runtime::Object> fields = record.asObject();
            const bool fragment = runtime::getFieldByName(fields.get(), "fragment").toBool();
            const std::string source = runtime::getFieldByName(fields.get(), "src").asString();
            Ref<platform::GLShader> shader = compile(source, fragment ? GL::FRAGMENT_SHADER : GL::VERTEX_SHADER);
            GL::attachShader(program, shader);
            // Under GL rules, a shader flagged for deletion lives on while attached, so the
            // program keeps it without a separate reference.
            GL::deleteShader(shader);
        }
    }
    GL::linkProgram(program);
    // On failure, the log, the validation status and the pending GL error are traced before the
    // throw.
    if (GL::getProgramParameter(program, GL::LINK_STATUS) == 0) {
        const std::string log = GL::getProgramInfoLog(program);
        const runtime::TracePosition here{"Shader", "new"};
        runtime::trace(log, here);
        runtime::trace("VALIDATE_STATUS: " + std::to_string(GL::getProgramParameter(program, GL::VALIDATE_STATUS)),
                       here);
        runtime::trace("ERROR: " + std::to_string(GL::getError()), here);
        throw runtime::Error("Shader program did not link: " + log);
    }
}

Ref<platform::GLShader> Shader::compile(const std::string& source, int32_t type) {
    Ref<platform::GLShader> shader = GL::createShader(type);
    GL::shaderSource(shader, source);
    GL::compileShader(shader);
    if (GL::getShaderParameter(shader, GL::COMPILE_STATUS) == 0) {
        const std::string log = GL::getShaderInfoLog(shader);
        runtime::trace(log, {"Shader", "compile"});
        throw runtime::Error("Shader did not compile: " + log);
    }
    return shader;
}

// Both lookups return GL's location: -1 for a name that is absent or unused by the program.
int32_t Shader::attribute(const std::string& name) { return GL::getAttribLocation(program, name); }

int32_t Shader::uniform(const std::string& name) { return GL::getUniformLocation(program, name); }

void Shader::bind() { GL::useProgram(program); }

RUNTIME_DEFINE_CLASS(Shader) {
    return runtime::ClassBuilder<Self>("velder.effects.postprocess.Shader", nullptr)
        .constructor<Ref<runtime::Array>>()
        .field(RT(program))
        .method(RT(compile))
        .method(RT(attribute))
        .method(RT(uniform))
        .method(RT(bind));
}

}  // namespace velder
