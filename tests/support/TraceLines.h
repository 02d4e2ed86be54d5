#pragma once
#include <string>
#include <vector>

#include "runtime/Trace.h"

namespace testsupport {

// Every trace line while the guard lives; the trace function in force before comes back when it goes.
struct TraceLines {
    TraceLines() : previous(runtime::traceFunction()) {
        runtime::setTraceFunction([this](const runtime::Dynamic& value, const runtime::TracePosition&) {
            lines.push_back(value.toString());
        });
    }
    ~TraceLines() { runtime::setTraceFunction(previous); }
    TraceLines(const TraceLines&) = delete;
    TraceLines& operator=(const TraceLines&) = delete;

    runtime::TraceFunction previous;
    std::vector<std::string> lines;
};

}  // namespace testsupport
