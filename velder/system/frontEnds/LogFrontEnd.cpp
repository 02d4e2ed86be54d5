/*
 * Implements the log service's trace switch. The constructor captures whatever trace function is
 * installed at that moment, and the setter swaps between a function bound to processTraceData and
 * that captured one.
 */
#include "velder/system/frontEnds/LogFrontEnd.h"

#include "velder/system/debug/log/LogStyle.h"

namespace velder {

// A trace function installed after this object is made is replaced by this capture whenever
// redirectTraces is set to false.
LogFrontEnd::LogFrontEnd() : _standardTraceFunction(runtime::traceFunction()) {}

bool LogFrontEnd::set_redirectTraces(bool redirect) {
    // Setting false still reinstalls the captured function, even with no earlier true.
    runtime::setTraceFunction(redirect ? runtime::TraceFunction::bind(this, &LogFrontEnd::processTraceData)
                                       : _standardTraceFunction);
    redirectTraces_ = redirect;
    return redirect;
}

void LogFrontEnd::processTraceData(const runtime::Dynamic&, const runtime::TracePosition&) {}

RUNTIME_DEFINE_CLASS(LogFrontEnd) {
    return runtime::ClassBuilder<Self>("velder.system.frontEnds.LogFrontEnd", &runtime::Object::staticClass())
        .constructor<>()
        .property(RT_PROP(redirectTraces))
        .method(RT(add))
        .method(RT(warn))
        .method(RT(error))
        .method(RT(notice))
        .method(RT(advanced))
        .method(RT(clear));
}

}  // namespace velder
