/*
 * Registers the save outcomes, each value a static read by name.
 */
#include "velder/util/VwSaveStatus.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwSaveStatus) { return VwSaveStatus::describe("velder.util.VwSaveStatus"); }

}  // namespace velder
