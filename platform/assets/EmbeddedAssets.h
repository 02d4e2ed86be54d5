#pragma once
#include <string_view>

#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/text/Font.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Object.h"

namespace platform {

// Fresh objects made from one embedded resource each (see Resources.h for the names), for the
// embedded-asset classes of the game and the engine. Null when no resource has the name.
runtime::Ref<ByteArray> embeddedBytes(std::string_view resourceName);
// An image that does not decode raises runtime::Error naming the resource.
runtime::Ref<BitmapData> embeddedBitmapData(std::string_view resourceName);
// Music stays encoded, read where it lies in the program, and is decoded while it plays (its
// headers now). A resource that does not decode gives a sound that plays nothing, whose
// loadError says why.
runtime::Ref<Sound> embeddedSound(std::string_view resourceName, bool music = false);
// Loads the resource into an existing sound the same way; false, the sound untouched, when no
// resource has the name.
bool loadEmbeddedSound(Sound& sound, std::string_view resourceName, bool music = false);
// The font registered under the family its file carries; a resource that is not a font gives a
// font without a name.
runtime::Ref<Font> embeddedFont(std::string_view resourceName);

}  // namespace platform
