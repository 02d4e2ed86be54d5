#pragma once
#include <span>
#include <string_view>

namespace platform {

// One file embedded in the program at build time.
struct Resource {
    // Its path below the source folder ("assets/images/star.png") or the name its embedded-asset
    // class reads ("__ASSET__:bitmap___ASSET__assets_images_star_png"); each file has both.
    std::string_view name;
    std::span<const unsigned char> bytes;
};

// Adds a table of embedded files to the program's: the engine and each game embed their own
// (cmake/Resources.cmake), and their generated sources register them as the program starts,
// before the first lookup. The table lives as long as the program.
struct ResourceRegistrar {
    explicit ResourceRegistrar(std::span<const Resource> table);
};

// Every embedded file of every table, sorted by name.
std::span<const Resource> resources();

// The embedded file of that name, or null.
const Resource* findResource(std::string_view name);

}  // namespace platform
