#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Function.h"
#include "velder/util/LabelValuePair.h"

namespace velder {

// Text functions of the engine.
class VwStringUtil : public runtime::Object {
public:
    RUNTIME_CLASS(VwStringUtil)

    // The debugger's precision, handed down when the engine's services are made; 3 without it.
    static inline runtime::Function<int32_t()> debugPrecision;

    // "(label: value | label: value)": numbers rounded to the debugger front end's precision,
    // read anew for every pair. Every pair goes back to its pool; the list itself is left as it was.
    // An empty list gives "()".
    static std::string getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs);
};

}  // namespace velder
