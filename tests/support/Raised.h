#pragma once
#include <functional>
#include <string>

#include "runtime/Error.h"

namespace testsupport {

// The text of the error the call raises; empty when it raises none.
inline std::string raised(const std::function<void()>& call) {
    try {
        call();
    } catch (const runtime::Error& e) {
        return e.message();
    }
    return {};
}

}  // namespace testsupport
