/*
 * Builds test audio in memory. tone and ramp fill an Audio with interleaved float frames. wav and
 * ogg turn such an Audio into the bytes of a RIFF/WAVE file or an Ogg Vorbis stream. wav encodes
 * the sample data and the optional INFO list into their own buffers first, so the RIFF size is
 * known before the header is written. ogg drives libvorbisenc and libogg and appends each finished
 * page to the output.
 */
#include "AudioFixtures.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace fixtures {

// Each frame holds level·sin(2π·hz·i/rate), copied to every channel; at 441 Hz and a 44100 Hz rate
// one cycle spans 100 frames.
Audio tone(int frames, double hz, double level, int channels, int rate) {
    Audio a;
    a.channels = channels;
    a.rate = rate;
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(level * std::sin(2 * M_PI * hz * i / rate));
        for (int c = 0; c < channels; ++c) a.samples.push_back(v);
    }
    return a;
}

// Always two channels, taken from Audio's default; with period 4 the left side runs 0, 0.25, 0.5,
// 0.75, 0, … and the right side holds the negation.
Audio ramp(int frames, int period, int rate) {
    Audio a;
    a.rate = rate;
    for (int i = 0; i < frames; ++i) {
        const float v = static_cast<float>(i % period) / static_cast<float>(period);
        a.samples.push_back(v);
        a.samples.push_back(-v);
    }
    return a;
}

namespace {

// Appends the low `bytes` bytes of v, least significant first, since RIFF fields are
// little-endian.
void put(std::vector<uint8_t>& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
// Copies exactly four bytes, so id must hold at least four characters.
void tag(std::vector<uint8_t>& out, const char* id) { out.insert(out.end(), id, id + 4); }

}  // namespace

std::vector<uint8_t> wav(const Audio& audio, int bits, const std::vector<std::pair<std::string, std::string>>& info) {
    const bool isFloat = bits < 0;
    const int bytes = std::abs(bits) / 8;
    std::vector<uint8_t> data;
    for (float f : audio.samples) {
        // Out-of-range samples are clipped first, so integer results never exceed the scale below.
        const double v = std::clamp<double>(f, -1.0, 1.0);
        if (isFloat) {
            uint32_t u;
            const float x = static_cast<float>(v);
            std::memcpy(&u, &x, 4);
            put(data, u, 4);
        } else if (bytes == 1) {
            // 8-bit WAV is unsigned and centred on 128: -1 gives 1, 0 gives 128 and 1 gives 255.
            put(data, static_cast<uint32_t>(std::lround(v * 127.0 + 128.0)), 1);
        } else {
            // Largest positive code: 32767 for 16 bits, 8388607 for 24. Going through int32 keeps
            // negatives in two's complement, so put writes their low bytes.
            const double scale = std::ldexp(1.0, bits - 1) - 1;
            put(data, static_cast<uint32_t>(static_cast<int32_t>(std::lround(v * scale))), bytes);
        }
    }
    std::vector<uint8_t> list;
    if (!info.empty()) {
        tag(list, "INFO");
        for (const auto& [id, text] : info) {
            tag(list, id.c_str());
            // The size counts the text and its terminating zero but not the pad byte added below,
            // which keeps every subchunk even; "ab" gets size 3 plus one pad byte.
            put(list, static_cast<uint32_t>(text.size() + 1), 4);
            list.insert(list.end(), text.begin(), text.end());
            list.push_back(0);
            if ((text.size() + 1) & 1) list.push_back(0);
        }
    }
    std::vector<uint8_t> out;
    tag(out, "RIFF");
    // The RIFF size covers "WAVE", the 24-byte fmt chunk, the 8-byte data header and the data,
    // plus the LIST chunk when there is one; 10 stereo 16-bit frames give 4+24+8+40 = 76.
    put(out, static_cast<uint32_t>(4 + 24 + 8 + data.size() + (list.empty() ? 0 : 8 + list.size())), 4);
    tag(out, "WAVE");
    tag(out, "fmt ");
    put(out, 16, 4);
    // Format tag 3 marks IEEE float and 1 marks integer PCM.
    put(out, isFloat ? 3 : 1, 2);
    put(out, static_cast<uint32_t>(audio.channels), 2);
    put(out, static_cast<uint32_t>(audio.rate), 4);
    // Bytes per second; 44100 Hz stereo 16-bit gives 176400.
    put(out, static_cast<uint32_t>(audio.rate * audio.channels * bytes), 4);
    put(out, static_cast<uint32_t>(audio.channels * bytes), 2);
    put(out, static_cast<uint32_t>(std::abs(bits)), 2);
    if (!list.empty()) {
        tag(out, "LIST");
        put(out, static_cast<uint32_t>(list.size()), 4);
        out.insert(out.end(), list.begin(), list.end());
    }
    tag(out, "data");
    put(out, static_cast<uint32_t>(data.size()), 4);
    out.insert(out.end(), data.begin(), data.end());
    return out;
}

std::vector<uint8_t> ogg(const Audio& audio, const std::vector<std::pair<std::string, std::string>>& comments) {
    vorbis_info info;
    vorbis_info_init(&info);
    vorbis_encode_init_vbr(&info, audio.channels, audio.rate, 0.5f);
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    for (const auto& [key, value] : comments) vorbis_comment_add_tag(&vc, key.c_str(), value.c_str());
    vorbis_dsp_state dsp;
    vorbis_block block;
    vorbis_analysis_init(&dsp, &info);
    vorbis_block_init(&dsp, &block);
    ogg_stream_state os;
    // Serial number of the single logical stream; every page of the output carries it.
    ogg_stream_init(&os, 1234);

    std::vector<uint8_t> out;
    ogg_page page;
    auto emit = [&](const ogg_page& p) {
        out.insert(out.end(), p.header, p.header + p.header_len);
        out.insert(out.end(), p.body, p.body + p.body_len);
    };
    ogg_packet header, commentPacket, codebooks;
    vorbis_analysis_headerout(&dsp, &vc, &header, &commentPacket, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &commentPacket);
    // The three header packets are flushed onto pages of their own, so audio data starts on a
    // fresh page.
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &page)) emit(page);

    const int frames = static_cast<int>(audio.samples.size()) / audio.channels;
    constexpr int CHUNK = 1024;
    // Feeds the encoder 1024 frames at a time. When `at` reaches `frames`, a pass with n = 0 marks
    // the end of input, drains the last blocks and breaks. 2500 frames go in as 1024, 1024 and
    // 452, followed by the end mark.
    for (int at = 0;; at += CHUNK) {
        const int n = std::min(CHUNK, frames - at);
        if (n <= 0) {
            vorbis_analysis_wrote(&dsp, 0);
        } else {
            // The encoder takes one buffer per channel, so the interleaved frames are split up
            // here.
            float** buffer = vorbis_analysis_buffer(&dsp, n);
            for (int i = 0; i < n; ++i)
                for (int c = 0; c < audio.channels; ++c) buffer[c][i] = audio.samples[(at + i) * audio.channels + c];
            vorbis_analysis_wrote(&dsp, n);
        }
        // Each ready block is analysed and its packets are paged out. pageout returns only full
        // pages; the flush after the loop writes the rest.
        while (vorbis_analysis_blockout(&dsp, &block) == 1) {
            vorbis_analysis(&block, nullptr);
            vorbis_bitrate_addblock(&block);
            ogg_packet packet;
            while (vorbis_bitrate_flushpacket(&dsp, &packet)) {
                ogg_stream_packetin(&os, &packet);
                while (ogg_stream_pageout(&os, &page)) emit(page);
            }
        }
        if (n <= 0) break;
    }
    while (ogg_stream_flush(&os, &page)) emit(page);
    // Releases the libogg and libvorbis state in the reverse order of setup.
    ogg_stream_clear(&os);
    vorbis_block_clear(&block);
    vorbis_dsp_clear(&dsp);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&info);
    return out;
}

}  // namespace fixtures
