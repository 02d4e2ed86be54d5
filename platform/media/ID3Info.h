#pragma once
#include "platform/media/AudioTags.h"
#include "runtime/ClassInfo.h"

namespace platform {

// The descriptive tags of a sound: title, artist and the rest; empty strings when absent.
class ID3Info : public runtime::Object {
public:
    RUNTIME_CLASS(ID3Info)

    ID3Info() = default;
    explicit ID3Info(const AudioTags& tags)
        : songName(tags.songName),
          artist(tags.artist),
          album(tags.album),
          comment(tags.comment),
          genre(tags.genre),
          track(tags.track),
          year(tags.year) {}

    std::string songName, artist, album, comment, genre, track, year;
};

}  // namespace platform
