/*
 * Registers the horizontal alignments, each value a static read by name.
 */
#include "velder/util/VwHorizontalAlign.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwHorizontalAlign) { return VwHorizontalAlign::describe("velder.util.VwHorizontalAlign"); }

}  // namespace velder
