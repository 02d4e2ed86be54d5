#pragma once
// Classes and property access by name.
//
// The rule for properties: a property with a setter keeps its storage protected, named after the
// property with a trailing underscore, and gives a public accessor named as the property. Reading
// costs a field read; writing from outside the class hierarchy goes through the setter, so it
// cannot be skipped by mistake (`sprite->alpha = 0.5` does not compile):
//
//     class VwSprite : public VwObject {
//     public:
//         RUNTIME_CLASS(VwSprite)
//         double alpha() const { return alpha_; }
//         virtual double set_alpha(double value);
//         runtime::Ref<VwAnimationController> animation;   // a plain field
//     protected:
//         double alpha_ = 1;
//     };
//
// Registration, at the end of the class's .cpp, names each member once; a property brings its
// setter (and getter) along as methods, and defaults are written only where they differ from
// what a missing argument gets (0, false, null, ""):
//
//     RUNTIME_DEFINE_CLASS(VwSprite) {
//         return runtime::ClassBuilder<Self>("velder.VwSprite", &VwObject::staticClass())
//             .constructor<double, double, runtime::Dynamic>()
//             .field(RT(animation))                 // "animation"
//             .property(RT_PROP(alpha))             // "alpha", and the method "set_alpha"
//             .accessors(RT_ACCESSORS(pixels))      // "pixels" through get_pixels and set_pixels
//             .method(RT(makeGraphic), {0, 0, -1})  // its colour defaults to white
//             .method(RT(update));
//     }
#include <bit>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "Convert.h"
#include "Dynamic.h"
#include "Error.h"
#include "Part.h"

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
        bool stored = true;                                      // false: a property without storage
        std::function<Dynamic(Object&)> load;                    // the stored value
        std::function<Dynamic(Object&, const Dynamic&)> store;   // stores, returns what was stored
        std::function<Dynamic(Object&)> getter;                  // get_<name>, when declared
        std::function<Dynamic(Object&, const Dynamic&)> setter;  // set_<name>, when declared
        std::function<Dynamic(Object&, const Args&)> invoke;     // methods
    };

    struct Static {
        std::string name;
        std::function<Dynamic()> load;
        std::function<void(const Dynamic&)> store;   // null: read-only
        std::function<Dynamic(const Args&)> invoke;  // static functions
    };

    using Factory = std::function<Ref<Object>(const Args&)>;

    const std::string& name() const { return name_; }
    const ClassInfo* base() const { return base_; }
    // This class, a base, or an interface that one of them declares.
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
    // Every registered class, in the order of their names.
    static std::vector<const ClassInfo*> all();
    static void registerClass(const ClassInfo& info);

private:
    template <class T>
    friend class ClassBuilder;

    void index();

    std::string name_;
    const ClassInfo* base_ = nullptr;
    std::vector<const ClassInfo*> interfaces_;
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
struct MethodTraits<R (*)(A...)> {
    using Params = std::tuple<A...>;
};

// What RT(name) passes after the member: calls of it by name, on a T (`call`) and on the class
// (`callStatic`, given a TypeTag<T>), with any leading part of its parameters. A method's
// registration learns from them how many arguments the C++ call needs, and a call by name passes
// only those given, so that the others take their C++ defaults. Fields ignore it.
template <class T>
struct TypeTag {
    using Class = T;
};

template <class L, class S>
struct CallProbe {
    L call;
    S callStatic;
};
template <class L, class S>
CallProbe(L, S) -> CallProbe<L, S>;

// A constructor's probe, called as a static is: it makes a T from any leading part of the
// constructor's parameters, and cannot be called with the others.
template <class T>
struct Construct {
    template <class... A>
        requires std::is_constructible_v<T, A...>
    Ref<Object> operator()(TypeTag<T>, A&&... a) const {
        return make<T>(static_cast<A&&>(a)...);
    }
};

template <class L, class First, class Params, size_t... I>
constexpr bool callsWith(std::index_sequence<I...>) {
    return std::is_invocable_v<L, First, std::tuple_element_t<I, Params>...>;
}

template <class L, class First, class Params, size_t... K>
constexpr uint64_t callCountsOf(std::index_sequence<K...>) {
    return ((callsWith<L, First, Params>(std::make_index_sequence<K>{}) ? uint64_t(1) << K : 0) | ...);
}

// The numbers of leading parameters of `Params` that a call can be given (the others taking their
// C++ defaults), as a set of bits: bit K for the first K.
template <class L, class First, class Params>
constexpr uint64_t callCounts() {
    constexpr uint64_t counts =
        callCountsOf<L, First, Params>(std::make_index_sequence<std::tuple_size_v<Params> + 1>{});
    static_assert(counts >> std::tuple_size_v<Params>, "the probe calls the member with all its parameters");
    return counts;
}

// A member known by its C++ type alone is called with every parameter.
template <class Params>
constexpr uint64_t allParameters = uint64_t(1) << std::tuple_size_v<Params>;

// How many leading parameters no call can do without.
constexpr size_t requiredOf(uint64_t counts) { return counts ? size_t(std::countr_zero(counts)) : 0; }

// An argument as a call by name holds it. A list that the method takes by (non-const) reference
// is the caller's array: what the method leaves in the list is written back into it.
template <class P>
struct Passed {
    Passed(const Args& args, size_t i, const Parameters& parameters) : value(argument<P>(args, i, parameters)) {}
    P&& get() { return static_cast<P&&>(value); }
    void writeBack() {}
    Plain<P> value;
};

template <class T>
struct Passed<std::vector<T>&> {
    Passed(const Args& args, size_t i, const Parameters& parameters)
        : array(i < args.size() ? args[i].asArray() : nullptr), value(argument<std::vector<T>>(args, i, parameters)) {}
    std::vector<T>& get() { return value; }
    void writeBack() {
        if (array) array->items = Convert<std::vector<T>>::to(value).asArray()->items;
    }
    Ref<Array> array;
    std::vector<T> value;
};

// How many arguments a call by name passes on: those up to the last one given that is not null,
// at most `arity`.
inline size_t argumentsGiven(const Args& args, size_t arity) {
    size_t n = std::min(args.size(), arity);
    while (n && args[n - 1].isNull()) --n;
    return n;
}

// Calls `call` with the first held arguments, then writes the lists back. The arguments are all
// converted, in order, before the call: one refused leaves everything as it was.
template <class Params, class F, size_t... I>
auto callWith(F& call, const Args& args, const Parameters& parameters, std::index_sequence<I...>) {
    std::tuple<Passed<std::tuple_element_t<I, Params>>...> passed{
        Passed<std::tuple_element_t<I, Params>>(args, I, parameters)...};
    auto result = call(std::get<I>(passed).get()...);
    (std::get<I>(passed).writeBack(), ...);
    return result;
}

// Calls `call` with the first K held arguments when K is one of `Counts` (see callCounts) and no
// fewer than those given; true when it did.
template <class Params, uint64_t Counts, size_t K, class F, class R>
bool callWithFirst(F& call, const Args& args, const Parameters& parameters, size_t given, R& result) {
    if constexpr ((Counts >> K) & 1) {
        if (K < given) return false;
        result = callWith<Params>(call, args, parameters, std::make_index_sequence<K>{});
        return true;
    } else {
        return false;
    }
}

template <class Params, uint64_t Counts, class F, class R, size_t... K>
void callWithFewest(F& call, const Args& args, const Parameters& parameters, R& result, std::index_sequence<K...>) {
    const size_t given = argumentsGiven(args, std::tuple_size_v<Params>);
    (void)(callWithFirst<Params, Counts, K>(call, args, parameters, given, result) || ...);
}

// Calls `call` with the arguments given, and as many more as the smallest of `Counts` that takes
// them all needs: the parameters after them take their C++ defaults. `call` gives one type of
// result whatever their number.
template <class Params, uint64_t Counts, class F>
auto callPassing(F&& call, const Args& args, const Parameters& parameters) {
    constexpr size_t arity = std::tuple_size_v<Params>;
    decltype(callWith<Params>(call, args, parameters, std::make_index_sequence<arity>{})) result{};
    callWithFewest<Params, Counts>(call, args, parameters, result, std::make_index_sequence<arity + 1>{});
    return result;
}

// A call's result as a dynamic value; null for none.
template <class F, class... A>
Dynamic resultOf(F& f, A&&... a) {
    if constexpr (std::is_void_v<decltype(f(static_cast<A&&>(a)...))>) {
        f(static_cast<A&&>(a)...);
        return {};
    } else {
        return toDynamic(f(static_cast<A&&>(a)...));
    }
}

}  // namespace detail

// Describes one class for the registry (see the opening comment for the RT_ lines).
template <class T>
class ClassBuilder {
public:
    ClassBuilder(std::string dottedName, const ClassInfo* base) {
        info_.name_ = std::move(dottedName);
        info_.base_ = base;
        if constexpr (std::is_default_constructible_v<T> && !std::is_abstract_v<T>)
            info_.emptyFactory_ = [](const Args&) -> Ref<Object> { return Ref<T>(new T()); };
    }

    // An interface the class implements without deriving from it in C++ (see instanceOf).
    ClassBuilder& implements(const ClassInfo& interface) {
        info_.interfaces_.push_back(&interface);
        return *this;
    }

    // Creation by name with these constructor parameter types; `defaults` fill missing ones, and
    // an argument without a default that is left out takes its type's missing value.
    // An abstract class has none: it cannot be made by name.
    template <class... A>
    ClassBuilder& constructor(Args defaults = {}) {
        if constexpr (!std::is_abstract_v<T>) {
            using Params = std::tuple<A...>;
            using Tag = detail::TypeTag<T>;
            constexpr uint64_t counts = detail::callCounts<detail::Construct<T>, Tag, Params>();
            info_.factory_ = [parameters = Parameters{labelOf("new"), std::move(defaults), detail::requiredOf(counts)}](
                                 const Args& args) {
                auto make = [](auto&&... a) { return detail::Construct<T>{}(Tag{}, static_cast<decltype(a)&&>(a)...); };
                return detail::callPassing<Params, counts>(make, args, parameters);
            };
        }
        return *this;
    }

    // A plain field, read and written directly in both modes.
    template <class F, class... Probe>
    ClassBuilder& field(std::string name, F T::*storage, Probe...) {
        info_.members_.push_back(storedMember(std::move(name), storage));
        return *this;
    }

    // A field with a setter (and a getter when given): PROPERTY mode routes through them, PLAIN
    // mode reaches the storage, and "set_<name>" ("get_<name>") are methods too.
    template <class F, class S, class G = std::nullptr_t>
    ClassBuilder& property(std::string name, F T::*storage, S setter, G getter = nullptr) {
        ClassInfo::Member m = storedMember(name, storage);
        m.kind = ClassInfo::Kind::Property;
        setAccessors(m, getter, setter);
        info_.members_.push_back(std::move(m));
        accessorMethods(name, getter, setter);
        return *this;
    }

    // A property without storage, through get_<name> (and set_<name>), which are methods too.
    // It exists only in PROPERTY mode.
    template <class G, class S = std::nullptr_t>
    ClassBuilder& accessors(std::string name, G getter, S setter = nullptr) {
        info_.members_.push_back(unstoredMember(name, getter, setter));
        accessorMethods(name, getter, setter);
        return *this;
    }

    // A read-only property without storage whose getter is named otherwise.
    template <class G>
    ClassBuilder& readOnly(std::string name, G getter) {
        info_.members_.push_back(unstoredMember(std::move(name), getter, nullptr));
        return *this;
    }

    // A method, read by name as a bound function value; `defaults` for parameters that a call by
    // name leaves out or gives as null before others it gives. Registered with RT, the parameters
    // after the arguments given take their C++ defaults; without, every parameter is needed. A
    // needed argument of a type without a neutral value (an object, a function, a class) that is
    // not given is refused.
    template <class M>
    ClassBuilder& method(std::string name, M method, Args defaults = {}) {
        using Params = typename detail::MethodTraits<M>::Params;
        auto call = [method](T& self, auto&&... a) -> decltype(auto) {
            return (self.*method)(static_cast<decltype(a)&&>(a)...);
        };
        return addMethod<Params, detail::allParameters<Params>>(std::move(name), call, std::move(defaults));
    }
    template <class M, class L, class S>
    ClassBuilder& method(std::string name, M, detail::CallProbe<L, S> probe, Args defaults = {}) {
        using Params = typename detail::MethodTraits<M>::Params;
        return addMethod<Params, detail::callCounts<L, T&, Params>()>(std::move(name), probe.call, std::move(defaults));
    }

    // A static variable, readable and writable by name.
    template <class F, class... Probe>
    ClassBuilder& staticField(std::string name, F* ptr, Probe...) {
        ClassInfo::Static s;
        s.name = std::move(name);
        s.load = [ptr] { return toDynamic(*ptr); };
        if constexpr (!std::is_const_v<F>)
            s.store = [ptr, label = labelOf(s.name)](const Dynamic& v) { *ptr = converted<Plain<F>>(v, label); };
        info_.statics_.push_back(std::move(s));
        return *this;
    }

    // A static variable with a setter: the variable is read and written by name directly,
    // and "set_<name>" is a static function.
    template <class F, class S>
    ClassBuilder& staticProperty(std::string name, F* ptr, S setter) {
        staticField(name, ptr);
        return staticFunction("set_" + name, setter);
    }

    // A name listed among the statics that is not read or written by name (a fixed class constant).
    ClassBuilder& staticName(std::string name) {
        ClassInfo::Static s;
        s.name = std::move(name);
        info_.statics_.push_back(std::move(s));
        return *this;
    }

    // A static function, read by name as a function value; its arguments as a method's.
    template <class R, class... A>
    ClassBuilder& staticFunction(std::string name, R (*fn)(A...), Args defaults = {}) {
        auto call = [fn](auto&&... a) -> R { return fn(static_cast<decltype(a)&&>(a)...); };
        return addStaticFunction<std::tuple<A...>, detail::allParameters<std::tuple<A...>>>(std::move(name), call,
                                                                                            std::move(defaults));
    }
    template <class R, class... A, class L, class S>
    ClassBuilder& staticFunction(std::string name, R (*)(A...), detail::CallProbe<L, S> probe, Args defaults = {}) {
        using Params = std::tuple<A...>;
        auto call = [callStatic = probe.callStatic](auto&&... a) -> decltype(auto) {
            return callStatic(detail::TypeTag<T>{}, static_cast<decltype(a)&&>(a)...);
        };
        return addStaticFunction<Params, detail::callCounts<S, detail::TypeTag<T>, Params>()>(std::move(name), call,
                                                                                              std::move(defaults));
    }

    // Finishes the description (once): methods follow the fields.
    operator ClassInfo() {
        for (auto& m : methods_) info_.members_.push_back(std::move(m));
        info_.index();
        return std::move(info_);
    }

private:
    // A member as errors name it: "velder.VwObject.x".
    std::string labelOf(const std::string& member) const { return info_.name_ + "." + member; }

    template <class Params, uint64_t Counts, class F>
    ClassBuilder& addMethod(std::string name, F call, Args defaults) {
        ClassInfo::Member m;
        m.name = std::move(name);
        m.kind = ClassInfo::Kind::Method;
        m.invoke = [call, parameters = Parameters{labelOf(m.name), std::move(defaults), detail::requiredOf(Counts)}](
                       Object& o, const Args& args) {
            auto& self = static_cast<T&>(o);
            auto onSelf = [&](auto&&... a) { return detail::resultOf(call, self, static_cast<decltype(a)&&>(a)...); };
            return detail::callPassing<Params, Counts>(onSelf, args, parameters);
        };
        methods_.push_back(std::move(m));
        return *this;
    }

    template <class Params, uint64_t Counts, class F>
    ClassBuilder& addStaticFunction(std::string name, F call, Args defaults) {
        ClassInfo::Static s;
        s.name = std::move(name);
        s.invoke = [call, parameters = Parameters{labelOf(s.name), std::move(defaults), detail::requiredOf(Counts)}](
                       const Args& args) {
            auto dynamic = [&](auto&&... a) { return detail::resultOf(call, static_cast<decltype(a)&&>(a)...); };
            return detail::callPassing<Params, Counts>(dynamic, args, parameters);
        };
        info_.statics_.push_back(std::move(s));
        return *this;
    }

    template <class F>
    ClassInfo::Member storedMember(std::string name, F T::*ptr) const {
        ClassInfo::Member m;
        m.name = std::move(name);
        m.load = [ptr](Object& o) { return toDynamic(static_cast<T&>(o).*ptr); };
        // A part lives in the object: it is changed through its own members, never replaced.
        if constexpr (isPart<F>) {
            m.store = [name = m.name](Object&, const Dynamic&) -> Dynamic { throw Error("Invalid field:" + name); };
        } else {
            m.store = [ptr, label = labelOf(m.name)](Object& o, const Dynamic& v) -> Dynamic {
                auto& slot = static_cast<T&>(o).*ptr;
                slot = converted<F>(v, label);
                return toDynamic(slot);
            };
        }
        return m;
    }

    template <class G, class S>
    ClassInfo::Member unstoredMember(std::string name, G getter, S setter) const {
        ClassInfo::Member m;
        m.name = std::move(name);
        m.kind = ClassInfo::Kind::Property;
        m.stored = false;
        setAccessors(m, getter, setter);
        return m;
    }

    template <class G, class S>
    void accessorMethods(const std::string& name, G getter, S setter) {
        if constexpr (!std::is_null_pointer_v<G>) method("get_" + name, getter);
        if constexpr (!std::is_null_pointer_v<S>) method("set_" + name, setter);
    }

    template <class G, class S>
    void setAccessors(ClassInfo::Member& m, G getter, S setter) const {
        if constexpr (!std::is_null_pointer_v<G>)
            m.getter = [getter](Object& o) { return toDynamic((static_cast<T&>(o).*getter)()); };
        if constexpr (!std::is_null_pointer_v<S>) {
            using Param = Plain<std::tuple_element_t<0, typename detail::MethodTraits<S>::Params>>;
            m.setter = [setter, label = labelOf(m.name)](Object& o, const Dynamic& v) -> Dynamic {
                auto& self = static_cast<T&>(o);
                if constexpr (std::is_void_v<typename detail::MethodTraits<S>::Result>) {
                    (self.*setter)(converted<Param>(v, label));
                    return v;
                } else {
                    return toDynamic((self.*setter)(converted<Param>(v, label)));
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
#define RUNTIME_CLASS(Type)    \
    RUNTIME_STATIC_CLASS(Type) \
    const ::runtime::ClassInfo& classInfo() const override { return staticClass(); }

// The entry of a class that is not an Object itself (an interface).
#define RUNTIME_STATIC_CLASS(Type)                    \
    using Self = Type;                                \
    static const ::runtime::ClassInfo& staticClass(); \
    static ::runtime::ClassInfo describeClass();

// Defines the registry entry: follow with a body that returns a ClassBuilder. The body is a
// member of the class, so it reaches protected storage.
#define RUNTIME_DEFINE_CLASS(Type)                                              \
    const ::runtime::ClassInfo& Type::staticClass() {                           \
        static const ::runtime::ClassInfo info = Type::describeClass();         \
        return info;                                                            \
    }                                                                           \
    static const ::runtime::ClassRegistrar registrar##Type(&Type::staticClass); \
    ::runtime::ClassInfo Type::describeClass()

// A member's name and what registers it, the name written once (see the opening comment).
#define RT(name)                                                                                                    \
#name, &Self::name, ::runtime::detail::CallProbe {                                                              \
        [](auto& self, auto&&... a) -> decltype(self.name(static_cast<decltype(a)&&>(a)...)) {                      \
            return self.name(static_cast<decltype(a)&&>(a)...);                                                     \
        },                                                                                                          \
            [](auto type, auto&&... a) -> decltype(decltype(type)::Class::name(static_cast<decltype(a)&&>(a)...)) { \
                return decltype(type)::Class::name(static_cast<decltype(a)&&>(a)...);                               \
            }                                                                                                       \
    }
#define RT_PROP(name) #name, &Self::name##_, &Self::set_##name
#define RT_PROP_GET(name) #name, &Self::name##_, &Self::set_##name, &Self::get_##name
#define RT_ACCESSORS(name) #name, &Self::get_##name, &Self::set_##name
#define RT_GETTER(name) #name, &Self::get_##name
