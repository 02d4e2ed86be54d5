/*
 * Builds and throws the Error for a value by name that a conversion refuses or that is missing:
 * describe names the value's type, and raise joins the label, an optional argument number, the
 * expected type and what was given.
 */
#include "Convert.h"

#include "ClassInfo.h"
#include "Error.h"

namespace runtime {

namespace {

// The type of a value as its error names it; a Float with its value, which is what an integer
// refuses.
std::string describe(const Dynamic& v) {
    switch (v.type()) {
        case Dynamic::Type::Null:
            return "null";
        case Dynamic::Type::Bool:
            return "Bool";
        case Dynamic::Type::Int:
            return "Int";
        case Dynamic::Type::Float:
            return "Float " + v.toString();
        case Dynamic::Type::String:
            return "String";
        case Dynamic::Type::Function:
            return "Function";
        // Any other type is taken to be an object and named by its registered class.
        default:
            return v.asObject()->classInfo().name();
    }
}

[[noreturn]] void raise(std::string_view label, size_t argument, std::string_view expected, std::string_view got) {
    std::string text(label);
    // Argument 0 marks a field, so no number appears; label "velder.VwObject.reset", argument 2,
    // Float, String gives "velder.VwObject.reset argument 2: expected Float, got String".
    if (argument) text += " argument " + std::to_string(argument);
    text += ": expected ";
    text += expected;
    text += ", got ";
    text += got;
    throw Error(text);
}

}  // namespace

// Defined here so that Convert.h can name a class without ClassInfo being complete there.
const std::string& className(const ClassInfo& cls) { return cls.name(); }

void refuse(std::string_view label, size_t argument, std::string_view expected, const Dynamic& got) {
    raise(label, argument, expected, describe(got));
}

void refuseMissing(std::string_view label, size_t argument, std::string_view expected) {
    raise(label, argument, expected, "no argument");
}

}  // namespace runtime
