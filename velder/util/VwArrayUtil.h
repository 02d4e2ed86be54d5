#pragma once
#include <algorithm>
#include <cstdint>
#include <type_traits>
#include <vector>

#include "runtime/ClassInfo.h"

namespace velder {

// Functions on arrays, changing the array given in place. Optional arrays are pointers
// (null allowed). Elements compare as values: numbers by value, texts by characters,
// objects by identity, function values as listeners do.
class VwArrayUtil : public runtime::Object {
public:
    RUNTIME_CLASS(VwArrayUtil)

    // Shortens the array to the length; a length below 0 or not below the current one changes nothing.
    template <class T>
    static std::vector<T>& setLength(std::vector<T>& array, int32_t newLength) {
        if (newLength >= 0) {
            while (static_cast<int64_t>(array.size()) > newLength) array.pop_back();
        }
        return array;
    }

    // Removes the first occurrence of the element by moving the last element into its
    // place; the order of the rest is not kept. An element that is not there changes nothing.
    template <class T>
    static std::vector<T>& fastSplice(std::vector<T>& array, const T& element) {
        auto it = std::find(array.begin(), array.end(), element);
        if (it != array.end()) swapAndPop(array, static_cast<int32_t>(it - array.begin()));
        return array;
    }

    // Moves the last element to the index and drops the last place; an index outside
    // the array changes nothing.
    template <class T>
    static std::vector<T>& swapAndPop(std::vector<T>& array, int32_t index) {
        if (index < 0 || static_cast<size_t>(index) >= array.size()) return array;
        if (static_cast<size_t>(index) + 1 != array.size()) array[index] = std::move(array.back());
        array.pop_back();
        return array;
    }

    // Empties the array from the end. With `recursive`, every array removed from it is
    // emptied too, and the arrays found in those; arrays that hold themselves, or each
    // other, end all the same. Null gives null.
    template <class T>
    static std::vector<T>* clearArray(std::vector<T>* array, bool recursive = false) {
        if (!array) return nullptr;
        std::vector<runtime::Ref<runtime::Array>> opened;  // arrays being emptied, innermost last
        while (!array->empty()) {
            T item = std::move(array->back());
            array->pop_back();
            if (recursive) openNested(item, opened);
            while (!opened.empty()) {
                std::vector<runtime::Dynamic>& inner = opened.back()->items;
                if (inner.empty()) {
                    opened.pop_back();
                    continue;
                }
                runtime::Dynamic innerItem = std::move(inner.back());
                inner.pop_back();
                openNested(innerItem, opened);
            }
        }
        return array;
    }

    // The last element; null when the array is null or empty.
    template <class T>
    requires std::is_constructible_v<T, std::nullptr_t>
    static T last(const std::vector<T>* array) { return array && !array->empty() ? array->back() : T(nullptr); }

    // Both null, or the same length with equal elements at every index.
    template <class T>
    static bool equals(const std::vector<T>* array1, const std::vector<T>* array2) {
        if (!array1 || !array2) return !array1 && !array2;
        return *array1 == *array2;
    }

    template <class T>
    static bool contains(const std::vector<T>& array, const T& element) {
        return std::find(array.begin(), array.end(), element) != array.end();
    }

    // A new array of the rows' values, row after row.
    template <class T>
    static std::vector<T> flatten2DArray(const std::vector<std::vector<T>>& rows) {
        std::vector<T> flat;
        for (const auto& row : rows) flat.insert(flat.end(), row.begin(), row.end());
        return flat;
    }

    // The same over dynamic arrays, for calls by name.
    static runtime::Ref<runtime::Array> setLengthDynamic(const runtime::Ref<runtime::Array>& array, int32_t newLength);
    static runtime::Ref<runtime::Array> fastSpliceDynamic(const runtime::Ref<runtime::Array>& array,
                                                          const runtime::Dynamic& element);
    static runtime::Ref<runtime::Array> swapAndPopDynamic(const runtime::Ref<runtime::Array>& array, int32_t index);
    static runtime::Ref<runtime::Array> clearArrayDynamic(const runtime::Ref<runtime::Array>& array, bool recursive);
    static runtime::Dynamic lastDynamic(const runtime::Ref<runtime::Array>& array);
    static bool equalsDynamic(const runtime::Ref<runtime::Array>& array1, const runtime::Ref<runtime::Array>& array2);
    static bool containsDynamic(const runtime::Ref<runtime::Array>& array, const runtime::Dynamic& element);
    static runtime::Ref<runtime::Array> flatten2DArrayDynamic(const runtime::Ref<runtime::Array>& rows);

private:
    // Queues the value for emptying when it is an array.
    template <class T>
    static void openNested(const T& value, std::vector<runtime::Ref<runtime::Array>>& opened) {
        if constexpr (std::is_same_v<T, runtime::Dynamic>) {
            if (auto nested = value.asArray()) opened.push_back(std::move(nested));
        } else if constexpr (std::is_convertible_v<T, runtime::Ref<runtime::Array>>) {
            if (value) opened.push_back(value);
        }
    }
};

}  // namespace velder
