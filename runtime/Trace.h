#pragma once
#include <string>

#include "Dynamic.h"
#include "Function.h"

namespace runtime {

// Where a trace call comes from: the class and the operation that made it.
struct TracePosition {
    std::string className;
    std::string methodName;
};

// The program-wide trace function: every trace goes through the one in force, which anyone may
// replace (to silence or divert the output) and later put back.
using TraceFunction = Function<void(const Dynamic& value, const TracePosition& position)>;

// Writes "Class.method: value" (or the value alone without a position) as one line to stderr.
void standardTrace(const Dynamic& value, const TracePosition& position);

TraceFunction traceFunction();
void setTraceFunction(TraceFunction function);

// Sends the value to the trace function in force; nothing when there is none.
void trace(const Dynamic& value, const TracePosition& position = {});

}  // namespace runtime
