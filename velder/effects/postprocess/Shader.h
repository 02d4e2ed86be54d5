#pragma once
#include <cstdint>
#include <string>

#include "platform/gl/GLProgram.h"
#include "platform/gl/GLShader.h"
#include "runtime/ClassInfo.h"
#include "runtime/Dynamic.h"

namespace velder {

// The compiled and linked GPU program of a post-process pass.
class Shader : public runtime::Object {
public:
    RUNTIME_CLASS(Shader)

    // `sources`: records read by field name, "src" (the text) and "fragment" (true for a fragment
    // stage). Each stage is compiled and attached in order, then the program is linked. GL's log
    // goes to the trace output; then a stage that does not compile, or a program that does not
    // link, raises an error carrying the log.
    explicit Shader(const runtime::Ref<runtime::Array>& sources = nullptr);

    runtime::Ref<platform::GLProgram> program;

    // The compiled stage; a stage that does not compile has its log traced and raises an error.
    runtime::Ref<platform::GLShader> compile(const std::string& source, int32_t type);
    int32_t attribute(const std::string& name);
    // -1 for a name that the program lacks.
    int32_t uniform(const std::string& name);
    void bind();
};

}  // namespace velder
