#pragma once
#include <string>
#include <vector>

#include "runtime/ClassInfo.h"

// How engine containers and class values cross to and from dynamic values.
namespace runtime {

// A class value crosses as its dotted name; an unknown name reads as no class.
template <>
struct Convert<const ClassInfo*> {
    static Dynamic to(const ClassInfo* cls) { return cls ? Dynamic(cls->name()) : Dynamic(); }
    static const ClassInfo* from(const Dynamic& v) { return v.isString() ? ClassInfo::find(v.asString()) : nullptr; }
    static const ClassInfo* missing() { return nullptr; }
    static constexpr bool needsArgument = true;
    static bool accepts(const Dynamic& v) { return v.isNull() || v.isString(); }
    static std::string expected() { return "class name"; }
};

}  // namespace runtime
