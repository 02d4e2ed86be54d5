/*
 * Checks the two free functions that classify assets. assetTypeOfFile picks a kind from the
 * extension of the last path component, ignoring case. assetTypeAnswers decides whether an asset
 * held as one kind satisfies a request for another. Each test walks a table of cases and prints
 * the failing input beside its expectation.
 */
#include "platform/assets/AssetType.h"

#include <gtest/gtest.h>

using platform::AssetType;

TEST(AssetType, AFilesKindIsNamedByItsExtension) {
    struct Case {
        const char* path;
        AssetType expected;
    };
    // "data.png/README" has no dot in its last component, so it falls to BINARY like
    // "data/README"; ".png" is all extension and still counts as an image.
    for (const Case& c : {
             Case{"images/player.png", AssetType::IMAGE},
             Case{"PLAYER.PNG", AssetType::IMAGE},
             Case{"sounds/jump.ogg", AssetType::SOUND},
             Case{"sounds/jump.wav", AssetType::SOUND},
             Case{"fonts/pixel.ttf", AssetType::FONT},
             Case{"fonts/pixel.otf", AssetType::FONT},
             Case{"data/notes.txt", AssetType::TEXT},
             Case{"data/level.json", AssetType::BINARY},
             Case{"data/README", AssetType::BINARY},
             Case{"data.png/README", AssetType::BINARY},  // the folder's dot is not the file's
             Case{".png", AssetType::IMAGE},
         })
        EXPECT_EQ(platform::assetTypeOfFile(c.path), c.expected) << c.path;
}

TEST(AssetType, WhatAnAssetOfOneKindAnswersFor) {
    struct Case {
        AssetType held;
        std::optional<AssetType> asked;
        bool expected;
    };
    for (const Case& c : {
             // An absent requested kind matches anything. IMAGE and TEXT both answer a request for
             // BINARY, SOUND and MUSIC answer each other, and TEXT and BINARY answer each other.
             Case{AssetType::IMAGE, std::nullopt, true},
             Case{AssetType::IMAGE, AssetType::IMAGE, true},
             Case{AssetType::IMAGE, AssetType::BINARY, true},
             Case{AssetType::IMAGE, AssetType::TEXT, false},
             Case{AssetType::IMAGE, AssetType::SOUND, false},
             Case{AssetType::SOUND, AssetType::MUSIC, true},
             Case{AssetType::MUSIC, AssetType::SOUND, true},
             Case{AssetType::BINARY, AssetType::TEXT, true},
             Case{AssetType::TEXT, AssetType::BINARY, true},
             Case{AssetType::TEXT, AssetType::FONT, false},
         })
        EXPECT_EQ(platform::assetTypeAnswers(c.held, c.asked), c.expected)
            << static_cast<int>(c.held) << " asked " << (c.asked ? static_cast<int>(*c.asked) : -1);
}
