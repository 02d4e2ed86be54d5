// Every registered constructor, method and static function called by name, and every field written
// by name, the way a game's own code can reach them: with no argument, and with text, NaN and a
// record for every argument (fields: null, text, NaN and a record). Each call runs in a child forked
// from a running headless game, with an object of its class made by name anew, so that a crash
// fails that call alone. A call may return or raise the engine's error; any other ending (a signal,
// an abort, a sanitizer's report, another exception, a call that does not return within a minute)
// is printed with what the child wrote, and the program ends non-zero.
//     by_name_calls_program [class name prefix]
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "runtime/ClassInfo.h"
#include "runtime/Error.h"
#include "tests/velder/HeadlessGame.h"
#include "velder/VwG.h"
#include "velder/VwState.h"

using runtime::Args;
using runtime::ClassInfo;
using runtime::Dynamic;
using runtime::Ref;

namespace {

class PlainState : public velder::VwState {
public:
    RUNTIME_CLASS(PlainState)
};

RUNTIME_DEFINE_CLASS(PlainState) {
    return runtime::ClassBuilder<Self>("byname.PlainState", &velder::VwState::staticClass()).constructor<>();
}

// How a child ends: the call returned, or raised the engine's error, or found no object to call on.
enum Ending { RETURNED = 0, REFUSED = 10, NO_OBJECT = 11, OTHER_EXCEPTION = 12 };

struct Variant {
    const char* name;
    std::function<Dynamic()> value;  // null: no argument at all
};

const Variant variants[] = {
    {"no argument", nullptr},
    {"text", [] { return Dynamic("text"); }},
    {"NaN", [] { return Dynamic(std::nan("")); }},
    {"a record", [] { return Dynamic(runtime::record({{"x", 1}, {"y", "two"}})); }},
};

Args argumentsOf(const Variant& variant) { return variant.value ? Args(8, variant.value()) : Args{}; }

// A field written by name takes one value; "no argument" writes null.
Dynamic valueOf(const Variant& variant) { return variant.value ? variant.value() : Dynamic(); }

struct Call {
    std::string name;  // "velder.VwRect.union(text)"
    std::function<Ending()> run;
};

Ref<runtime::Object> madeByName(const ClassInfo& cls) { return cls.create({}); }

// The calls of one class; `made` tells whether it can be made by name with no argument.
void callsOf(const ClassInfo& cls, bool made, std::vector<Call>& calls) {
    const std::string prefix = cls.name() + ".";
    for (const Variant& variant : variants) {
        calls.push_back({prefix + "new(" + variant.name + ")", [&cls, &variant] {
                             return cls.create(argumentsOf(variant)) ? RETURNED : NO_OBJECT;
                         }});
    }
    for (const auto& s : cls.statics()) {
        if (!s.invoke) continue;
        for (const Variant& variant : variants)
            calls.push_back({prefix + s.name + "(" + variant.name + ")", [&s, &variant] {
                                 s.invoke(argumentsOf(variant));
                                 return RETURNED;
                             }});
    }
    if (!made) return;
    for (const auto& m : cls.members()) {
        for (const Variant& variant : variants) {
            if (m.kind == ClassInfo::Kind::Method) {
                calls.push_back({prefix + m.name + "(" + variant.name + ")", [&cls, &m, &variant] {
                                     const Ref<runtime::Object> object = madeByName(cls);
                                     m.invoke(*object, argumentsOf(variant));
                                     return RETURNED;
                                 }});
            } else {
                calls.push_back({prefix + m.name + " = " + variant.name, [&cls, &m, &variant] {
                                     const Ref<runtime::Object> object = madeByName(cls);
                                     runtime::setPropertyByName(object.get(), m.name, valueOf(variant));
                                     return RETURNED;
                                 }});
            }
        }
    }
}

// Runs the call in a child of its own; its output goes to `log`.
pid_t start(const Call& call, FILE* log) {
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    dup2(fileno(log), STDOUT_FILENO);
    dup2(fileno(log), STDERR_FILENO);
    alarm(60);
    int ending = RETURNED;
    try {
        ending = call.run();
    } catch (const runtime::Error&) {
        ending = REFUSED;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "exception: %s\n", e.what());
        ending = OTHER_EXCEPTION;
    }
    std::fflush(nullptr);
    _exit(ending);  // no exit handlers, no leak check: the child shares the parent's objects
}

std::string describe(int status) {
    if (WIFSIGNALED(status)) return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
    if (WEXITSTATUS(status) == OTHER_EXCEPTION) return "an exception that is not the engine's error";
    return "exit " + std::to_string(WEXITSTATUS(status));
}

std::string tail(FILE* log, size_t lines) {
    std::fflush(log);
    std::rewind(log);
    std::vector<std::string> all;
    char line[4096];
    while (std::fgets(line, sizeof line, log)) all.emplace_back(line);
    std::string text;
    for (size_t i = all.size() > lines ? all.size() - lines : 0; i < all.size(); ++i) text += "    " + all[i];
    return text;
}

struct Running {
    const Call* call;
    FILE* log;
};

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const std::string only = argc > 1 ? argv[1] : "";
    velder::test::HeadlessGame game(PlainState::staticClass());
    game.frame(17);
    game.frame(17);

    const auto began = std::chrono::steady_clock::now();
    const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::map<int, int> endings;
    int failures = 0;
    std::map<pid_t, Running> running;
    // Waits for one child and reports it.
    auto reap = [&] {
        int status = 0;
        const pid_t pid = wait(&status);
        const Running done = running.at(pid);
        running.erase(pid);
        const bool ok = WIFEXITED(status) && (WEXITSTATUS(status) == RETURNED || WEXITSTATUS(status) == REFUSED ||
                                              WEXITSTATUS(status) == NO_OBJECT);
        ++endings[ok ? WEXITSTATUS(status) : -1];
        if (!ok) {
            ++failures;
            std::printf("FAILED: %s: %s\n%s", done.call->name.c_str(), describe(status).c_str(),
                        tail(done.log, 12).c_str());
        }
        std::fclose(done.log);
        return ok ? RETURNED : -1;
    };
    auto runAll = [&](const std::vector<Call>& calls) {
        for (const Call& call : calls) {
            while (running.size() >= jobs) reap();
            FILE* log = std::tmpfile();
            running.emplace(start(call, log), Running{&call, log});
        }
        while (!running.empty()) reap();
    };

    // Which classes can be made by name with no argument, each tried in a child of its own.
    std::vector<const ClassInfo*> classes;
    for (const ClassInfo* cls : ClassInfo::all())
        if (cls->name().rfind(only, 0) == 0 && cls->name().rfind("byname.", 0) != 0) classes.push_back(cls);
    std::vector<bool> made(classes.size());
    for (size_t i = 0; i < classes.size(); ++i) {
        FILE* log = std::tmpfile();
        const Call probe{classes[i]->name(), [cls = classes[i]] { return madeByName(*cls) ? RETURNED : NO_OBJECT; }};
        const pid_t pid = start(probe, log);
        int status = 0;
        waitpid(pid, &status, 0);
        made[i] = WIFEXITED(status) && WEXITSTATUS(status) == RETURNED;
        std::fclose(log);
    }

    std::vector<Call> calls;
    for (size_t i = 0; i < classes.size(); ++i) callsOf(*classes[i], made[i], calls);
    runAll(calls);

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf("%zu classes, %zu made by name; %zu calls: %d returned, %d refused with the engine's error, "
                "%d without an object, %d failed; %.1f s on %u children at once\n",
                classes.size(), size_t(std::count(made.begin(), made.end(), true)), calls.size(), endings[RETURNED],
                endings[REFUSED], endings[NO_OBJECT], failures, seconds, jobs);
    return failures ? 1 : 0;
}
