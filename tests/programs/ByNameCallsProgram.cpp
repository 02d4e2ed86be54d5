// Every registered constructor, method and static function called by name, and every field written
// by name, the way a game's own code can reach them: with no argument, and with text, NaN and a
// record for every argument (fields: text, NaN and a record; a null written on purpose is the
// game's business). The calls of each class run one after another in a child forked from a running
// headless game, or, with --no-game, from a program that has made no game (as a game's own unit test
// makes its objects), each on an object of the class made by name anew. A call may return or raise
// the engine's error; one that ends otherwise (a signal, an abort, a sanitizer's report, another
// exception, no return within a minute) fails alone: it is printed with what the child wrote, run
// again alone, and the class's calls after it go on in a new child. The program ends non-zero when
// any call failed.
//     by_name_calls_program [--no-game] [class name prefix]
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
#include <optional>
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
    {"a record",
     [] {
         return Dynamic(runtime::record({{"x", 1}, {"y", "two"}}));
     }},
};

Args argumentsOf(const Variant& variant) { return variant.value ? Args(8, variant.value()) : Args{}; }

struct Call {
    std::string name;  // "velder.VwRect.union(text)"
    std::function<Ending()> run;
};

Ref<runtime::Object> madeByName(const ClassInfo& cls) { return cls.create({}); }

// The calls of one class; `made` tells whether it can be made by name with no argument.
void callsOf(const ClassInfo& cls, bool made, std::vector<Call>& calls) {
    const std::string prefix = cls.name() + ".";
    for (const Variant& variant : variants) {
        calls.push_back({prefix + "new(" + variant.name + ")",
                         [&cls, &variant] { return cls.create(argumentsOf(variant)) ? RETURNED : NO_OBJECT; }});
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
            if (m.kind != ClassInfo::Kind::Method && !variant.value) continue;
            if (m.kind == ClassInfo::Kind::Method) {
                calls.push_back({prefix + m.name + "(" + variant.name + ")", [&cls, &m, &variant] {
                                     const Ref<runtime::Object> object = madeByName(cls);
                                     m.invoke(*object, argumentsOf(variant));
                                     return RETURNED;
                                 }});
            } else {
                calls.push_back({prefix + m.name + " = " + variant.name, [&cls, &m, &variant] {
                                     const Ref<runtime::Object> object = madeByName(cls);
                                     runtime::setPropertyByName(object.get(), m.name, variant.value());
                                     return RETURNED;
                                 }});
            }
        }
    }
}

// The calls of one class, from `from` on, run one after another in a child forked from the running
// game. Before each call the child notes its index in `progress`, and after it how it ended: a
// call started without an ending is the one the child died in. `solo` marks the run of a call alone
// that died after others of its class, to tell whether it dies by itself.
struct Run {
    size_t from, end;
    bool solo;
    FILE* progress;
    FILE* log;
};

struct Note {
    uint32_t index;
    int32_t ending;  // -1: started
};

void note(FILE* progress, uint32_t index, int32_t ending) {
    const Note n{index, ending};
    if (write(fileno(progress), &n, sizeof n) != sizeof n) _exit(2);
}

pid_t start(const std::vector<Call>& calls, Run& run) {
    run.progress = std::tmpfile();
    run.log = std::tmpfile();
    std::fflush(nullptr);
    const pid_t pid = fork();
    if (pid != 0) return pid;
    dup2(fileno(run.log), STDOUT_FILENO);
    dup2(fileno(run.log), STDERR_FILENO);
    for (size_t i = run.from; i < run.end; ++i) {
        note(run.progress, uint32_t(i), -1);
        alarm(60);
        int ending = RETURNED;
        try {
            ending = calls[i].run();
        } catch (const runtime::Error&) {
            ending = REFUSED;
        } catch (const std::exception& e) {
            std::fprintf(stderr, "%s: exception: %s\n", calls[i].name.c_str(), e.what());
            ending = OTHER_EXCEPTION;
        }
        std::fflush(nullptr);
        note(run.progress, uint32_t(i), ending);
    }
    _exit(0);  // no exit handlers, no leak check: the child shares the parent's objects
}

std::vector<Note> notes(FILE* progress) {
    std::vector<Note> all;
    std::rewind(progress);
    Note n;
    while (std::fread(&n, sizeof n, 1, progress) == 1) all.push_back(n);
    return all;
}

std::string describe(int status) {
    if (WIFSIGNALED(status))
        return "signal " + std::to_string(WTERMSIG(status)) + " (" + strsignal(WTERMSIG(status)) + ")";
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

}  // namespace

int main(int argc, char** argv) {
    std::setvbuf(stdout, nullptr, _IOLBF, 0);
    const bool noGame = argc > 1 && std::strcmp(argv[1], "--no-game") == 0;
    const std::string only = argc > 1 + noGame ? argv[1 + noGame] : "";
    std::optional<velder::test::HeadlessGame> game;
    if (!noGame) {
        game.emplace(PlainState::staticClass());
        game->frame(17);
        game->frame(17);
    }
    const auto began = std::chrono::steady_clock::now();

    std::vector<const ClassInfo*> classes;
    for (const ClassInfo* cls : ClassInfo::all())
        if (cls->name().rfind(only, 0) == 0 && cls->name().rfind("byname.", 0) != 0) classes.push_back(cls);

    // Which classes can be made by name with no argument, tried in a child: the making may crash.
    std::vector<Call> probes;
    for (const ClassInfo* cls : classes)
        probes.push_back({cls->name(), [cls] { return madeByName(*cls) ? RETURNED : NO_OBJECT; }});
    std::vector<bool> made(classes.size());
    for (size_t from = 0; from < probes.size();) {
        Run run{from, probes.size(), false, nullptr, nullptr};
        waitpid(start(probes, run), nullptr, 0);
        from = probes.size();
        for (const Note& n : notes(run.progress)) {
            if (n.ending != -1) made[n.index] = n.ending == RETURNED;
            from = n.index + 1;  // past the one the child died making, if it did
        }
        std::fclose(run.progress);
        std::fclose(run.log);
    }

    std::vector<Call> calls;
    std::vector<Run> pending;
    for (size_t i = 0; i < classes.size(); ++i) {
        const size_t from = calls.size();
        callsOf(*classes[i], made[i], calls);
        pending.push_back({from, calls.size(), false, nullptr, nullptr});
    }

    const unsigned jobs = std::max(1u, std::thread::hardware_concurrency());
    std::map<int, int> endings;
    int failures = 0;
    std::map<pid_t, Run> running;
    while (!pending.empty() || !running.empty()) {
        while (!pending.empty() && running.size() < jobs) {
            Run run = pending.back();
            pending.pop_back();
            const pid_t pid = start(calls, run);
            running.emplace(pid, run);
        }
        int status = 0;
        const pid_t pid = wait(&status);
        const Run run = running.at(pid);
        running.erase(pid);
        const std::vector<Note> done = notes(run.progress);
        for (const Note& n : done) {
            if (n.ending == -1 || run.solo) continue;
            ++endings[n.ending];
            if (n.ending == OTHER_EXCEPTION) {
                ++failures;
                std::printf("FAILED: %s: an exception that is not the engine's error\n", calls[n.index].name.c_str());
            }
        }
        const bool died = !(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        if (died && !done.empty() && done.back().ending == -1) {
            const size_t i = done.back().index;
            if (!run.solo) {
                ++failures;
                std::printf("FAILED: %s: %s\n%s", calls[i].name.c_str(), describe(status).c_str(),
                            tail(run.log, 14).c_str());
            } else {
                std::printf("  (%s dies alone too)\n", calls[i].name.c_str());
            }
            if (!run.solo && i > run.from) pending.push_back({i, i + 1, true, nullptr, nullptr});
            if (i + 1 < run.end) pending.push_back({i + 1, run.end, run.solo, nullptr, nullptr});
        } else if (died) {
            ++failures;
            std::printf("FAILED: a child ended with %s before it began a call\n", describe(status).c_str());
        } else if (run.solo) {
            std::printf("  (%s does not die alone: the calls of its class before it matter)\n",
                        calls[run.from].name.c_str());
        }
        std::fclose(run.progress);
        std::fclose(run.log);
    }

    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    std::printf(
        "%s: %zu classes, %zu made by name; %zu calls: %d returned, %d refused with the engine's error, "
        "%d made no object, %d failed; %.1f s\n",
        noGame ? "no game" : "a running game", classes.size(), size_t(std::count(made.begin(), made.end(), true)),
        calls.size(), endings[RETURNED], endings[REFUSED], endings[NO_OBJECT], failures, seconds);
    return failures ? 1 : 0;
}
