/*
 * Checks DefaultAssetLibrary's asynchronous loads against the real library on a headless stage.
 * Each test queues loads and drives frames with settle until the static counters loaded and
 * loading meet. It then checks what reached the handlers, on which thread, in what order, and what
 * was traced. The counters are process-wide and outlive each test, so tests compare against values
 * read at their start. The last test runs a separate program to see that ending while the worker
 * is busy still exits with status zero.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "game/DefaultAssetLibrary.h"
#include "platform/Lib.h"
#include "platform/backend/headless/HeadlessBackend.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Trace.h"
#include "support/Process.h"

using runtime::Ref;

namespace {

// The real library on a headless stage, whose frames run the event loop's pumps and with them
// the library's poll. The trace output is kept for the test.
class AssetLoadingTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The stage must exist before frames are advanced. The settle at the end of SetUp drains
        // any pending loads, so each test starts with none outstanding.
        platform::Lib::create(nullptr, 100, 100, 60, 0x000000);
        previousTrace = runtime::traceFunction();
        // Each trace is kept as "Class.method: value", the form in which the expected warnings
        // below are written; TearDown restores the previous function.
        runtime::setTraceFunction([this](const runtime::Dynamic& value, const runtime::TracePosition& position) {
            traced.push_back(position.className + "." + position.methodName + ": " + value.toString());
        });
        settle();
    }
    void TearDown() override {
        settle();
        runtime::setTraceFunction(previousTrace);
    }

    // Frames until every queued load has reached its handler, then one more, which ends the worker.
    // Bounded, so a lost result fails instead of hanging.
    void settle() {
        // At most 20000 frames with 100 µs sleeps, about two seconds of waiting, leaves the worker
        // time to finish between frames without hanging the test.
        for (int32_t i = 0; i < 20000 && DefaultAssetLibrary::loaded < DefaultAssetLibrary::loading; ++i) {
            headless->advanceFrames(1);
            std::this_thread::sleep_for(std::chrono::microseconds(100));
        }
        // An ASSERT inside a void helper only returns from settle; the test continues but is
        // already marked failed.
        ASSERT_EQ(DefaultAssetLibrary::loaded, DefaultAssetLibrary::loading);
        headless->advanceFrames(1);
    }

    // Declared before library, so the headless backend is installed before the library is made.
    Ref<platform::HeadlessBackend> headless = platform::HeadlessBackend::install();
    Ref<DefaultAssetLibrary> library = runtime::make<DefaultAssetLibrary>();
    // Read while the fixture is built on the test's own thread, to compare with the thread each
    // handler runs on.
    const std::thread::id mainThread = std::this_thread::get_id();
    runtime::TraceFunction previousTrace;
    std::vector<std::string> traced;
};

}  // namespace

TEST_F(AssetLoadingTest, NoThreadRunsWithoutLoads) {
    const int32_t loading = DefaultAssetLibrary::loading;
    headless->advanceFrames(5);
    // With nothing queued, frames alone never start the worker and leave both counters where they
    // were.
    EXPECT_FALSE(DefaultAssetLibrary::workerRunning());
    EXPECT_EQ(DefaultAssetLibrary::loading, loading);
    EXPECT_EQ(DefaultAssetLibrary::loaded, loading);
}

TEST_F(AssetLoadingTest, EachKindReachesItsHandlerOnTheMainThreadInQueueOrder) {
    std::vector<std::string> order;
    std::vector<bool> onMain;
    auto arrived = [&](const std::string& what) {
        order.push_back(what);
        onMain.push_back(std::this_thread::get_id() == mainThread);
    };
    Ref<platform::BitmapData> star;
    Ref<platform::ByteArray> bytes;
    Ref<platform::Font> font;
    Ref<platform::Sound> music, sound;
    std::optional<std::string> text = "unset";
    const int32_t before = DefaultAssetLibrary::loading;

    library->loadBitmapData("assets/images/star.png", [&](Ref<platform::BitmapData> b) {
        star = b;
        arrived("image");
    });
    library->loadBytes("assets/data/data-goes-here.txt", [&](Ref<platform::ByteArray> b) {
        bytes = b;
        arrived("bytes");
    });
    library->loadFont("velder/fonts/nokiafc22.ttf", [&](Ref<platform::Font> f) {
        font = f;
        arrived("font");
    });
    library->loadMusic("assets/music/powerhouse.ogg", [&](Ref<platform::Sound> s) {
        music = s;
        arrived("music");
    });
    library->loadSound("velder/sounds/beep.ogg", [&](Ref<platform::Sound> s) {
        sound = s;
        arrived("sound");
    });
    library->loadText("assets/data/data-goes-here.txt", [&](std::optional<std::string> t) {
        text = t;
        arrived("text");
    });
    // Each load call counts itself at once, before any work is done or any frame has run.
    EXPECT_EQ(DefaultAssetLibrary::loading, before + 6);
    EXPECT_FALSE(DefaultAssetLibrary::workerRunning());  // nothing starts before the loop polls
    EXPECT_TRUE(order.empty());

    settle();
    // Handlers run in the order the loads were queued, even though the six kinds differ.
    EXPECT_EQ(order, (std::vector<std::string>{"image", "bytes", "font", "music", "sound", "text"}));
    EXPECT_EQ(onMain, std::vector<bool>(6, true));
    ASSERT_TRUE(star);
    EXPECT_EQ(star->get_width(), 128);
    EXPECT_EQ(star->get_height(), 64);
    ASSERT_TRUE(bytes);
    // The data file is empty, so bytes has length 0 and the text load gives an empty string, not
    // none.
    EXPECT_EQ(bytes->get_length(), 0u);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->fontName.empty());
    ASSERT_TRUE(music);
    ASSERT_TRUE(sound);
    EXPECT_GT(sound->get_length(), 0);
    EXPECT_EQ(text, std::optional<std::string>(""));
    EXPECT_FALSE(DefaultAssetLibrary::workerRunning());  // ended and joined after the last result
    // No trace was written, since every one of these loads succeeded.
    EXPECT_TRUE(traced.empty());
}

TEST_F(AssetLoadingTest, AnUnknownIdentifierHandsOverNull) {
    int32_t calls = 0;
    // An unknown identifier gives null, or none for text, to the handler instead of raising; all
    // five handlers still run.
    library->loadBitmapData("no/such.png", [&](Ref<platform::BitmapData> b) {
        ++calls;
        EXPECT_FALSE(b);
    });
    library->loadBytes("no/such.txt", [&](Ref<platform::ByteArray> b) {
        ++calls;
        EXPECT_FALSE(b);
    });
    library->loadSound("no/such.ogg", [&](Ref<platform::Sound> s) {
        ++calls;
        EXPECT_FALSE(s);
    });
    library->loadFont("no/such.ttf", [&](Ref<platform::Font> f) {
        ++calls;
        EXPECT_FALSE(f);
    });
    library->loadText("no/such.txt", [&](std::optional<std::string> t) {
        ++calls;
        EXPECT_FALSE(t);
    });
    settle();
    EXPECT_EQ(calls, 5);
}

TEST_F(AssetLoadingTest, AGetterThatRaisesOnTheWorkerHandsOverNullAndLaterLoadsComplete) {
    int32_t calls = 0;
    Ref<platform::BitmapData> later;
    // A sound loaded as bitmap data and an image loaded as a font both fail on the worker. Each
    // handler gets null, the error is traced from __poll in parentheses after the identifier, and
    // the bug.png load queued behind them still succeeds.
    library->loadBitmapData("velder/sounds/beep.ogg", [&](Ref<platform::BitmapData> b) {
        ++calls;
        EXPECT_FALSE(b);
    });
    library->loadFont("assets/images/star.png", [&](Ref<platform::Font> f) {
        ++calls;
        EXPECT_FALSE(f);
    });
    library->loadBitmapData("assets/images/bug.png", [&](Ref<platform::BitmapData> b) { later = b; });
    settle();
    EXPECT_EQ(calls, 2);
    ASSERT_TRUE(later);
    EXPECT_EQ(later->get_width(), 216);
    ASSERT_EQ(traced.size(), 2u);
    EXPECT_EQ(traced[0],
              "DefaultAssetLibrary.__poll: Warning: Could not load asset \"velder/sounds/beep.ogg\" (Invalid Cast)");
    EXPECT_EQ(traced[1],
              "DefaultAssetLibrary.__poll: Warning: Could not load asset \"assets/images/star.png\" (Not a font: "
              "__ASSET__:bitmap___ASSET__assets_images_star_png)");
}

TEST_F(AssetLoadingTest, LoadTextWithoutAHandlerCallsNothing) {
    const int32_t before = DefaultAssetLibrary::loaded;
    // Null handlers are accepted; both loads still count as loaded.
    library->loadText("assets/data/data-goes-here.txt", nullptr);
    library->loadBitmapData("assets/images/star.png", nullptr);
    settle();
    EXPECT_EQ(DefaultAssetLibrary::loaded, before + 2);
}

TEST_F(AssetLoadingTest, EveryLaterLoadGetsAWorkerAndNothingIsLostOrHandedOverTwice) {
    std::vector<int32_t> handed;
    auto load = [&](int32_t n) {
        library->loadBytes("assets/data/data-goes-here.txt", [&handed, n](Ref<platform::ByteArray> b) {
            EXPECT_TRUE(b);
            handed.push_back(n);
        });
    };
    int32_t next = 0;
    // Each of 100 rounds makes three loads. The first is drained by settle, whose last frame ends
    // the worker. The second is queued right after, with one frame advanced. The third sits behind
    // it. All 300 numbers must come back once each, in order 0..299.
    for (int32_t round = 0; round < 100; ++round) {
        load(next++);
        settle();  // its last frame sends the exit message and joins the worker
        EXPECT_FALSE(DefaultAssetLibrary::workerRunning());
        // Queued right after the exit message, in the same frame's work, with one more behind it.
        load(next++);
        headless->advanceFrames(1);
        load(next++);
    }
    settle();
    ASSERT_EQ(handed.size(), size_t(next));
    for (int32_t i = 0; i < next; ++i) EXPECT_EQ(handed[i], i);
}

TEST_F(AssetLoadingTest, TheLoadsAreReachableByName) {
    Ref<platform::BitmapData> star;
    runtime::Function<void(Ref<platform::BitmapData>)> handler = [&](Ref<platform::BitmapData> b) { star = b; };
    // Calls loadBitmapData through reflection by name, with the handler wrapped as a Dynamic. The
    // static counters read through ClassInfo must match the C++ ones.
    runtime::getPropertyByName(library.get(), "loadBitmapData")
        .call({runtime::Dynamic("assets/images/star.png"), runtime::toDynamic(handler)});
    const runtime::ClassInfo* info = runtime::ClassInfo::find("DefaultAssetLibrary");
    ASSERT_TRUE(info);
    EXPECT_EQ(info->readStatic("loading").toInt(), DefaultAssetLibrary::loading);
    settle();
    ASSERT_TRUE(star);
    EXPECT_EQ(info->readStatic("loaded").toInt(), DefaultAssetLibrary::loaded);
}

TEST(AssetLoadingExitTest, AProgramEndingWithAWorkerAtWorkExitsWithStatusZero) {
    // The log file carries the process id so concurrent runs do not share it; its contents are
    // shown if the exit status is not zero.
    const std::string log =
        (std::filesystem::temp_directory_path() / ("asset-worker-exit-" + std::to_string(::getpid()) + ".log"))
            .string();
    EXPECT_EQ(testsupport::run({ASSET_WORKER_EXIT_PROGRAM}, log), 0) << testsupport::readAll(log);
    std::filesystem::remove(log);
}
