/*
 * Declares three base classes that load an embedded image, byte array or sound into themselves,
 * plus macro pairs that generate one subclass per asset and register it with the runtime. Each
 * declaring macro gives the subclass a mutable static resourceName and a constructor that forwards
 * it to the base. Each defining macro sets that name from its kind's prefix and registers the
 * class with constructor defaults and the name as a static field. The font pair differs: it
 * derives from Font directly and never passes the name to its base.
 */
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/ClassInfo.h"

// The embedded-asset classes of the engine and the game: each is made from the bytes of the one
// embedded resource its static `resourceName` names. The name is a kind's prefix and the class's
// dotted name with every "." made "_"; it can be changed by name, and a name that no resource has
// leaves what the constructor's arguments make. The header declares a class with
// VW_EMBEDDED_<KIND>(Name, "dotted.Name"), its source defines it with VW_DEFINE_EMBEDDED_<KIND>.

namespace velder {

// Used by the defining macros to initialise each class's static resourceName.
std::string embeddedResourceName(std::string_view prefix, std::string_view dottedName);

// The decoded image at its own size, whatever size the arguments ask for.
class VwEmbeddedBitmapData : public platform::BitmapData {
protected:
    // Protected, so it is built only through a subclass, which supplies its static resourceName.
    VwEmbeddedBitmapData(const std::string& resourceName, int32_t width, int32_t height, bool transparent,
                         uint32_t fillColor);
};

// The resource's bytes, positioned at their start.
class VwEmbeddedByteArray : public platform::ByteArray {
protected:
    explicit VwEmbeddedByteArray(const std::string& resourceName);
};

// Sound decoded from the resource; `music` streams it while it plays.
class VwEmbeddedSound : public platform::Sound {
protected:
    VwEmbeddedSound(const std::string& resourceName, bool music);
};

}  // namespace velder

// resourceName is read each time an instance is built, so changing it by name affects only later
// instances. The defaults are zero size, transparent, and fill 0xFFFFFFFF.
#define VW_EMBEDDED_BITMAP(Name, dottedName)                                                                           \
    class Name : public ::velder::VwEmbeddedBitmapData {                                                               \
    public:                                                                                                            \
        RUNTIME_CLASS(Name)                                                                                            \
        static std::string resourceName;                                                                               \
        explicit Name(int32_t width = 0, int32_t height = 0, bool transparent = true, uint32_t fillColor = 0xFFFFFFFF) \
            : VwEmbeddedBitmapData(resourceName, width, height, transparent, fillColor) {}                             \
    };

// The runtime default -1 becomes 0xFFFFFFFF as uint32_t, the same fill as the C++ default. The
// class is registered under its dotted name with BitmapData as parent.
#define VW_DEFINE_EMBEDDED_BITMAP(Name, dottedName)                                                   \
    std::string Name::resourceName = ::velder::embeddedResourceName("__ASSET__:bitmap_", dottedName); \
    RUNTIME_DEFINE_CLASS(Name) {                                                                      \
        return ::runtime::ClassBuilder<Self>(dottedName, &::platform::BitmapData::staticClass())      \
            .constructor<int32_t, int32_t, bool, uint32_t>({0, 0, true, -1}) /* opaque white */       \
            .staticField("resourceName", &Name::resourceName);                                        \
    }

// Takes no arguments: the content comes from the resource alone.
#define VW_EMBEDDED_BYTES(Name, dottedName)             \
    class Name : public ::velder::VwEmbeddedByteArray { \
    public:                                             \
        RUNTIME_CLASS(Name)                             \
        static std::string resourceName;                \
        Name() : VwEmbeddedByteArray(resourceName) {}   \
    };

// Uses the file_ prefix. Exposing resourceName as a static field is what allows it to be changed
// by name.
#define VW_DEFINE_EMBEDDED_BYTES(Name, dottedName)                                                  \
    std::string Name::resourceName = ::velder::embeddedResourceName("__ASSET__:file_", dottedName); \
    RUNTIME_DEFINE_CLASS(Name) {                                                                    \
        return ::runtime::ClassBuilder<Self>(dottedName, &::platform::ByteArray::staticClass())     \
            .constructor<>()                                                                        \
            .staticField("resourceName", &Name::resourceName);                                      \
    }

// The request and loader-context arguments are accepted and dropped; only music reaches the base.
#define VW_EMBEDDED_SOUND(Name, dottedName)                                                                \
    class Name : public ::velder::VwEmbeddedSound {                                                        \
    public:                                                                                                \
        RUNTIME_CLASS(Name)                                                                                \
        static std::string resourceName;                                                                   \
        explicit Name(const ::runtime::Ref<::platform::URLRequest>& = nullptr,                             \
                      const ::runtime::Ref<::platform::SoundLoaderContext>& = nullptr, bool music = false) \
            : VwEmbeddedSound(resourceName, music) {}                                                      \
    };

// The defaults null, null, false match those of the C++ constructor.
#define VW_DEFINE_EMBEDDED_SOUND(Name, dottedName)                                                               \
    std::string Name::resourceName = ::velder::embeddedResourceName("__ASSET__:sound_", dottedName);             \
    RUNTIME_DEFINE_CLASS(Name) {                                                                                 \
        return ::runtime::ClassBuilder<Self>(dottedName, &::platform::Sound::staticClass())                      \
            .constructor<::runtime::Ref<::platform::URLRequest>, ::runtime::Ref<::platform::SoundLoaderContext>, \
                         bool>({nullptr, nullptr, false})                                                        \
            .staticField("resourceName", &Name::resourceName);                                                   \
    }

// The platform's font registration reads the class's resourceName itself.
#define VW_EMBEDDED_FONT(Name, dottedName)                                  \
    class Name : public ::platform::Font {                                  \
    public:                                                                 \
        RUNTIME_CLASS(Name)                                                 \
        static std::string resourceName;                                    \
        explicit Name(const std::string& filename = "") : Font(filename) {} \
    };

// Unlike the other kinds, the prefix has no "__ASSET__:" part. The runtime constructor defaults
// the file name to empty, as the C++ one does.
#define VW_DEFINE_EMBEDDED_FONT(Name, dottedName)                                             \
    std::string Name::resourceName = ::velder::embeddedResourceName("NME_font_", dottedName); \
    RUNTIME_DEFINE_CLASS(Name) {                                                              \
        return ::runtime::ClassBuilder<Self>(dottedName, &::platform::Font::staticClass())    \
            .constructor<std::string>({""})                                                   \
            .staticField("resourceName", &Name::resourceName);                                \
    }
