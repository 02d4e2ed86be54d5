// Writes the seed corpora that are made from the project's assets rather than copied:
// WAV files of the engine's beep, zlib streams of asset files, save files, markup, key names, tilemap CSV
// and atlas descriptions.
//     make_seeds <source folder> <corpus folder>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>

#include "platform/media/AudioDecoder.h"
#include "platform/media/FileByteReader.h"
#include "platform/utils/ByteArray.h"
#include "runtime/Json.h"
#include "velder/input/keyboard/VwKey.h"

namespace fs = std::filesystem;

namespace {

// The parent folders are created first, so a target folder that does not exist yet in the corpus
// is made on the spot. Binary mode writes WAV and zlib bytes unchanged, embedded zeros included.
void write(const fs::path& path, const std::string& bytes) {
    fs::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << bytes;
}

// Reads at most `most` bytes into a zero-filled buffer, then trims it to gcount, so a shorter file
// gives only the bytes it holds.
std::string slurp(const fs::path& path, size_t most) {
    std::ifstream in(path, std::ios::binary);
    std::string bytes(most, '\0');
    in.read(bytes.data(), std::streamsize(most));
    bytes.resize(size_t(in.gcount()));
    return bytes;
}

// Appends `value` low byte first and drops the bytes above `bytes`, so put(out, 0x0102, 2) appends
// 0x02 then 0x01.
void put(std::string& out, uint32_t value, int bytes) {
    for (int i = 0; i < bytes; ++i) out += char(value >> (8 * i));
}

// RIFF/WAVE of `frames` stereo frames: integer samples of `bits`, or 32-bit float when `bits` is -32.
std::string wav(const std::vector<float>& samples, size_t frames, int bits, int channels) {
    // Bytes per sample: -32 and 32 give 4, 24 gives 3, 8 gives 1.
    const int width = std::abs(bits) / 8;
    std::string data;
    for (size_t i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c) {
            // The samples are interleaved stereo, so frame i of channel c is at 2 × i + c. A mono
            // file takes only the left sample, and `samples` must hold at least 2 × frames values.
            const float v = samples[2 * i + c];
            // Float output copies each sample's bits unchanged into four bytes.
            if (bits == -32) {
                uint32_t raw;
                std::memcpy(&raw, &v, 4);
                put(data, raw, 4);
            } else if (bits == 8) {
                // 8-bit WAV samples are unsigned around 128: 1.0 gives 255, 0 gives 128 and -1.0
                // gives 1.
                put(data, uint32_t(int(v * 127) + 128), 1);
            } else {
                // Signed samples are scaled to the largest positive value, which is 32767 for 16
                // bits and 8388607 for 24. Keeping the low `width` bytes leaves negative samples
                // in two's complement.
                put(data, uint32_t(int32_t(double(v) * ((1u << (bits - 1)) - 1))), width);
            }
        }
    // The RIFF size counts everything after its own 8 bytes: the 4 of "WAVE", the 24 of the fmt
    // chunk and the 8 of the data header make 36, plus the data.
    std::string out = "RIFF";
    put(out, uint32_t(36 + data.size()), 4);
    out += "WAVEfmt ";
    // A 16-byte fmt chunk with format tag 3 for float and 1 for integer PCM.
    put(out, 16, 4);
    put(out, bits == -32 ? 3 : 1, 2);
    put(out, uint32_t(channels), 2);
    // The byte rate is the rate times the block size, so 16-bit stereo gives 22050 × 2 × 2 =
    // 88200.
    put(out, 22050, 4);
    put(out, uint32_t(22050 * channels * width), 4);
    put(out, uint32_t(channels * width), 2);
    put(out, uint32_t(std::abs(bits)), 2);
    out += "data";
    put(out, uint32_t(data.size()), 4);
    return out + data;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_seeds <source folder> <corpus folder>\n");
        return 2;
    }
    const fs::path source = argv[1], corpus = argv[2];

    auto beep = platform::AudioDecoder::decodeAll(platform::FileByteReader::open(source / "velder/sounds/beep.ogg"));
    if (!beep) {
        std::fprintf(stderr, "make_seeds: cannot decode the beep\n");
        return 1;
    }
    // Frames are capped at 600 to keep seeds small. For example, 24-bit stereo gives 600 × 2 × 3 =
    // 3600 data bytes and a 3644-byte file.
    const size_t frames = std::min<size_t>(beep->frames(), 600);
    // Five sample formats times mono and stereo make ten files; the float ones come out as
    // beep--32-1.wav and beep--32-2.wav.
    for (int bits : {8, 16, 24, 32, -32})
        for (int channels : {1, 2})
            write(corpus / "wav_fuzz" / ("beep-" + std::to_string(bits) + "-" + std::to_string(channels) + ".wav"),
                  wav(beep->samples, frames, bits, channels));

    for (const char* asset : {"velder/images/classes/velder.system.VirtualInputData.txt", "assets/images/star.png",
                              "velder/sounds/beep.ogg"}) {
        // Only the first 4096 bytes of each asset are compressed, and each output is named after
        // the asset's file name with .z added.
        const std::string bytes = slurp(source / asset, 4096);
        auto array = platform::ByteArray::fromBytes(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
        array->compress();
        write(corpus / "uncompress_fuzz" / (fs::path(asset).filename().string() + ".z"),
              std::string(reinterpret_cast<const char*>(array->data()), array->get_length()));
    }

    // The engine's own save, and one with every kind of value in it.
    auto settings = runtime::record({{"volume", 0.5}, {"mute", false}});
    // This record holds a non-ASCII string, an array mixing an integer, a fraction and null, and a
    // nested record with the largest 32-bit integer and a negative.
    auto rich =
        runtime::record({{"name", "Tarvik ★"},
                         {"scores", runtime::make<runtime::Array>(std::vector<runtime::Dynamic>{120, 75.5, nullptr})},
                         {"best", runtime::record({{"score", 2147483647}, {"level", -3}, {"done", true}})}});
    // n runs over two records times two indent settings, giving record-0 to record-3. The same
    // text also becomes velder-0.sol to velder-3.sol for the save target.
    int n = 0;
    for (const auto& record : {settings, rich})
        for (int indent : {-1, 1}) {
            const std::string text = runtime::toJson(record, indent);
            write(corpus / "json_fuzz" / ("record-" + std::to_string(n) + ".json"), text);
            write(corpus / "save_fuzz" / ("velder-" + std::to_string(n) + ".sol"), text);
            ++n;
        }

    // The first line of each text lists the markers separated by spaces, and the rest is marked-up
    // text, matching how text_markup_fuzz splits its input.
    const char* markup[] = {
        "* _\nPress *any* of the _numpad_ keys to begin. \nI hope you have numpad keys!",
        "$ ^ <b>\n$Score$: ^0^ <b>best<b>",
        "**\n**nested *inside* marks**",
    };
    n = 0;
    for (const char* text : markup) write(corpus / "text_markup_fuzz" / ("text-" + std::to_string(n++) + ".txt"), text);

    // These maps cover \r\n, a lone \r and blank lines, hex, a negative, trailing letters,
    // 4294967297 (one past 32 bits), and an empty cell.
    const char* maps[] = {
        "1,2,3,\n4,5,6,\n",
        "0,0,1\r\n1,0x1F,1\r0, -3,12abc\n\n  \n1,1,1",
        "4294967297,0x,+7\n1,2",
        "1,,3",
    };
    n = 0;
    for (const char* text : maps) write(corpus / "tilemap_csv_fuzz" / ("map-" + std::to_string(n++) + ".csv"), text);

    // Map images: width − 1, height − 1, scale, invert and colour count bytes, then the colours and
    // the pixels as big-endian words: a 2 × 2 image without a map, a 3 × 2 one at scale 2 with two colours.
    const std::string black("\xFF\x00\x00\x00", 4), white("\xFF\xFF\xFF\xFF", 4), red("\xFF\xFF\x00\x00", 4);
    // For "mapped", the header bytes 02 01 02 01 02 give a 3 × 2 image at scale 2 with invert set
    // and two colours. White and red form the colour map, and the next six words are the pixels.
    write(corpus / "tilemap_image_fuzz" / "plain", std::string("\x01\x01\x00\x00\x00", 5) + black + white + white + black);
    write(corpus / "tilemap_image_fuzz" / "mapped",
          std::string("\x02\x01\x02\x01\x02", 5) + white + red + red + white + black + white + red + red);

    // One small description a format, in the shape the packing tools write, over a 64 × 64 sheet.
    const std::pair<const char*, const char*> atlases[] = {
        {"texturepacker_json_fuzz",
         R"({"frames": {"plain": {"frame": {"x":0,"y":0,"w":10,"h":8}, "rotated": false, "trimmed": false,)"
         R"( "spriteSourceSize": {"x":0,"y":0,"w":10,"h":8}, "sourceSize": {"w":10,"h":8}},)"
         R"( "turn": {"frame": {"x":40,"y":0,"w":10,"h":8}, "rotated": true, "trimmed": true,)"
         R"( "spriteSourceSize": {"x":1,"y":1,"w":8,"h":6}, "sourceSize": {"w":10,"h":8}}},)"
         R"( "meta": {"image": "sheet.png", "size": {"w":64,"h":64}}})"},
        {"texturepacker_json_fuzz",
         R"({"frames": [{"filename": "plain", "frame": {"x":0,"y":0,"w":10,"h":8}, "rotated": 0,)"
         R"( "spriteSourceSize": {"x":0,"y":0,"w":10,"h":8}, "sourceSize": {"w":10,"h":8}}]})"},
        {"sparrow_xml_fuzz",
         R"(<?xml version="1.0" encoding="UTF-8"?><TextureAtlas imagePath="sheet.png">)"
         R"(<SubTexture name="plain" x="0" y="0" width="10" height="8"/>)"
         R"(<SubTexture name="trim" x="20" y="0" width="8" height="6" frameX="-1" frameY="-1" frameWidth="10" )"
         R"(frameHeight="8"/><SubTexture name="turn" x="40" y="0" width="8" height="10" rotated="true" flipX="true"/>)"
         R"(</TextureAtlas>)"},
        {"texturepacker_xml_fuzz",
         R"(<?xml version="1.0" encoding="UTF-8"?><TextureAtlas imagePath="sheet.png" width="64" height="64">)"
         R"(<sprite n="plain" x="0" y="0" w="10" h="8" pX="0.5" pY="0.5"/>)"
         R"(<sprite n="turn" x="40" y="0" w="8" h="10" r="y" oX="1" oY="1" oW="10" oH="8"/></TextureAtlas>)"},
        {"libgdx_atlas_fuzz",
         "\nsheet.png\nsize: 64,64\nformat: RGBA8888\nfilter: Linear,Linear\nrepeat: none\n"
         "plain\n  rotate: false\n  xy: 0, 0\n  size: 10, 8\n  orig: 10, 8\n  offset: 0, 0\n  index: -1\n"
         "turn\n  rotate: true\n  xy: 20, 20\n  size: 10, 8\n  orig: 12, 9\n  offset: 1, 1\n  index: 3\n"},
        {"spritesheetpacker_fuzz", "plain = 0 0 10 8\nturn = 40 0 8 10\r\nlast = 60 60 4 4"},
    };
    // n counts across all targets, so the two texturepacker_json_fuzz seeds are atlas-0 and
    // atlas-1 and the sparrow one is atlas-2.
    n = 0;
    for (const auto& [target, text] : atlases) write(corpus / target / ("atlas-" + std::to_string(n++)), text);

    // One seed per known key name: each file is named after the name and holds it, and the key
    // code is not used.
    for (const auto& [name, code] : velder::VwKey::fromStringMap()) write(corpus / "key_names_fuzz" / name, name);
    return 0;
}
