/*
 * Starts other programs from tests without a shell. run spawns an argument vector, sends its
 * output to files and waits for its exit code. onPath looks a program up in PATH, and
 * runWindowScript wraps a script in timeout and xvfb-run through run.
 */
#include "support/Process.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

extern char** environ;

namespace testsupport {

bool onPath(const std::string& program) {
    const char* path = std::getenv("PATH");
    std::stringstream dirs(path ? path : "");
    // Empty PATH entries are skipped, and an unset PATH finds nothing.
    for (std::string dir; std::getline(dirs, dir, ':');)
        if (!dir.empty() && access((std::filesystem::path(dir) / program).c_str(), X_OK) == 0) return true;
    return false;
}

int run(std::vector<std::string> args, const std::string& log, const std::string& errors) {
    std::vector<char*> argv;
    // The pointers point into args, which lives for the whole call; argv ends with a null, as the
    // exec family expects.
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    // Without `errors`, the child writes its standard error where the test does.
    if (!errors.empty())
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    pid_t pid = 0;
    const int spawned = posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    // A child ended by a signal counts as -1, like a failed wait.
    if (waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) return -1;
    return WEXITSTATUS(status);
}

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

int runWindowScript(const std::string& screen, const std::string& script, const std::string& program,
                    const std::filesystem::path& folder, const std::string& fontPath) {
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string server = "-screen 0 " + screen + (fontPath.empty() ? "" : " -fp " + fontPath);
    // xvfb-run -a picks a free display number; env sets the variables for the script alone.
    return run({"timeout", "120", "xvfb-run", "-a", "-s", server, "env", "SDL_AUDIODRIVER=dummy",
                "ASAN_OPTIONS=detect_leaks=0", script, program, folder.string()},
               (folder / "run.log").string());
}

}  // namespace testsupport
