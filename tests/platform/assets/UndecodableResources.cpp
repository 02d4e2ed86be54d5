#include "UndecodableResources.h"

#include <string>
#include <vector>

#include "tests/support/UndecodableAssets.h"

namespace testsupport {
namespace {

// Names and bytes live as long as the program, as a generated table's do.
struct Table {
    std::vector<std::string> names;
    std::vector<UndecodableAsset> files = undecodableAssets();
    std::vector<platform::Resource> resources;
    Table() {
        names.reserve(files.size());
        for (const UndecodableAsset& file : files) {
            names.push_back(UNDECODABLE_FOLDER + file.id);
            const auto* bytes = reinterpret_cast<const unsigned char*>(file.bytes.data());
            resources.push_back({names.back(), {bytes, file.bytes.size()}});
        }
    }
};

const Table table;
const platform::ResourceRegistrar registrar(table.resources);

}  // namespace

std::span<const platform::Resource> undecodableResources() { return table.resources; }

}  // namespace testsupport
