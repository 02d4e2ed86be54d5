#pragma once
#include <functional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "Convert.h"
#include "Dynamic.h"
#include "Error.h"

namespace runtime {

// PLAIN reads and writes stored fields; PROPERTY routes declared properties through get_/set_.
enum class FieldAccess { PLAIN, PROPERTY };

// One class as the object model sees it: dotted name, base, members in declaration
// order, statics and factories.
class ClassInfo {
public:
    enum class Kind { Field, Property, Method };

    struct Member {
        std::string name;
        Kind kind = Kind::Field;
        bool stored = true;                                   // false: a property without storage
        std::function<Dynamic(Object&)> load;                 // the stored value
        std::function<Dynamic(Object&, const Dynamic&)> store; // stores, returns what was stored
        std::function<Dynamic(Object&)> getter;               // get_<name>, when declared
        std::function<Dynamic(Object&, const Dynamic&)> setter; // set_<name>, when declared
        std::function<Dynamic(Object&, const Args&)> invoke;  // methods
    };

    struct Static {
        std::string name;
        std::function<Dynamic()> load;
        std::function<void(const Dynamic&)> store;  // null: read-only
        std::function<Dynamic(const Args&)> invoke;  // static functions
    };

    using Factory = std::function<Ref<Object>(const Args&)>;

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    bool isSubclassOf(const ClassInfo& other) const;

    // Own members only, fields first then methods, in declaration order.
    const std::vector<Member>& members() const { return members_; }
    const std::vector<Static>& statics() const { return statics_; }
    const Member* findOwn(std::string_view name) const;
    const Static* findStatic(std::string_view name) const;

    // Instance access through the chain of classes (see Object::readField).
    Dynamic read(Object& object, std::string_view name, FieldAccess access) const;
    Dynamic write(Object& object, std::string_view name, const Dynamic& value, FieldAccess access) const;
    void list(std::vector<std::string>& names) const;

    // Static access: unknown names read as null and ignore writes.
    Dynamic readStatic(std::string_view name) const;
    void writeStatic(std::string_view name, const Dynamic& value) const;

    // Creation from an argument list (missing or null arguments take defaults), or
    // empty, without the engine constructor's work. Null when the class cannot be made.
    Ref<Object> create(const Args& args = {}) const;
    Ref<Object> createEmpty() const;

    // The registry of every class by dotted name.
    static const ClassInfo* find(std::string_view dottedName);
    static void registerClass(const ClassInfo& info);

private:
    template <class T>
    friend class ClassBuilder;

    void index();

    std::string name_;
    const ClassInfo* base_ = nullptr;
    std::vector<Member> members_;
    std::vector<Static> statics_;
    std::vector<std::vector<uint16_t>> byLength_;  // member indices grouped by name length
    Factory factory_;
    Factory emptyFactory_;
};

namespace detail {

template <class M>
struct MethodTraits;
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...)> {
    using Result = R;
    using Class = C;
    using Params = std::tuple<A...>;
    static constexpr size_t arity = sizeof...(A);
};
template <class R, class C, class... A>
struct MethodTraits<R (C::*)(A...) const> : MethodTraits<R (C::*)(A...)> {};

template <class R, class... A>
struct FunctionTraits {
    static constexpr size_t arity = sizeof...(A);
};

template <class T, class M, size_t... I>
Dynamic callMethod(T& self, M method, const Args& args, const Args& defaults, std::index_sequence<I...>) {
    using Tr = MethodTraits<M>;
    using R = typename Tr::Result;
    if constexpr (std::is_void_v<R>) {
        (self.*method)(argument<std::tuple_element_t<I, typename Tr::Params>>(args, I, defaults)...);
        return {};
    } else {
        return toDynamic((self.*method)(argument<std::tuple_element_t<I, typename Tr::Params>>(args, I, defaults)...));
    }
}

template <class R, class... A, size_t... I>
Dynamic callFree(R (*fn)(A...), const Args& args, const Args& defaults, std::index_sequence<I...>) {
    if constexpr (std::is_void_v<R>) {
        fn(argument<A>(args, I, defaults)...);
        return {};
    } else {
        return toDynamic(fn(argument<A>(args, I, defaults)...));
    }
}

}  // namespace detail

// Describes one class for the registry:
//   ClassBuilder<VwObject>("velder.VwObject", &VwBasic::staticClass())
//       .constructor<double, double, double, double>()
//       .field("x", &VwObject::x, &VwObject::set_x) ...
template <class T>
class ClassBuilder {
public:
    ClassBuilder(std::string dottedName, const ClassInfo* base) {
        info_.name_ = std::move(dottedName);
        info_.base_ = base;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info_.emptyFactory_ = [](const Args&) -> Ref<Object> { return Ref<T>(new T()); };
    }

    // Creation by name with these constructor parameter types; `defaults` fill missing ones.
    template <class... A>
    ClassBuilder& constructor(Args defaults = {}) {
        info_.factory_ = [defaults = std::move(defaults)](const Args& args) -> Ref<Object> {
            return construct<A...>(args, defaults, std::index_sequence_for<A...>{});
        };
        return *this;
    }

    // A stored field, optionally with accessors used in PROPERTY mode (pass nullptr for none).
    template <class F, class G = std::nullptr_t, class S = std::nullptr_t>
    ClassBuilder& field(std::string name, F T::*ptr, S setter = nullptr, G getter = nullptr) {
        ClassInfo::Member m;
        m.name = std::move(name);
        m.kind = std::is_null_pointer_v<G> && std::is_null_pointer_v<S> ? ClassInfo::Kind::Field : ClassInfo::Kind::Property;
        m.load = [ptr](Object& o) { return toDynamic(static_cast<T&>(o).*ptr); };
        m.store = [ptr](Object& o, const Dynamic& v) {
            auto& slot = static_cast<T&>(o).*ptr;
            slot = Convert<F>::from(v);
            return toDynamic(slot);
        };
        setAccessors(m, getter, setter);
        info_.members_.push_back(std::move(m));
        return *this;
    }

    // A property without storage: it exists only in PROPERTY mode.
    template <class G, class S = std::nullptr_t>
    ClassBuilder& property(std::string name, G getter, S setter = nullptr) {
        ClassInfo::Member m;
        m.name = std::move(name);
        m.kind = ClassInfo::Kind::Property;
        m.stored = false;
        setAccessors(m, getter, setter);
        info_.members_.push_back(std::move(m));
        return *this;
    }

    // A method, read by name as a bound function value; `defaults` for optional parameters.
    template <class M>
    ClassBuilder& method(std::string name, M method, Args defaults = {}) {
        ClassInfo::Member m;
        m.name = std::move(name);
        m.kind = ClassInfo::Kind::Method;
        m.invoke = [method, defaults = std::move(defaults)](Object& o, const Args& args) {
            return detail::callMethod(static_cast<T&>(o), method, args, defaults,
                                      std::make_index_sequence<detail::MethodTraits<M>::arity>{});
        };
        methods_.push_back(std::move(m));
        return *this;
    }

    // A static variable, readable and writable by name.
    template <class F>
    ClassBuilder& staticField(std::string name, F* ptr) {
        ClassInfo::Static s;
        s.name = std::move(name);
        s.load = [ptr] { return toDynamic(*ptr); };
        if constexpr (!std::is_const_v<F>)
            s.store = [ptr](const Dynamic& v) { *ptr = Convert<Plain<F>>::from(v); };
        info_.statics_.push_back(std::move(s));
        return *this;
    }

    // A name listed among the statics that is not read or written by name (a fixed class constant).
    ClassBuilder& staticName(std::string name) {
        ClassInfo::Static s;
        s.name = std::move(name);
        info_.statics_.push_back(std::move(s));
        return *this;
    }

    // A static function, read by name as a function value.
    template <class R, class... A>
    ClassBuilder& staticFunction(std::string name, R (*fn)(A...), Args defaults = {}) {
        ClassInfo::Static s;
        s.name = std::move(name);
        s.invoke = [fn, defaults = std::move(defaults)](const Args& args) {
            return detail::callFree(fn, args, defaults, std::index_sequence_for<A...>{});
        };
        info_.statics_.push_back(std::move(s));
        return *this;
    }

    // Finishes the description (once): methods follow the fields.
    operator ClassInfo() {
        for (auto& m : methods_) info_.members_.push_back(std::move(m));
        info_.index();
        return std::move(info_);
    }

private:
    template <class... A, size_t... I>
    static Ref<Object> construct(const Args& args, const Args& defaults, std::index_sequence<I...>) {
        if constexpr (std::is_abstract_v<T>) {
            return nullptr;
        } else {
            return make<T>(argument<A>(args, I, defaults)...);
        }
    }

    template <class G, class S>
    static void setAccessors(ClassInfo::Member& m, G getter, S setter) {
        if constexpr (!std::is_null_pointer_v<G>)
            m.getter = [getter](Object& o) { return toDynamic((static_cast<T&>(o).*getter)()); };
        if constexpr (!std::is_null_pointer_v<S>) {
            using Param = std::tuple_element_t<0, typename detail::MethodTraits<S>::Params>;
            m.setter = [setter](Object& o, const Dynamic& v) -> Dynamic {
                auto& self = static_cast<T&>(o);
                if constexpr (std::is_void_v<typename detail::MethodTraits<S>::Result>) {
                    (self.*setter)(Convert<Plain<Param>>::from(v));
                    return v;
                } else {
                    return toDynamic((self.*setter)(Convert<Plain<Param>>::from(v)));
                }
            };
        }
    }

    ClassInfo info_;
    std::vector<ClassInfo::Member> methods_;
};

// Registers a class with the registry at start-up.
struct ClassRegistrar {
    explicit ClassRegistrar(const ClassInfo& (*get)()) { ClassInfo::registerClass(get()); }
};

// Front functions of the object model; a null object reads as null and ignores writes.
Dynamic getPropertyByName(Object* object, std::string_view name);
void setPropertyByName(Object* object, std::string_view name, const Dynamic& value);
Dynamic getFieldByName(Object* object, std::string_view name);
void setFieldByName(Object* object, std::string_view name, const Dynamic& value);
std::vector<std::string> fieldNames(Object* object);
// Whether an anonymous record has a field; objects of classes always answer false.
bool hasField(Object* object, std::string_view name);
bool instanceOf(const Object* object, const ClassInfo& cls);

}  // namespace runtime

// Declares a class's registry entry; use in a public section of every registered class.
#define RUNTIME_CLASS()                           \
    static const ::runtime::ClassInfo& staticClass(); \
    const ::runtime::ClassInfo& classInfo() const override { return staticClass(); }

// Defines the registry entry: follow with a body that returns a ClassBuilder.
#define RUNTIME_DEFINE_CLASS(Type)                                          \
    static ::runtime::ClassInfo describe##Type();                           \
    const ::runtime::ClassInfo& Type::staticClass() {                       \
        static const ::runtime::ClassInfo info = describe##Type();          \
        return info;                                                        \
    }                                                                       \
    static const ::runtime::ClassRegistrar registrar##Type(&Type::staticClass); \
    static ::runtime::ClassInfo describe##Type()
