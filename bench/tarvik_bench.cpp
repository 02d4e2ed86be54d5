// The game as a player runs it: the release executable in a window on a virtual X display, with
// SDL's disk audio. Ten seconds on the menu, ten in play: the share of one core it takes and its
// peak resident memory. Beside it, in this process on the same display, CPU per frame (reported
// as the time): an 800 × 800 stage through the SDL backend (the stage's fill and the present), a
// plain SDL window-surface copy of the same frame, and the copy after one fill of the frame, the
// least a drawn frame costs; and, headless, the switch from the menu to a game with its music.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "game/ApplicationMain.h"
#include "game/Main.h"
#include "game/Menu.h"
#include "game/PlayState.h"
#include "platform/Lib.h"
#include "platform/assets/Assets.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/Stage.h"
#include "platform/net/Storage.h"
#include "velder/VwG.h"
#include "velder/VwGame.h"

extern char** environ;

namespace {

using Clock = std::chrono::steady_clock;

constexpr double SECONDS_MEASURED = 10;
constexpr int FRAME_SIZE = 800;

// A child process from an argument list, with extra environment entries and no output; killed
// when dropped.
class Child {
public:
    Child(const std::vector<std::string>& args, const std::vector<std::string>& env = {}) {
        std::vector<std::string> entries = env;
        for (char** e = environ; *e; ++e) entries.emplace_back(*e);
        std::vector<char*> argv, envp;
        for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
        for (const auto& e : entries) envp.push_back(const_cast<char*>(e.c_str()));
        argv.push_back(nullptr);
        envp.push_back(nullptr);
        // Their output would break into the report.
        posix_spawn_file_actions_t quiet;
        posix_spawn_file_actions_init(&quiet);
        posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
        posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
        if (posix_spawnp(&pid_, argv[0], &quiet, nullptr, argv.data(), envp.data()) != 0) pid_ = -1;
        posix_spawn_file_actions_destroy(&quiet);
    }
    ~Child() { stop(); }
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    pid_t pid() const { return pid_; }
    // Waits for the end; true on exit status 0.
    bool wait() {
        if (pid_ <= 0) return false;
        int status = 0;
        waitpid(pid_, &status, 0);
        pid_ = -1;
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }
    void stop() {
        if (pid_ <= 0) return;
        kill(pid_, SIGTERM);
        wait();
    }

private:
    pid_t pid_ = -1;
};

// Runs a command to its end; true on exit status 0.
bool runToEnd(const std::vector<std::string>& args, const std::vector<std::string>& env) {
    return Child(args, env).wait();
}

// User plus system CPU seconds a process has used.
double cpuSeconds(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/stat");
    std::string line;
    std::getline(in, line);
    std::istringstream fields(line.substr(line.rfind(')') + 2));
    std::string skip;
    for (int i = 3; i < 14; ++i) fields >> skip;  // state … cmajflt
    double user = 0, system = 0;
    fields >> user >> system;
    return (user + system) / static_cast<double>(sysconf(_SC_CLK_TCK));
}

// The process's peak resident memory in MB.
double peakResidentMb(pid_t pid) {
    std::ifstream in("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(in, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stod(line.substr(6)) / 1024.0;
    return 0;
}

// A virtual X display for the whole program, on the first free number.
class VirtualDisplay {
public:
    VirtualDisplay() {
        for (int number = 90; number < 120 && !server_; ++number) {
            if (access(("/tmp/.X11-unix/X" + std::to_string(number)).c_str(), F_OK) == 0) continue;
            name_ = ":";
            name_ += std::to_string(number);
            server_ = std::make_unique<Child>(
                std::vector<std::string>{"Xvfb", name_, "-screen", "0", "1024x900x24", "-nolisten", "tcp"});
            for (int i = 0; i < 50 && !ready(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (!ready()) server_.reset();
        }
        if (server_) setenv("DISPLAY", name_.c_str(), 1);
    }
    bool ok() const { return server_ != nullptr; }
    const std::string& name() const { return name_; }

private:
    bool ready() const { return access(("/tmp/.X11-unix/X" + name_.substr(1)).c_str(), F_OK) == 0; }
    std::string name_;
    std::unique_ptr<Child> server_;
};

VirtualDisplay& display() {
    static VirtualDisplay d;
    return d;
}

// The game in its window: CPU share of one core and peak memory over ten seconds on the menu,
// then ten in play.
void TarvikRunning(benchmark::State& state) {
    if (!display().ok()) return state.SkipWithError("Xvfb could not start");
    const std::vector<std::string> env = {"SDL_AUDIODRIVER=disk", "SDL_DISKAUDIOFILE=/dev/null",
                                          "DISPLAY=" + display().name()};
    const std::vector<std::string> xdo = {"DISPLAY=" + display().name()};
    for (auto _ : state) {
        Child game({TARVIK_PROGRAM}, env);
        std::string window;
        for (int i = 0; i < 100 && window.empty(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(100));
            if (runToEnd({"xdotool", "search", "--name", "^Tarvik$"}, xdo)) window = "found";
        }
        if (window.empty()) return state.SkipWithError("the game's window did not open");
        std::this_thread::sleep_for(std::chrono::seconds(1));  // loading is not the menu

        auto measure = [&](double& share) {
            const double cpu0 = cpuSeconds(game.pid());
            const auto t0 = Clock::now();
            std::this_thread::sleep_for(std::chrono::duration<double>(SECONDS_MEASURED));
            const double wall = std::chrono::duration<double>(Clock::now() - t0).count();
            share = (cpuSeconds(game.pid()) - cpu0) / wall;
        };
        double menuShare = 0, playShare = 0;
        measure(menuShare);
        const double menuPeak = peakResidentMb(game.pid());
        // No window manager: give the window the keyboard, then start a game from the keypad.
        runToEnd({"sh", "-c",
                  "w=$(xdotool search --name '^Tarvik$' | head -n 1); xdotool windowfocus --sync $w; "
                  "xdotool keydown KP_2; sleep 0.3; xdotool keyup KP_2"},
                 xdo);
        std::this_thread::sleep_for(std::chrono::seconds(1));
        measure(playShare);
        const double playPeak = peakResidentMb(game.pid());
        game.stop();
        state.SetIterationTime(2 * SECONDS_MEASURED);
        state.counters["menu_cpu_share"] = menuShare;
        state.counters["play_cpu_share"] = playShare;
        state.counters["menu_cpu_ms_per_frame"] = menuShare * 1000.0 / 60.0;
        state.counters["play_cpu_ms_per_frame"] = playShare * 1000.0 / 60.0;
        state.counters["menu_peak_MB"] = menuPeak;
        state.counters["play_peak_MB"] = playPeak;
    }
}

// CPU seconds this process has used.
double processCpuSeconds() {
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

constexpr int FRAMES_MEASURED = 300;

// An 800 × 800 frame of the stage's colour through the SDL backend: the stage's fill and the
// present. Each iteration opens the window and times the CPU of 300 frames.
void EnginePresent(benchmark::State& state) {
    if (!display().ok()) return state.SkipWithError("Xvfb could not start");
    for (auto _ : state) {
        auto backend = runtime::make<platform::SdlBackend>();
        platform::Lib::setBackend(backend);
        double start = 0, cpu = 0;
        int frames = 0;
        platform::Lib::create(
            [&] {
                platform::Lib::stage()->addEventListener(platform::Event::ENTER_FRAME, [&](platform::Event&) {
                    if (frames == 1) start = processCpuSeconds();  // the first present is behind us
                    if (++frames == FRAMES_MEASURED + 2) {
                        cpu = processCpuSeconds() - start;
                        platform::Lib::exit();
                    }
                });
            },
            FRAME_SIZE, FRAME_SIZE, 1000, 0x336699, 0, "Present");
        state.SetIterationTime(cpu / FRAMES_MEASURED);
    }
}

// The same frame copied into the window's surface by plain SDL calls; with `fill`, the frame is
// first filled with its colour, as the engine's stage draws it.
void surfaceCopy(benchmark::State& state, bool fill) {
    if (!display().ok()) return state.SkipWithError("Xvfb could not start");
    SDL_Init(SDL_INIT_VIDEO);
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    SDL_Window* window = SDL_CreateWindow("Copy", 0, 0, FRAME_SIZE, FRAME_SIZE, SDL_WINDOW_SHOWN);
    std::vector<uint32_t> pixels(FRAME_SIZE * FRAME_SIZE, 0xFF336699);
    SDL_Surface* frame = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), FRAME_SIZE, FRAME_SIZE, 32, FRAME_SIZE * 4,
                                                            SDL_PIXELFORMAT_ARGB8888);
    SDL_SetSurfaceBlendMode(frame, SDL_BLENDMODE_NONE);
    for (auto _ : state) {
        const double start = processCpuSeconds();
        for (int i = 0; i < FRAMES_MEASURED; ++i) {
            SDL_Event e;
            while (SDL_PollEvent(&e)) {
            }
            if (fill) std::fill(pixels.begin(), pixels.end(), 0xFF336699);
            SDL_BlitSurface(frame, nullptr, SDL_GetWindowSurface(window), nullptr);
            SDL_UpdateWindowSurface(window);
        }
        state.SetIterationTime((processCpuSeconds() - start) / FRAMES_MEASURED);
    }
    SDL_FreeSurface(frame);
    SDL_DestroyWindow(window);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void SurfaceCopy(benchmark::State& state) { surfaceCopy(state, false); }
void SurfaceFillAndCopy(benchmark::State& state) { surfaceCopy(state, true); }

// From the menu to a new game with its music, on the game thread: the switch and the frame that
// creates the play state.
void MenuToPlay(benchmark::State& state) {
    auto backend = platform::HeadlessBackend::install();
    platform::Storage::setFolder("/tmp");
    ApplicationMain::main();
    auto game = velder::VwG::game;
    int32_t now = 1000;
    game->getTimer = [&] { return now; };
    auto frame = [&] {
        runtime::setFieldByName(game.get(), "_accumulator", 0.0);  // one update per frame
        now += 17;
        backend->advanceFrames(1);
    };
    auto forgetMusic = [] {
        if (Main::music) Main::music->destroy();
        Main::music = nullptr;  // every game starts as the first one did
        platform::Assets::cache().clear();
    };
    frame();
    for (auto _ : state) {
        state.PauseTiming();
        forgetMusic();
        state.ResumeTiming();
        velder::VwG::switchState(runtime::make<PlayState>());
        frame();
        state.PauseTiming();
        velder::VwG::switchState(runtime::make<Menu>());
        frame();
        state.ResumeTiming();
    }
    velder::VwG::get_state()->destroy();
    forgetMusic();
}

}  // namespace

BENCHMARK(TarvikRunning)->Iterations(1)->Repetitions(3)->UseManualTime()->Unit(benchmark::kSecond);
BENCHMARK(EnginePresent)->UseManualTime()->Iterations(3)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SurfaceCopy)->UseManualTime()->Iterations(3)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(SurfaceFillAndCopy)->UseManualTime()->Iterations(3)->Repetitions(3)->Unit(benchmark::kMicrosecond);
BENCHMARK(MenuToPlay)->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(3);

BENCHMARK_MAIN();
