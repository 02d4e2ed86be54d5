#pragma once
#include <type_traits>

#include "runtime/Dynamic.h"

namespace velder {

// Whether a value is null: an empty reference, function or dynamic value. Values of
// types without null (numbers, booleans, texts) never are.
template <class T>
bool isNullValue(const T& value) {
    if constexpr (std::is_same_v<T, runtime::Dynamic>)
        return value.isNull();
    else if constexpr (std::is_constructible_v<T, std::nullptr_t> && std::is_constructible_v<bool, const T&>)
        return !static_cast<bool>(value);
    else
        return false;
}

}  // namespace velder
