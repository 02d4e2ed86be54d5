#include "Dynamic.h"

#include <string_view>
#include <unordered_map>

#include "ClassInfo.h"
#include "Number.h"

namespace runtime {

Dynamic::Dynamic(Ref<Object> o, ObjectTag) {
    if (auto a = cast<Array>(o))
        v_ = std::move(a);
    else if (auto r = cast<Record>(o))
        v_ = std::move(r);
    else if (o)
        v_ = std::move(o);
}

Dynamic::Dynamic(DynFunction f) {
    if (f) v_ = std::move(f);
}
Dynamic::Dynamic(Ref<Array> a) {
    if (a) v_ = std::move(a);
}
Dynamic::Dynamic(Ref<Record> r) {
    if (r) v_ = std::move(r);
}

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
        default:
            return asObject()->toString();
    }
}

const std::string& Dynamic::asString() const {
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

Dynamic Dynamic::call(const Args& args) const { return isFunction() ? std::get<DynFunction>(v_)(args) : Dynamic(); }

bool Dynamic::operator==(const Dynamic& o) const {
    if (isNumber() && o.isNumber()) {
        if (isInt() && o.isInt()) return std::get<int32_t>(v_) == std::get<int32_t>(o.v_);
        return toFloat() == o.toFloat();
    }
    if (type() != o.type()) {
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

RUNTIME_DEFINE_CLASS(Array) { return runtime::ClassBuilder<Self>("Array", &Object::staticClass()); }

std::string Array::toString() const {
    std::string s = "[";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i) s += ",";
        s += items[i].toString();
    }
    return s + "]";
}

RUNTIME_DEFINE_CLASS(Record) { return runtime::ClassBuilder<Self>("Record", &Object::staticClass()); }

Record::Record(std::initializer_list<std::pair<std::string, Dynamic>> fields) {
    for (const auto& [k, v] : fields) set(k, v);
}

Record::Record(std::vector<std::pair<std::string, Dynamic>> fields) {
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
    if (auto* v = const_cast<Dynamic*>(find(key)))
        *v = std::move(value);
    else
        fields_.emplace_back(std::string(key), std::move(value));
}

bool Record::remove(std::string_view key) {
    for (auto it = fields_.begin(); it != fields_.end(); ++it)
        if (it->first == key) {
            fields_.erase(it);
            return true;
        }
    return false;
}

std::string Record::toString() const {
    if (fields_.empty()) return "{}";
    std::string s = "{ ";
    for (size_t i = 0; i < fields_.size(); ++i) {
        if (i) s += ", ";
        s += fields_[i].first + " : " + fields_[i].second.toString();
    }
    return s + " }";
}

Dynamic Record::readField(std::string_view name, FieldAccess) { return get(name); }

Dynamic Record::writeField(std::string_view name, const Dynamic& value, FieldAccess) {
    set(name, value);
    return value;
}

void Record::listFields(std::vector<std::string>& names) const {
    for (const auto& f : fields_) names.push_back(f.first);
}

}  // namespace runtime
