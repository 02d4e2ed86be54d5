/*
 * Keeps one process-wide storage folder string; changing it clears the shared-object cache so
 * later lookups read their files from the new folder.
 */
#include "platform/net/Storage.h"

#include "platform/net/SharedObject.h"

namespace platform {
namespace {
std::string& current() {
    static std::string path;
    return path;
}
}  // namespace

void Storage::setFolder(const std::string& path) {
    current() = path;
    SharedObject::forgetAll();
}

const std::string& Storage::folder() { return current(); }

}  // namespace platform
