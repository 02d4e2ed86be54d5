#pragma once
#include <string>

#include "runtime/ClassInfo.h"

namespace velder {

// The console service: it accepts its registrations and does nothing with them.
class ConsoleFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(ConsoleFrontEnd)
    bool autoPause = true;
    bool stepAfterCommand = true;

    void registerFunction(const std::string&, const runtime::DynFunction&) {}
    void registerObject(const std::string&, const runtime::Dynamic&) {}
    void registerClass(const runtime::ClassInfo*) {}
};

}  // namespace velder
