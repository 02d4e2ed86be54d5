/*
 * Keeps each kind of embedded asset as an X-macro list that pairs the C++ class name with its
 * registered name. This header expands the lists with the VW_EMBEDDED_ macros, and
 * EmbeddedAssets.cpp expands them with its TARVIK_DEFINE_ macros. A new asset also needs a row in
 * the DefaultAssetLibrary constructor before it can be reached by identifier.
 */
#pragma once
#include <cstdint>
#include <string>

#include "velder/util/VwEmbeddedAsset.h"

// The game's embedded-asset classes (velder/util/VwEmbeddedAsset.h), registered under the name
// "__ASSET__" + its identifier with "/", "." and "-" made "_" (C++ reserves double underscores,
// so the C++ names start "Asset_").

#define TARVIK_IMAGE_ASSETS(X)                                                   \
    X(Asset_assets_images_bug_png, "__ASSET__assets_images_bug_png")             \
    X(Asset_assets_images_logo_png, "__ASSET__assets_images_logo_png")           \
    X(Asset_assets_images_star_png, "__ASSET__assets_images_star_png")           \
    X(Asset_velder_images_ui_button_png, "__ASSET__velder_images_ui_button_png") \
    X(Asset_velder_images_logo_default_png, "__ASSET__velder_images_logo_default_png")

// Sound classes derive from platform::Sound, and DefaultAssetLibrary creates them on the main
// thread only.
#define TARVIK_SOUND_ASSETS(X)                                                   \
    X(Asset_assets_music_powerhouse_ogg, "__ASSET__assets_music_powerhouse_ogg") \
    X(Asset_velder_sounds_beep_ogg, "__ASSET__velder_sounds_beep_ogg")           \
    X(Asset_velder_sounds_velder_ogg, "__ASSET__velder_sounds_velder_ogg")

// DefaultAssetLibrary's constructor registers both of these before it fills its tables.
#define TARVIK_FONT_ASSETS(X)                                                  \
    X(Asset_velder_fonts_nokiafc22_ttf, "__ASSET__velder_fonts_nokiafc22_ttf") \
    X(Asset_velder_fonts_monsterrat_ttf, "__ASSET__velder_fonts_monsterrat_ttf")

// Text assets become ByteArrays rewound to the start.
#define TARVIK_TEXT_ASSETS(X)                                                              \
    X(Asset_assets_data_data_goes_here_txt, "__ASSET__assets_data_data_goes_here_txt")     \
    X(Asset_assets_images_images_go_here_txt, "__ASSET__assets_images_images_go_here_txt") \
    X(Asset_assets_music_music_goes_here_txt, "__ASSET__assets_music_music_goes_here_txt") \
    X(Asset_assets_sounds_sounds_go_here_txt, "__ASSET__assets_sounds_sounds_go_here_txt")

TARVIK_IMAGE_ASSETS(VW_EMBEDDED_BITMAP)
TARVIK_SOUND_ASSETS(VW_EMBEDDED_SOUND)
TARVIK_FONT_ASSETS(VW_EMBEDDED_FONT)
TARVIK_TEXT_ASSETS(VW_EMBEDDED_BYTES)
