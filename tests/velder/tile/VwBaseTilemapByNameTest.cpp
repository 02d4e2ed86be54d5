#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "runtime/ClassInfo.h"
#include "tests/support/PublicMembers.h"
#include "velder/tile/VwBaseTilemap.h"

using namespace velder;

// Every public field and method of the tilemap base, as its header declares them now, is
// registered: a member added to the header without its registration fails here.
TEST(VwBaseTilemapByName, EveryPublicMemberTheHeaderDeclaresIsRegistered) {
    const auto declared = testsupport::publicMembersDeclared(
        std::string(VELDER_TESTS_DIR) + "/../velder/tile/VwBaseTilemap.h", "VwBaseTilemap");
    // The reading of the header finds what it should.
    for (const char* known : {"auto", "widthInTiles", "customTileRemap", "loadMapFromCSV", "getTile", "ray", "findPath",
                              "walkPath", "simplifyPath", "raySimplifyPath"})
        EXPECT_NE(std::find(declared.begin(), declared.end(), known), declared.end()) << known;
    EXPECT_EQ(std::find(declared.begin(), declared.end(), "VwBaseTilemap"), declared.end());
    EXPECT_EQ(std::find(declared.begin(), declared.end(), "TileGraphic"), declared.end());
    EXPECT_EQ(std::find(declared.begin(), declared.end(), "tileObject"), declared.end());  // protected

    const runtime::ClassInfo& info = VwBaseTilemap::staticClass();
    for (const std::string& name : declared)
        EXPECT_TRUE(info.findOwn(name) || info.findStatic(name)) << name << " is not registered";
}
