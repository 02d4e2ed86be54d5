#pragma once
#include <span>

#include "platform/assets/Resources.h"

namespace testsupport {

// The files of undecodableAssets() embedded in this test program under "tests/undecodable/" and
// their paths ("tests/undecodable/images/bad.png"), as a game's build embeds its own.
inline constexpr const char* UNDECODABLE_FOLDER = "tests/undecodable/";
std::span<const platform::Resource> undecodableResources();

}  // namespace testsupport
