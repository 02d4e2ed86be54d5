/*
 * Maps each style enum to and from lower-case names, so that dynamic values can carry the enums as
 * text. The name tables are indexed by enumerator value, styleFromName searches them linearly, and
 * the runtime::Convert specialisation uses both directions.
 */
#pragma once
#include <array>
#include <optional>
#include <string>

#include "runtime/Convert.h"

namespace platform {

// Line ends, line corners, how line widths follow the drawing's scale, and which triangles are skipped
// by facing. Each crosses to dynamic values as its lower-case name.
enum class CapsStyle { NONE, ROUND, SQUARE };
enum class JointStyle { MITER, ROUND, BEVEL };
enum class LineScaleMode { NORMAL, NONE, VERTICAL, HORIZONTAL };
enum class TriangleCulling { NONE, POSITIVE, NEGATIVE };

template <class E>
struct StyleNames;
template <>
struct StyleNames<CapsStyle> {
    // The order of each table must match its enum's declaration order, because an enumerator's
    // value is used directly as the index into its names.
    static constexpr std::array<const char*, 3> names = {"none", "round", "square"};
};
template <>
struct StyleNames<JointStyle> {
    static constexpr std::array<const char*, 3> names = {"miter", "round", "bevel"};
};
template <>
struct StyleNames<LineScaleMode> {
    static constexpr std::array<const char*, 4> names = {"normal", "none", "vertical", "horizontal"};
};
template <>
struct StyleNames<TriangleCulling> {
    static constexpr std::array<const char*, 3> names = {"none", "positive", "negative"};
};

// Matching is exact and case-sensitive. For example, "Round" for CapsStyle finds nothing and
// returns nullopt, while "round" returns the enumerator at index 1.
template <class E>
std::optional<E> styleFromName(const std::string& name) {
    const auto& names = StyleNames<E>::names;
    for (size_t i = 0; i < names.size(); ++i)
        if (name == names[i]) return static_cast<E>(i);
    return std::nullopt;
}

}  // namespace platform

// Through void_t this conversion applies only to enums that have a StyleNames specialisation.
template <class E>
struct runtime::Convert<E, std::void_t<decltype(platform::StyleNames<E>::names)>> {
    static Dynamic to(E v) { return std::string(platform::StyleNames<E>::names[static_cast<size_t>(v)]); }
    // An unknown name falls back to E{}, which is the first enumerator: NONE, MITER, NORMAL or
    // NONE.
    static E from(const Dynamic& v) { return platform::styleFromName<E>(v.toString()).value_or(E{}); }
    static E missing() { return E{}; }
};
