#pragma once
#include <algorithm>
#include <cstdint>
#include <iterator>
#include <type_traits>
#include <utility>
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

    // Sorts the range stably by `less`, a strict "goes before" test. Every step stays inside
    // the range whatever less answers, even answers that contradict each other or change
    // from call to call (a game's comparison may give them): the order is then some order,
    // the elements all still there. An error raised by less leaves the range part moved
    // out; sort a copy where the range must outlive one.
    template <class Iterator, class Less>
    static void stableSort(Iterator first, Iterator last, Less less) {
        const size_t n = static_cast<size_t>(last - first);
        // Short runs by insertion, each step a swap checked against the run's start.
        constexpr size_t RUN = 16;
        for (size_t start = 0; start < n; start += RUN)
            for (size_t i = start + 1; i < std::min(start + RUN, n); ++i)
                for (size_t j = i; j > start && less(first[j], first[j - 1]); --j)
                    std::iter_swap(first + j, first + (j - 1));
        if (n <= RUN) return;
        // Then merges of ever longer runs, back and forth between the range and a buffer.
        std::vector<typename std::iterator_traits<Iterator>::value_type> buffer(n);
        const auto mergeRuns = [&](auto from, auto to, size_t width) {
            for (size_t start = 0; start < n; start += 2 * width) {
                const size_t middle = std::min(start + width, n), end = std::min(start + 2 * width, n);
                size_t i = start, j = middle, k = start;
                while (i < middle && j < end) to[k++] = std::move(less(from[j], from[i]) ? from[j++] : from[i++]);
                while (i < middle) to[k++] = std::move(from[i++]);
                while (j < end) to[k++] = std::move(from[j++]);
            }
        };
        bool inBuffer = false;
        for (size_t width = RUN; width < n; width *= 2, inBuffer = !inBuffer) {
            if (inBuffer)
                mergeRuns(buffer.begin(), first, width);
            else
                mergeRuns(first, buffer.begin(), width);
        }
        if (inBuffer) std::move(buffer.begin(), buffer.end(), first);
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
