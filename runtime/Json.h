#pragma once
#include <string>
#include <string_view>

#include "Dynamic.h"
#include "Error.h"

namespace runtime {

// The deepest nesting of arrays and objects that is written and read: far beyond what data needs,
// and shallow enough that neither the recursion of the writer nor the destructors of what the reader
// built can exhaust the stack, even for hostile text.
inline constexpr int kJsonMaxDepth = 512;

// Dynamic values as JSON text. Records become objects in their field order, arrays arrays,
// Int integers, Float numbers written so that they read back as Float (1.0, not 1); NaN and
// the infinities, which JSON cannot hold, become null. Objects of registered classes are written
// as objects of their fields; function values as null. `indent` < 0 gives one line. Raises
// Error("Cannot write JSON: ...") for text that is not UTF-8, a value that holds itself (it has no
// whole text) and nesting deeper than kJsonMaxDepth (it could not be read back), never writing part
// of a value in their place.
std::string toJson(const Dynamic& value, int indent = -1);

// JSON text as dynamic values: objects become records, whole numbers that fit Int become Int,
// other numbers Float; a repeated key keeps its first place and its last value. Time is linear in
// the text. Raises Error("Invalid JSON: ...") on malformed text or nesting deeper than kJsonMaxDepth.
Dynamic parseJson(std::string_view text);

}  // namespace runtime
