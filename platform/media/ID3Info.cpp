#include "platform/media/ID3Info.h"

namespace platform {

RUNTIME_DEFINE_CLASS(ID3Info) {
    return runtime::ClassBuilder<ID3Info>("platform.media.ID3Info", &runtime::Object::staticClass())
        .constructor<>()
        .field("songName", &ID3Info::songName)
        .field("artist", &ID3Info::artist)
        .field("album", &ID3Info::album)
        .field("comment", &ID3Info::comment)
        .field("genre", &ID3Info::genre)
        .field("track", &ID3Info::track)
        .field("year", &ID3Info::year);
}

}  // namespace platform
