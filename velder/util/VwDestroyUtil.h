#pragma once
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/display/DisplayObjectContainer.h"
#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/IVwPooled.h"

namespace velder {

// Null-safe release helpers that return null, so that an owner clears a field and
// releases its content in one assignment: field = VwDestroyUtil::destroy(field).
class VwDestroyUtil : public runtime::Object {
public:
    RUNTIME_CLASS(VwDestroyUtil)

    template <class T>
    static runtime::Ref<T> destroy(const runtime::Ref<T>& object) {
        if (object) object->destroy();
        return nullptr;
    }

    // Destroys every non-null element (the length is read again before every step, so
    // elements that a destroy adds are visited too), then empties the array.
    template <class T>
    static std::vector<runtime::Ref<T>>* destroyArray(std::vector<runtime::Ref<T>>* array) {
        return forEachThenClear(array, [](T& item) { item.destroy(); });
    }

    template <class T>
    static runtime::Ref<T> put(const runtime::Ref<T>& object) {
        if (object) object->put();
        return nullptr;
    }

    // As destroyArray, putting every element back to its pool.
    template <class T>
    static std::vector<runtime::Ref<T>>* putArray(std::vector<runtime::Ref<T>>* array) {
        return forEachThenClear(array, [](T& item) { item.put(); });
    }

    // Frees the bitmap's pixels.
    static runtime::Ref<platform::BitmapData> dispose(const runtime::Ref<platform::BitmapData>& bitmap) {
        if (bitmap) bitmap->dispose();
        return nullptr;
    }

    // Keeps a bitmap of exactly that size; disposes any other (a size that is not a number never matches).
    static runtime::Ref<platform::BitmapData> disposeIfNotEqual(const runtime::Ref<platform::BitmapData>& bitmap,
                                                                double width, double height) {
        if (!bitmap) return nullptr;
        if (bitmap->get_width() == width && bitmap->get_height() == height) return bitmap;
        bitmap->dispose();
        return nullptr;
    }

    // Takes the child out of the parent when it is one of the parent's own children. A deeper
    // descendant, or the parent itself, is left where it is: removing it would be an error.
    template <class T>
    static runtime::Ref<T> removeChild(const runtime::Ref<platform::DisplayObjectContainer>& parent,
                                       const runtime::Ref<T>& child) {
        if (parent && child && child->get_parent() == parent.get()) parent->removeChild(child);
        return nullptr;
    }

    // The same over a dynamic array, for calls by name; entries that are not
    // destroyable (or pooled) are skipped.
    static runtime::Ref<runtime::Array> destroyDynamicArray(const runtime::Ref<runtime::Array>& array);
    static runtime::Ref<runtime::Array> putDynamicArray(const runtime::Ref<runtime::Array>& array);

private:
    template <class T, class F>
    static std::vector<runtime::Ref<T>>* forEachThenClear(std::vector<runtime::Ref<T>>* array, F release) {
        if (!array) return nullptr;
        for (size_t i = 0; i < array->size();) {
            runtime::Ref<T> item = (*array)[i++];
            if (item) release(*item);
        }
        array->clear();
        return nullptr;
    }
};

}  // namespace velder
