#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <unordered_map>
#include <vector>

#include "Dynamic.h"
#include "Number.h"
#include "Part.h"
#include "Weak.h"

namespace runtime {

// How a C++ type crosses to and from a Dynamic, for fields and calls by name.
// `from` converts a present value; `missing` is the value of an absent one. `accepts` tells
// whether a value is of the type at all, and `expected` names the type for the error that
// refuses one that is not; a Convert without them takes every value. `needsArgument` marks a
// type without a neutral value (an object, a function, a class): a call by name must give it
// where the C++ call has no default for it.
// Specialise for engine value types (colours, enumerations).
template <class T, class = void>
struct Convert;

// The registered name of a class, for the errors of conversions (ClassInfo is declared later).
const std::string& className(const ClassInfo& cls);

// Raises the error for a value that `label` (a field, or a callee when `argument` counts
// from 1) cannot take: "velder.VwObject.x: expected Float, got String".
[[noreturn]] void refuse(std::string_view label, size_t argument, std::string_view expected, const Dynamic& got);
// The same for an argument that is missing: "... got no argument".
[[noreturn]] void refuseMissing(std::string_view label, size_t argument, std::string_view expected);

// Whether the conversion to T takes the value, and the name of T in its errors.
template <class T>
bool accepted(const Dynamic& v) {
    if constexpr (requires { Convert<T>::accepts(v); })
        return Convert<T>::accepts(v);
    else
        return true;
}
template <class T>
constexpr bool needsArgument() {
    if constexpr (requires { Convert<T>::needsArgument; })
        return Convert<T>::needsArgument;
    else
        return false;
}
template <class T>
std::string expected() {
    if constexpr (requires { Convert<T>::expected(); })
        return Convert<T>::expected();
    else
        return "value";
}

// The value as a T (as what Convert<T>::from gives, which a T is assigned from), or the error
// naming `label` when it is of another type.
template <class T>
auto converted(const Dynamic& v, std::string_view label, size_t argument = 0) -> decltype(Convert<T>::from(v)) {
    if (!accepted<T>(v)) [[unlikely]]
        refuse(label, argument, expected<T>(), v);
    return Convert<T>::from(v);
}

template <>
struct Convert<Dynamic> {
    static Dynamic to(const Dynamic& v) { return v; }
    static Dynamic from(const Dynamic& v) { return v; }
    static Dynamic missing() { return {}; }
};

// A flag takes numbers as their truth too.
template <>
struct Convert<bool> {
    static Dynamic to(bool v) { return v; }
    static bool from(const Dynamic& v) { return v.toBool(); }
    static bool missing() { return false; }
    static bool accepts(const Dynamic& v) { return v.isNull() || v.isBool() || v.isNumber(); }
    static std::string expected() { return "Bool"; }
};

template <class T>
struct Convert<T, std::enable_if_t<std::is_floating_point_v<T>>> {
    static Dynamic to(T v) { return static_cast<double>(v); }
    static T from(const Dynamic& v) { return static_cast<T>(v.toFloat()); }
    static T missing() { return 0; }
    static bool accepts(const Dynamic& v) { return v.isNull() || v.isNumber(); }
    static std::string expected() { return "Float"; }
};

// Integers cross as Int; an unsigned one as the Int of its 32 bits, so that a colour read by
// name is written back unchanged. A Float truncates toward zero where the result is a value the
// type stores: NaN, the infinities and numbers beyond its 32 bits are no integer at all.
template <class T>
struct Convert<T, std::enable_if_t<std::is_integral_v<T> && !std::is_same_v<T, bool>>> {
    static Dynamic to(T v) { return static_cast<int32_t>(v); }
    static T from(const Dynamic& v) { return static_cast<T>(v.toInt()); }
    static T missing() { return 0; }
    static bool accepts(const Dynamic& v) {
        if (!v.isFloat()) return v.isNull() || v.isInt();
        constexpr double above = std::is_unsigned_v<T> && sizeof(T) == 4 ? 4294967296.0 : 2147483648.0;
        const double x = v.toFloat();
        return x > -2147483649.0 && x < above;
    }
    static std::string expected() { return std::is_unsigned_v<T> ? "UInt" : "Int"; }
};

// What an object parameter or field expects: its class by its registered name.
template <class T>
std::string expectedClass() {
    if constexpr (requires { T::staticClass(); })
        return className(T::staticClass());
    else
        return "Object";
}

// Null, or an object of the class or a subclass.
template <class T>
bool isObjectOf(const Dynamic& v) {
    return v.isNull() || v.as<T>() != nullptr;
}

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
    static constexpr bool needsArgument = true;
    static bool accepts(const Dynamic& v) { return isObjectOf<T>(v); }
    static std::string expected() { return expectedClass<T>(); }
};

// A part crosses as its object (a Ref to it keeps the owner).
template <class T>
struct Convert<Part<T>> {
    static Dynamic to(const Part<T>& v) { return Dynamic(Ref<T>(v.get())); }
};

// An object that a method takes by const reference (a matrix built on the spot) crosses by name
// as a copy of the object given, or a default one for null.
template <class T>
struct Convert<T, std::enable_if_t<std::is_base_of_v<Object, T> && std::is_copy_constructible_v<T> &&
                                   std::is_default_constructible_v<T>>> {
    static Dynamic to(const T& v) { return Dynamic(Ref<T>(new T(v))); }
    static T from(const Dynamic& v) {
        Ref<T> given = v.as<T>();
        return given ? T(*given) : T();
    }
    static T missing() { return T(); }
    static constexpr bool needsArgument = true;
    static bool accepts(const Dynamic& v) { return isObjectOf<T>(v); }
    static std::string expected() { return expectedClass<T>(); }
};

// A weak reference crosses as its object, or as null once the object is gone.
template <class T>
struct Convert<Weak<T>> {
    static Dynamic to(const Weak<T>& v) { return Convert<Ref<T>>::to(v.lock()); }
    static Weak<T> from(const Dynamic& v) { return Weak<T>(v.as<T>()); }
    static Weak<T> missing() { return nullptr; }
    static constexpr bool needsArgument = true;
    static bool accepts(const Dynamic& v) { return isObjectOf<T>(v); }
    static std::string expected() { return expectedClass<T>(); }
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
    static constexpr bool needsArgument = true;
    static bool accepts(const Dynamic& v) { return isObjectOf<std::remove_const_t<T>>(v); }
    static std::string expected() { return expectedClass<std::remove_const_t<T>>(); }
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
    static bool accepts(const Dynamic& v) { return accepted<T>(v); }
    static std::string expected() { return runtime::expected<T>(); }
};

// Lists cross as dynamic arrays, element by element; a null element is the type's missing value.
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
    static bool accepts(const Dynamic& v) {
        if (v.isNull()) return true;
        auto array = v.asArray();
        if (!array) return false;
        for (const auto& item : array->items)
            if (!accepted<T>(item)) return false;
        return true;
    }
    static std::string expected() { return "Array of " + runtime::expected<T>(); }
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
    static bool accepts(const Dynamic& v) {
        if (v.isNull()) return true;
        auto r = v.asRecord();
        if (!r) return false;
        for (const auto& field : r->fields())
            if (!accepted<T>(field.second)) return false;
        return true;
    }
    static std::string expected() { return "Record of " + runtime::expected<T>(); }
};

template <>
struct Convert<DynFunction> {
    static Dynamic to(const DynFunction& f) { return f ? Dynamic(f) : Dynamic(); }
    static DynFunction from(const Dynamic& v) { return v.asFunction(); }
    static DynFunction missing() { return nullptr; }
    static constexpr bool needsArgument = true;
    static bool accepts(const Dynamic& v) { return v.isNull() || v.isFunction(); }
    static std::string expected() { return "Function"; }
};

template <class T>
using Plain = std::remove_cvref_t<T>;

template <class T>
Dynamic toDynamic(const T& v) {
    return Convert<Plain<T>>::to(v);
}

// What a call by name matches its arguments against: the callee's name for errors
// ("velder.VwObject.reset"), the defaults registered for its parameters, and how many leading
// parameters have no default at all.
struct Parameters {
    std::string callee;
    Args defaults;
    size_t required = 0;
};

// The argument at `i`: converted when present and not null, else the default, else the type's
// missing value (a number left out is 0). A null given stands for the missing value on purpose;
// a required object that is not given at all is refused.
template <class T>
Plain<T> argument(const Args& args, size_t i, const Parameters& parameters) {
    if (i < args.size() && !args[i].isNull()) return converted<Plain<T>>(args[i], parameters.callee, i + 1);
    const Args& defaults = parameters.defaults;
    if (i < defaults.size() && !defaults[i].isNull()) return converted<Plain<T>>(defaults[i], parameters.callee, i + 1);
    if (needsArgument<Plain<T>>() && i >= args.size() && i < parameters.required) [[unlikely]]
        refuseMissing(parameters.callee, i + 1, expected<Plain<T>>());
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
    static constexpr bool needsArgument = true;
    static bool accepts(const Dynamic& v) { return v.isNull() || v.isFunction(); }
    static std::string expected() { return "Function"; }

private:
    // A function value tells no defaults, so none of its arguments is required: one left out is
    // its type's missing value.
    template <size_t... I>
    static Dynamic invoke(const Function<R(A...)>& f, const Args& args, std::index_sequence<I...>) {
        static const Parameters lenient{"function value", {}, 0};
        if constexpr (std::is_void_v<R>) {
            f(argument<A>(args, I, lenient)...);
            return {};
        } else {
            return toDynamic(f(argument<A>(args, I, lenient)...));
        }
    }
};

}  // namespace runtime
