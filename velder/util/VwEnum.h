#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/ClassInfo.h"

namespace velder {

// A value of a closed enumeration without arguments. Every value is made once and
// shared, so two values are equal exactly when they are the same object. Its text is
// the enumeration's short name, a point and the value's name ("VwAxes.XY").
class VwEnum : public runtime::Object {
public:
    RUNTIME_CLASS(VwEnum)

    const std::string& name() const { return name_; }
    // Position in the enumeration's declaration order, from 0.
    int32_t index() const { return index_; }
    std::string toString() const override;

protected:
    VwEnum(std::string name, int32_t index) : name_(std::move(name)), index_(index) {}

    // "VwAxes" of "velder.util.VwAxes".
    static std::string shortName(const runtime::ClassInfo& info);

private:
    std::string name_;
    int32_t index_;
};

// The shared values of enumeration E, which lists its value names in E::NAMES in
// declaration order and befriends this class so that only it makes them.
template <class E>
class VwEnumOf : public VwEnum {
public:
    // Every value, in declaration order; made on first use and kept for the process.
    static const std::vector<runtime::Ref<E>>& values() {
        static const std::vector<runtime::Ref<E>> all = [] {
            std::vector<runtime::Ref<E>> made;
            int32_t index = 0;
            for (const char* name : E::NAMES) made.push_back(runtime::Ref<E>(new E(name, index++)));
            return made;
        }();
        return all;
    }

    // The value with this exact name; null for any other name.
    static runtime::Ref<E> byName(std::string_view name) {
        for (const auto& value : values())
            if (value->name() == name) return value;
        return nullptr;
    }

    // Making a value from a name and an argument list: the values take no arguments.
    static runtime::Ref<E> create(std::string_view name, const runtime::Args& args = {}) {
        runtime::Ref<E> value = byName(name);
        const std::string enumName = shortName(E::staticClass());
        if (!value) throw runtime::Error(enumName + " has no value named " + std::string(name));
        if (!args.empty()) throw runtime::Error(enumName + "." + std::string(name) + " takes no arguments");
        return value;
    }

    // The registry entry: the values are the enumeration's statics, read by name.
    static runtime::ClassBuilder<E> describe(std::string dottedName) {
        runtime::ClassBuilder<E> builder(std::move(dottedName), &VwEnum::staticClass());
        const auto& all = values();
        for (const auto& value : all) builder.staticField(value->name(), &value);
        return builder;
    }

protected:
    VwEnumOf(std::string name, int32_t index) : VwEnum(std::move(name), index) {}
};

}  // namespace velder
