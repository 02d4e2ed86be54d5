#pragma once
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"

// How engine containers and class values cross to and from dynamic values.
namespace runtime {

// Vectors cross as dynamic arrays, element by element (objects of another class read as null).
template <class T>
struct Convert<std::vector<T>> {
    static Dynamic to(const std::vector<T>& items) {
        auto array = make<Array>();
        array->items.reserve(items.size());
        for (const auto& item : items) array->items.push_back(Convert<T>::to(item));
        return array;
    }
    static std::vector<T> from(const Dynamic& v) {
        std::vector<T> items;
        if (auto array = v.asArray())
            for (const auto& item : array->items)
                items.push_back(item.isNull() ? Convert<T>::missing() : Convert<T>::from(item));
        return items;
    }
    static std::vector<T> missing() { return {}; }
};

// A class value crosses as its dotted name; an unknown name reads as no class.
template <>
struct Convert<const ClassInfo*> {
    static Dynamic to(const ClassInfo* cls) { return cls ? Dynamic(cls->name()) : Dynamic(); }
    static const ClassInfo* from(const Dynamic& v) { return v.isString() ? ClassInfo::find(v.asString()) : nullptr; }
    static const ClassInfo* missing() { return nullptr; }
};

}  // namespace runtime

namespace runtime {

// Engine operations return their receiver as a plain pointer (no count traffic on hot
// paths); by name it crosses as the object. An argument of that type borrows the object
// from the argument list for the length of the call.
template <class T>
struct Convert<T*, std::enable_if_t<std::is_base_of_v<Object, T>>> {
    static Dynamic to(T* object) {
        return object ? Dynamic(Ref<std::remove_const_t<T>>(const_cast<std::remove_const_t<T>*>(object))) : Dynamic();
    }
    static T* from(const Dynamic& v) { return v.as<std::remove_const_t<T>>().get(); }
    static T* missing() { return nullptr; }
};

}  // namespace runtime
