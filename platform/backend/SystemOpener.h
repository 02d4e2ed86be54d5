#pragma once
#include <string>

namespace platform {

// Hands a web address (or file) to the desktop's opener. The address goes to the opener
// program as one argument, never through a shell. Returns false when it is refused (empty,
// starting with '-', holding control characters) or the opener cannot be started.
bool openWithSystem(const std::string& address);

// The checks alone.
bool isOpenableAddress(const std::string& address);

}  // namespace platform
