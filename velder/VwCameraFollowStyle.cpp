/*
 * Registers VwCameraFollowStyle with the runtime under its qualified name.
 */
#include "velder/VwCameraFollowStyle.h"

namespace velder {

RUNTIME_DEFINE_CLASS(VwCameraFollowStyle) { return VwCameraFollowStyle::describe("velder.VwCameraFollowStyle"); }

}  // namespace velder
