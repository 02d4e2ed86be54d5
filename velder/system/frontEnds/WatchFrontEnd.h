#pragma once
#include <string>

#include "runtime/ClassInfo.h"

namespace velder {

// The watch service: it accepts every call and shows nothing.
class WatchFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(WatchFrontEnd)

    void add(const runtime::Dynamic&, const std::string&, const std::string&) {}
    void remove(const runtime::Dynamic&, const std::string&) {}
    void addQuick(const std::string&, const runtime::Dynamic&) {}
    void removeQuick(const std::string&) {}
    void addExpression(const std::string&, const std::string&) {}
    void removeExpression(const std::string&) {}
    void addMouse() {}
    void removeMouse() {}
};

}  // namespace velder
