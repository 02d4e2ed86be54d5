#pragma once
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace runtime {

class ClassInfo;
class Dynamic;
class WeakCell;
enum class FieldAccess;

// Base of every class shared by reference: an intrusive, non-atomic count.
class Object {
public:
    Object() = default;
    Object(const Object&) {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object() {
        if (hasWeakCell_) forgetWeakCell();
    }

    static const ClassInfo& staticClass();
    virtual const ClassInfo& classInfo() const;

    // Runs after construction, where virtual calls reach the most-derived class.
    virtual void init() {}

    virtual std::string toString() const;

    // Property access by name; the class registry answers for every registered class.
    virtual Dynamic readField(std::string_view name, FieldAccess access);
    virtual Dynamic writeField(std::string_view name, const Dynamic& value, FieldAccess access);
    virtual void listFields(std::vector<std::string>& names) const;

    void retain() const noexcept { ++refs_; }
    void release() const noexcept {
        if (--refs_ == 0) delete this;
    }
    int32_t refCount() const noexcept { return refs_; }

private:
    friend class WeakCell;
    // Tells the Weak references to this object that it is gone (runtime/Weak.h).
    void forgetWeakCell() const noexcept;

    mutable int32_t refs_ = 0;
    mutable bool hasWeakCell_ = false;
};

// Strong pointer to an Object. The count is reached through Object by qualified name, so
// that a class may have members of its own named retain or release (an input's release).
template <class T>
class Ref {
public:
    Ref() noexcept = default;
    Ref(std::nullptr_t) noexcept {}
    explicit Ref(T* p) noexcept : p_(p) {
        if (p_) p_->Object::retain();
    }
    Ref(const Ref& o) noexcept : Ref(o.p_) {}
    Ref(Ref&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(const Ref<U>& o)
    noexcept : Ref(o.get()) {}
    template <class U>
    requires std::is_convertible_v<U*, T*> Ref(Ref<U>&& o)
    noexcept : p_(o.detach()) {}
    ~Ref() {
        if (p_) p_->Object::release();
    }

    Ref& operator=(Ref o) noexcept {
        std::swap(p_, o.p_);
        return *this;
    }

    T* get() const noexcept { return p_; }
    T* operator->() const noexcept { return p_; }
    T& operator*() const noexcept { return *p_; }
    explicit operator bool() const noexcept { return p_ != nullptr; }
    T* detach() noexcept { return std::exchange(p_, nullptr); }

    template <class U>
    bool operator==(const Ref<U>& o) const noexcept {
        return p_ == o.get();
    }
    bool operator==(const T* o) const noexcept { return p_ == o; }
    bool operator==(std::nullptr_t) const noexcept { return p_ == nullptr; }

private:
    T* p_ = nullptr;
};

// Constructs, then runs the virtual init hook so it reaches the most-derived class.
template <class T, class... A>
Ref<T> make(A&&... args) {
    Ref<T> r(new T(std::forward<A>(args)...));
    r->init();
    return r;
}

// A checked downcast: null when the object is not a T.
template <class T, class U>
Ref<T> cast(const Ref<U>& o) noexcept {
    return Ref<T>(dynamic_cast<T*>(o.get()));
}

}  // namespace runtime

template <class T>
struct std::hash<runtime::Ref<T>> {
    size_t operator()(const runtime::Ref<T>& r) const noexcept { return std::hash<T*>()(r.get()); }
};
