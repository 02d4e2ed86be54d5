#pragma once
#include "runtime/ClassInfo.h"

namespace velder {

// Kept at run time for games that name it; it has nothing of its own.
class VwMacroUtil : public runtime::Object {
public:
    RUNTIME_CLASS(VwMacroUtil)
};

}  // namespace velder
