#include "platform/assets/EmbeddedAssets.h"

#include "platform/assets/Resources.h"
#include "platform/display/BitmapData.h"
#include "platform/media/Sound.h"
#include "platform/utils/ByteArray.h"

namespace platform {

runtime::Ref<ByteArray> embeddedBytes(std::string_view resourceName) {
    const Resource* r = findResource(resourceName);
    return r ? ByteArray::fromBytes(r->bytes.data(), r->bytes.size()) : nullptr;
}

runtime::Ref<BitmapData> embeddedBitmapData(std::string_view resourceName) {
    const Resource* r = findResource(resourceName);
    return r ? BitmapData::fromPNG(r->bytes.data(), r->bytes.size()) : nullptr;
}

runtime::Ref<Sound> embeddedSound(std::string_view resourceName, bool music) {
    runtime::Ref<ByteArray> bytes = embeddedBytes(resourceName);
    if (!bytes) return nullptr;
    auto sound = runtime::make<Sound>();
    sound->loadCompressedDataFromByteArray(bytes, bytes->get_length(), music);
    return sound;
}

}  // namespace platform
