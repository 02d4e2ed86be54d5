/*
 * Keeps one process-wide fatal reporter and the fatal exit path, which runMain takes for any
 * std::exception escaping the program body.
 */
#include "Error.h"

#include <cstdio>
#include <cstdlib>

namespace runtime {

namespace {
// A function-local static exists before its first use, even when that use comes from another
// static initialiser.
std::function<void(const std::string&, const std::string&)>& reporter() {
    static std::function<void(const std::string&, const std::string&)> r;
    return r;
}
}  // namespace

void throwNullFunction() { throw Error(NULL_FUNCTION); }

void setFatalReporter(std::function<void(const std::string&, const std::string&)> r) { reporter() = std::move(r); }

void fatal(const std::string& text) {
    std::fprintf(stderr, "Error: %s\n", text.c_str());
    if (reporter()) reporter()("Error", text);
    std::exit(-1);
}

// Only std::exception is caught; anything else thrown passes through.
int runMain(const std::function<void()>& body) {
    try {
        body();
    } catch (const std::exception& e) {
        fatal(e.what());
    }
    return 0;
}

}  // namespace runtime
