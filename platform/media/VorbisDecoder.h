#pragma once
#include <vorbis/vorbisfile.h>

#include "platform/media/AudioDecoder.h"

namespace platform {

// Ogg Vorbis through libvorbisfile, reading its bytes through a ByteReader.
class VorbisDecoder : public AudioDecoder {
public:
    // Null when the stream's headers cannot be read.
    static std::unique_ptr<VorbisDecoder> open(std::unique_ptr<ByteReader> reader);
    ~VorbisDecoder() override;
    VorbisDecoder(const VorbisDecoder&) = delete;
    VorbisDecoder& operator=(const VorbisDecoder&) = delete;

    double sampleRate() const override { return rate_; }
    int64_t frames() const override { return frames_; }
    const AudioTags& tags() const override { return tags_; }
    size_t read(float* target, size_t count) override;
    bool seek(int64_t frame) override;

private:
    explicit VorbisDecoder(std::unique_ptr<ByteReader> reader) : reader_(std::move(reader)) {}
    // Opens (again) at the first frame.
    bool openFile();
    void readTags();

    std::unique_ptr<ByteReader> reader_;
    OggVorbis_File file_{};
    bool opened_ = false;
    bool failed_ = false;
    int64_t position_ = 0;  // frames read since the file was opened
    double rate_ = 0;
    int64_t frames_ = -1;
    AudioTags tags_;
};

}  // namespace platform
