#pragma once
#include <functional>
#include <stdexcept>
#include <string>

namespace runtime {

// Misuse of the engine: carries the exact text the engine defines.
class Error : public std::runtime_error {
public:
    explicit Error(const std::string& message) : std::runtime_error(message) {}
    const char* message() const noexcept { return what(); }
};

// What calling a null function value raises.
inline constexpr const char* NULL_FUNCTION = "Null function called";
[[noreturn]] void throwNullFunction();

// Shows a fatal error's text once fatal has written it to stderr: a window's platform installs a
// message box; by default nothing more is shown.
void setFatalReporter(std::function<void(const std::string& title, const std::string& text)> reporter);

// Reports a fatal error titled "Error" and ends the process with exit code -1.
[[noreturn]] void fatal(const std::string& text);

// Runs the program body; an error that reaches here is fatal.
int runMain(const std::function<void()>& body);

}  // namespace runtime
