/*
 * Holds one static path string per asset, each defined in AssetPaths.cpp, so code names a file by
 * a member instead of by a literal.
 */
#pragma once
#include <string>

// The game's asset identifiers.
struct AssetPaths {
    static const std::string data_goes_here__txt;
    static const std::string bug__png;
    static const std::string images_go_here__txt;
    static const std::string logo__png;
    static const std::string star__png;
    static const std::string music_goes_here__txt;
    static const std::string powerhouse__ogg;
    static const std::string sounds_go_here__txt;
};
