#pragma once
#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <utility>

#include "Function.h"
#include "Object.h"

namespace runtime {

// The shared note that an object is still there, held by every Weak to it and cleared by the
// object's destructor.
class WeakCell {
public:
    // The cell of the object, made on first use; null for null.
    static WeakCell* of(const Object* object);
    // Called by the destructor of an object that has a cell.
    static void objectGone(const Object* object) noexcept;

    bool alive() const noexcept { return object_ != nullptr; }
    void retain() noexcept { ++weakRefs_; }
    void release() noexcept;

private:
    explicit WeakCell(const Object* object) : object_(object) {}

    const Object* object_;
    int32_t weakRefs_ = 1;
};

// A reference that does not keep its object alive and reads null once the object is gone:
// the back reference from one object to another that may go first, such as a frame to its
// graphic or a tween to its manager.
template <class T>
class Weak {
public:
    Weak() noexcept = default;
    Weak(std::nullptr_t) noexcept {}
    Weak(T* p) : p_(p), cell_(WeakCell::of(p)) {}
    Weak(const Ref<T>& r) : Weak(r.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Weak(const Ref<U>& r) : Weak(static_cast<T*>(r.get())) {}
    Weak(const Weak& o) noexcept : p_(o.p_), cell_(o.cell_) {
        if (cell_) cell_->retain();
    }
    Weak(Weak&& o) noexcept : p_(std::exchange(o.p_, nullptr)), cell_(std::exchange(o.cell_, nullptr)) {}
    ~Weak() {
        if (cell_) cell_->release();
    }

    Weak& operator=(Weak o) noexcept {
        std::swap(p_, o.p_);
        std::swap(cell_, o.cell_);
        return *this;
    }

    // The object, or null once it is gone.
    T* get() const noexcept { return cell_ && cell_->alive() ? p_ : nullptr; }
    Ref<T> lock() const noexcept { return Ref<T>(get()); }
    T* operator->() const noexcept { return get(); }
    explicit operator bool() const noexcept { return get() != nullptr; }

    bool operator==(const Weak& o) const noexcept { return get() == o.get(); }
    template <class U>
    bool operator==(const Ref<U>& o) const noexcept {
        return get() == o.get();
    }
    bool operator==(const T* o) const noexcept { return get() == o; }
    bool operator==(std::nullptr_t) const noexcept { return get() == nullptr; }

private:
    T* p_ = nullptr;
    WeakCell* cell_ = nullptr;
};

namespace detail {

template <class Sig>
struct WeakBinder;

template <class R, class... A>
struct WeakBinder<R(A...)> {
    template <class T, class M>
    static Function<R(A...)> bind(T* receiver, M method) {
        if (!receiver) return nullptr;
        return Function<R(A...)>::withIdentity(
            [weak = Weak<T>(receiver), method](A... a) -> R {
                T* self = weak.get();
                if (!self) return R();
                Ref<T> keep(self);  // for the length of the call
                return (self->*method)(std::forward<A>(a)...);
            },
            Function<R(A...)>::identityOf(receiver, method));
    }
};

}  // namespace detail

// A method bound to a receiver that it does not keep alive: once the receiver has gone, a call
// does nothing (and gives R's default). It equals bindMethod of the same method and receiver,
// so a listener added one way is removed the other; the receiver's destructor can remove it so.
template <class Sig, class T, class M>
Function<Sig> bindWeakMethod(T* receiver, M method) {
    return detail::WeakBinder<Sig>::bind(receiver, method);
}

}  // namespace runtime
