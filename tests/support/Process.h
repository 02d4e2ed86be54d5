#pragma once
#include <string>
#include <vector>

// Starting the project's own programs from tests (under Xvfb, say) without a shell.
namespace testsupport {

bool onPath(const std::string& program);

// Runs argv with its standard output into `log` (and its standard error into `errors` when
// given); the exit code, or -1 when it could not run.
int run(std::vector<std::string> args, const std::string& log, const std::string& errors = "");

std::string readAll(const std::string& path);

}  // namespace testsupport
