#include "platform/backend/SystemOpener.h"

#include <spawn.h>
#include <sys/wait.h>

#include <thread>

extern char** environ;

namespace platform {

bool isOpenableAddress(const std::string& address) {
    // A leading '-' would read as an option of the opener.
    if (address.empty() || address.front() == '-') return false;
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7F) return false;
    return true;
}

bool openWithSystem(const std::string& address) {
    if (!isOpenableAddress(address)) return false;
    std::string program = "xdg-open";
    std::string argument = address;
    char* argv[] = {program.data(), argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ) != 0) return false;
    // Reap the opener when it ends, without making the caller wait for it.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

}  // namespace platform
