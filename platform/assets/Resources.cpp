/*
 * Collects the embedded tables that registrars add during static initialization. On the first
 * lookup it merges them into one name-sorted list, which findResource binary-searches.
 */
#include "platform/assets/Resources.h"

#include <algorithm>
#include <vector>

namespace platform {
namespace {

// A function-local static is built on first use. Registrars in other files can therefore push to
// it whatever order static objects are initialized in.
std::vector<std::span<const Resource>>& tables() {
    static std::vector<std::span<const Resource>> registered;
    return registered;
}

}  // namespace

ResourceRegistrar::ResourceRegistrar(std::span<const Resource> table) { tables().push_back(table); }

std::span<const Resource> resources() {
    // Merged once, on the first lookup, which may come from the asset loading thread.
    static const std::vector<Resource> all = [] {
        std::vector<Resource> merged;
        for (std::span<const Resource> table : tables()) merged.insert(merged.end(), table.begin(), table.end());
        std::sort(merged.begin(), merged.end(), [](const Resource& a, const Resource& b) { return a.name < b.name; });
        return merged;
    }();
    return all;
}

const Resource* findResource(std::string_view name) {
    const auto all = resources();
    auto it = std::lower_bound(all.begin(), all.end(), name,
                               [](const Resource& r, std::string_view n) { return r.name < n; });
    return it != all.end() && it->name == name ? &*it : nullptr;
}

}  // namespace platform
