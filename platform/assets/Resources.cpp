#include "platform/assets/Resources.h"

#include <algorithm>

namespace platform {

const Resource* findResource(std::string_view name) {
    const auto all = resources();
    auto it = std::lower_bound(all.begin(), all.end(), name,
                               [](const Resource& r, std::string_view n) { return r.name < n; });
    return it != all.end() && it->name == name ? &*it : nullptr;
}

}  // namespace platform
