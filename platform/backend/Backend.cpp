/*
 * Gives every backend the desktop opener as its default openURL.
 */
#include "platform/backend/Backend.h"

#include "platform/backend/SystemOpener.h"

namespace platform {

bool Backend::openURL(const std::string& url) { return openWithSystem(url); }

}  // namespace platform
