#pragma once
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"

// How engine containers and class values cross to and from dynamic values.
namespace runtime {

// A class value crosses as its dotted name; a text that names no registered class is refused.
template <>
struct Convert<const ClassInfo*> {
    static Dynamic to(const ClassInfo* cls) { return cls ? Dynamic(cls->name()) : Dynamic(); }
    static const ClassInfo* from(const Dynamic& v) { return v.isString() ? ClassInfo::find(v.asString()) : nullptr; }
    static const ClassInfo* missing() { return nullptr; }
    static constexpr bool needsArgument = true;
    static bool accepts(const Dynamic& v) { return v.isNull() || (v.isString() && ClassInfo::find(v.asString())); }
    static std::string expected() { return "the name of a registered class"; }
};

}  // namespace runtime
