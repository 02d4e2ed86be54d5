#pragma once
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/support/Raised.h"

namespace testsupport {

// A small file of each kind of asset that a library decodes, damaged so that it does not: its path
// in a game's folder, the kind it is asked for as ("image", "sound", "music" or "font"), its bytes
// and the decoder's reason.
struct UndecodableAsset {
    std::string id;
    std::string kind;
    std::string bytes;
    std::string why;

    // What a library raises for it when it serves it under `asId`.
    std::string error(const std::string& asId) const {
        return "Could not decode " + kind + " \"" + asId + "\": " + why;
    }
    std::string error() const { return error(id); }
};

inline std::vector<UndecodableAsset> undecodableAssets() {
    const std::string notAudio = "Sound data is damaged or not Ogg Vorbis or WAV";
    // A RIFF/WAVE file without its format chunk, and an Ogg page that carries no Vorbis stream.
    const std::string wav("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20);
    const std::string ogg = std::string("OggS\0\x02", 6) + std::string(58, '\0');
    return {
        {"images/bad.png", "image", "a picture, they said", "Not a PNG file"},
        {"sounds/bad.wav", "sound", wav, notAudio},
        {"sounds/bad.ogg", "sound", ogg, notAudio},
        {"music/bad.ogg", "music", ogg, notAudio},
        {"fonts/bad.ttf", "font", "no glyphs here", "Not a font"},
    };
}

// A game's folder holding every damaged file, made for the running test and removed with it.
struct UndecodableFolder {
    explicit UndecodableFolder(const std::string& tag)
        : root(std::filesystem::temp_directory_path() /
               ("velder-undecodable-" + tag + "-" + std::to_string(::getpid()) + "-" +
                testing::UnitTest::GetInstance()->current_test_info()->name())) {
        std::filesystem::remove_all(root);
        for (const UndecodableAsset& file : files) {
            std::filesystem::create_directories((root / file.id).parent_path());
            std::ofstream(root / file.id, std::ios::binary) << file.bytes;
        }
    }
    ~UndecodableFolder() { std::filesystem::remove_all(root); }
    UndecodableFolder(const UndecodableFolder&) = delete;
    UndecodableFolder& operator=(const UndecodableFolder&) = delete;

    const std::vector<UndecodableAsset> files = undecodableAssets();
    const std::filesystem::path root;
};

}  // namespace testsupport
