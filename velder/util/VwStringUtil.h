#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/LabelValuePair.h"

namespace velder {

// Text functions of the engine.
class VwStringUtil : public runtime::Object {
public:
    RUNTIME_CLASS()

    // "(label: value | label: value)": numbers rounded to the debug precision, read anew
    // for every pair. Every pair goes back to its pool; the list itself is left as it was.
    // An empty list gives "()".
    static std::string getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs);

    // Where the debug precision comes from: the debugger front end hooks its `precision`
    // in here once it exists; until then it is the front end's default, 3.
    static constexpr int32_t DEFAULT_DEBUG_PRECISION = 3;
    static int32_t defaultDebugPrecision() { return DEFAULT_DEBUG_PRECISION; }
    static inline int32_t (*debugPrecision)() = &defaultDebugPrecision;
};

}  // namespace velder
