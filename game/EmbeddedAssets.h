#pragma once
#include <cstdint>
#include <string>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"

// The game's embedded-asset classes: each is made from the bytes of the one embedded resource its
// static `resourceName` names, and is registered under the name "__ASSET__" + its identifier with
// "/", "." and "-" made "_" (C++ reserves double underscores, so the C++ names start "Asset_").

#define TARVIK_IMAGE_ASSETS(X)                                                   \
    X(Asset_assets_images_bug_png, "__ASSET__assets_images_bug_png")             \
    X(Asset_assets_images_logo_png, "__ASSET__assets_images_logo_png")           \
    X(Asset_assets_images_star_png, "__ASSET__assets_images_star_png")           \
    X(Asset_velder_images_ui_button_png, "__ASSET__velder_images_ui_button_png") \
    X(Asset_velder_images_logo_default_png, "__ASSET__velder_images_logo_default_png")

#define TARVIK_SOUND_ASSETS(X)                                                   \
    X(Asset_assets_music_powerhouse_ogg, "__ASSET__assets_music_powerhouse_ogg") \
    X(Asset_velder_sounds_beep_ogg, "__ASSET__velder_sounds_beep_ogg")           \
    X(Asset_velder_sounds_velder_ogg, "__ASSET__velder_sounds_velder_ogg")

#define TARVIK_FONT_ASSETS(X)                                                  \
    X(Asset_velder_fonts_nokiafc22_ttf, "__ASSET__velder_fonts_nokiafc22_ttf") \
    X(Asset_velder_fonts_monsterrat_ttf, "__ASSET__velder_fonts_monsterrat_ttf")

#define TARVIK_TEXT_ASSETS(X)                                                              \
    X(Asset_assets_data_data_goes_here_txt, "__ASSET__assets_data_data_goes_here_txt")     \
    X(Asset_assets_images_images_go_here_txt, "__ASSET__assets_images_images_go_here_txt") \
    X(Asset_assets_music_music_goes_here_txt, "__ASSET__assets_music_music_goes_here_txt") \
    X(Asset_assets_sounds_sounds_go_here_txt, "__ASSET__assets_sounds_sounds_go_here_txt")

// The decoded image at its own size, whatever size the arguments ask for.
#define TARVIK_DECLARE_IMAGE(Name, ClassName)                                         \
    class Name : public platform::BitmapData {                                        \
    public:                                                                           \
        RUNTIME_CLASS(Name)                                                           \
        static const std::string resourceName;                                        \
        explicit Name(int32_t width = 0, int32_t height = 0, bool transparent = true, \
                      uint32_t fillColor = 0xFFFFFFFF);                               \
    };

// Sound decoded from the resource; `music` streams it while it plays.
#define TARVIK_DECLARE_SOUND(Name, ClassName)                                                                   \
    class Name : public platform::Sound {                                                                       \
    public:                                                                                                     \
        RUNTIME_CLASS(Name)                                                                                     \
        static const std::string resourceName;                                                                  \
        explicit Name(const runtime::Ref<platform::URLRequest>& stream = nullptr,                               \
                      const runtime::Ref<platform::SoundLoaderContext>& context = nullptr, bool music = false); \
    };

// Font reads its class's resourceName itself.
#define TARVIK_DECLARE_FONT(Name, ClassName)                                \
    class Name : public platform::Font {                                    \
    public:                                                                 \
        RUNTIME_CLASS(Name)                                                 \
        static const std::string resourceName;                              \
        explicit Name(const std::string& filename = "") : Font(filename) {} \
    };

#define TARVIK_DECLARE_TEXT(Name, ClassName)   \
    class Name : public platform::ByteArray {  \
    public:                                    \
        RUNTIME_CLASS(Name)                    \
        static const std::string resourceName; \
        Name();                                \
    };

TARVIK_IMAGE_ASSETS(TARVIK_DECLARE_IMAGE)
TARVIK_SOUND_ASSETS(TARVIK_DECLARE_SOUND)
TARVIK_FONT_ASSETS(TARVIK_DECLARE_FONT)
TARVIK_TEXT_ASSETS(TARVIK_DECLARE_TEXT)

#undef TARVIK_DECLARE_IMAGE
#undef TARVIK_DECLARE_SOUND
#undef TARVIK_DECLARE_FONT
#undef TARVIK_DECLARE_TEXT
