#include "platform/net/SharedObject.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <stdexcept>
#include <thread>
#include <utility>

#include "platform/net/Storage.h"
#include "runtime/Json.h"

using platform::SharedObject;
using platform::SharedObjectError;
using platform::SharedObjectFlushStatus;
using platform::Storage;
namespace fs = std::filesystem;

namespace {

// Lowers the largest file this process may write while it lives; a write past it fails with EFBIG
// rather than raising SIGXFSZ. Permissions cannot make a write fail for a root user, this can.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &saved_);
        signal_ = ::signal(SIGXFSZ, SIG_IGN);
        const rlimit lowered{bytes, saved_.rlim_max};
        ::setrlimit(RLIMIT_FSIZE, &lowered);
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &saved_);
        ::signal(SIGXFSZ, signal_);
    }

private:
    rlimit saved_{};
    void (*signal_)(int) = nullptr;
};

class SharedObjectTest : public testing::Test {
protected:
    void SetUp() override {
        folder = fs::temp_directory_path() / ("velder-so-" + std::to_string(::getpid()) + "-" +
                                              testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        Storage::setFolder(folder.string());
    }
    void TearDown() override {
        Storage::setFolder("");
        fs::remove_all(folder);
    }
    void reopen() { Storage::setFolder(folder.string()); }
    // The names in the storage folder, sorted.
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }
    std::string read(const fs::path& p) {
        std::ifstream in(p);
        std::stringstream s;
        s << in.rdbuf();
        return s.str();
    }
    fs::path folder;
};

TEST_F(SharedObjectTest, WriteFlushAndReadBackAfterReopening) {
    auto so = SharedObject::getLocal("velder");
    EXPECT_TRUE(so->data->fields().empty());
    so->data->set("volume", 0.5);
    so->data->set("mute", true);
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_TRUE(fs::exists(folder / "velder.sol"));
    EXPECT_EQ(SharedObject::getLocal("velder"), so);  // same object while the store is open

    reopen();
    auto again = SharedObject::getLocal("velder");
    EXPECT_NE(again, so);
    EXPECT_EQ(again->data->get("volume").toFloat(), 0.5);
    EXPECT_TRUE(again->data->get("mute").isBool());
    EXPECT_TRUE(again->data->get("mute").toBool());
    EXPECT_FALSE(fs::exists(folder / "velder.sol.tmp"));
}

TEST_F(SharedObjectTest, LocalPathIsASubfolder) {
    auto so = SharedObject::getLocal("slot", "/games/one");
    so->data->set("a", 1);
    so->flush();
    EXPECT_TRUE(fs::exists(folder / "games" / "one" / "slot.sol"));
    EXPECT_NE(SharedObject::getLocal("slot"), so);
}

TEST_F(SharedObjectTest, UnsafeNamesAreRefused) {
    for (const char* name : {"../x", "a/b", "..", ".", "", "a\\b", "c:x", "a\nb"})
        EXPECT_THROW(SharedObject::getLocal(name), SharedObjectError) << name;
    for (const char* path : {"../up", "a/../b", "a\\b"})
        EXPECT_THROW(SharedObject::getLocal("ok", path), SharedObjectError) << path;
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));
    EXPECT_FALSE(fs::exists(folder.parent_path() / "x.sol"));
}

TEST_F(SharedObjectTest, CorruptOrForeignFileReadsAsEmpty) {
    fs::create_directories(folder);
    const char* contents[] = {"{\"volume\": 0.", "\x01\x02garbage", "[1, 2, 3]", "\"text\"", ""};
    for (const char* text : contents) {
        std::ofstream(folder / "velder.sol") << text;
        reopen();
        auto so = SharedObject::getLocal("velder");
        EXPECT_TRUE(so->data->fields().empty()) << text;
    }
}

TEST_F(SharedObjectTest, FailedWriteLeavesTheOldFileWhole) {
    auto so = SharedObject::getLocal("velder");
    so->data->set("volume", 0.3);
    so->flush();
    const std::string before = read(folder / "velder.sol");
    // A file size limit below the new text makes the write fail before the rename.
    so->data->set("volume", 0.9);
    so->data->set("name", std::string(4096, 'n'));
    {
        const FileSizeLimit limit(1024);
        EXPECT_THROW(so->flush(), SharedObjectError);
    }
    EXPECT_EQ(read(folder / "velder.sol"), before);
    EXPECT_EQ(entries(), std::vector<std::string>{"velder.sol"});
    reopen();
    EXPECT_EQ(SharedObject::getLocal("velder")->data->get("volume").toFloat(), 0.3);
}

TEST_F(SharedObjectTest, StaleTemporaryFromACrashIsRemovedAndReplaced) {
    auto so = SharedObject::getLocal("velder");
    so->data->set("volume", 0.3);
    so->flush();
    std::ofstream(folder / "velder.sol.tmp") << "{\"volume\": 0.";  // a write cut short
    reopen();
    so = SharedObject::getLocal("velder");
    EXPECT_FALSE(fs::exists(folder / "velder.sol.tmp"));
    EXPECT_EQ(so->data->get("volume").toFloat(), 0.3);
    so->data->set("volume", 0.7);
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    reopen();
    EXPECT_EQ(SharedObject::getLocal("velder")->data->get("volume").toFloat(), 0.7);
}

TEST_F(SharedObjectTest, AFlushRemovesAStaleTemporaryEvenWhenItFails) {
    auto so = SharedObject::getLocal("velder");
    so->data->set("name", std::string("\xFF"));
    std::ofstream(folder / "velder.sol.tmp") << "{\"volume\": 0.";
    EXPECT_THROW(so->flush(), SharedObjectError);
    EXPECT_FALSE(fs::exists(folder / "velder.sol.tmp"));
}

// Names the file system cannot hold used to be accepted, and then every flush failed.
TEST_F(SharedObjectTest, NamesTooLongForTheFileSystemAreRefusedAtOnce) {
    // A temporary file adds ".sol.tmp" and six letters or digits (14 bytes) to the name; file
    // names hold 255 bytes here.
    EXPECT_THROW(SharedObject::getLocal(std::string(242, 'n')), SharedObjectError);
    EXPECT_THROW(SharedObject::getLocal("ok", std::string(256, 'p')), SharedObjectError);
    std::string deep;
    for (int i = 0; i < 20; ++i) deep += "/" + std::string(250, 'd');  // over 4096 bytes in all
    EXPECT_THROW(SharedObject::getLocal("ok", deep), SharedObjectError);
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));

    auto longest = SharedObject::getLocal(std::string(241, 'n'), std::string(255, 'p'));
    longest->data->set("a", 1);
    EXPECT_EQ(longest->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_TRUE(fs::exists(folder / std::string(255, 'p') / (std::string(241, 'n') + ".sol")));
}

// The refusal names what lies in the way on disk, not the slot's name, which is fine.
TEST_F(SharedObjectTest, AFileWhereAFolderGoesIsRefusedAtOnce) {
    fs::create_directories(folder / "slot.sol");
    std::ofstream(folder / "games") << "a file";
    std::ofstream(folder / "store") << "a file where the storage folder goes";
    struct Case {
        fs::path storage;
        const char* localPath;
        std::string says;
    };
    const Case cases[] = {
        {folder / "store", "", (folder / "store").string() + " is not a folder"},
        {folder / "store" / "", "", (folder / "store").string() + " is not a folder"},
        {folder, "/games/one", (folder / "games").string() + " is not a folder"},
        {folder, "", (folder / "slot.sol").string() + " is a folder"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.storage.string() + " " + c.localPath);
        Storage::setFolder(c.storage.string());
        try {
            SharedObject::getLocal("slot", c.localPath);
            ADD_FAILURE() << "no error";
        } catch (const SharedObjectError& e) {
            EXPECT_EQ(std::string(e.message()), "Cannot open shared object slot: " + c.says);
        }
    }
}

TEST_F(SharedObjectTest, AValueJsonCannotHoldFailsTheFlushAndKeepsTheFile) {
    auto so = SharedObject::getLocal("velder");
    so->data->set("volume", 0.3);
    so->flush();
    const std::string before = read(folder / "velder.sol");
    auto list = runtime::make<runtime::Array>(std::vector<runtime::Dynamic>{"ok", std::string("\xC3\x28")});
    const std::vector<std::pair<std::string, runtime::Dynamic>> bad = {
        {"name", std::string("caf\xE9")},  // Latin-1, not UTF-8
        {"list", list},
        {"\xFFkey", 1},
    };
    for (const auto& [key, value] : bad) {
        so->data->set(key, value);
        try {
            so->flush();
            ADD_FAILURE() << "flushed " << key;
        } catch (const SharedObjectError& e) {
            EXPECT_EQ(std::string(e.message()).rfind("Cannot write shared object velder: ", 0), 0u) << e.message();
        }
        EXPECT_EQ(read(folder / "velder.sol"), before);
        EXPECT_FALSE(fs::exists(folder / "velder.sol.tmp"));
        so->data->remove(key);
    }
    EXPECT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
}

// A FIFO used to hang the start, and a huge file or a device took seconds and gigabytes before it
// read as empty or as garbage; a later flush then replaced it.
TEST_F(SharedObjectTest, ASlotFileThatIsNotARegularFileOfBoundedSizeIsRefusedAndLeftAsItIs) {
    const fs::path file = folder / "velder.sol";
    struct Case {
        const char* what;
        std::function<void()> make;
        std::function<bool()> leftAsItIs;
        const char* why;
    };
    const uint64_t tooLarge = SharedObject::MAX_FILE_BYTES + 1;
    const Case cases[] = {
        {"FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0644), 0); },
         [&] { return fs::is_fifo(fs::symlink_status(file)); }, " is not a regular file"},
        {"link to a device", [&] { fs::create_symlink("/dev/zero", file); },
         [&] { return fs::is_symlink(fs::symlink_status(file)) && fs::read_symlink(file) == "/dev/zero"; },
         " is not a regular file"},
        {"sparse file over the bound",
         [&] {
             std::ofstream{file};
             fs::resize_file(file, tooLarge);
         },
         [&] { return fs::is_regular_file(file) && fs::file_size(file) == tooLarge; },
         " is larger than 16777216 bytes"},
    };
    for (const Case& c : cases) {
        fs::create_directories(folder);
        c.make();
        reopen();
        try {
            SharedObject::getLocal("velder");
            ADD_FAILURE() << "read " << c.what;
        } catch (const SharedObjectError& e) {
            EXPECT_EQ(std::string(e.message()), "Cannot read shared object velder: " + file.string() + c.why) << c.what;
        }
        EXPECT_TRUE(c.leftAsItIs()) << c.what;
        fs::remove(file);
    }
}

TEST_F(SharedObjectTest, ASlotFileOfTheBoundSizeIsRead) {
    fs::create_directories(folder);
    std::string text = "{\"volume\": 0.5}";
    text.resize(SharedObject::MAX_FILE_BYTES, ' ');
    std::ofstream(folder / "velder.sol") << text;
    EXPECT_EQ(SharedObject::getLocal("velder")->data->get("volume").toFloat(), 0.5);
}

// A record whose text the next start would refuse to read is not written.
TEST_F(SharedObjectTest, ARecordLargerThanTheBoundIsNotWritten) {
    auto so = SharedObject::getLocal("velder");
    so->data->set("volume", 0.3);
    so->flush();
    const std::string before = read(folder / "velder.sol");
    so->data->set("map", std::string(SharedObject::MAX_FILE_BYTES, 'm'));
    try {
        so->flush();
        ADD_FAILURE() << "flushed";
    } catch (const SharedObjectError& e) {
        EXPECT_NE(std::string(e.message()).find("more than the 16777216 bytes a slot reads back"), std::string::npos)
            << e.message();
    }
    EXPECT_TRUE(read(folder / "velder.sol") == before);
    EXPECT_EQ(entries(), std::vector<std::string>{"velder.sol"});
}

// Values that hold themselves used to be written as 64 nested copies, and records nested deeper
// than 64 lost their deepest values, while the flush reported them written.
TEST_F(SharedObjectTest, ARecordThatCannotBeWrittenWholeIsNotWritten) {
    auto so = SharedObject::getLocal("velder");
    so->data->set("volume", 0.3);
    so->flush();
    const std::string before = read(folder / "velder.sol");
    auto self = runtime::make<runtime::Array>();
    self->items.push_back(self);
    runtime::Dynamic deep = 1;
    for (int i = 0; i < runtime::kJsonMaxDepth; ++i) deep = runtime::make<runtime::Array>(std::vector{deep});
    const std::vector<std::pair<runtime::Dynamic, std::string>> cases = {
        {self, "a value holds itself"},
        {so->data, "a value holds itself"},
        {deep, "nested deeper than 512 levels"},
    };
    for (const auto& [value, why] : cases) {
        so->data->set("value", value);
        try {
            so->flush();
            ADD_FAILURE() << "flushed " << why;
        } catch (const SharedObjectError& e) {
            EXPECT_EQ(std::string(e.message()), "Cannot write shared object velder: Cannot write JSON: " + why);
        }
        so->data->remove("value");
        EXPECT_EQ(read(folder / "velder.sol"), before);
        EXPECT_EQ(entries(), std::vector<std::string>{"velder.sol"});
    }
    self->items.clear();
}

// Flushes that were cut short leave their temporary files; the next start removes them, and
// nothing else: not the slot, not other slots' files, not the file of a flush still under way.
TEST_F(SharedObjectTest, TemporariesOfFlushesThatDiedAreRemovedAtStart) {
    fs::create_directories(folder);
    const std::vector<std::string> stale = {"velder.sol.tmp", "velder.sol.tmpAb3dE9", "velder.sol.tmp000000"};
    const std::vector<std::string> kept = {"velder.sol",          "velder.sol.tmpAb3dE9.sol", "velder.sol.tmp-Ab3dE",
                                           "velder.sol.tmpAb3dE", "other.sol.tmpAb3dE9",      "velder.sol.tmpLive00"};
    for (const auto& name : stale) std::ofstream(folder / name) << "{\"vol";
    for (const auto& name : kept) std::ofstream(folder / name) << "{}";
    // A flush under way holds a lock on its temporary file.
    const int live = ::open((folder / "velder.sol.tmpLive00").c_str(), O_RDONLY | O_CLOEXEC);
    ASSERT_EQ(::flock(live, LOCK_EX), 0);
    SharedObject::getLocal("velder");
    ::close(live);
    std::vector<std::string> expected = kept;
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(entries(), expected);
}

TEST_F(SharedObjectTest, ClearEmptiesAndDeletes) {
    auto so = SharedObject::getLocal("velder");
    so->data->set("mute", true);
    so->flush();
    so->clear();
    EXPECT_TRUE(so->data->fields().empty());
    EXPECT_FALSE(fs::exists(folder / "velder.sol"));
    reopen();
    EXPECT_TRUE(SharedObject::getLocal("velder")->data->fields().empty());
}

TEST_F(SharedObjectTest, NoStorageFolderReadsEmptyAndFailsToFlush) {
    Storage::setFolder("");
    auto so = SharedObject::getLocal("velder");
    EXPECT_TRUE(so->data->fields().empty());
    EXPECT_THROW(so->flush(), SharedObjectError);
}

TEST_F(SharedObjectTest, FolderThatCannotBeMadeRaisesTheStoreError) {
    std::ofstream(folder.string()) << "a file where the folder should be";
    EXPECT_THROW(SharedObject::getLocal("velder")->flush(), SharedObjectError);
    fs::remove(folder);
}

TEST_F(SharedObjectTest, ReachableByName) {
    auto cls = runtime::ClassInfo::find("platform.net.SharedObject");
    ASSERT_NE(cls, nullptr);
    runtime::Dynamic so = cls->readStatic("getLocal");
    auto getLocal = cls->findStatic("getLocal");
    ASSERT_NE(getLocal, nullptr);
    auto object = getLocal->invoke({"byname"}).as<SharedObject>();
    ASSERT_NE(object, nullptr);
    runtime::getFieldByName(object.get(), "data").asRecord()->set("k", 2);
    EXPECT_EQ(runtime::getFieldByName(object.get(), "flush").call().toInt(), 0);
    reopen();
    EXPECT_EQ(SharedObject::getLocal("byname")->data->get("k").toInt(), 2);
}

// Two runs of a game flushing one slot, and a third reading it. Each writer flushes a whole record
// of its own letter and length, so a torn file or a mix of two writes reads as something else.
class SharedObjectProcessesTest : public SharedObjectTest {
protected:
    static size_t payloadSize(char writer) { return size_t(writer % 4 + 1) * 16 * 1024; }

    static bool whole(const std::string& text) {
        runtime::Dynamic value;
        try {
            value = runtime::parseJson(text);
        } catch (const runtime::Error&) {
            return false;
        }
        if (!value.isRecord()) return false;
        const runtime::Dynamic writer = value.asRecord()->get("writer");
        const runtime::Dynamic payload = value.asRecord()->get("payload");
        if (!writer.isString() || writer.asString().size() != 1 || !payload.isString()) return false;
        const char letter = writer.asString()[0];
        return payload.asString() == std::string(payloadSize(letter), letter);
    }

    static void fill(SharedObject& so, char writer) {
        so.data->set("writer", std::string(1, writer));
        so.data->set("payload", std::string(payloadSize(writer), writer));
    }

    // A process of its own that flushes the slot `count` times (until it is killed when count is 0)
    // and tells the outcome of each flush on `outcomes`: DONE with a whole slot behind it,
    // DONE_OVER_TORN, or FAILED.
    pid_t startWriter(char writer, int count, int outcomes) {
        const pid_t pid = ::fork();
        if (pid != 0) return pid;
        try {
            reopen();
            auto so = SharedObject::getLocal("velder");
            fill(*so, writer);
            for (int i = 0; count == 0 || i < count; ++i) {
                char outcome = FAILED;
                try {
                    if (so->flush() == SharedObjectFlushStatus::FLUSHED)
                        outcome = whole(read(folder / "velder.sol")) ? DONE : DONE_OVER_TORN;
                } catch (const SharedObjectError&) {
                }
                if (::write(outcomes, &outcome, 1) != 1) ::_exit(2);
            }
        } catch (...) {
            ::_exit(1);
        }
        ::_exit(0);
    }

    // Two writers started together, and what they tell.
    class Writers {
    public:
        Writers(SharedObjectProcessesTest& test, int count) {
            int ends[2];
            if (::pipe2(ends, O_CLOEXEC) != 0) throw std::runtime_error("no pipe");
            outcomes_ = ends[0];
            pids_[0] = test.startWriter('a', count, ends[1]);
            pids_[1] = test.startWriter('b', count, ends[1]);
            ::close(ends[1]);
        }
        ~Writers() {
            kill();
            finish();
            ::close(outcomes_);
        }
        bool running() const { return running(pids_[0]) || running(pids_[1]); }
        // Waits until the writers have told `count` outcomes in all, or have ended.
        void awaitOutcomes(size_t count) {
            while (told_.size() < count && readOutcomes()) continue;
        }
        void kill() {
            for (pid_t pid : pids_)
                if (pid > 0) ::kill(pid, SIGKILL);
        }
        // Waits for both to end; every outcome they told.
        const std::string& finish() {
            for (pid_t& pid : pids_)
                if (pid > 0) ::waitpid(std::exchange(pid, 0), nullptr, 0);
            while (readOutcomes()) continue;
            return told_;
        }

    private:
        static bool running(pid_t pid) {
            siginfo_t info{};
            return pid > 0 && ::waitid(P_PID, id_t(pid), &info, WEXITED | WNOHANG | WNOWAIT) == 0 && info.si_pid == 0;
        }
        bool readOutcomes() {
            char buffer[256];
            const ssize_t n = ::read(outcomes_, buffer, sizeof buffer);
            if (n > 0) told_.append(buffer, size_t(n));
            return n > 0;
        }

        pid_t pids_[2] = {0, 0};
        int outcomes_ = -1;
        std::string told_;
    };

    void SetUp() override {
        SharedObjectTest::SetUp();
        auto so = SharedObject::getLocal("velder");
        fill(*so, 's');
        ASSERT_EQ(so->flush(), SharedObjectFlushStatus::FLUSHED);
    }

    static constexpr char DONE = '+', DONE_OVER_TORN = 'x', FAILED = '-';
};

// Reads used to find the slot torn, flushes reported done over a torn file, and others failed
// because the other process had taken their temporary file.
TEST_F(SharedObjectProcessesTest, AReaderSeesOneWholeSaveOrAnotherWhileTwoProcessesFlush) {
    Writers writers(*this, 20);
    int reads = 0, torn = 0;
    for (; writers.running(); ++reads) torn += !whole(read(folder / "velder.sol"));
    EXPECT_EQ(writers.finish(), std::string(40, DONE));
    EXPECT_EQ(torn, 0) << "of " << reads << " reads";
    EXPECT_EQ(entries(), std::vector<std::string>{"velder.sol"});
}

// Writers killed at one random moment used to leave the slot unreadable, which the next start read
// as empty.
TEST_F(SharedObjectProcessesTest, WritersKilledAtAnyMomentLeaveAWholeSlot) {
    const unsigned seed = std::random_device()();
    std::mt19937 random(seed);
    for (int round = 0; round < 6; ++round) {
        SCOPED_TRACE("round " + std::to_string(round) + ", seed " + std::to_string(seed));
        {
            Writers writers(*this, 0);
            writers.awaitOutcomes(1);
            std::this_thread::sleep_for(std::chrono::microseconds(random() % 50000));
            writers.kill();
            const std::string told = writers.finish();
            EXPECT_EQ(told, std::string(told.size(), DONE));
        }
        ASSERT_TRUE(whole(read(folder / "velder.sol")));
        // The next start reads the last whole save and removes what the killed flushes left.
        reopen();
        auto so = SharedObject::getLocal("velder");
        ASSERT_TRUE(whole(runtime::toJson(runtime::Dynamic(so->data))));
        EXPECT_EQ(entries(), std::vector<std::string>{"velder.sol"});
    }
}

}  // namespace
