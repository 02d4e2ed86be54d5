#include "velder/util/VwStringUtil.h"

#include "velder/VwG.h"
#include "velder/math/VwMath.h"
#include "velder/util/RuntimeConverts.h"
#include "velder/system/frontEnds/DebuggerFrontEnd.h"

namespace velder {

// The debugger front end's precision; its default while the engine's globals are not made yet.
static int32_t debugPrecision() { return VwG::debugger ? VwG::debugger->precision : 3; }

std::string VwStringUtil::getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs) {
    if (pairs.empty()) return "()";
    std::string text = "(";
    for (size_t i = 0; i < pairs.size(); ++i) {
        LabelValuePair& pair = *pairs[i];
        text += pair.label ? *pair.label : "null";
        text += ": ";
        if (pair.value.isNumber())
            text += runtime::Dynamic(VwMath::roundDecimal(pair.value.toFloat(), debugPrecision())).toString();
        else
            text += pair.value.toString();
        text += " | ";
        pair.put();
    }
    text.resize(text.size() >= 2 ? text.size() - 2 : 0);
    const char* blanks = " \t\n\v\f\r";
    const auto first = text.find_first_not_of(blanks);
    text = first == std::string::npos ? std::string() : text.substr(first, text.find_last_not_of(blanks) - first + 1);
    return text + ")";
}

RUNTIME_DEFINE_CLASS(VwStringUtil) {
    return runtime::ClassBuilder<Self>("velder.util.VwStringUtil", &runtime::Object::staticClass())
        .staticFunction(RT(getDebugString));
}

}  // namespace velder
