/*
 * Implements the dynamic value's conversions, accessors and equality, along with the shared Array
 * and Record containers it can hold. Every switch reads the variant's index as a Type, so the
 * order of alternatives in v_ must match the Type enum. Array and Record print through
 * ValuePrinter, which walks nested containers with its own stack and a per-thread set of open
 * containers. They are destroyed through FlatRelease, which first pulls out the nested containers
 * held only there. Records keep their fields in insertion order and find keys by linear scan.
 */
#include "Dynamic.h"

#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "ClassInfo.h"
#include "Number.h"

namespace runtime {

// An Object reference that is really an Array or Record is stored under that alternative, so
// type() reports Array or Record and container() finds it. A null reference stores nothing and
// leaves the value Null.
Dynamic::Dynamic(Ref<Object> o, ObjectTag) {
    if (auto a = cast<Array>(o))
        v_ = std::move(a);
    else if (auto r = cast<Record>(o))
        v_ = std::move(r);
    else if (o)
        v_ = std::move(o);
}

// Null functions, arrays and records also leave the value Null, so a Function, Array or Record
// type always holds a non-null reference, which toString, container() and call rely on.
Dynamic::Dynamic(DynFunction f) {
    if (f) v_ = std::move(f);
}
Dynamic::Dynamic(Ref<Array> a) {
    if (a) v_ = std::move(a);
}
Dynamic::Dynamic(Ref<Record> r) {
    if (r) v_ = std::move(r);
}

// Only bools and numbers can be true: a non-empty string or any object gives false, while Float
// 0.5 gives true.
bool Dynamic::toBool() const noexcept {
    switch (type()) {
        case Type::Bool:
            return std::get<bool>(v_);
        case Type::Int:
            return std::get<int32_t>(v_) != 0;
        case Type::Float:
            return std::get<double>(v_) != 0.0;
        default:
            return false;
    }
}

int32_t Dynamic::toInt() const noexcept {
    switch (type()) {
        case Type::Int:
            return std::get<int32_t>(v_);
        case Type::Float:
            return runtime::toInt(std::get<double>(v_));
        case Type::Bool:
            return std::get<bool>(v_) ? 1 : 0;
        default:
            return 0;
    }
}

double Dynamic::toFloat() const noexcept {
    switch (type()) {
        case Type::Int:
            // Every int32_t converts to double exactly.
            return std::get<int32_t>(v_);
        case Type::Float:
            return std::get<double>(v_);
        case Type::Bool:
            return std::get<bool>(v_) ? 1.0 : 0.0;
        default:
            return 0.0;
    }
}

std::string Dynamic::toString() const {
    switch (type()) {
        case Type::Null:
            return "null";
        case Type::Bool:
            return std::get<bool>(v_) ? "true" : "false";
        case Type::Int:
            return std::to_string(std::get<int32_t>(v_));
        case Type::Float:
            return formatFloat(std::get<double>(v_));
        case Type::String:
            return std::get<std::string>(v_);
        case Type::Function:
            return "<function>";
        case Type::Object:
            return std::get<Ref<Object>>(v_)->toString();
        // Only Array and Record reach here, and container() is non-null for both.
        default:
            return container()->toString();
    }
}

// Gives a raw pointer without touching the count, valid only while this value holds the reference.
Object* Dynamic::container() const noexcept {
    if (isArray()) return std::get<Ref<Array>>(v_).get();
    if (isRecord()) return std::get<Ref<Record>>(v_).get();
    return nullptr;
}

const std::string& Dynamic::asString() const {
    // A static empty string lets a non-text value still return a reference that outlives the call.
    static const std::string empty;
    return isString() ? std::get<std::string>(v_) : empty;
}

Ref<Object> Dynamic::asObject() const {
    switch (type()) {
        case Type::Object:
            return std::get<Ref<Object>>(v_);
        case Type::Array:
            return std::get<Ref<Array>>(v_);
        case Type::Record:
            return std::get<Ref<Record>>(v_);
        default:
            return nullptr;
    }
}

DynFunction Dynamic::asFunction() const { return isFunction() ? std::get<DynFunction>(v_) : DynFunction(); }

Ref<Array> Dynamic::asArray() const { return as<Array>(); }

Ref<Record> Dynamic::asRecord() const { return as<Record>(); }

// A non-function gives Null instead of throwing, and a stored function is never null, so
// throwNullFunction is not reached from here.
Dynamic Dynamic::call(const Args& args) const { return isFunction() ? std::get<DynFunction>(v_)(args) : Dynamic(); }

bool Dynamic::operator==(const Dynamic& o) const {
    // Int against Float compares as doubles: Int 2 equals Float 2.0.
    if (isNumber() && o.isNumber()) {
        if (isInt() && o.isInt()) return std::get<int32_t>(v_) == std::get<int32_t>(o.v_);
        return toFloat() == o.toFloat();
    }
    if (type() != o.type()) {
        // The first asObject test stops two non-object values of different types, such as a string
        // and a bool, from comparing equal through two null references.
        return asObject() && asObject() == o.asObject();
    }
    switch (type()) {
        case Type::Null:
            return true;
        case Type::Bool:
            return std::get<bool>(v_) == std::get<bool>(o.v_);
        case Type::String:
            return std::get<std::string>(v_) == std::get<std::string>(o.v_);
        case Type::Function:
            return std::get<DynFunction>(v_) == std::get<DynFunction>(o.v_);
        default:
            return asObject() == o.asObject();
    }
}

// Writes arrays and records as text, each value once and without recursion, so that a value that
// holds itself prints, and nesting of any depth prints without using up the stack.
class ValuePrinter {
public:
    explicit ValuePrinter(std::string& out) : out_(out) {}
    ValuePrinter(const ValuePrinter&) = delete;
    ValuePrinter& operator=(const ValuePrinter&) = delete;
    // If a toString throws mid-print, the containers still on the stack are dropped from the
    // thread's open set; otherwise later printing would show them as "[...]".
    ~ValuePrinter() {
        for (const Frame& frame : stack_) open().erase(frame.container);  // when a toString throws
    }

    // enter may only write text (for an empty or already open container) and push no frame, in
    // which case the loop never runs.
    void print(const Object& container) {
        enter(container);
        while (!stack_.empty()) step();
    }

private:
    struct Frame {
        const Object* container;
        const Array* array;  // else a record
        // Index of the next item or field to write; once past the end, the step closes the frame.
        size_t next = 0;
    };

    // The containers being printed on this thread. Nested printings share them, so a cycle that
    // runs through an object's own toString is caught too.
    static std::unordered_set<const Object*>& open() {
        thread_local std::unordered_set<const Object*> containers;
        return containers;
    }

    void value(const Dynamic& v) {
        // Nested arrays and records become frames rather than recursive calls; other values use
        // toString, and an Object's toString may start a nested printer that shares the open set.
        if (const Object* container = v.container())
            enter(*container);
        else
            out_ += v.toString();
    }

    void enter(const Object& container) {
        const auto* array = dynamic_cast<const Array*>(&container);
        // A container already being printed writes a placeholder, so an array holding itself
        // prints as "[[...]]". Empty containers write their brackets and never enter the set.
        if (open().count(&container)) {
            out_ += array ? "[...]" : "{...}";
            return;
        }
        const bool empty = array ? array->items.empty() : static_cast<const Record&>(container).fields().empty();
        if (empty) {
            out_ += array ? "[]" : "{}";
            return;
        }
        out_ += array ? "[" : "{ ";
        open().insert(&container);
        stack_.push_back({&container, array});
    }

    void step() {
        // frame is not touched after value(), because enter may push a frame and move the vector's
        // storage.
        Frame& frame = stack_.back();
        // For items [1,2]: step 0 writes "1", step 1 writes ",2", and step 2 writes "]", which
        // gives "[1,2]".
        const size_t i = frame.next++;
        if (frame.array) {
            if (i < frame.array->items.size()) {
                if (i) out_ += ",";
                value(frame.array->items[i]);
                return;
            }
        } else if (const auto& fields = static_cast<const Record*>(frame.container)->fields(); i < fields.size()) {
            if (i) out_ += ", ";
            out_ += fields[i].first + " : ";
            value(fields[i].second);
            return;
        }
        out_ += frame.array ? "]" : " }";
        open().erase(frame.container);
        stack_.pop_back();
    }

    std::string& out_;
    std::vector<Frame> stack_;
};

// Letting go of a value nested deeply would free each level inside the one above it and use up the
// stack: the arrays and records that die with a container are taken out of it first and freed one
// after another.
class FlatRelease {
public:
    template <class Container>
    static void run(Container& container) {
        std::vector<Dynamic> dying;
        takeFrom(container, dying);
        while (!dying.empty()) {
            // At the end of each pass, last is freed after its own shared-once children were taken
            // out, so each destructor finds no deep nesting left to free.
            const Dynamic last = std::move(dying.back());
            dying.pop_back();
            if (last.isArray())
                takeFrom(*std::get<Ref<Array>>(last.v_), dying);
            else
                takeFrom(*std::get<Ref<Record>>(last.v_), dying);
        }
    }

private:
    static void takeFrom(Array& array, std::vector<Dynamic>& dying) {
        for (Dynamic& item : array.items) take(item, dying);
    }
    static void takeFrom(Record& record, std::vector<Dynamic>& dying) {
        for (auto& field : record.fields_) take(field.second, dying);
    }
    static void take(Dynamic& v, std::vector<Dynamic>& dying) {
        // A container with a count other than 1 is left in place; only those at count 1 are moved
        // out, leaving Null behind.
        if (const Object* container = v.container(); container && container->refCount() == 1)
            dying.push_back(std::exchange(v, Dynamic()));
    }
};

RUNTIME_DEFINE_CLASS(Array) { return runtime::ClassBuilder<Self>("Array", &Object::staticClass()); }

Array::~Array() { FlatRelease::run(*this); }

std::string Array::toString() const {
    std::string s;
    ValuePrinter(s).print(*this);
    return s;
}

RUNTIME_DEFINE_CLASS(Record) { return runtime::ClassBuilder<Self>("Record", &Object::staticClass()); }

// Goes through set, so a repeated key keeps its first place and takes its last value, at a cost
// quadratic in the number of fields.
Record::Record(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    for (const auto& [k, v] : fields) set(k, v);
}

Record::Record(std::vector<std::pair<std::string, Dynamic>> fields) {
    // The map's views point into the strings in fields_, so fields_ must not reallocate; for a:1,
    // b:2, a:3 the record becomes a:3, b:2.
    std::unordered_map<std::string_view, size_t> places;
    places.reserve(fields.size());
    fields_.reserve(fields.size());
    for (auto& field : fields) {
        if (auto place = places.find(field.first); place != places.end()) {
            fields_[place->second].second = std::move(field.second);
        } else {
            fields_.push_back(std::move(field));  // reserved: the keys already indexed stay put
            places.emplace(fields_.back().first, fields_.size() - 1);
        }
    }
}

// Scans in order and returns the first match; set and both constructors keep keys unique.
const Dynamic* Record::find(std::string_view key) const {
    for (const auto& [k, v] : fields_)
        if (k == key) return &v;
    return nullptr;
}

Dynamic Record::get(std::string_view key) const {
    const Dynamic* v = find(key);
    return v ? *v : Dynamic();
}

void Record::set(std::string_view key, Dynamic value) {
    // The const_cast writes through a field of this non-const record.
    if (auto* v = const_cast<Dynamic*>(find(key)))
        *v = std::move(value);
    else
        fields_.emplace_back(std::string(key), std::move(value));
}

bool Record::remove(std::string_view key) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (it->first == key) {
            // erase shifts the later fields down, so the order of the others is kept.
            fields_.erase(it);
            return true;
        }
    return false;
}

Record::~Record() { FlatRelease::run(*this); }

std::string Record::toString() const {
    std::string s;
    ValuePrinter(s).print(*this);
    return s;
}

Dynamic Record::readField(std::string_view name, FieldAccess) { return get(name); }

// Returns the value as written, which lets the caller chain the assignment.
Dynamic Record::writeField(std::string_view name, const Dynamic& value, FieldAccess) {
    set(name, value);
    return value;
}

void Record::listFields(std::vector<std::string>& names) const {
    // Appends to names without clearing what the caller already put there.
    for (const auto& f : fields_) names.push_back(f.first);
}

}  // namespace runtime
