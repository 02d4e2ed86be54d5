/*
 * Decodes Ogg Vorbis through vorbisfile callbacks that read from a ByteReader. `open` first
 * measures the soundly framed prefix with `OggFraming`, then hides everything past it behind a
 * `BoundedByteReader`, and reads the rate, total frames and comment tags. `read` turns
 * vorbisfile's planar floats into interleaved stereo and counts frames in `position_`; after an
 * error, `failed_` makes later reads return nothing. `seek` reopens the file and decodes forward
 * instead of using vorbisfile's seeking, so a seek costs more the further it lands from the start.
 */
#include "platform/media/VorbisDecoder.h"

#include <algorithm>
#include <cctype>
#include <string>
#include <string_view>
#include <vector>

#include "platform/media/BoundedByteReader.h"
#include "platform/media/OggFraming.h"

namespace platform {

namespace {

// Behaves like `fread`: returns the number of whole items read. For size 1 and count 4096 that is
// the number of bytes read.
size_t readBytes(void* target, size_t size, size_t count, void* source) {
    if (size == 0) return 0;
    return static_cast<ByteReader*>(source)->read(target, size * count) / size;
}

// Turns `whence` into an absolute offset (0 for SEEK_SET). Returns 0 on success and -1 on failure,
// as vorbisfile expects.
int seekBytes(void* source, ogg_int64_t offset, int whence) {
    auto* reader = static_cast<ByteReader*>(source);
    const int64_t base = whence == SEEK_CUR ? reader->tell() : whence == SEEK_END ? reader->size() : 0;
    return reader->seek(base + offset) ? 0 : -1;
}

long tellBytes(void* source) { return static_cast<long>(static_cast<ByteReader*>(source)->tell()); }

// A damaged stream can report holes without end; past this many in a row without audio it is over.
constexpr int MAX_HOLES_IN_A_ROW = 64;

}  // namespace

std::unique_ptr<VorbisDecoder> VorbisDecoder::open(std::unique_ptr<ByteReader> reader) {
    // The libraries see only the part of the stream that is soundly framed; damage past it ends the sound.
    const int64_t sound = OggFraming::soundLength(*reader);
    if (sound == 0 || !reader->seek(0)) return nullptr;
    std::unique_ptr<VorbisDecoder> decoder(
        new VorbisDecoder(std::make_unique<BoundedByteReader>(std::move(reader), sound)));
    if (!decoder->openFile()) return nullptr;
    const vorbis_info* info = ov_info(&decoder->file_, -1);
    // The info of the current link must describe at least one channel and a positive rate.
    if (!info || info->channels < 1 || info->rate < 1) return nullptr;
    decoder->rate_ = static_cast<double>(info->rate);
    const ogg_int64_t total = ov_pcm_total(&decoder->file_, -1);
    // A negative total means the length is unknown, and it is stored as -1. `Sound` then reports a
    // length of 0.
    decoder->frames_ = total >= 0 ? total : -1;
    decoder->readTags();
    return decoder;
}

VorbisDecoder::~VorbisDecoder() {
    if (opened_) ov_clear(&file_);
}

bool VorbisDecoder::openFile() {
    // Reopening releases the previous state first. `position_` restarts at 0 because decoding
    // restarts at the first frame.
    if (opened_) ov_clear(&file_);
    opened_ = false;
    failed_ = false;
    position_ = 0;
    // No close callback: the decoder owns the reader and frees it itself, so `ov_clear` does not.
    const ov_callbacks callbacks{readBytes, seekBytes, nullptr, tellBytes};
    // Earlier reads have moved the reader, so it is rewound before vorbisfile reads the headers
    // again.
    opened_ = reader_->seek(0) && ov_open_callbacks(reader_.get(), &file_, nullptr, 0, callbacks) == 0;
    failed_ = !opened_;
    return opened_;
}

void VorbisDecoder::readTags() {
    static const std::pair<std::string_view, std::string AudioTags::*> fields[] = {
        {"TITLE", &AudioTags::songName},    {"ARTIST", &AudioTags::artist},       {"ALBUM", &AudioTags::album},
        {"COMMENT", &AudioTags::comment},   {"DESCRIPTION", &AudioTags::comment}, {"GENRE", &AudioTags::genre},
        {"TRACKNUMBER", &AudioTags::track}, {"DATE", &AudioTags::year},
    };
    // COMMENT and DESCRIPTION both fill `comment`, and whichever comes first wins.
    const vorbis_comment* comments = ov_comment(&file_, -1);
    if (!comments) return;
    // Comments are "KEY=value" with the key in any case; the first of each key wins.
    for (int i = 0; i < comments->comments; ++i) {
        const std::string_view entry(comments->user_comments[i], static_cast<size_t>(comments->comment_lengths[i]));
        const size_t equals = entry.find('=');
        if (equals == std::string_view::npos) continue;
        const std::string_view key = entry.substr(0, equals);
        for (const auto& [name, field] : fields) {
            const bool same =
                key.size() == name.size() && std::equal(key.begin(), key.end(), name.begin(), [](char a, char b) {
                    // Only the key is upper-cased, because the names in `fields` are already upper
                    // case. So "Artist=x" matches ARTIST.
                    return std::toupper(static_cast<unsigned char>(a)) == b;
                });
            // A comment with an empty value leaves the field empty, so a later comment with the
            // same key can still fill it.
            if (same && (tags_.*field).empty()) tags_.*field = std::string(entry.substr(equals + 1));
        }
    }
}

size_t VorbisDecoder::read(float* target, size_t count) {
    size_t done = 0;
    int holes = 0;
    while (done < count && !failed_) {
        float** pcm = nullptr;
        int link = 0;
        // Asks for at most the frames still wanted. `n` counts frames per channel, and `target`
        // must hold two floats per frame.
        const long n = ov_read_float(&file_, &pcm, static_cast<int>(count - done), &link);
        if (n == 0) break;
        // Holes are skipped. More than 64 in a row set `failed_`, which ends this read and every
        // later one until `openFile` runs again.
        if (n == OV_HOLE) {
            if (++holes > MAX_HOLES_IN_A_ROW) failed_ = true;
            continue;
        }
        // Any other error also ends reading until the file is reopened.
        if (n < 0) {
            failed_ = true;
            break;
        }
        holes = 0;
        const vorbis_info* info = ov_info(&file_, link);
        // Mono is copied to both sides. Only the first two channels of a wider stream are kept.
        const bool stereo = info && info->channels > 1;
        for (long i = 0; i < n; ++i) {
            target[2 * (done + i)] = pcm[0][i];
            target[2 * (done + i) + 1] = stereo ? pcm[1][i] : pcm[0][i];
        }
        done += static_cast<size_t>(n);
    }
    // Counts only frames actually delivered, which `seek` relies on.
    position_ += static_cast<int64_t>(done);
    return done;
}

// vorbisfile's own seeking resynchronises on pages found by bisection and has been led into
// decoding audio with the wrong set-up: start again from the first page instead, and decode up
// to the frame.
bool VorbisDecoder::seek(int64_t frame) {
    // Seeking to exactly `frames_` (the end) is allowed. When the length is unknown there is no
    // upper limit.
    if (frame < 0 || (frames_ >= 0 && frame > frames_)) return false;
    // Going backwards, or after the file was closed, reopens the file. Forward seeks carry on from
    // the current position.
    if ((frame < position_ || !opened_) && !openFile()) return false;
    std::vector<float> skipped(2 * 4096);
    while (position_ < frame)
        if (read(skipped.data(), static_cast<size_t>(std::min<int64_t>(frame - position_, 4096))) == 0) return false;
    return true;
}

}  // namespace platform
