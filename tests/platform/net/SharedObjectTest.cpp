#include "platform/net/SharedObject.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/net/Storage.h"

using platform::SharedObject;
using platform::SharedObjectError;
using platform::SharedObjectFlushStatus;
using platform::Storage;
namespace fs = std::filesystem;

namespace {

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
    // A directory where the temporary file goes makes the write fail before the rename.
    fs::create_directory(folder / "velder.sol.tmp");
    so->data->set("volume", 0.9);
    EXPECT_THROW(so->flush(), SharedObjectError);
    EXPECT_EQ(read(folder / "velder.sol"), before);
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
    // The temporary file adds ".sol.tmp" (8 bytes) to the name; file names hold 255 bytes here.
    EXPECT_THROW(SharedObject::getLocal(std::string(248, 'n')), SharedObjectError);
    EXPECT_THROW(SharedObject::getLocal("ok", std::string(256, 'p')), SharedObjectError);
    std::string deep;
    for (int i = 0; i < 20; ++i) deep += "/" + std::string(250, 'd');  // over 4096 bytes in all
    EXPECT_THROW(SharedObject::getLocal("ok", deep), SharedObjectError);
    EXPECT_TRUE(!fs::exists(folder) || fs::is_empty(folder));

    auto longest = SharedObject::getLocal(std::string(247, 'n'), std::string(255, 'p'));
    longest->data->set("a", 1);
    EXPECT_EQ(longest->flush(), SharedObjectFlushStatus::FLUSHED);
    EXPECT_TRUE(fs::exists(folder / std::string(255, 'p') / (std::string(247, 'n') + ".sol")));
}

TEST_F(SharedObjectTest, AFileWhereAFolderGoesIsRefusedAtOnce) {
    fs::create_directories(folder);
    std::ofstream(folder / "games") << "a file";
    EXPECT_THROW(SharedObject::getLocal("slot", "/games/one"), SharedObjectError);
    fs::create_directories(folder / "slot.sol");
    EXPECT_THROW(SharedObject::getLocal("slot"), SharedObjectError);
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

}  // namespace
