#pragma once
#include <filesystem>
#include <string>
#include <vector>

// Starting the project's own programs from tests (under Xvfb, say) without a shell.
namespace testsupport {

bool onPath(const std::string& program);

// Runs argv with its standard output into `log` (and its standard error into `errors` when
// given); the exit code, or -1 when it could not run.
int run(std::vector<std::string> args, const std::string& log, const std::string& errors = "");

std::string readAll(const std::string& path);

// Runs `script program folder` inside xvfb-run on a screen of `screen` ("320x240x24"), without a
// sound device or leak checks (the X libraries' own allocations are not the program's), for at
// most two minutes. `folder`, made anew, is for the script's files; what the script prints goes to
// folder/run.log. `fontPath` is the X server's font path, its own default when empty. The exit
// code, as run gives it.
int runWindowScript(const std::string& screen, const std::string& script, const std::string& program,
                    const std::filesystem::path& folder, const std::string& fontPath = "");

}  // namespace testsupport
