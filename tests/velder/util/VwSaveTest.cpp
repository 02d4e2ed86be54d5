/*
 * Tests VwSave, a named save slot whose data record is written to "<name>.sol" in the platform
 * Storage folder. Each test gets its own folder under the temp directory, named from the process
 * id and the test name. SetUp points Storage at that folder; TearDown restores the trace function,
 * clears the folder setting and deletes the folder. The calls run in this order: bind, then edits
 * to data, then flush or close with an optional OnComplete callback. reopen binds a new VwSave
 * over the same folder, so a test can read what a later run of the program would see. Failures are
 * checked through return values, the bools the callback records, private fields read with
 * internal(), and the engine log kept by keepTheLog.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/net/Storage.h"
#include "runtime/ClassInfo.h"
#include "runtime/Json.h"
#include "runtime/Trace.h"
#include "tests/support/Internal.h"
#include "velder/util/VwSave.h"

using namespace velder;
using runtime::Dynamic;
using runtime::Ref;
using velder::test::internal;
using velder::test::setInternal;
namespace fs = std::filesystem;

namespace {

class VwSaveTest : public testing::Test {
protected:
    void SetUp() override {
        // The test name keeps each test's files apart, and the pid keeps parallel runs of the
        // binary apart; remove_all then clears any folder of that name left from before.
        folder = fs::temp_directory_path() / ("velder-save-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        platform::Storage::setFolder(folder.string());
    }
    void TearDown() override {
        // Restores the trace function captured at construction, because keepTheLog replaces it
        // with a closure over this fixture, which is destroyed after the test.
        runtime::setTraceFunction(previousTrace);
        platform::Storage::setFolder("");
        fs::remove_all(folder);
    }

    // Keeps what reaches the engine's log, as "Class.method: text".
    void keepTheLog() {
        // Each trace becomes one string, so a test can compare the whole log exactly and count how
        // many messages one failure produced.
        runtime::setTraceFunction([this](const Dynamic& value, const runtime::TracePosition& position) {
            log.push_back(position.className + "." + position.methodName + ": " + value.toString());
        });
    }

    std::string read(const fs::path& p) {
        // Reads the whole file as bytes, so a later read can be compared with an earlier one to
        // prove a failed flush left the file alone.
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }

    // A fresh store over the same folder: what a later run of the program sees.
    Ref<VwSave> reopen(const std::string& slot = "velder") {
        // Points Storage back at the test folder, since some tests change or clear it before
        // reopening.
        platform::Storage::setFolder(folder.string());
        auto fresh = runtime::make<VwSave>();
        // A failed bind is recorded as a test failure, but the unbound store is still returned.
        EXPECT_TRUE(fresh->bind(slot));
        return fresh;
    }

    VwSave::OnComplete recordInto(std::vector<bool>& calls) {
        // Records each callback result in order; the vector is captured by reference and must
        // outlive any call the store makes.
        return [&calls](bool success) { calls.push_back(success); };
    }

    void expectUnbound(VwSave& save) {
        // The full unbound state: checkBinding false, no data record, no name and no shared
        // object.
        EXPECT_FALSE(save.checkBinding());
        EXPECT_EQ(save.data, nullptr);
        EXPECT_EQ(save.name, std::nullopt);
        EXPECT_EQ(internal<runtime::Ref<platform::SharedObject>>(&save, "_sharedObject"), nullptr);
    }

    fs::path folder;
    // Each test starts with a fresh, unbound store.
    Ref<VwSave> save = runtime::make<VwSave>();
    // Captured before any test swaps the trace function, so TearDown can restore it.
    const runtime::TraceFunction previousTrace = runtime::traceFunction();
    std::vector<std::string> log;
};

}  // namespace

TEST_F(VwSaveTest, AnUnboundSlotWritesNothingAndCallsNothing) {
    std::vector<bool> calls;
    // With no slot bound, flush, erase and close each return false and never call the callback.
    EXPECT_FALSE(save->flush(0, recordInto(calls)));
    EXPECT_FALSE(save->erase());
    EXPECT_FALSE(save->close(0, recordInto(calls)));
    EXPECT_TRUE(calls.empty());
    // The callback is not even stored for later.
    EXPECT_EQ(internal<VwSave::OnComplete>(save, "_onComplete"), nullptr);
    // The close request waits for the next bind, which clears it.
    EXPECT_TRUE(internal<bool>(save, "_closeRequested"));
    EXPECT_TRUE(save->bind("velder"));
    EXPECT_FALSE(internal<bool>(save, "_closeRequested"));
    // Binding alone writes no file.
    EXPECT_FALSE(fs::exists(folder / "velder.sol"));
}

TEST_F(VwSaveTest, WrittenValuesAreReadBackByALaterRun) {
    ASSERT_TRUE(save->bind("velder"));
    EXPECT_EQ(save->name, "velder");
    // A slot with no file starts with an empty data record.
    EXPECT_TRUE(save->data->fields().empty());
    runtime::setPropertyByName(save->data.get(), "volume", 0.5);
    runtime::setPropertyByName(save->data.get(), "mute", true);

    std::vector<bool> calls;
    // A successful flush calls the callback exactly once, with true, and creates the slot file.
    EXPECT_TRUE(save->flush(0, recordInto(calls)));
    EXPECT_EQ(calls, std::vector<bool>{true});
    EXPECT_TRUE(fs::exists(folder / "velder.sol"));

    // close returns true and leaves the store fully unbound.
    EXPECT_TRUE(save->close());
    expectUnbound(*save);

    auto later = reopen();
    // The later store reads back the number and the bool with their types.
    EXPECT_EQ(runtime::getPropertyByName(later->data.get(), "volume"), Dynamic(0.5));
    EXPECT_EQ(runtime::getPropertyByName(later->data.get(), "mute"), Dynamic(true));
}

// Erasing used to leave `data` a record of its own, so values written afterwards were
// silently not saved.
TEST_F(VwSaveTest, ValuesWrittenAfterEraseAreSaved) {
    ASSERT_TRUE(save->bind("velder"));
    runtime::setPropertyByName(save->data.get(), "volume", 0.25);
    runtime::setPropertyByName(save->data.get(), "mute", false);
    ASSERT_TRUE(save->flush());

    // erase removes the file but keeps the slot bound, with an empty data record that still
    // belongs to the slot, so the next flush writes 0.75.
    EXPECT_TRUE(save->erase());
    EXPECT_TRUE(save->checkBinding());
    EXPECT_TRUE(save->data->fields().empty());
    EXPECT_FALSE(fs::exists(folder / "velder.sol"));
    runtime::setPropertyByName(save->data.get(), "volume", 0.75);
    EXPECT_TRUE(save->flush());

    auto later = reopen();
    EXPECT_EQ(runtime::getPropertyByName(later->data.get(), "volume"), Dynamic(0.75));
    // Only the value written after erase survives; mute went with the erase.
    EXPECT_FALSE(later->data->has("mute"));
}

TEST_F(VwSaveTest, ARefusedNameLeavesTheSlotUnbound) {
    ASSERT_TRUE(save->bind("velder"));
    // Each of these names is refused, and the refusal also drops the slot that was bound before
    // it.
    for (const char* bad : {"../escape", "a/b", "", ".."}) {
        EXPECT_FALSE(save->bind(bad)) << bad;
        expectUnbound(*save);
    }
}

TEST_F(VwSaveTest, ANameTheFileSystemCannotHoldIsRefusedAtBind) {
    // The refusal comes at bind, before any file or folder is made for the name.
    EXPECT_FALSE(save->bind(std::string(248, 's')));
    expectUnbound(*save);
    // The folder may be absent or empty, but it holds nothing from this bind.
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
}

TEST_F(VwSaveTest, AValueThatCannotBeWrittenFailsTheFlushAndKeepsTheFile) {
    ASSERT_TRUE(save->bind("velder"));
    runtime::setPropertyByName(save->data.get(), "volume", 0.5);
    ASSERT_TRUE(save->flush());
    // A value the store cannot write: the flush fails, the callback hears false, and the slot
    // stays bound.
    runtime::setPropertyByName(save->data.get(), "name", std::string("\xFF\xFE"));
    std::vector<bool> calls;
    EXPECT_FALSE(save->flush(0, recordInto(calls)));
    EXPECT_EQ(calls, std::vector<bool>{false});
    EXPECT_TRUE(save->checkBinding());

    auto later = reopen();
    // The file still holds the earlier flush: volume without name.
    EXPECT_EQ(runtime::getPropertyByName(later->data.get(), "volume"), Dynamic(0.5));
    EXPECT_FALSE(later->data->has("name"));
}

TEST_F(VwSaveTest, BindingRemovesATemporaryFileLeftByAKilledFlush) {
    ASSERT_TRUE(save->bind("velder"));
    ASSERT_TRUE(save->flush());
    // A truncated temporary file beside the slot file; binding deletes it and keeps the slot file
    // itself.
    std::ofstream(folder / "velder.sol.tmp") << "{\"vol";
    auto later = reopen();
    EXPECT_FALSE(fs::exists(folder / "velder.sol.tmp"));
    EXPECT_TRUE(fs::exists(folder / "velder.sol"));
}

TEST_F(VwSaveTest, BindingAnotherNameDropsTheFirstWithoutWritingIt) {
    ASSERT_TRUE(save->bind("first"));
    runtime::setPropertyByName(save->data.get(), "score", 3);
    // Rebinding discards first's unflushed data: no file is written for it, and a later bind of
    // first finds it empty.
    ASSERT_TRUE(save->bind("second"));
    EXPECT_EQ(save->name, "second");
    EXPECT_TRUE(save->data->fields().empty());
    EXPECT_FALSE(fs::exists(folder / "first.sol"));
    EXPECT_TRUE(reopen("first")->data->fields().empty());
}

TEST_F(VwSaveTest, AStoreErrorGivesTheErrorStatusAndACloseStillUnbinds) {
    platform::Storage::setFolder("");  // nowhere to write
    // Bind still succeeds with no folder; the failure only shows at flush.
    ASSERT_TRUE(save->bind("velder"));
    std::vector<bool> calls;
    EXPECT_FALSE(save->flush(0, recordInto(calls)));
    EXPECT_TRUE(save->checkBinding());
    // close reports the failed write to its callback too, yet still unbinds.
    EXPECT_FALSE(save->close(0, recordInto(calls)));
    EXPECT_EQ(calls, (std::vector<bool>{false, false}));
    expectUnbound(*save);
}

TEST_F(VwSaveTest, OnDoneReportsTheStatusToTheStoredCallback) {
    ASSERT_TRUE(save->bind("velder"));
    std::vector<bool> calls;
    // Plants a callback directly so onDone can be driven without a real write.
    setInternal<VwSave::OnComplete>(save, "_onComplete", recordInto(calls));
    // Only SUCCESS returns true and reports true; PENDING and ERROR both return and report false,
    // and the slot stays bound.
    EXPECT_TRUE(save->onDone(VwSaveStatus::SUCCESS()));
    EXPECT_FALSE(save->onDone(VwSaveStatus::PENDING()));
    EXPECT_FALSE(save->onDone(VwSaveStatus::ERROR()));
    EXPECT_EQ(calls, (std::vector<bool>{true, false, false}));
    EXPECT_TRUE(save->checkBinding());
    // With a close requested, onDone unbinds after reporting, even for PENDING.
    setInternal<bool>(save, "_closeRequested", true);
    EXPECT_FALSE(save->onDone(VwSaveStatus::PENDING()));
    expectUnbound(*save);
}

TEST_F(VwSaveTest, TheSlotIsUsedByName) {
    // Made through the class registry rather than make<VwSave>.
    auto made = runtime::ClassInfo::find("velder.util.VwSave")->create();
    ASSERT_TRUE(runtime::cast<VwSave>(made));
    // Reflected field order, private fields included.
    EXPECT_EQ(runtime::fieldNames(made.get()),
              (std::vector<std::string>{"data", "name", "_sharedObject", "_onComplete", "_closeRequested"}));
    // bind is reached as a property and called with Dynamic arguments.
    EXPECT_EQ(runtime::getPropertyByName(made.get(), "bind").call({"velder"}), Dynamic(true));
    Ref<runtime::Record> data = runtime::getFieldByName(made.get(), "data").asRecord();
    ASSERT_TRUE(data);
    data->set("volume", 1.0);
    std::vector<Dynamic> results;
    runtime::DynFunction callback = [&](const runtime::Args& args) {
        results.push_back(args.at(0));
        return Dynamic();
    };
    // close takes a null first argument and a runtime function as its callback, which receives
    // true; reopen then sees the value written by close.
    EXPECT_EQ(runtime::getPropertyByName(made.get(), "close").call({Dynamic(), Dynamic(callback)}), Dynamic(true));
    EXPECT_EQ(results, std::vector<Dynamic>{Dynamic(true)});
    EXPECT_TRUE(runtime::getFieldByName(made.get(), "name").isNull());
    EXPECT_EQ(runtime::getPropertyByName(reopen()->data.get(), "volume"), Dynamic(1.0));
}

// A slot without a folder bound, and then failed every flush without a word; values the store
// could not write whole failed without one as well.
TEST_F(VwSaveTest, AFailedFlushSaysWhyOnTheEngineLog) {
    ASSERT_TRUE(save->bind("velder"));
    runtime::setPropertyByName(save->data.get(), "volume", 0.5);
    ASSERT_TRUE(save->flush());
    const std::string before = read(folder / "velder.sol");
    // A record that holds itself, for the cycle case; the clear at the end breaks the
    // self-reference.
    auto self = runtime::make<runtime::Record>();
    self->set("self", self);
    Dynamic deep = 1;
    // Wraps 1 in kJsonMaxDepth records; stored inside data, the value sits one level deeper still,
    // past what the writer accepts.
    for (int i = 0; i < runtime::kJsonMaxDepth; ++i) deep = runtime::record({{"inner", deep}});
    struct Case {
        std::function<void()> spoil;
        std::string why;
    };
    // Each case spoils one thing and gives the reason the log line must start with; the last case
    // fixes only the prefix.
    const Case cases[] = {
        {[&] { platform::Storage::setFolder(""); }, "no storage folder"},
        {[&] { save->data->set("self", self); }, "Cannot write JSON: a value holds itself"},
        {[&] { save->data->set("deep", deep); }, "Cannot write JSON: nested deeper than 512 levels"},
        {[&] { save->data->set("name", std::string("\xFF")); }, "Cannot write JSON: "},
    };
    keepTheLog();
    for (const Case& c : cases) {
        // Rebinding reloads data from the file, so the value spoiled by the previous case is gone.
        ASSERT_TRUE(save->bind("velder"));
        c.spoil();
        std::vector<bool> calls;
        EXPECT_FALSE(save->flush(0, recordInto(calls))) << c.why;
        EXPECT_EQ(calls, std::vector<bool>{false}) << c.why;
        // Exactly one log line for each failed flush.
        ASSERT_EQ(log.size(), 1u) << c.why;
        // rfind at position 0 matches only when the line starts with this prefix.
        EXPECT_EQ(log[0].rfind("VwSave.flush: Cannot write shared object velder: " + c.why, 0), 0u) << log[0];
        log.clear();
        platform::Storage::setFolder(folder.string());
        // The file written before the loop is unchanged byte for byte.
        EXPECT_EQ(read(folder / "velder.sol"), before) << c.why;
    }
    self->clear();
}

// Records nested deeper than 64 used to lose their deepest values while the flush reported them
// saved.
TEST_F(VwSaveTest, ADeeplyNestedRecordIsSavedWhole) {
    ASSERT_TRUE(save->bind("velder"));
    Dynamic nested = runtime::record({{"value", 7}});
    // 80 records deep, with 7 in the innermost one.
    for (int i = 1; i < 80; ++i) nested = runtime::record({{"inner", nested}});
    save->data->set("tree", nested);
    ASSERT_TRUE(save->flush());

    Dynamic back = reopen()->data->get("tree");
    int depth = 1;
    // Follows the inner links: 79 steps from the top reach the innermost record, so depth ends at
    // 80.
    for (; back.isRecord() && back.asRecord()->has("inner"); ++depth) back = back.asRecord()->get("inner");
    EXPECT_EQ(depth, 80);
    ASSERT_TRUE(back.isRecord());
    EXPECT_EQ(back.asRecord()->get("value"), Dynamic(7));
}

// A FIFO in the slot's place used to hang the start; what is not a save file is refused, said on
// the log, and left as it is.
TEST_F(VwSaveTest, ASlotFileThatIsNotARegularFileIsRefusedAtBind) {
    fs::create_directories(folder);
    // A FIFO placed where the slot file belongs.
    ASSERT_EQ(::mkfifo((folder / "velder.sol").c_str(), 0644), 0);
    keepTheLog();
    // bind returns false, logs one line naming the full path, and leaves the FIFO in place.
    EXPECT_FALSE(save->bind("velder"));
    expectUnbound(*save);
    EXPECT_EQ(log, std::vector<std::string>{"VwSave.bind: Cannot read shared object velder: " +
                                            (folder / "velder.sol").string() + " is not a regular file"});
    EXPECT_TRUE(fs::is_fifo(folder / "velder.sol"));
}

// A storage folder that is a file: the log names the folder, not the slot's name, which is fine,
// and says it once however often the game binds.
TEST_F(VwSaveTest, AStorageFolderThatIsAFileIsLoggedOnceNamingTheFolder) {
    fs::create_directories(folder);
    const fs::path store = folder / "store";
    std::ofstream(store) << "a file";
    // The storage folder path names a plain file.
    platform::Storage::setFolder(store.string());
    keepTheLog();
    // Three binds, yet only one log line, and it names the folder.
    for (int bind = 0; bind < 3; ++bind) {
        EXPECT_FALSE(save->bind("gemcave"));
        expectUnbound(*save);
    }
    EXPECT_EQ(log, std::vector<std::string>{"VwSave.bind: Cannot open shared object gemcave: " + store.string() +
                                            " is not a folder"});
}
