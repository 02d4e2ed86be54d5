#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// One file embedded in the program at build time.
struct Resource {
    std::string_view name;  // its path below the source folder, as "assets/images/star.png"
    std::span<const unsigned char> bytes;
};

// Every embedded file, sorted by name.
std::span<const Resource> resources();

// The embedded file of that name, or null.
const Resource* findResource(std::string_view name);

}  // namespace platform
