#pragma once
#include <optional>

#include "runtime/ClassInfo.h"
#include "velder/util/LabelValuePair.h"
#include "velder/util/VwNullValue.h"
#include "velder/util/VwStringUtil.h"

namespace velder {

// A start and an end value of one type with an on/off flag (the text sprite's format
// ranges hold their character range in one). Registered for 32-bit integers, the
// engine's one use, as "velder.util.helpers.VwRange".
template <class T>
class VwRange : public runtime::Object {
public:
    static const runtime::ClassInfo& staticClass();
    const runtime::ClassInfo& classInfo() const override { return staticClass(); }

    // A missing (or null) end is the start.
    explicit VwRange(T start, std::optional<T> end = std::nullopt) : start(start), end(endOr(start, end)) {}

    // Sets start and end as the constructor does; `active` is kept.
    runtime::Ref<VwRange> set(T newStart, std::optional<T> newEnd = std::nullopt) {
        end = endOr(newStart, newEnd);
        start = std::move(newStart);
        return runtime::Ref<VwRange>(this);
    }

    // Equal starts and equal ends; `active` is not compared.
    bool equals(const runtime::Ref<VwRange>& other) const { return start == other->start && end == other->end; }

    // "(start: 3 | end: 5)".
    std::string toString() const override {
        return VwStringUtil::getDebugString({LabelValuePair::weak("start", runtime::toDynamic(start)),
                                             LabelValuePair::weak("end", runtime::toDynamic(end))});
    }

    T start;
    T end;
    bool active = true;

private:
    static T endOr(const T& start, const std::optional<T>& end) { return end && !isNullValue(*end) ? *end : start; }
};

template <class T>
const runtime::ClassInfo& VwRange<T>::staticClass() {
    static const runtime::ClassInfo info =
        runtime::ClassBuilder<VwRange>("velder.util.helpers.VwRange", &runtime::Object::staticClass())
            .template constructor<T, std::optional<T>>()
            .field("start", &VwRange::start)
            .field("end", &VwRange::end)
            .field("active", &VwRange::active)
            .method("set", &VwRange::set)
            .method("equals", &VwRange::equals)
            .method("toString", &VwRange::toString);
    return info;
}

}  // namespace velder
