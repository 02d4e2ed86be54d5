#pragma once
#include <string>

namespace platform {

// Descriptive tags found in an audio file (Vorbis comments, WAV INFO chunk).
struct AudioTags {
    std::string songName, artist, album, comment, genre, track, year;

    bool empty() const {
        return songName.empty() && artist.empty() && album.empty() && comment.empty() && genre.empty() &&
               track.empty() && year.empty();
    }
};

}  // namespace platform
