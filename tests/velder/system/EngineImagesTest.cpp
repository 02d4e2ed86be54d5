/*
 * Checks the engine's embedded assets made through the runtime class registry. Each image class
 * yields a bitmap of its picture's fixed size whatever the constructor arguments, and names its
 * resource after its class. Instances hold separate pixels, and a resource name that points at
 * nothing falls back to the bitmap the arguments describe. Further tests read the virtual pad
 * atlas text, build replay records and a macro utility by class name, and format version text with
 * a shortened hash. Any static field a test changes is saved first and written back afterward.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/display/BitmapData.h"
#include "platform/utils/ByteArray.h"
#include "runtime/ClassInfo.h"
#include "velder/input/CodeValuePair.h"
#include "velder/system/EngineAssets.h"
#include "velder/system/VwVersion.h"
#include "velder/system/debug/DebuggerImages.h"

using namespace velder;
using runtime::ClassInfo;
using runtime::Dynamic;
using runtime::Ref;

namespace {

// Pairs a registered class name with the width and height its bitmap must have.
struct Image {
    const char* className;
    int32_t width, height;
};

// Every embedded image class of the engine with the size of its picture.
const Image images[] = {
    {"velder.system.GraphicVirtualInput", 399, 183},
    {"velder.system.GraphicLogo", 100, 100},
    {"velder.system.debug.GraphicInteractive", 11, 11},
    {"velder.system.debug.GraphicCloseButton", 8, 8},
    {"velder.system.debug.GraphicArrowRight", 11, 11},
    {"velder.system.debug.GraphicArrowLeft", 11, 11},
    {"velder.system.debug.GraphicConsole", 11, 11},
    {"velder.system.debug.GraphicBitmapLog", 11, 11},
    {"velder.system.debug.GraphicWatch", 11, 11},
    {"velder.system.debug.GraphicStats", 11, 11},
    {"velder.system.debug.GraphicLog", 11, 11},
    {"velder.system.debug._VwDebugger.GraphicDrawDebug", 11, 11},
    {"velder.system.debug._VwDebugger.GraphicVelder", 12, 12},
    {"velder.system.debug.stats._Stats.GraphicMaximizeButton", 10, 10},
    {"velder.system.debug.stats._Stats.GraphicMinimizeButton", 10, 10},
    {"velder.system.debug.interaction.tools.GraphicCursorCross", 11, 11},
    {"velder.system.debug.interaction.tools.GraphicMoverTool", 11, 11},
    {"velder.system.debug.interaction.tools.GraphicEraserTool", 11, 11},
    {"velder.system.debug._Window.GraphicWindowHandle", 10, 10},
};

// Creates an instance through the class info with the given arguments and casts it to BitmapData;
// the callers assert the result is non-null.
Ref<platform::BitmapData> makeByClass(const ClassInfo& cls, runtime::Args args) {
    return runtime::cast<platform::BitmapData>(cls.create(std::move(args)));
}

}  // namespace

TEST(EngineImages, EveryClassHasItsPictureSizeWhateverTheArguments) {
    for (const Image& image : images) {
        const ClassInfo* cls = ClassInfo::find(image.className);
        ASSERT_NE(cls, nullptr) << image.className;
        // Zero sizes, a different size and no arguments at all must each still give the picture's
        // own size.
        for (const runtime::Args& args : {runtime::Args{0, 0}, runtime::Args{100, 50}, runtime::Args{}}) {
            const auto bitmap = makeByClass(*cls, args);
            ASSERT_TRUE(bitmap) << image.className;
            EXPECT_EQ(bitmap->get_width(), image.width) << image.className;
            EXPECT_EQ(bitmap->get_height(), image.height) << image.className;
        }
        // The expected resource name is the class name with each dot replaced by an underscore,
        // after "__ASSET__:bitmap_"; for example velder.system.GraphicLogo gives
        // __ASSET__:bitmap_velder_system_GraphicLogo.
        std::string resource = image.className;
        for (char& c : resource)
            if (c == '.') c = '_';
        EXPECT_EQ(cls->readStatic("resourceName").toString(), "__ASSET__:bitmap_" + resource);
    }
    // Constructing directly, not through the class info, gives the same fixed sizes.
    EXPECT_EQ(GraphicLogo(0, 0).get_width(), 100);
    EXPECT_EQ(GraphicCloseButton(100, 50).get_width(), 8);
}

TEST(EngineImages, InstancesAreIndependentAndTransparentOutsideTheirStrokes) {
    GraphicCursorCross a(0, 0), b(0, 0);
    EXPECT_EQ(a.getPixel32(0, 0) >> 24, 0u);  // the cross runs through the centre only
    // The centre pixel (5,5) lies on the cross and is opaque.
    EXPECT_NE(a.getPixel32(5, 5) >> 24, 0u);
    // A write to one instance must not show in the other.
    a.setPixel32(5, 5, 0xFF123456);
    EXPECT_NE(b.getPixel32(5, 5), 0xFF123456u);
}

TEST(EngineImages, AResourceNameWithoutAResourceLeavesTheBitmapTheArgumentsMake) {
    const ClassInfo& cls = GraphicLogo::staticClass();
    const std::string saved = GraphicLogo::resourceName;
    // Points the class at a resource that does not exist, so construction follows the arguments: 4
    // by 3, not transparent, filled with 0xFF00FF00.
    cls.writeStatic("resourceName", "__ASSET__:bitmap_nothing");
    const auto made = makeByClass(cls, {4, 3, false, int32_t(0xFF00FF00)});
    // Restored before any assertion runs, so a failing check cannot leave the class broken for
    // later tests.
    cls.writeStatic("resourceName", saved);
    ASSERT_TRUE(made);
    EXPECT_EQ(made->get_width(), 4);
    EXPECT_EQ(made->get_height(), 3);
    EXPECT_EQ(made->getPixel32(1, 1), 0xFF00FF00u);
    // With the name restored, the default constructor gives the 100 by 100 logo again.
    EXPECT_EQ(GraphicLogo().get_width(), 100);
}

TEST(EngineImages, TheVirtualPadAtlasHasElevenFrames) {
    VirtualInputData data;
    // VirtualInputData is a 217-byte array holding one "name = x y w h" line per frame, and
    // reading starts at position 0.
    EXPECT_EQ(data.get_length(), 217u);
    EXPECT_EQ(data.get_position(), 0u);
    const std::string text = data.readUTFBytes(data.get_length());
    std::vector<std::string> names;
    std::istringstream lines(text);
    // getline splits only on the newline, so each line keeps its carriage return; the frame name
    // is the text before " = ".
    for (std::string line; std::getline(lines, line);) {
        ASSERT_FALSE(line.empty());
        EXPECT_EQ(line.back(), '\r');
        names.push_back(line.substr(0, line.find(" = ")));
    }
    EXPECT_EQ(names,
              (std::vector<std::string>{"base", "thumb", "a", "b", "c", "down", "left", "right", "up", "x", "y"}));
    // The base frame's rectangle is at 266,46 and measures 84 by 84.
    EXPECT_NE(text.find("base = 266 46 84 84\r\n"), std::string::npos);
    EXPECT_EQ(
        runtime::cast<platform::ByteArray>(ClassInfo::find("velder.system.VirtualInputData")->create())->get_length(),
        217u);
}

TEST(ReplayRecords, MadeByClassFromArgumentListsWithFieldsByName) {
    const ClassInfo* cls = ClassInfo::find("velder.system.replay.CodeValuePair");
    ASSERT_NE(cls, nullptr);
    // The argument list fills code and then value; with no arguments code stays 0.
    const auto pair = cls->create({46, 2});
    EXPECT_EQ(runtime::getFieldByName(pair.get(), "code").toInt(), 46);
    EXPECT_EQ(runtime::getFieldByName(pair.get(), "value").toInt(), 2);
    const auto empty = cls->create({});
    EXPECT_EQ(runtime::getFieldByName(empty.get(), "code").toInt(), 0);
    EXPECT_NE(ClassInfo::find("velder.system.macros.VwMacroUtil")->create(), nullptr);
}

TEST(VwVersionText, TheShaFollowsAnAtSignCutToSevenCharacters) {
    struct Case {
        const char* sha;
        const char* text;
    };
    // VwVersion::sha is a static shared by every version, so it is saved and restored around the
    // cases.
    const std::string saved = VwVersion::sha;
    // An empty hash adds nothing after the version. A longer hash follows an '@' cut to its first
    // seven characters. A shorter hash is kept whole.
    for (const Case& c : {Case{"", "Velderwick 4.3.0"}, Case{"0123456789abcdef", "Velderwick 4.3.0@0123456"},
                          Case{"abc", "Velderwick 4.3.0@abc"}}) {
        VwVersion::sha = c.sha;
        EXPECT_EQ(VwVersion(4, 3, 0).toString(), c.text);
        // Converting through Dynamic must give the same text as toString.
        EXPECT_EQ(Dynamic(runtime::make<VwVersion>(4, 3, 0)).toString(), c.text);
    }
    VwVersion::sha = saved;
}
