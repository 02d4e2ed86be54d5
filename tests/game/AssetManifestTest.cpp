/*
 * Checks DefaultAssetLibrary's manifest: a JSON list of records with id, path and type, read by
 * loadManifest from the file "manifest" in the working directory. Each test runs in its own
 * temporary folder holding a small PNG and a text file. The getters serve manifest ids at once,
 * while the loads go through the worker and are driven here by calling poll directly, with no
 * stage. Faulty manifests leave one warning and the records before the fault. Files that are not
 * regular or exceed MAX_FILE_BYTES are refused, and undecodable ones raise errors that name their
 * identifier.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <string>
#include <thread>
#include <vector>

#include "game/DefaultAssetLibrary.h"
#include "platform/display/BitmapData.h"
#include "platform/geom/Rectangle.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Error.h"
#include "runtime/Trace.h"
#include "tests/support/UndecodableAssets.h"

using platform::AssetType;
using runtime::Ref;

namespace {

namespace fs = std::filesystem;

// A temporary working directory holding a 3 × 2 PNG of our own and a text file; the trace
// output is kept for the test.
class AssetManifestTest : public ::testing::Test {
protected:
    void SetUp() override {
        previous = fs::current_path();
        // Named by the random seed and the test name so that tests and repeated runs do not share
        // files; remove_all clears whatever an earlier run left.
        folder = fs::temp_directory_path() /
                 ("velder-manifest-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                  ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(folder);
        fs::create_directories(folder / "pictures");
        // Manifest paths are relative to the working directory, so the test moves into the folder.
        // TearDown moves back before removing it.
        fs::current_path(folder);
        // Pixel (0,0) keeps the fill and (2,1) is set to red. The 3-pixel width and these two
        // colours tell the manifest's picture apart from an embedded image.
        auto picture = runtime::make<platform::BitmapData>(3, 2, true, 0xFF123456);
        picture->setPixel32(2, 1, 0xFFFF0000);
        // Encoded with the library's own PNG encoder and written out as raw bytes.
        auto png = picture->encode(picture->get_rect());
        write("pictures/mine.png", std::string(reinterpret_cast<const char*>(png->data()), png->get_length()));
        write("notes.txt", "hello, manifest");
        previousTrace = runtime::traceFunction();
        runtime::setTraceFunction([this](const runtime::Dynamic& value, const runtime::TracePosition& position) {
            traced.push_back(position.className + "." + position.methodName + ": " + value.toString());
        });
    }
    void TearDown() override {
        runtime::setTraceFunction(previousTrace);
        fs::current_path(previous);
        fs::remove_all(folder);
    }
    static void write(const std::string& name, const std::string& content) {
        std::ofstream(name, std::ios::binary) << content;
    }

    fs::path previous, folder;
    runtime::TraceFunction previousTrace;
    std::vector<std::string> traced;
    Ref<DefaultAssetLibrary> library = runtime::make<DefaultAssetLibrary>();
};

// Two records add new identifiers; the third reuses an embedded asset's identifier, which the
// first test shows is ignored.
const std::string GOOD = R"([
    {"id": "mine/picture", "path": "pictures/mine.png", "type": "IMAGE"},
    {"id": "mine/notes", "path": "notes.txt", "type": "TEXT"},
    {"id": "assets/images/star.png", "path": "pictures/mine.png", "type": "IMAGE"}
])";

}  // namespace

TEST_F(AssetManifestTest, ItsIdentifiersAreServedFromTheirPaths) {
    write("manifest", GOOD);
    library->loadManifest();
    EXPECT_TRUE(traced.empty());

    // The getters are synchronous and resolve the manifest's id to its path on the spot.
    Ref<platform::BitmapData> picture = library->getBitmapData("mine/picture");
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->get_width(), 3);
    EXPECT_EQ(picture->getPixel32(0, 0), 0xFF123456u);
    EXPECT_EQ(picture->getPixel32(2, 1), 0xFFFF0000u);
    EXPECT_EQ(library->getText("mine/notes"), "hello, manifest");
    EXPECT_EQ(library->getPath("mine/picture"), "pictures/mine.png");
    EXPECT_TRUE(library->exists("mine/picture", AssetType::IMAGE));
    EXPECT_TRUE(library->exists("mine/notes", AssetType::TEXT));
    // exists checks the type as well as the identifier: notes is registered as TEXT, so asking for
    // IMAGE gives false.
    EXPECT_FALSE(library->exists("mine/notes", AssetType::IMAGE));

    // The embedded asset keeps its class; its record is ignored.
    EXPECT_EQ(library->getPath("assets/images/star.png"), std::nullopt);
    // Still 128 wide, so this is the embedded star, not the 3-wide picture the record points at.
    EXPECT_EQ(library->getBitmapData("assets/images/star.png")->get_width(), 128);
    // The listing of every type holds 16 entries once the manifest is loaded.
    EXPECT_EQ(library->list(std::nullopt).size(), 16u);
}

TEST_F(AssetManifestTest, AFaultyManifestLeavesAWarningAndTheRecordsBeforeIt) {
    struct Case {
        const char* what;
        std::optional<std::string> manifest;
        std::string warning;  // empty: none
        bool pictureKept;
    };
    const std::string first = R"({"id": "mine/picture", "path": "pictures/mine.png", "type": "IMAGE"})";
    // Each case gives what the manifest file holds (none means no file), the expected warning
    // prefix, and whether the valid first record survives. Faults in a later record keep the
    // earlier one; failures to read or parse the whole file keep nothing.
    const std::vector<Case> cases = {
        {"no file", std::nullopt, "Warning: Could not load asset manifest (bytes was null)", false},
        {"empty", "", "", false},
        {"not parsed", "[{\"id\": ", "Warning: Could not load asset manifest (Invalid JSON", false},
        {"not a list", "{\"id\": \"x\"}", "Warning: Could not load asset manifest (The manifest is not a list", false},
        {"missing field", "[" + first + R"(, {"id": "mine/notes", "type": "TEXT"}])",
         "Warning: Could not load asset manifest (Record 1 has no text field path)", true},
        {"unknown type", "[" + first + R"(, {"id": "mine/notes", "path": "notes.txt", "type": "PICTURE"}])",
         "Warning: Could not load asset manifest (Unknown asset type PICTURE)", true},
        {"path climbing out", "[" + first + R"(, {"id": "mine/notes", "path": "../notes.txt", "type": "TEXT"}])",
         "Warning: Could not load asset manifest (Asset path outside the working directory: ../notes.txt)", true},
        {"absolute path", "[" + first + R"(, {"id": "mine/notes", "path": "/etc/passwd", "type": "TEXT"}])",
         "Warning: Could not load asset manifest (Asset path outside the working directory: /etc/passwd)", true},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        traced.clear();
        // Removed each time so that the "no file" case really has none.
        fs::remove("manifest");
        if (k.manifest) write("manifest", *k.manifest);
        // A new library per case, so records registered in one case cannot satisfy the next.
        auto fresh = runtime::make<DefaultAssetLibrary>();
        fresh->loadManifest();
        if (k.warning.empty()) {
            EXPECT_TRUE(traced.empty());
        } else {
            ASSERT_EQ(traced.size(), 1u);
            // rfind at position 0 tests that the trace starts with the prefix. What follows can
            // vary with the parser's detail, but the line must end with the closing parenthesis.
            EXPECT_EQ(traced[0].rfind("DefaultAssetLibrary.loadManifest: " + k.warning, 0), 0u) << traced[0];
            EXPECT_EQ(traced[0].back(), ')');
        }
        EXPECT_EQ(fresh->exists("mine/picture", AssetType::IMAGE), k.pictureKept);
        // notes is never registered: either it is the faulty record itself or the whole file
        // failed first.
        EXPECT_FALSE(fresh->exists("mine/notes", std::nullopt));
    }
}

TEST_F(AssetManifestTest, ItsAssetsLoadThroughTheWorker) {
    write("manifest", GOOD);
    library->loadManifest();
    Ref<platform::BitmapData> picture;
    std::optional<std::string> notes;
    library->loadBitmapData("mine/picture", [&](Ref<platform::BitmapData> b) { picture = b; });
    library->loadText("mine/notes", [&](std::optional<std::string> t) { notes = t; });
    // Polls directly instead of advancing frames. The loop runs until the counters meet, and one
    // more poll then ends the worker.
    for (int32_t i = 0; i < 20000 && DefaultAssetLibrary::loaded < DefaultAssetLibrary::loading; ++i) {
        DefaultAssetLibrary::poll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    DefaultAssetLibrary::poll();
    EXPECT_FALSE(DefaultAssetLibrary::workerRunning());
    ASSERT_TRUE(picture);
    // The red pixel shows the picture came from the manifest's file.
    EXPECT_EQ(picture->getPixel32(2, 1), 0xFFFF0000u);
    EXPECT_EQ(notes, "hello, manifest");
}

// A manifest may name anything beside it. What is not a regular file (a FIFO would block the
// worker, and the exit that waits for it; a device may never end) or is larger than the bound is
// refused with the loader's warning and hands over null; the loads after it complete.
TEST_F(AssetManifestTest, OnlyRegularFilesWithinTheBoundAreRead) {
    // A FIFO with no writer, which a plain read would wait on.
    ASSERT_EQ(::mkfifo("pipe", 0600), 0);
    // A symlink to a device that never ends.
    fs::create_symlink("/dev/zero", "zeros");
    std::ofstream("huge.bin").close();
    // One byte past the bound; a sparse file, so the size costs no disk.
    fs::resize_file("huge.bin", DefaultAssetLibrary::MAX_FILE_BYTES + 1);  // sparse: takes no disk
    write("manifest", R"([
        {"id": "pipe/bytes", "path": "pipe", "type": "BINARY"},
        {"id": "pipe/image", "path": "pipe", "type": "IMAGE"},
        {"id": "pipe/font", "path": "pipe", "type": "FONT"},
        {"id": "pipe/sound", "path": "pipe", "type": "SOUND"},
        {"id": "pipe/music", "path": "pipe", "type": "MUSIC"},
        {"id": "zeros", "path": "zeros", "type": "BINARY"},
        {"id": "folder", "path": "pictures", "type": "TEXT"},
        {"id": "huge", "path": "huge.bin", "type": "BINARY"},
        {"id": "mine/picture", "path": "pictures/mine.png", "type": "IMAGE"}
    ])");
    library->loadManifest();
    // loadManifest accepts all these records without touching their files; the checks come only
    // when an asset is read.
    ASSERT_TRUE(traced.empty());

    int handed = 0, nulls = 0;
    // Counts handler calls and how many of them got null; it takes Ref<Object>, so one lambda
    // serves every kind.
    auto count = [&](const Ref<runtime::Object>& value) {
        ++handed;
        nulls += !value;
    };
    Ref<platform::BitmapData> picture;
    library->loadBytes("pipe/bytes", [&](Ref<platform::ByteArray> b) { count(b); });
    library->loadBitmapData("pipe/image", [&](Ref<platform::BitmapData> b) { count(b); });
    library->loadFont("pipe/font", [&](Ref<platform::Font> f) { count(f); });
    library->loadSound("pipe/sound", [&](Ref<platform::Sound> s) { count(s); });
    library->loadMusic("pipe/music", [&](Ref<platform::Sound> s) { count(s); });
    library->loadBytes("zeros", [&](Ref<platform::ByteArray> b) { count(b); });
    library->loadText("folder", [&](std::optional<std::string> t) {
        ++handed;
        nulls += !t;
    });
    library->loadBytes("huge", [&](Ref<platform::ByteArray> b) { count(b); });
    library->loadBitmapData("mine/picture", [&](Ref<platform::BitmapData> b) { picture = b; });
    for (int32_t i = 0; i < 20000 && DefaultAssetLibrary::loaded < DefaultAssetLibrary::loading; ++i) {
        DefaultAssetLibrary::poll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    DefaultAssetLibrary::poll();
    EXPECT_FALSE(DefaultAssetLibrary::workerRunning());
    // All eight refused loads reach their handlers with null, and the good picture queued after
    // them still loads.
    EXPECT_EQ(handed, 8);
    EXPECT_EQ(nulls, 8);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->getPixel32(2, 1), 0xFFFF0000u);

    const std::string warning = "DefaultAssetLibrary.__poll: Warning: Could not load asset ";
    const std::string notRegular = " (Asset file is not a regular file: ";
    // Warnings come in queue order, each naming the identifier and the path as written in the
    // manifest: zeros, not its target, and the directory pictures.
    EXPECT_EQ(traced, (std::vector<std::string>{
                          warning + "\"pipe/bytes\"" + notRegular + "pipe)",
                          warning + "\"pipe/image\"" + notRegular + "pipe)",
                          warning + "\"pipe/font\"" + notRegular + "pipe)",
                          warning + "\"pipe/sound\"" + notRegular + "pipe)",
                          warning + "\"pipe/music\"" + notRegular + "pipe)",
                          warning + "\"zeros\"" + notRegular + "zeros)",
                          warning + "\"folder\"" + notRegular + "pictures)",
                          warning + "\"huge\" (Asset file is larger than 268435456 bytes: huge.bin)",
                      }));

    // The getters raise the same errors at once.
    try {
        // The synchronous getter raises the same refusal at once instead of blocking on the FIFO.
        library->getBytes("pipe/bytes");
        ADD_FAILURE() << "read the FIFO";
    } catch (const runtime::Error& e) {
        EXPECT_STREQ(e.what(), "Asset file is not a regular file: pipe");
    }
    EXPECT_THROW(library->getBytes("huge"), runtime::Error);
}

TEST_F(AssetManifestTest, AManifestThatIsNoRegularFileIsRefusedWithAWarning) {
    // The manifest itself as a FIFO is refused with a warning from loadManifest and leaves no
    // records.
    ASSERT_EQ(::mkfifo("manifest", 0600), 0);
    library->loadManifest();
    EXPECT_EQ(traced, (std::vector<std::string>{"DefaultAssetLibrary.loadManifest: Warning: Could not load asset "
                                                "manifest (Asset file is not a regular file: manifest)"}));
    EXPECT_FALSE(library->exists("mine/picture", std::nullopt));
}

// A file of the manifest that does not decode raises an error naming its identifier; a load of it
// hands over null and says the same on the trace output.
TEST_F(AssetManifestTest, AFileThatDoesNotDecodeIsNamedByItsIdentifier) {
    int nulls = 0;
    auto count = [&](const Ref<runtime::Object>& value) { nulls += !value; };
    struct Kind {
        const char* type;
        std::function<void(const std::string&)> get, load;
    };
    // For each kind: the manifest type name, a synchronous getter, and an asynchronous load whose
    // handler counts nulls.
    const std::map<std::string, Kind> kinds = {
        {"image",
         {"IMAGE", [&](const std::string& id) { library->getBitmapData(id); },
          [&](const std::string& id) { library->loadBitmapData(id, [&](Ref<platform::BitmapData> b) { count(b); }); }}},
        {"sound",
         {"SOUND", [&](const std::string& id) { library->getSound(id); },
          [&](const std::string& id) { library->loadSound(id, [&](Ref<platform::Sound> b) { count(b); }); }}},
        {"music",
         {"MUSIC", [&](const std::string& id) { library->getMusic(id); },
          [&](const std::string& id) { library->loadMusic(id, [&](Ref<platform::Sound> b) { count(b); }); }}},
        {"font",
         {"FONT", [&](const std::string& id) { library->getFont(id); },
          [&](const std::string& id) { library->loadFont(id, [&](Ref<platform::Font> b) { count(b); }); }}},
    };
    // The undecodable files, with their kinds and expected error texts, come from the test
    // support.
    const std::vector<testsupport::UndecodableAsset> files = testsupport::undecodableAssets();
    std::string records;
    for (const auto& file : files) {
        // Each file is written at a path equal to its id. Its record's identifier adds the prefix
        // bad/, so the expected errors are computed from that identifier.
        fs::create_directories(fs::path(file.id).parent_path());
        write(file.id, file.bytes);
        // Records are joined with commas into one JSON list; kinds.at throws std::out_of_range for
        // a kind the map lacks.
        records += std::string(records.empty() ? "" : ",") + R"({"id": "bad/)" + file.id + R"(", "path": ")" + file.id +
                   R"(", "type": ")" + kinds.at(file.kind).type + "\"}";
    }
    write("manifest", "[" + records + "]");
    library->loadManifest();
    ASSERT_TRUE(traced.empty());

    std::vector<std::string> expected;
    for (const auto& file : files) {
        const std::string id = "bad/" + file.id;
        try {
            // The getter must raise, and its message must equal exactly what file.error gives for
            // this identifier.
            kinds.at(file.kind).get(id);
            ADD_FAILURE() << id << " decoded";
        } catch (const runtime::Error& e) {
            EXPECT_EQ(e.message(), file.error(id));
        }
        // The same identifier is then loaded through the worker, and its warning from __poll is
        // expected in the same order.
        kinds.at(file.kind).load(id);
        expected.push_back("DefaultAssetLibrary.__poll: Warning: Could not load asset \"" + id + "\" (" +
                           file.error(id) + ")");
    }
    for (int32_t i = 0; i < 20000 && DefaultAssetLibrary::loaded < DefaultAssetLibrary::loading; ++i) {
        DefaultAssetLibrary::poll();
        std::this_thread::sleep_for(std::chrono::microseconds(100));
    }
    DefaultAssetLibrary::poll();
    // Every asynchronous load of an undecodable file handed over null.
    EXPECT_EQ(nulls, static_cast<int>(files.size()));
    EXPECT_EQ(traced, expected);
}
