/*
 * Defines the embedded-asset classes listed in EmbeddedAssets.h by expanding each list with one
 * macro per kind. Every class gets a resourceName, built at compile time by joining a fixed prefix
 * to its registered name, and a runtime registration that names its engine base class. Image,
 * sound and text classes fill themselves from the embedded resource in their constructor. A
 * resource that is absent leaves the object as its base constructor made it.
 */
#include "game/EmbeddedAssets.h"

#include "platform/assets/EmbeddedAssets.h"
#include "platform/media/SoundLoaderContext.h"
#include "platform/net/URLRequest.h"

// The base is built at the requested size first, and copyFrom then replaces it with the decoded
// image, so the size arguments matter only when no resource decodes.
#define TARVIK_DEFINE_IMAGE(Name, ClassName)                                                    \
    const std::string Name::resourceName = "__ASSET__:bitmap_" ClassName;                       \
    Name::Name(int32_t width, int32_t height, bool transparent, uint32_t fillColor)             \
        : BitmapData(width, height, transparent, fillColor) {                                   \
        if (auto decoded = platform::embeddedBitmapData(resourceName)) copyFrom(*decoded);      \
    }                                                                                           \
    RUNTIME_DEFINE_CLASS(Name) {                                                                \
        return runtime::ClassBuilder<Self>(ClassName, &platform::BitmapData::staticClass())     \
            .constructor<int32_t, int32_t, bool, uint32_t>({0, 0, true, -1}) /* opaque white */ \
            .staticField("resourceName", &Name::resourceName);                                  \
    }

// The URL request and loader context are ignored: the bytes come from the embedded resource and
// the music flag goes straight to the loader. The registered default for the flag is false, so
// DefaultAssetLibrary::soundFrom passes it explicitly.
#define TARVIK_DEFINE_SOUND(Name, ClassName)                                                                    \
    const std::string Name::resourceName = "__ASSET__:sound_" ClassName;                                        \
    Name::Name(const runtime::Ref<platform::URLRequest>&, const runtime::Ref<platform::SoundLoaderContext>&,    \
               bool music) {                                                                                    \
        if (auto bytes = platform::embeddedBytes(resourceName))                                                 \
            loadCompressedDataFromByteArray(bytes, bytes->get_length(), music);                                 \
    }                                                                                                           \
    RUNTIME_DEFINE_CLASS(Name) {                                                                                \
        return runtime::ClassBuilder<Self>(ClassName, &platform::Sound::staticClass())                          \
            .constructor<runtime::Ref<platform::URLRequest>, runtime::Ref<platform::SoundLoaderContext>, bool>( \
                {nullptr, nullptr, false})                                                                      \
            .staticField("resourceName", &Name::resourceName);                                                  \
    }

// Fonts use a different prefix and define only the name and the registration, whose constructor
// takes one string that defaults to empty.
#define TARVIK_DEFINE_FONT(Name, ClassName)                                           \
    const std::string Name::resourceName = "NME_font_" ClassName;                     \
    RUNTIME_DEFINE_CLASS(Name) {                                                      \
        return runtime::ClassBuilder<Self>(ClassName, &platform::Font::staticClass()) \
            .constructor<std::string>({""})                                           \
            .staticField("resourceName", &Name::resourceName);                        \
    }

// The position is reset after writing, whether or not there were bytes, so a reader starts at the
// first byte.
#define TARVIK_DEFINE_TEXT(Name, ClassName)                                                \
    const std::string Name::resourceName = "__ASSET__:file_" ClassName;                    \
    Name::Name() {                                                                         \
        if (auto bytes = platform::embeddedBytes(resourceName)) writeBytes(*bytes);        \
        set_position(0);                                                                   \
    }                                                                                      \
    RUNTIME_DEFINE_CLASS(Name) {                                                           \
        return runtime::ClassBuilder<Self>(ClassName, &platform::ByteArray::staticClass()) \
            .constructor<>()                                                               \
            .staticField("resourceName", &Name::resourceName);                             \
    }

// This gives one definition per entry in each list, so an entry added to a list in the header is
// defined here with no further change.
TARVIK_IMAGE_ASSETS(TARVIK_DEFINE_IMAGE)
TARVIK_SOUND_ASSETS(TARVIK_DEFINE_SOUND)
TARVIK_FONT_ASSETS(TARVIK_DEFINE_FONT)
TARVIK_TEXT_ASSETS(TARVIK_DEFINE_TEXT)
