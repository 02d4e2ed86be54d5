// A save slot read from a damaged file: bind, read every field, write a value and flush.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "platform/net/Storage.h"
#include "velder/util/VwSave.h"

namespace {

const std::string& folder() {
    static const std::string path = [] {
        namespace fs = std::filesystem;
        const fs::path base = fs::exists("/dev/shm") ? fs::path("/dev/shm") : fs::temp_directory_path();
        const fs::path made = base / ("velder-save-fuzz-" + std::to_string(::getpid()));
        fs::create_directories(made);
        return made.string();
    }();
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::ofstream(folder() + "/velder.sol", std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    platform::Storage::setFolder(folder());  // a new store: the slot is read from disk again
    auto save = runtime::make<velder::VwSave>();
    if (!save->bind("velder")) __builtin_trap();
    for (const auto& field : save->data->fields()) (void)field.second.toString();
    save->data->set("volume", 0.5);
    save->flush();
    save->destroy();
    return 0;
}
