/*
 * Keeps the application's shared state (package names, backend, stage and root container) in one
 * never-freed App reached through app(). create makes the stage with the backend, SDL unless
 * setBackend installed another, hangs a fresh root container on it and hands control to the
 * backend's loop; the other members act through whichever backend is installed, falling back to
 * the system clock or opener when there is none.
 */
#include "platform/Lib.h"

#include <chrono>
#include <filesystem>
#include <system_error>

#include "platform/backend/Backend.h"
#include "platform/backend/SystemOpener.h"
#include "platform/backend/sdl/SdlBackend.h"
#include "platform/display/StageDisplayState.h"

namespace platform {

namespace {
struct App {
    std::string company, file, packageId, version;
    runtime::Ref<Backend> backend;
    runtime::Ref<Stage> stage;
    runtime::Ref<Sprite> current;
};
// Never destroyed: the stage outlives the program's static objects that its content may use.
App& app() {
    static App* a = new App;
    return *a;
}
constexpr int DEFAULT_WIDTH = 800;
constexpr int DEFAULT_HEIGHT = 600;
}  // namespace

void Lib::setPackage(const std::string& company, const std::string& file, const std::string& packageId,
                     const std::string& version) {
    App& a = app();
    a.company = company;
    a.file = file;
    a.packageId = packageId;
    a.version = version;
}

const std::string& Lib::company() { return app().company; }
const std::string& Lib::file() { return app().file; }
const std::string& Lib::packageId() { return app().packageId; }
const std::string& Lib::version() { return app().version; }

void Lib::create(const std::function<void()>& onReady, int width, int height, double frameRate, uint32_t background,
                 int flags, const std::string& title, const runtime::Ref<BitmapData>& icon) {
    App& a = app();
    // Made only when none is installed, so a backend given to setBackend is the one create uses.
    if (!a.backend) a.backend = runtime::make<SdlBackend>();
    WindowOptions options;
    // Zero or negative sizes fall back to 800 × 600, and the stage gets the same checked sizes.
    options.width = width > 0 ? width : DEFAULT_WIDTH;
    options.height = height > 0 ? height : DEFAULT_HEIGHT;
    options.frameRate = frameRate;
    options.background = background;
    options.flags = flags;
    options.title = title;
    options.icon = icon;
    a.stage = runtime::make<Stage>(options.width, options.height, background, a.backend.get());
    a.stage->set_frameRate(frameRate);
    if (flags & FULLSCREEN) a.stage->set_displayState(StageDisplayState::FULL_SCREEN);
    a.current = runtime::make<Sprite>();
    a.stage->addChild(a.current);
    runtime::Ref<Backend> backend = a.backend;
    // An empty onReady becomes a no-op, so the backend always receives a callable.
    backend->run(*a.stage, options, onReady ? onReady : std::function<void()>([] {}));
}

const runtime::Ref<Sprite>& Lib::current() {
    App& a = app();
    // Called before create, this makes a root container that no stage holds; create then replaces
    // it.
    if (!a.current) a.current = runtime::make<Sprite>();
    return a.current;
}

Stage* Lib::stage() { return app().stage.get(); }

int32_t Lib::getTimer() {
    // Without a backend the clock counts from the first call that reaches this line.
    if (Backend* b = backend()) return b->getTimer();
    static const auto start = std::chrono::steady_clock::now();
    return static_cast<int32_t>(
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count());
}

bool Lib::getURL(const runtime::Ref<URLRequest>& request, const std::string& /*target*/) {
    if (!request) return false;
    if (Backend* b = backend()) return b->openURL(request->url);
    return openWithSystem(request->url);
}

void Lib::exit() {
    if (Backend* b = backend()) b->quit();
}

std::string Lib::executableFolder() {
    std::error_code ec;
    // Reads the Linux link to the running executable; when that fails, the current directory
    // stands in.
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec) return std::filesystem::current_path(ec).string();
    return exe.parent_path().string();
}

bool Lib::setWorkingDirectory(const std::string& path) {
    std::error_code ec;
    std::filesystem::current_path(path, ec);
    return !ec;
}

void Lib::setBackend(const runtime::Ref<Backend>& backend) {
    App& a = app();
    a.backend = backend;
    // The old stage was made with the old backend, so it and its root are dropped; current() makes
    // a new root on demand.
    a.stage = nullptr;
    a.current = nullptr;
}

Backend* Lib::backend() { return app().backend.get(); }

}  // namespace platform
