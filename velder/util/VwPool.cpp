#include "velder/util/VwPool.h"

namespace velder {

// The generic pool, made by name with a class value.
static const runtime::ClassRegistrar genericPoolRegistrar(&VwPool<runtime::Object>::staticClass);

}  // namespace velder
