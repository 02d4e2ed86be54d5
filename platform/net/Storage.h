#pragma once
#include <string>

namespace platform {

// The folder where the application keeps its shared objects. The SDL backend sets it from the
// application's company and file names at start-up; tests set a temporary folder.
class Storage {
public:
    // Selecting a folder opens a new store: shared objects handed out before are forgotten,
    // and the next getLocal reads from the folder again.
    static void setFolder(const std::string& path);
    static const std::string& folder();
};

}  // namespace platform
