#pragma once
#include <string>

#include "platform/display/BitmapData.h"

namespace testsupport {

// A window picture written by `xwd` (24-bit colour, 32 bits a pixel) as an opaque bitmap;
// null when the file is not such a picture.
runtime::Ref<platform::BitmapData> readXwd(const std::string& path);

}  // namespace testsupport
