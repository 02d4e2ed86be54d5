#pragma once
#include <cstdint>

#include "runtime/ClassInfo.h"

namespace velder {

// The console service: it accepts its registrations and does nothing with them.
class ConsoleFrontEnd : public runtime::Object {
public:
    RUNTIME_CLASS(ConsoleFrontEnd)
    bool autoPause = true;
    bool stepAfterCommand = true;
};

}  // namespace velder
