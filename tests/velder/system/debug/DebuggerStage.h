#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/net/Storage.h"
#include "tests/support/FreshVwG.h"
#include "velder/VwG.h"
#include "velder/system/debug/Window.h"
#include "velder/util/VwSave.h"

namespace velder::test {

// An 800 × 800 headless stage with VwG's save slot bound in a folder of the test's own; events are
// injected through the backend and frames advanced by hand. Window numbering starts again at 0.
class DebuggerStage : public testing::Test {
protected:
    void SetUp() override {
        platform::Storage::setFolder(folder.string());
        VwG::save->bind("velder");
        platform::Lib::create([] {}, 800, 800, 60, 0x000000);
        Window::WINDOW_AMOUNT = 0;
    }
    void TearDown() override {
        platform::Storage::setFolder("");
        std::filesystem::remove_all(folder);
    }

    void move(double x, double y) { headless->mouseMove(x, y); }
    void press(double x, double y) { headless->mouseDown(x, y); }
    void release(double x, double y) { headless->mouseUp(x, y); }
    void click(double x, double y) {
        move(x, y);
        press(x, y);
        release(x, y);
    }
    const platform::BitmapData& frame() {
        headless->advanceFrames(1);
        return headless->frameBuffer();
    }

    FreshVwG fresh;
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("velder-debugger-" + std::to_string(::getpid()) + "-" +
                                                  testing::UnitTest::GetInstance()->current_test_info()->name());
    runtime::Ref<platform::HeadlessBackend> headless = platform::HeadlessBackend::install();
};

}  // namespace velder::test
