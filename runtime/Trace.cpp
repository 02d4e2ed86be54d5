/*
 * Keeps the one program-wide trace function in a function-local static, set to standardTrace until
 * it is replaced. Every trace call is sent through it.
 */
#include "Trace.h"

#include <cstdio>

namespace runtime {

namespace {
TraceFunction& current() {
    static TraceFunction function = &standardTrace;
    return function;
}
}  // namespace

void standardTrace(const Dynamic& value, const TracePosition& position) {
    const std::string text = value.toString();
    if (position.className.empty() && position.methodName.empty())
        std::fprintf(stderr, "%s\n", text.c_str());
    else
        std::fprintf(stderr, "%s.%s: %s\n", position.className.c_str(), position.methodName.c_str(), text.c_str());
}

TraceFunction traceFunction() { return current(); }

void setTraceFunction(TraceFunction function) { current() = std::move(function); }

void trace(const Dynamic& value, const TracePosition& position) {
    // An empty function, as installed by setTraceFunction with an empty value, silences tracing.
    if (const TraceFunction function = current()) function(value, position);
}

}  // namespace runtime
