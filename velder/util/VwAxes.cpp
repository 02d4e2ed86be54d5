/*
 * Registers the enum's class entry under its runtime name, built by the enum base.
 */
#include "velder/util/VwAxes.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwAxes) { return VwAxes::describe("velder.util.VwAxes"); }

}  // namespace velder
