#pragma once
#include <optional>
#include <string>

#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/VwPool.h"

namespace velder {

// One labelled value of a debug string; pooled, and given back by VwStringUtil::getDebugString.
class LabelValuePair : public runtime::Object, public virtual IVwDestroyable {
public:
    RUNTIME_CLASS(LabelValuePair)

    static const runtime::Ref<VwPool<LabelValuePair>>& get_pool();

    // A pair from the pool holding the label and the value.
    static runtime::Ref<LabelValuePair> weak(std::optional<std::string> label, runtime::Dynamic value);

    LabelValuePair* create(std::optional<std::string> label, runtime::Dynamic value);
    // Back to the pool through its searching put, so a spare is never stored twice.
    void put();
    void destroy() override;

    std::optional<std::string> label;
    runtime::Dynamic value;
};

}  // namespace velder
