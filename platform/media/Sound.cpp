/*
 * Loads a sound from a local file or from bytes in memory, and starts playbacks of it. A loaded
 * sound plays from one of three sources: samples decoded up front (`pcm_`), encoded bytes decoded
 * again by each playback (`encoded_`), or a file reopened by each playback (`path_`). Every load
 * calls `clear` first, so at most one source is set. Loads report their outcome through `announce`
 * or `fail`, which post the events to the mixer so they are dispatched at a later pump. `play`
 * builds a mixer voice from whichever source is set and hands it to a new `SoundChannel`.
 */
#include "platform/media/Sound.h"

#include <algorithm>
#include <cmath>

#include "platform/events/IOErrorEvent.h"
#include "platform/media/AudioDecoder.h"
#include "platform/media/AudioStream.h"
#include "platform/media/FileByteReader.h"
#include "platform/media/MemoryByteReader.h"
#include "platform/media/Mixer.h"

namespace platform {

namespace {

// The file behind a local address; empty for addresses of other schemes.
std::string localPath(const std::string& url) {
    static const std::string FILE_SCHEME = "file://";
    if (url.compare(0, FILE_SCHEME.size(), FILE_SCHEME) == 0) return url.substr(FILE_SCHEME.size());
    return url.find("://") == std::string::npos ? url : std::string();
}

// Shared by every decode failure, whatever the source.
const char* const NOT_AUDIO = "Sound data is damaged or not Ogg Vorbis or WAV";

}  // namespace

Sound::Sound(const runtime::Ref<URLRequest>& stream, const runtime::Ref<SoundLoaderContext>& context,
             bool forcePlayAsMusic) {
    // Without a request the sound stays empty, and `play` returns null until something is loaded.
    if (stream) load(stream, context, forcePlayAsMusic);
}

// `url_` is left alone because `load` sets it after calling this. `sampleRate_` is left alone
// because every successful load overwrites it.
void Sound::clear() {
    pcm_ = nullptr;
    encoded_ = {};
    encodedOwner_ = nullptr;
    ready_ = nullptr;
    path_.clear();
    loadError_.clear();
    length_ = 0;
    // A fresh object, so an `ID3Info` that callers got from an earlier load is not changed.
    id3_ = runtime::make<ID3Info>();
}

void Sound::announce(const AudioTags& tags, bool complete) {
    id3_ = runtime::make<ID3Info>(tags);
    // The posted task holds its own reference, so the sound outlives the task even if the caller
    // drops it first.
    runtime::Ref<Sound> self(this);
    // "id3" is sent only when some tag was found. "complete" is sent only for loads that pass
    // `true`, which here is `load` alone.
    Mixer::instance().post([self, tagged = !tags.empty(), complete] {
        if (tagged) {
            Event event(Event::ID3);
            self->dispatchEvent(event);
        }
        if (complete) {
            Event event(Event::COMPLETE);
            self->dispatchEvent(event);
        }
    });
}

void Sound::fail(const std::string& why, const std::string& url) {
    // `clear` empties `loadError_`, so it has to run before `loadError_` is set.
    clear();
    loadError_ = why;
    // With a URL, for example `fail(NOT_AUDIO, "a.ogg")`, the event text is the message followed
    // by ": a.ogg". `loadError_` keeps only the message.
    const std::string text = url.empty() ? why : why + ": " + url;
    runtime::Ref<Sound> self(this);
    Mixer::instance().post([self, text] {
        IOErrorEvent event(IOErrorEvent::IO_ERROR, false, false, text);
        self->dispatchEvent(event);
    });
}

void Sound::loadCompressedDataFromByteArray(const runtime::Ref<ByteArray>& bytes, uint32_t length,
                                            bool forcePlayAsMusic) {
    if (!bytes) return fail("No sound data");
    // Both values are clamped to the array. With length 100, position 90 and a requested 50 bytes,
    // `count` is 10. A position at or past the end gives an empty copy.
    const uint32_t from = std::min(bytes->get_position(), bytes->get_length());
    const uint32_t count = std::min(length, bytes->get_length() - from);
    // The array may change after the call: the sound keeps a copy.
    auto copy = std::make_shared<const std::vector<uint8_t>>(bytes->data() + from, bytes->data() + from + count);
    // The copy is both the bytes and their owner, so the vector lives as long as any span over it.
    loadCompressedData(*copy, copy, forcePlayAsMusic);
}

void Sound::loadCompressedData(std::span<const uint8_t> bytes, std::shared_ptr<const void> owner,
                               bool forcePlayAsMusic) {
    clear();
    AudioTags tags;
    if (forcePlayAsMusic) {
        // The decoder is opened now to check the data and read its headers. It is then kept as
        // `ready_` for the first playback.
        auto decoder = AudioDecoder::open(std::make_unique<MemoryByteReader>(bytes, owner));
        if (!decoder) return fail(NOT_AUDIO);
        sampleRate_ = decoder->sampleRate();
        // A frame count of zero or less means the length is unknown, and `length_` stays 0. For
        // example, 441000 frames at 44100 Hz give 10000 ms.
        length_ = decoder->frames() > 0 ? static_cast<double>(decoder->frames()) / sampleRate_ * 1000.0 : 0.0;
        tags = decoder->tags();
        encoded_ = bytes;
        encodedOwner_ = std::move(owner);
        ready_ = std::move(decoder);
    } else {
        std::shared_ptr<const PcmData> pcm =
            AudioDecoder::decodeAll(std::make_unique<MemoryByteReader>(bytes, std::move(owner)), &tags);
        if (!pcm) return fail(NOT_AUDIO);
        sampleRate_ = pcm->sampleRate;
        length_ = static_cast<double>(pcm->frames()) / sampleRate_ * 1000.0;
        pcm_ = std::move(pcm);
    }
    // Byte loads report only tags, never "complete".
    announce(tags, false);
}

void Sound::load(const runtime::Ref<URLRequest>& stream, const runtime::Ref<SoundLoaderContext>&, bool) {
    clear();
    // `url_` is set after `clear`, so it stays even when the load fails.
    url_ = stream ? stream->url : std::string();
    const std::string path = localPath(url_);
    // The address is already inside this message, so it is not passed again as the `url` argument.
    if (path.empty()) return fail("Cannot load sound from \"" + url_ + "\"");
    auto decoder = AudioDecoder::open(FileByteReader::open(path));
    if (!decoder) return fail(NOT_AUDIO, url_);
    sampleRate_ = decoder->sampleRate();
    // This decoder only supplies the headers and is freed on return. `ready_` stays null, so every
    // playback reopens `path_`.
    length_ = decoder->frames() > 0 ? static_cast<double>(decoder->frames()) / sampleRate_ * 1000.0 : 0.0;
    path_ = path;
    announce(decoder->tags(), true);
}

std::unique_ptr<AudioDecoder> Sound::openDecoder() {
    // The decoder that loading opened serves the first playback.
    if (ready_) return std::move(ready_);
    // After `clear` only one source is set, so testing `encoded_` before `path_` picks the right
    // one.
    if (!encoded_.empty()) return AudioDecoder::open(std::make_unique<MemoryByteReader>(encoded_, encodedOwner_));
    return AudioDecoder::open(FileByteReader::open(path_));  // null when the file went away since it was loaded
}

runtime::Ref<SoundChannel> Sound::play(double startTime, int loops, const runtime::Ref<SoundTransform>& sndTransform) {
    // Nothing is set when no load has succeeded since the last `clear`.
    if (!pcm_ && encoded_.empty() && path_.empty()) return nullptr;
    // NaN, infinite or negative start times play from 0. At 44100 Hz, 1500 ms becomes frame 66150.
    const double startMs = std::isfinite(startTime) ? std::max(startTime, 0.0) : 0.0;
    const auto startFrame = static_cast<int64_t>(std::llround(startMs / 1000.0 * sampleRate_));
    Mixer::Voice voice;
    // Negative loop counts play the sound once.
    voice.loops = std::max(loops, 0);
    if (pcm_) {
        // Every playback of a decoded sound shares the same sample buffer.
        voice.pcm = pcm_;
        voice.startFrame = startFrame;
    } else {
        auto decoder = openDecoder();
        if (!decoder) return nullptr;
        // Decoded on the mixer's side, not here: the caller's frame does not wait for it.
        voice.stream = std::make_shared<AudioStream>(std::move(decoder), startFrame, voice.loops);
    }
    // Each call makes a new channel, so several playbacks can run at once.
    auto channel = runtime::make<SoundChannel>();
    if (sndTransform) channel->set_soundTransform(sndTransform);
    // When the mixer refuses the voice, the channel is discarded and the caller gets null.
    return channel->start(std::move(voice)) ? channel : nullptr;
}

RUNTIME_DEFINE_CLASS(Sound) {
    // Exposes the constructor and these members to the runtime under the qualified name. `length`,
    // `url` and `id3` are read-only there.
    return runtime::ClassBuilder<Self>("platform.media.Sound", &EventDispatcher::staticClass())
        .constructor<runtime::Ref<URLRequest>, runtime::Ref<SoundLoaderContext>, bool>()
        .accessors(RT_GETTER(length))
        .accessors(RT_GETTER(url))
        .method(RT(load))
        .accessors(RT_GETTER(id3))
        .method(RT(loadCompressedDataFromByteArray))
        .method(RT(play));
}

}  // namespace platform
