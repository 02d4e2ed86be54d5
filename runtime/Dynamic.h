#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

#include "Function.h"
#include "Object.h"

namespace runtime {

class Array;
class Record;
class Dynamic;

using Args = std::vector<Dynamic>;
// A function value called with dynamic arguments (methods read by name, callbacks in records).
using DynFunction = Function<Dynamic(const Args&)>;

// A value of any type the engine passes around untyped: null, bool, Int, Float,
// text, an object, a function, an array or an anonymous record.
class Dynamic {
public:
    enum class Type { Null, Bool, Int, Float, String, Object, Function, Array, Record };

    Dynamic() noexcept = default;
    Dynamic(std::nullptr_t) noexcept {}
    Dynamic(bool b) : v_(b) {}
    Dynamic(int32_t i) : v_(i) {}
    Dynamic(double f) : v_(f) {}
    Dynamic(const char* s) : v_(std::string(s)) {}
    Dynamic(std::string s) : v_(std::move(s)) {}
    Dynamic(std::string_view s) : v_(std::string(s)) {}
    Dynamic(DynFunction f);
    Dynamic(Ref<Array> a);
    Dynamic(Ref<Record> r);
    template <class T>
    requires std::is_base_of_v<Object, T> &&
        (!std::is_base_of_v<Array, T>)&&(!std::is_base_of_v<Record, T>)Dynamic(Ref<T> o)
        : Dynamic(Ref<Object>(std::move(o)), ObjectTag{}) {}
    template <class T>
    requires std::is_base_of_v<Object, T> Dynamic(T* o) : Dynamic(Ref<T>(o)) {}

    // Integral types other than Int are rejected, so a colour or size must say what it is.
    template <class T>
    requires std::is_integral_v<T> &&(!std::is_same_v<T, bool>)&&(!std::is_same_v<T, int32_t>)Dynamic(T) = delete;

    Type type() const noexcept { return static_cast<Type>(v_.index()); }
    bool isNull() const noexcept { return type() == Type::Null; }
    bool isBool() const noexcept { return type() == Type::Bool; }
    bool isInt() const noexcept { return type() == Type::Int; }
    bool isFloat() const noexcept { return type() == Type::Float; }
    bool isNumber() const noexcept { return isInt() || isFloat(); }
    bool isString() const noexcept { return type() == Type::String; }
    bool isObject() const noexcept { return type() == Type::Object; }
    bool isFunction() const noexcept { return type() == Type::Function; }
    bool isArray() const noexcept { return type() == Type::Array; }
    bool isRecord() const noexcept { return type() == Type::Record; }

    // Conversions; a value of another type gives the neutral value (false, 0, NaN for toFloat of non-numbers is 0).
    bool toBool() const noexcept;
    int32_t toInt() const noexcept;  // Floats truncate as the number helpers do
    double toFloat() const noexcept;
    std::string toString() const;  // the text form: "null", "true", "%.15g", records as { a : 1 }

    const std::string& asString() const;  // empty for non-text
    Ref<Object> asObject() const;         // objects, arrays and records alike
    template <class T>
    Ref<T> as() const {
        return Ref<T>(dynamic_cast<T*>(asObject().get()));
    }
    DynFunction asFunction() const;
    Ref<Array> asArray() const;
    Ref<Record> asRecord() const;

    // Calls a function value; null when it is not one.
    Dynamic call(const Args& args = {}) const;

    // Numbers compare by value, texts by content, everything else by identity.
    bool operator==(const Dynamic& o) const;

private:
    friend class ValuePrinter;
    friend class FlatRelease;

    struct ObjectTag {};
    Dynamic(Ref<Object> o, ObjectTag);  // arrays and records keep their kind whatever the static type
    // The array or record held, without counting it; null for any other value.
    Object* container() const noexcept;

    std::variant<std::monostate, bool, int32_t, double, std::string, Ref<Object>, DynFunction, Ref<Array>, Ref<Record>>
        v_;
};

// A growable list of dynamic values, shared by reference.
class Array : public Object {
public:
    using Self = Array;
    static const ClassInfo& staticClass();
    static ClassInfo describeClass();
    const ClassInfo& classInfo() const override { return staticClass(); }

    Array() = default;
    Array(std::vector<Dynamic> items) : items(std::move(items)) {}
    ~Array() override;
    // Each value once: where the text comes back to an array or record it is inside, "[...]" or
    // "{...}" stands for it. Nesting of any depth prints.
    std::string toString() const override;

    std::vector<Dynamic> items;
};

// An anonymous record: named values in insertion order, shared by reference.
class Record : public Object {
public:
    using Self = Record;
    static const ClassInfo& staticClass();
    static ClassInfo describeClass();
    const ClassInfo& classInfo() const override { return staticClass(); }

    Record() = default;
    Record(std::initializer_list<std::pair<std::string, Dynamic>> fields);
    // Takes the fields in order, in time linear in their number; a repeated key keeps its first
    // place and its last value, as set would.
    explicit Record(std::vector<std::pair<std::string, Dynamic>> fields);
    ~Record() override;

    bool has(std::string_view key) const { return find(key) != nullptr; }
    Dynamic get(std::string_view key) const;
    void set(std::string_view key, Dynamic value);
    bool remove(std::string_view key);
    const std::vector<std::pair<std::string, Dynamic>>& fields() const { return fields_; }
    void clear() { fields_.clear(); }

    std::string toString() const override;  // as Array's: each value once
    Dynamic readField(std::string_view name, FieldAccess access) override;
    Dynamic writeField(std::string_view name, const Dynamic& value, FieldAccess access) override;
    void listFields(std::vector<std::string>& names) const override;

private:
    friend class FlatRelease;

    const Dynamic* find(std::string_view key) const;

    std::vector<std::pair<std::string, Dynamic>> fields_;
};

inline Ref<Record> record(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    return make<Record>(fields);
}

}  // namespace runtime
