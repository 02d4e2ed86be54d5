#pragma once
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"

// How engine containers and class values cross to and from dynamic values.
namespace runtime {

// Arrays of objects cross as dynamic arrays; entries of another class read as null.
template <class T>
struct Convert<std::vector<Ref<T>>> {
    static Dynamic to(const std::vector<Ref<T>>& items) {
        auto array = make<Array>();
        array->items.reserve(items.size());
        for (const auto& item : items) array->items.emplace_back(Ref<Object>(item));
        return array;
    }
    static std::vector<Ref<T>> from(const Dynamic& v) {
        std::vector<Ref<T>> items;
        if (auto array = v.asArray())
            for (const auto& item : array->items) items.push_back(item.template as<T>());
        return items;
    }
    static std::vector<Ref<T>> missing() { return {}; }
};

// A class value crosses as its dotted name; an unknown name reads as no class.
template <>
struct Convert<const ClassInfo*> {
    static Dynamic to(const ClassInfo* cls) { return cls ? Dynamic(cls->name()) : Dynamic(); }
    static const ClassInfo* from(const Dynamic& v) { return v.isString() ? ClassInfo::find(v.asString()) : nullptr; }
    static const ClassInfo* missing() { return nullptr; }
};

}  // namespace runtime
