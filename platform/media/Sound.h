#pragma once
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/events/EventDispatcher.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/AudioTags.h"
#include "platform/media/ByteReader.h"
#include "platform/media/ID3Info.h"
#include "platform/media/PcmData.h"
#include "platform/media/SoundChannel.h"
#include "platform/media/SoundLoaderContext.h"
#include "platform/media/SoundTransform.h"
#include "platform/net/URLRequest.h"
#include "platform/utils/ByteArray.h"

namespace platform {

// A sound that can be played any number of times at once: Ogg Vorbis or WAV.
// Short sounds are decoded once when loaded; music (and anything loaded from a file) is
// decoded while it plays. Load failures dispatch "ioError" at the next pump and leave a sound
// that plays nothing; tags dispatch "id3".
class Sound : public EventDispatcher {
public:
    RUNTIME_CLASS(Sound)

    // With a request, loads it as `load` does.
    explicit Sound(const runtime::Ref<URLRequest>& stream = nullptr,
                   const runtime::Ref<SoundLoaderContext>& context = nullptr, bool forcePlayAsMusic = false);

    // Streams a local file (a path, or a "file://" address) as it plays. The headers are read
    // now, so `length` and `id3` are known at once; "id3" and "complete" follow at the next pump,
    // or "ioError" when the file is missing or not audio we read. Other schemes are not fetched.
    void load(const runtime::Ref<URLRequest>& stream, const runtime::Ref<SoundLoaderContext>& context = nullptr,
              bool forcePlayAsMusic = false);

    // Loads `length` bytes from the array's position. With `forcePlayAsMusic` the bytes are kept
    // encoded and each playback decodes them as it goes.
    void loadCompressedDataFromByteArray(const runtime::Ref<ByteArray>& bytes, uint32_t length,
                                         bool forcePlayAsMusic = false);
    // The same for bytes read where they lie, never copied: `owner` keeps them alive (null for
    // bytes that last as long as the program, such as its embedded resources).
    void loadCompressedData(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner,
                            bool forcePlayAsMusic = false);

    // A new playback from `startTime` ms, played 1 + `loops` times; null when there is nothing to
    // play or every mixer voice is busy.
    runtime::Ref<SoundChannel> play(double startTime = 0, int loops = 0,
                                    const runtime::Ref<SoundTransform>& sndTransform = nullptr);

    double get_length() const { return length_; }  // ms
    // Why the last load left nothing to play, as its "ioError" says it but without the address;
    // empty after a load that did not fail. Asset libraries raise it for a file that does not decode.
    const std::string& loadError() const { return loadError_; }
    std::string get_url() const { return url_; }
    runtime::Ref<ID3Info> get_id3() const { return id3_; }

private:
    void clear();
    // Reports the outcome at the next pump, where listeners added after the call hear it.
    void announce(const AudioTags& tags, bool complete);
    // Leaves nothing to play and reports why at the next pump, after the address when there is one.
    void fail(const std::string& why, const std::string& url = {});
    // A decoder at the start of the sound kept encoded; null when it cannot be read any more.
    std::unique_ptr<AudioDecoder> openDecoder();

    std::shared_ptr<const PcmData> pcm_;        // decoded up front
    std::span<const uint8_t> encoded_;          // or decoded as it plays, from these bytes
    std::shared_ptr<const void> encodedOwner_;  // which this keeps alive
    std::unique_ptr<AudioDecoder> ready_;       // opened by loading, for the first playback
    std::string path_;                          // or streamed from this file
    std::string url_;
    std::string loadError_;
    double sampleRate_ = 44100;
    double length_ = 0;
    runtime::Ref<ID3Info> id3_ = runtime::make<ID3Info>();
};

}  // namespace platform
