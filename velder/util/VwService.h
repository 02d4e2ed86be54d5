#pragma once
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

// One of VwG's services: a Ref to it, so that a game keeps every use of a Ref (a copy, a cast, a
// Dynamic, a function taking a Ref), with the reaches of its own. Reaching the service (->, * or
// reach()) before it exists either makes it, when VwG::initServices does (so that a game's objects
// can be made before the game, in the game's own unit test), or raises an error naming it, when only
// a game makes it. Testing it (`if (VwG::sound)`), comparing it, get() and a Ref taken of it reach
// nothing: they see what is there, as a Ref's would. A copy holds the same object and reaches it
// as the service does; assigning one keeps the service's name.
template <class T>
class VwService : public runtime::Ref<T> {
public:
    constexpr VwService(const char* name, MadeBy maker) : name_(name), maker_(maker) {}
    VwService(const VwService&) = default;
    VwService(VwService&&) = default;
    VwService& operator=(VwService service) { return *this = runtime::Ref<T>(std::move(service)); }
    VwService& operator=(runtime::Ref<T> service) {
        runtime::Ref<T>::operator=(std::move(service));
        return *this;
    }

    T* operator->() const { return reach().get(); }
    T& operator*() const { return *reach(); }
    const runtime::Ref<T>& reach() const {
        if (!*this) [[unlikely]] {
            if (maker_ == MadeBy::SERVICES) detail::makeServices();
            if (!*this) detail::refuseService(name_, maker_);
        }
        return *this;
    }

private:
    const char* name_;
    MadeBy maker_;
};

}  // namespace velder

// By name a service reads and is written as the Ref it is: reading makes nothing.
template <class T>
struct runtime::Convert<velder::VwService<T>> : runtime::Convert<runtime::Ref<T>> {};
