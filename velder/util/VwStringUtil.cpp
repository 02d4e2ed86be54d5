#include "velder/util/VwStringUtil.h"

#include "runtime/Number.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

std::string VwStringUtil::getDebugString(const std::vector<runtime::Ref<LabelValuePair>>& pairs) {
    if (pairs.empty()) return "()";
    std::string text = "(";
    for (size_t i = 0; i < pairs.size(); ++i) {
        LabelValuePair& pair = *pairs[i];
        text += pair.label ? *pair.label : "null";
        text += ": ";
        if (pair.value.isNumber())
            text += runtime::Dynamic(runtime::roundDecimal(pair.value.toFloat(), debugPrecision ? debugPrecision() : 3))
                        .toString();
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
