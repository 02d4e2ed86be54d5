#pragma once
#include "runtime/ClassInfo.h"
#include "runtime/Trace.h"

namespace velder {

class LogStyle;

// The log service: it accepts every call and writes nothing. It can divert the program-wide
// trace function to one that drops everything, and put back the one it found when made.
class LogFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(LogFrontEnd)

    LogFrontEnd();

    void add(const runtime::Dynamic&) {}
    void warn(const runtime::Dynamic&) {}
    void error(const runtime::Dynamic&) {}
    void notice(const runtime::Dynamic&) {}
    void advanced(const runtime::Dynamic&, const runtime::Ref<LogStyle>&, bool) {}
    void clear() {}

    bool redirectTraces() const { return redirectTraces_; }
    bool set_redirectTraces(bool redirect);
    // The diverted trace function: the value and the position's details go nowhere.
    void processTraceData(const runtime::Dynamic& data, const runtime::TracePosition& position);

protected:
    bool redirectTraces_ = false;

private:
    runtime::TraceFunction _standardTraceFunction;
};

}  // namespace velder
