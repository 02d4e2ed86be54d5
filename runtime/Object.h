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
        if (link_ & HAS_WEAK_CELL) forgetWeakCell();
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

    // A part (see Part) is counted as its owner: holding it holds the owner.
    void retain() const noexcept { ++counted().refs_; }
    void release() const noexcept {
        const Object& object = counted();
        if (--object.refs_ == 0) delete &object;
    }
    int32_t refCount() const noexcept { return counted().refs_; }

    // Whether this object lives inside another one, made and freed with it.
    bool isPart() const noexcept { return (link_ >> DISTANCE_SHIFT) != 0; }
    // The object a part lives in; an object of its own is its own owner.
    // Reckoned on the address as a number: the compiler's bounds checks would take stepping back
    // out of the part for stepping out of an array.
    Object& owner() const noexcept {
        const auto self = reinterpret_cast<std::uintptr_t>(this);
        return *reinterpret_cast<Object*>(self - std::uintptr_t(link_ >> DISTANCE_SHIFT) * 8);
    }

protected:
    // Tells the owner that this part changed, when the owner watches it (Part::watch).
    void partChanged() {
        if (link_ & WATCHED) [[unlikely]]
            owner().onPartChanged(*this);
    }
    // What an owner does when a part it watches changes.
    virtual void onPartChanged(Object&) {}

private:
    template <class T>
    friend class Part;
    friend class WeakCell;

    static constexpr uint16_t WATCHED = 1, HAS_WEAK_CELL = 2;
    static constexpr int DISTANCE_SHIFT = 2;

    const Object& counted() const noexcept { return isPart() ? owner() : *this; }
    // Tells the Weak references to this object that it is gone (runtime/Weak.h).
    void forgetWeakCell() const noexcept;

    mutable int32_t refs_ = 0;
    // Bit 0: the owner watches this part (Part::watch). Bit 1: a Weak refers to this object.
    // Above them, for a part, its distance from the owner in 8-byte steps. Sixteen bits, so that
    // a subclass's first small fields take the rest of the word (a point's flags fit beside the count).
    mutable uint16_t link_ = 0;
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
