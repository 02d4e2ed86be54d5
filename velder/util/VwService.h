#pragma once
#include <cstddef>
#include <type_traits>
#include <utility>

#include "runtime/Convert.h"
#include "runtime/Object.h"

namespace velder {

// Who makes one of VwG's services: VwG::initServices (the graphics cache, the log, the world bounds
// and the rest a game needs before it has a size), or a game as it starts (its camera, keyboard,
// sound, ...).
enum class MadeBy { SERVICES, GAME };

namespace detail {
// VwG::initServices, out of line: this header stands below VwG's.
void makeServices();
// The error for a service that is still null when it is reached.
[[noreturn]] void refuseService(const char* name, MadeBy maker);
}  // namespace detail

// One of VwG's services. Reaching it (->, * or as a reference) before it exists either makes it,
// when VwG::initServices does (so that a game's objects can be made before the game, in the game's
// own unit test), or raises an error naming it, when only a game makes it. Testing it
// (`if (VwG::sound)`), comparing it and get() reach nothing: they see what is there.
template <class T>
class VwService {
public:
    constexpr VwService(const char* name, MadeBy maker) : name_(name), maker_(maker) {}
    VwService(const VwService&) = delete;
    VwService& operator=(const VwService&) = delete;
    VwService& operator=(runtime::Ref<T> service) {
        service_ = std::move(service);
        return *this;
    }

    T* get() const { return service_.get(); }
    explicit operator bool() const { return service_ != nullptr; }
    template <class U>
    bool operator==(const runtime::Ref<U>& other) const {
        return service_ == other;
    }
    bool operator==(const T* other) const { return service_ == other; }
    bool operator==(std::nullptr_t) const { return service_ == nullptr; }

    T* operator->() const { return reach().get(); }
    T& operator*() const { return *reach(); }
    operator const runtime::Ref<T>&() const { return reach(); }
    template <class U>
    requires(std::is_convertible_v<T*, U*> && !std::is_same_v<T, U>) operator runtime::Ref<U>() const {
        return reach();
    }

private:
    const runtime::Ref<T>& reach() const {
        if (!service_) [[unlikely]] {
            if (maker_ == MadeBy::SERVICES) detail::makeServices();
            if (!service_) detail::refuseService(name_, maker_);
        }
        return service_;
    }

    runtime::Ref<T> service_;
    const char* name_;
    MadeBy maker_;
};

}  // namespace velder

// By name a service reads as what it holds (nothing is made) and is written as its object is.
template <class T>
struct runtime::Convert<velder::VwService<T>> : runtime::Convert<runtime::Ref<T>> {
    static Dynamic to(const velder::VwService<T>& service) { return Dynamic(runtime::Ref<T>(service.get())); }
};
