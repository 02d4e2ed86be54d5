#pragma once
#include <algorithm>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/ClassInfo.h"
#include "velder/util/IVwDestroyable.h"
#include "velder/util/IVwPool.h"
#include "velder/util/RuntimeConverts.h"

namespace velder {

// A pool of spare objects of one class: grows without a cap and never shrinks.
// Indices 0.._count-1 of _pool hold the spares; slots past _count may still reference
// objects handed out earlier (get never clears its slot) and are overwritten by later puts.
// VwPool<T> hands out T made by T's no-argument constructor and destroys through T's
// destroy. VwPool<runtime::Object> is the generic pool, made with a class value and
// destroying what implements IVwDestroyable.
template <class T>
class VwPool : public runtime::Object, public IVwPool {
public:
    RUNTIME_CLASS(VwPool)

    VwPool() requires(!std::is_same_v<T, runtime::Object>) : _class(&T::staticClass()) {}
    explicit VwPool(const runtime::ClassInfo* cls) : _class(cls) {}

    // A spare, or a new instance when there is none (the pool keeps no reference to it).
    runtime::Ref<T> get() {
        if (_count == 0) return create();
        return _pool[--_count];
    }

    // Gives an object back unless it is already a spare; destroys it on the way in.
    void put(const runtime::Ref<T>& object) {
        if (!object) return;
        // Only the spares count: the stale slots past them may still name the object.
        const auto spares = _pool.begin() + _count;
        if (std::find(_pool.begin(), spares, object) != spares) return;
        putUnsafe(object);
    }

    // As put without the search: the caller guarantees that the object is not a spare.
    // A part of another object never becomes a spare: it goes with its owner.
    void putUnsafe(const runtime::Ref<T>& object) {
        if (!object || object->isPart()) return;
        destroyObject(*object);
        store(object);
    }

    void preAllocate(int32_t count) override {
        for (; count > 0; --count) store(create());
    }

    std::vector<runtime::Ref<runtime::Object>> clear() override {
        _count = 0;
        std::vector<runtime::Ref<T>> old = std::move(_pool);
        _pool = {};
        return {old.begin(), old.end()};
    }

    int32_t get_length() const { return _count; }

private:
    std::vector<runtime::Ref<T>> _pool;
    const runtime::ClassInfo* _class = nullptr;
    int32_t _count = 0;

    runtime::Ref<T> create() const {
        if constexpr (std::is_same_v<T, runtime::Object>)
            return _class ? _class->create() : nullptr;
        else
            return runtime::make<T>();
    }

    static void destroyObject(T& object) {
        if constexpr (requires { object.destroy(); })
            object.destroy();
        else
            IVwDestroyable::destroyByName(object);
    }

    void store(const runtime::Ref<T>& object) {
        if (_count < static_cast<int32_t>(_pool.size()))
            _pool[_count] = object;
        else
            _pool.push_back(object);
        ++_count;
    }
};

// The registered name: "velder.util.VwPool", or for a typed pool the element class's
// dotted name appended with its dots as underscores ("velder.util.VwPool_velder_math_VwPoint").
template <class T>
runtime::ClassInfo VwPool<T>::describeClass() {
    std::string name = "velder.util.VwPool";
    if constexpr (!std::is_same_v<T, runtime::Object>) {
        std::string element = T::staticClass().name();
        std::replace(element.begin(), element.end(), '.', '_');
        name += "_" + element;
    }
    runtime::ClassBuilder<Self> builder(name, &runtime::Object::staticClass());
    if constexpr (std::is_same_v<T, runtime::Object>)
        builder.template constructor<const runtime::ClassInfo*>();
    else
        builder.template constructor<>();
    return builder.accessors(RT_GETTER(length))
        .field(RT(_pool))
        .field(RT(_class))
        .field(RT(_count))
        .method(RT(get))
        .method(RT(put))
        .method(RT(putUnsafe))
        .method(RT(preAllocate))
        .method(RT(clear));
}

template <class T>
const runtime::ClassInfo& VwPool<T>::staticClass() {
    static const runtime::ClassInfo info = describeClass();
    return info;
}

}  // namespace velder
