#pragma once
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Dynamic.h"
#include "Number.h"
#include "Part.h"
#include "Weak.h"

namespace runtime {

// How a C++ type crosses to and from a Dynamic, for fields and calls by name.
// `from` converts a present value; `missing` is the value of an absent one.
// Specialise for engine value types (colours, enumerations).
template <class T, class = void>
struct Convert;

template <>
struct Convert<Dynamic> {
    static Dynamic to(const Dynamic& v) { return v; }
    static Dynamic from(const Dynamic& v) { return v; }
    static Dynamic missing() { return {}; }
};

template <>
struct Convert<bool> {
    static Dynamic to(bool v) { return v; }
    static bool from(const Dynamic& v) { return v.toBool(); }
    static bool missing() { return false; }
};

template <>
struct Convert<double> {
    static Dynamic to(double v) { return v; }
    static double from(const Dynamic& v) { return v.toFloat(); }
    static double missing() { return 0.0; }
};

template <>
struct Convert<float> {
    static Dynamic to(float v) { return static_cast<double>(v); }
    static float from(const Dynamic& v) { return static_cast<float>(v.toFloat()); }
    static float missing() { return 0.0f; }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Dynamic to(T v) { return static_cast<int32_t>(v); }
    static T from(const Dynamic& v) { return static_cast<T>(v.toInt()); }
    static T missing() { return 0; }
};

template <>
struct Convert<std::string> {
    static Dynamic to(const std::string& v) { return v; }
    static std::string from(const Dynamic& v) { return v.isString() ? v.asString() : v.toString(); }
    static std::string missing() { return {}; }
};

template <class T>
struct Convert<Ref<T>> {
    static Dynamic to(const Ref<T>& v) { return Dynamic(v); }
    static Ref<T> from(const Dynamic& v) { return v.as<T>(); }
    static Ref<T> missing() { return nullptr; }
};

// A part crosses as its object (a Ref to it keeps the owner).
template <class T>
struct Convert<Part<T>> {
    static Dynamic to(const Part<T>& v) { return Dynamic(Ref<T>(v.get())); }
};

// An object that a method takes by const reference (a matrix built on the spot) crosses by name
// as a copy of the object given, or a default one when it is missing.
template <class T>
struct Convert<T, std::enable_if_t<std::is_base_of_v<Object, T> && std::is_copy_constructible_v<T> &&
                                   std::is_default_constructible_v<T>>> {
    static Dynamic to(const T& v) { return Dynamic(Ref<T>(new T(v))); }
    static T from(const Dynamic& v) {
        Ref<T> given = v.as<T>();
        return given ? T(*given) : T();
    }
    static T missing() { return T(); }
};

// A weak reference crosses as its object, or as null once the object is gone.
template <class T>
struct Convert<Weak<T>> {
    static Dynamic to(const Weak<T>& v) { return Convert<Ref<T>>::to(v.lock()); }
    static Weak<T> from(const Dynamic& v) { return Weak<T>(v.as<T>()); }
    static Weak<T> missing() { return nullptr; }
};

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

// Nullable values: null stays null.
template <class T>
struct Convert<std::optional<T>> {
    static Dynamic to(const std::optional<T>& v) { return v ? Convert<T>::to(*v) : Dynamic(); }
    static std::optional<T> from(const Dynamic& v) {
        if (v.isNull()) return std::nullopt;
        return Convert<T>::from(v);
    }
    static std::optional<T> missing() { return std::nullopt; }
};

// Lists cross as dynamic arrays, element by element.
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

// Maps keyed by text cross as anonymous records.
template <class T>
struct Convert<std::unordered_map<std::string, T>> {
    static Dynamic to(const std::unordered_map<std::string, T>& map) {
        auto r = make<Record>();
        for (const auto& [key, value] : map) r->set(key, Convert<T>::to(value));
        return r;
    }
    static std::unordered_map<std::string, T> from(const Dynamic& v) {
        std::unordered_map<std::string, T> map;
        if (auto r = v.asRecord())
            for (const auto& [key, value] : r->fields()) map.emplace(key, Convert<T>::from(value));
        return map;
    }
    static std::unordered_map<std::string, T> missing() { return {}; }
};

template <>
struct Convert<DynFunction> {
    static Dynamic to(const DynFunction& f) { return f ? Dynamic(f) : Dynamic(); }
    static DynFunction from(const Dynamic& v) { return v.asFunction(); }
    static DynFunction missing() { return nullptr; }
};

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class T>
Dynamic toDynamic(const T& v) {
    return Convert<Plain<T>>::to(v);
}

// The argument at `i`: converted when present and not null, else the default, else the type's missing value.
template <class T>
Plain<T> argument(const Args& args, size_t i, const Args& defaults) {
    if (i < args.size() && !args[i].isNull()) return Convert<Plain<T>>::from(args[i]);
    if (i < defaults.size() && !defaults[i].isNull()) return Convert<Plain<T>>::from(defaults[i]);
    return Convert<Plain<T>>::missing();
}

// Typed function values cross as dynamic ones, keeping their identity both ways.
template <class R, class... A>
struct Convert<Function<R(A...)>, std::enable_if_t<!std::is_same_v<Function<R(A...)>, DynFunction>>> {
    static Dynamic to(const Function<R(A...)>& f) {
        if (!f) return {};
        return DynFunction::withIdentity(
            [f](const Args& args) -> Dynamic { return invoke(f, args, std::index_sequence_for<A...>{}); },
            f.identity());
    }
    static Function<R(A...)> from(const Dynamic& v) {
        DynFunction d = v.asFunction();
        if (!d) return nullptr;
        return Function<R(A...)>::withIdentity(
            [d](A... a) -> R {
                Dynamic r = d(Args{toDynamic(a)...});
                if constexpr (!std::is_void_v<R>) return Convert<Plain<R>>::from(r);
            },
            d.identity());
    }
    static Function<R(A...)> missing() { return nullptr; }

private:
    template <size_t... I>
    static Dynamic invoke(const Function<R(A...)>& f, const Args& args, std::index_sequence<I...>) {
        static const Args none;
        if constexpr (std::is_void_v<R>) {
            f(argument<A>(args, I, none)...);
            return {};
        } else {
            return toDynamic(f(argument<A>(args, I, none)...));
        }
    }
};

}  // namespace runtime
