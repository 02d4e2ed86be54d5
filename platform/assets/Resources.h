#pragma once
#include <span>
#include <string_view>
#include <vector>

namespace platform {

// One file embedded in the program at build time.
struct Resource {
    // Its path below the source folder ("assets/images/star.png") or the name its embedded-asset
    // class reads ("__ASSET__:bitmap___ASSET__assets_images_star_png"); each file has both.
    std::string_view name;
    std::span<const unsigned char> bytes;
};

// Every embedded file, sorted by name.
std::span<const Resource> resources();

// The embedded file of that name, or null.
const Resource* findResource(std::string_view name);

}  // namespace platform
