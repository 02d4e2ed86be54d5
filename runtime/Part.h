#pragma once
#include <utility>

#include "Error.h"
#include "Object.h"

namespace runtime {

// An object made inside its owner and freed with it: no allocation of its own, and its count is
// the owner's, so that a Ref to the part keeps the owner (and so the part) alive. Reached as
// through a pointer (`sprite->scale->set(2, 2)`) and handed on as a Ref; it cannot be replaced,
// only changed.
template <class T>
class Part {
public:
    template <class... A>
    explicit Part(const Object& owner, A&&... args) : value_(std::forward<A>(args)...) {
        const auto distance = reinterpret_cast<const char*>(&value_) - reinterpret_cast<const char*>(&owner);
        // Parts are 8-byte aligned inside their owner; the link holds 14 bits of distance.
        if (distance <= 0 || distance % 8 != 0 || distance / 8 >= (1 << 14))
            throw Error("A part must lie within 128 KB after the start of its owner");
        value_.Object::link_ = static_cast<uint16_t>((distance / 8) << Object::DISTANCE_SHIFT);
    }
    Part(const Part&) = delete;
    Part& operator=(const Part&) = delete;

    T* get() const noexcept { return const_cast<T*>(&value_); }
    T* operator->() const noexcept { return get(); }
    T& operator*() const noexcept { return *get(); }
    template <class U>
    requires std::is_convertible_v<T*, U*>
    operator Ref<U>() const noexcept { return Ref<U>(get()); }

    // The owner's onPartChanged runs whenever the part calls partChanged.
    void watch() noexcept { value_.Object::link_ |= Object::WATCHED; }

    template <class U>
    bool operator==(const Ref<U>& o) const noexcept {
        return get() == o.get();
    }
    bool operator==(const T* o) const noexcept { return get() == o; }

private:
    T value_;
};

template <class T>
inline constexpr bool isPart = false;
template <class T>
inline constexpr bool isPart<Part<T>> = true;

}  // namespace runtime
