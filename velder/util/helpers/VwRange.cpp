#include "velder/util/helpers/VwRange.h"

namespace velder {

// The engine's ranges hold 32-bit integers; that instance answers to the class's name.
static const runtime::ClassRegistrar intRangeRegistrar(&VwRange<int32_t>::staticClass);

}  // namespace velder
