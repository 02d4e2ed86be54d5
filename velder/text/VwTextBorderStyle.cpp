/*
 * Registers the border style enumeration with the runtime under its qualified name.
 */
#include "velder/text/VwTextBorderStyle.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwTextBorderStyle) { return VwTextBorderStyle::describe("velder.text.VwTextBorderStyle"); }

}  // namespace velder
