/*
 * Registers the vertical alignment enum under its dotted runtime class name.
 */
#include "velder/util/VwVerticalAlign.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwVerticalAlign) { return VwVerticalAlign::describe("velder.util.VwVerticalAlign"); }

}  // namespace velder
