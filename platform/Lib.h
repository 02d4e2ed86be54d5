#pragma once
#include <cstdint>
#include <functional>
#include <string>

#include "platform/backend/Backend.h"
#include "platform/display/BitmapData.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/net/URLRequest.h"

namespace platform {

// The application: its window, stage, root container and clock.
class Lib {
public:
    // Window flags of create.
    static constexpr int FULLSCREEN = 1;
    static constexpr int BORDERLESS = 2;
    static constexpr int RESIZABLE = 4;
    static constexpr int HARDWARE = 8;
    static constexpr int VSYNC = 16;
    static constexpr int HW_AA = 32;
    static constexpr int HW_AA_HIRES = 96;
    static constexpr int ALLOW_SHADERS = 128;
    static constexpr int REQUIRE_SHADERS = 256;
    static constexpr int DEPTH_BUFFER = 512;
    static constexpr int STENCIL_BUFFER = 1024;

    // Names the application; the company and file names choose its storage folder.
    static void setPackage(const std::string& company, const std::string& file, const std::string& packageId,
                           const std::string& version);
    static const std::string& company();
    static const std::string& file();
    static const std::string& packageId();
    static const std::string& version();

    // Opens the window and stage with a new root container, calls `onReady`, then runs the
    // loop: with the SDL backend until the window closes; with the headless one it returns.
    // A width or height of 0 means 800 × 600.
    static void create(const std::function<void()>& onReady, int width, int height, double frameRate = 60,
                       uint32_t background = 0xFFFFFF, int flags = 0, const std::string& title = "",
                       const runtime::Ref<BitmapData>& icon = nullptr);

    // The root container, on the stage once create has run.
    static const runtime::Ref<Sprite>& current();
    static Stage* stage();

    // Whole milliseconds of the backend's clock.
    static int32_t getTimer();
    // Opens the address with the desktop's opener; the target window name is not used.
    static bool getURL(const runtime::Ref<URLRequest>& request, const std::string& target = "");
    // Ends the loop after the current frame.
    static void exit();

    // The folder holding the running program.
    static std::string executableFolder();
    // Changes the process's working directory; false when it cannot.
    static bool setWorkingDirectory(const std::string& path);

    // The backend create uses: the SDL one unless another was installed (tests install the
    // headless one). Installing replaces the stage and root container of an earlier create.
    static void setBackend(const runtime::Ref<Backend>& backend);
    static Backend* backend();
};

}  // namespace platform
