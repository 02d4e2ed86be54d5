#pragma once
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <type_traits>

#include "Error.h"
#include "Object.h"

namespace runtime {

// What makes two function values the same listener: the receiver and the method,
// the free function, or the one lambda that copies share.
struct FunctionIdentity {
    const void* receiver = nullptr;
    uintptr_t key[2] = {0, 0};
    bool operator==(const FunctionIdentity&) const = default;
};

template <class Sig>
class Function;

// A callable value with identity. Bound methods keep their receiver alive.
template <class R, class... A>
class Function<R(A...)> {
public:
    using Signature = R(A...);

    Function() noexcept = default;
    Function(std::nullptr_t) noexcept {}

    // A free function: equal to itself.
    Function(R (*fn)(A...)) {
        if (!fn) return;
        call_ = std::make_shared<const std::function<R(A...)>>(fn);
        id_.key[0] = reinterpret_cast<uintptr_t>(fn);
        id_.key[1] = 1;
    }

    // A lambda or other callable: equal only to its own copies.
    template <class F>
    requires(!std::is_same_v<std::decay_t<F>, Function> && std::is_invocable_r_v<R, F&, A...> &&
             !std::is_pointer_v<std::decay_t<F>>) Function(F&& f)
        : call_(std::make_shared<const std::function<R(A...)>>(std::forward<F>(f))) {
        id_.key[0] = reinterpret_cast<uintptr_t>(call_.get());
        id_.key[1] = 2;
    }

    // A method bound to a receiver: equal to the same method bound to the same receiver.
    template <class T, class M>
    static Function bind(T* receiver, M method) {
        Function f;
        if (!receiver) return f;
        if constexpr (std::is_base_of_v<Object, T>) {
            f.call_ = std::make_shared<const std::function<R(A...)>>(
                [self = Ref<T>(receiver), method](A... a) -> R { return ((*self).*method)(std::forward<A>(a)...); });
        } else {
            f.call_ = std::make_shared<const std::function<R(A...)>>(
                [receiver, method](A... a) -> R { return (receiver->*method)(std::forward<A>(a)...); });
        }
        f.id_ = identityOf(receiver, method);
        return f;
    }

    // Wraps a callable under an identity given by the caller (adapters between signatures).
    template <class F>
    static Function withIdentity(F&& f, const FunctionIdentity& id) {
        Function r;
        r.call_ = std::make_shared<const std::function<R(A...)>>(std::forward<F>(f));
        r.id_ = id;
        return r;
    }

    template <class T, class M>
    static FunctionIdentity identityOf(const T* receiver, M method) {
        static_assert(sizeof(M) <= sizeof(FunctionIdentity::key));
        FunctionIdentity id;
        id.receiver = dynamic_cast_to_most_derived(receiver);
        std::memcpy(id.key, &method, sizeof(M));
        return id;
    }

    // A null function raises NULL_FUNCTION, out of line so that every call stays small.
    R operator()(A... a) const {
        if (!call_) throwNullFunction();
        return (*call_)(std::forward<A>(a)...);
    }
    explicit operator bool() const noexcept { return static_cast<bool>(call_); }
    bool operator==(const Function& o) const noexcept { return call_ == o.call_ || (call_ && o.call_ && id_ == o.id_); }
    bool operator==(std::nullptr_t) const noexcept { return !call_; }
    const FunctionIdentity& identity() const noexcept { return id_; }

private:
    template <class T>
    static const void* dynamic_cast_to_most_derived(const T* p) {
        if constexpr (std::is_polymorphic_v<T>)
            return dynamic_cast<const void*>(p);
        else
            return p;
    }

    std::shared_ptr<const std::function<R(A...)>> call_;
    FunctionIdentity id_;
};

// Shorthand for binding a method: bindMethod<void(int)>(this, &Foo::bar).
template <class Sig, class T, class M>
Function<Sig> bindMethod(T* receiver, M method) {
    return Function<Sig>::bind(receiver, method);
}

}  // namespace runtime
