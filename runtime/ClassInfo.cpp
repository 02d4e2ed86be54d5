/*
 * Implements the runtime's reflection. Each ClassInfo holds its own members and statics, a base
 * pointer and interfaces, and a process-wide registry maps dotted names to infos. Instance lookups
 * walk from the class up through its bases and take the first class that answers the name.
 * PROPERTY access may use getters and setters, while PLAIN access uses only stored fields. The
 * free functions at the end accept null objects and route through the object's readField,
 * writeField and listFields.
 */
#include "ClassInfo.h"

#include <algorithm>
#include <unordered_map>

namespace runtime {

namespace {
// As a function-local static, the map exists on first use, even when a class registers during
// static initialisation.
std::unordered_map<std::string_view, const ClassInfo*>& registry() {
    static std::unordered_map<std::string_view, const ClassInfo*> classes;
    return classes;
}

DynFunction boundMethod(Object& object, const ClassInfo::Member& m) {
    // The identity comes from the object's most-derived address and the member's address, so two
    // reads of one method on one object carry the same identity values.
    FunctionIdentity id;
    id.receiver = dynamic_cast<const void*>(&object);
    id.key[0] = reinterpret_cast<uintptr_t>(&m);
    return DynFunction::withIdentity(
        [self = Ref<Object>(&object), &m](const Args& args) { return m.invoke(*self, args); }, id);
}
}  // namespace

void ClassInfo::index() {
    // byLength_[n] lists the indexes of members whose names have n characters, so findOwn compares
    // only same-length names: "x", "size" and "bold" give bucket 1 {0} and bucket 4 {1, 2}.
    byLength_.clear();
    for (size_t i = 0; i < members_.size(); ++i) {
        const size_t len = members_[i].name.size();
        if (byLength_.size() <= len) byLength_.resize(len + 1);
        byLength_[len].push_back(static_cast<uint16_t>(i));
    }
}

const ClassInfo::Member* ClassInfo::findOwn(std::string_view name) const {
    // A name longer than every member name can't match.
    if (name.size() >= byLength_.size()) return nullptr;
    for (uint16_t i : byLength_[name.size()])
        if (members_[i].name == name) return &members_[i];
    return nullptr;
}

const ClassInfo::Static* ClassInfo::findStatic(std::string_view name) const {
    for (const auto& s : statics_)
        if (s.name == name) return &s;
    return nullptr;
}

bool ClassInfo::isSubclassOf(const ClassInfo& other) const {
    // Checks the class, then each of its interfaces recursively, then moves to the base.
    for (const ClassInfo* c = this; c; c = c->base_) {
        if (c == &other) return true;
        for (const ClassInfo* i : c->interfaces_)
            if (i->isSubclassOf(other)) return true;
    }
    return false;
}

Dynamic ClassInfo::read(Object& object, std::string_view name, FieldAccess access) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        const Member* m = c->findOwn(name);
        if (!m) continue;
        // A method answers in both modes, as a function bound to this object.
        if (m->kind == Kind::Method) return boundMethod(object, *m);
        const bool viaGetter = access == FieldAccess::PROPERTY && m->getter;
        // When no class in the chain answers, the result is an empty Dynamic.
        if (!m->stored && !viaGetter) continue;  // not answered in PLAIN mode
        return viaGetter ? m->getter(object) : m->load(object);
    }
    return {};
}

Dynamic ClassInfo::write(Object& object, std::string_view name, const Dynamic& value, FieldAccess access) const {
    for (const ClassInfo* c = this; c; c = c->base_) {
        const Member* m = c->findOwn(name);
        if (!m || m->kind == Kind::Method) continue;
        const bool viaSetter = access == FieldAccess::PROPERTY && m->setter;
        if (!m->stored && !viaSetter) continue;
        return viaSetter ? m->setter(object, value) : m->store(object, value);
    }
    // Unlike read, a write that no class takes throws.
    throw Error("Invalid field:" + std::string(name));
}

void ClassInfo::list(std::vector<std::string>& names) const {
    // Own members come first, then each base's; methods are left out.
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const auto& m : c->members_)
            if (m.kind != Kind::Method) names.push_back(m.name);
}

Dynamic ClassInfo::readStatic(std::string_view name) const {
    const Static* s = findStatic(name);
    if (!s) return {};
    if (s->invoke) return DynFunction::withIdentity(s->invoke, FunctionIdentity{s, {0, 3}});
    // A static with neither invoke nor load reads as an empty Dynamic.
    return s->load ? s->load() : Dynamic();
}

void ClassInfo::writeStatic(std::string_view name, const Dynamic& value) const {
    const Static* s = findStatic(name);
    // Unknown names and statics without store ignore the write.
    if (s && s->store) s->store(value);
}

Ref<Object> ClassInfo::create(const Args& args) const { return factory_ ? factory_(args) : nullptr; }

Ref<Object> ClassInfo::createEmpty() const { return emptyFactory_ ? emptyFactory_({}) : nullptr; }

const ClassInfo* ClassInfo::find(std::string_view dottedName) {
    auto it = registry().find(dottedName);
    return it == registry().end() ? nullptr : it->second;
}

std::vector<const ClassInfo*> ClassInfo::all() {
    std::vector<const ClassInfo*> classes;
    for (const auto& entry : registry()) classes.push_back(entry.second);
    // Sorting by name makes the order independent of the hash map.
    std::sort(classes.begin(), classes.end(), [](auto* a, auto* b) { return a->name() < b->name(); });
    return classes;
}

// Registering a name again replaces the earlier info.
void ClassInfo::registerClass(const ClassInfo& info) { registry()[info.name()] = &info; }

Dynamic getPropertyByName(Object* object, std::string_view name) {
    return object ? object->readField(name, FieldAccess::PROPERTY) : Dynamic();
}

void setPropertyByName(Object* object, std::string_view name, const Dynamic& value) {
    if (object) object->writeField(name, value, FieldAccess::PROPERTY);
}

Dynamic getFieldByName(Object* object, std::string_view name) {
    return object ? object->readField(name, FieldAccess::PLAIN) : Dynamic();
}

void setFieldByName(Object* object, std::string_view name, const Dynamic& value) {
    if (object) object->writeField(name, value, FieldAccess::PLAIN);
}

std::vector<std::string> fieldNames(Object* object) {
    std::vector<std::string> names;
    if (object) object->listFields(names);
    return names;
}

bool hasField(Object* object, std::string_view name) {
    // Only Record objects report fields; any other object gives false.
    auto* r = dynamic_cast<Record*>(object);
    return r && r->has(name);
}

bool instanceOf(const Object* object, const ClassInfo& cls) { return object && object->classInfo().isSubclassOf(cls); }

}  // namespace runtime
