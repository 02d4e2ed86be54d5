/*
 * Registers ID3Info with the runtime as an Object subclass, default-constructible, exposing its
 * seven tag strings as fields.
 */
#include "platform/media/ID3Info.h"

namespace platform {

RUNTIME_DEFINE_CLASS(ID3Info) {
    return runtime::ClassBuilder<Self>("platform.media.ID3Info", &runtime::Object::staticClass())
        .constructor<>()
        .field(RT(songName))
        .field(RT(artist))
        .field(RT(album))
        .field(RT(comment))
        .field(RT(genre))
        .field(RT(track))
        .field(RT(year));
}

}  // namespace platform
