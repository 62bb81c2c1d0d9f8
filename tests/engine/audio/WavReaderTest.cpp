/*
 * Checks the WAV reader against files built in memory. A WavLayout describes a file, makeWav turns
 * it into bytes, and the reader must return either a clip of signed 16-bit samples or null with a
 * logged error. The good and bad tables run through one parameterized test each; two single tests
 * cover data that ends early and reading from disk. Defaults describe a valid mono file, so a case
 * names just the fields it changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "engine/audio/WavReader.h"
#include "engine/core/Log.h"

namespace {

// WAV numbers are little-endian, so the low byte goes first: 0x03E8 (1000) becomes E8 03.
void put16(std::string& s, std::uint16_t v) {
    s += static_cast<char>(v & 0xFF);
    s += static_cast<char>(v >> 8);
}
// The low half goes first, which together with put16 gives four bytes in little-endian order.
void put32(std::string& s, std::uint32_t v) {
    put16(s, static_cast<std::uint16_t>(v & 0xFFFF));
    put16(s, static_cast<std::uint16_t>(v >> 16));
}

// The cases set these fields with designated initializers, which must follow the order of
// declaration here.
struct WavLayout {
    std::uint16_t format = 1;
    int channels = 1;
    int rate = 8000;
    int bits = 16;
    int blockAlign = -1;       // -1: the right one
    bool extensible = false;   // wrap the format in the extensible layout
    bool listChunkFirst = true;  // an odd-sized chunk the reader must step over
    std::string samples;
    int claimedDataBytes = -1;  // -1: the real size
};

// Each chunk is a four-letter id, a 32-bit size and its contents. The body is built first because
// the RIFF size in front of it depends on its length.
std::string makeWav(const WavLayout& w) {
    std::string body = "WAVE";
    if (w.listChunkFirst) {
        body += "LIST";
        // The size says 3 while 4 bytes follow: chunks start on even offsets and the pad byte is
        // not counted. A reader that skips just 3 bytes would look for the next id one byte too
        // early.
        put32(body, 3);
        body += "abc";
        body += '\0';  // pad byte
    }
    body += "fmt ";
    // The extensible layout is the 16 basic bytes, a 2-byte extension size and the 22 bytes it
    // announces: 16 + 2 + 22 = 40.
    put32(body, w.extensible ? 40 : 16);
    put16(body, w.extensible ? 0xFFFE : w.format);
    put16(body, static_cast<std::uint16_t>(w.channels));
    put32(body, static_cast<std::uint32_t>(w.rate));
    // Bytes per frame, a frame being one sample for each channel: 16-bit stereo gives 2 * 16 / 8 =
    // 4. Zero counts as an explicit value here; a negative one asks for the computed size.
    const int align = w.blockAlign >= 0 ? w.blockAlign : w.channels * w.bits / 8;
    put32(body, static_cast<std::uint32_t>(w.rate * align));
    put16(body, static_cast<std::uint16_t>(align));
    put16(body, static_cast<std::uint16_t>(w.bits));
    if (w.extensible) {
        put16(body, 22);
        put16(body, static_cast<std::uint16_t>(w.bits));
        put32(body, 0);
        // The real format code opens the 16-byte sub-format, since the usual place for it holds
        // 0xFFFE.
        put16(body, w.format);
        body += std::string(14, '\x01');  // the rest of the sub-format GUID
    }
    body += "data";
    // A claimed size changes this field alone. The samples and the RIFF size still follow the
    // bytes really present.
    put32(body, static_cast<std::uint32_t>(w.claimedDataBytes >= 0 ? w.claimedDataBytes : w.samples.size()));
    body += w.samples;
    std::string out = "RIFF";
    put32(out, static_cast<std::uint32_t>(body.size()));
    return out + body;
}

// Bytes are appended one at a time, so zeros stay in the string, and taking ints lets a case write
// 0x80 and above without a narrowing error.
std::string bytes(std::initializer_list<int> values) {
    std::string s;
    for (int v : values) s += static_cast<char>(v);
    return s;
}

// Copies the four bytes of each float as they lie in memory, which on a little-endian machine is
// the order WAV uses.
std::string floats(std::initializer_list<float> values) {
    std::string s;
    for (float v : values) s.append(reinterpret_cast<const char*>(&v), 4);
    return s;
}

struct GoodCase {
    std::string name;
    WavLayout spec;
    std::vector<std::int16_t> expected;  // interleaved
};
// GoogleTest finds this by argument type and prints the case name instead of a dump of the
// object's bytes.
void PrintTo(const GoodCase& c, std::ostream* os) { *os << c.name; }
class WavReaderGoodTest : public testing::TestWithParam<GoodCase> {};

TEST_P(WavReaderGoodTest, ConvertsSamplesToSigned16Bit) {
    const GoodCase& c = GetParam();
    auto clip = engine::WavReader::readBytes(makeWav(c.spec), "Clik", c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Clik");
    EXPECT_EQ(clip->channels(), c.spec.channels);
    EXPECT_EQ(clip->frequency(), c.spec.rate);
    // The clip counts frames, not single values: four expected values in stereo are 2 samples.
    EXPECT_EQ(clip->samples(), static_cast<std::int64_t>(c.expected.size()) / c.spec.channels);
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), static_cast<double>(clip->samples()) / c.spec.rate);
    EXPECT_EQ(clip->pcm(), c.expected);
}

// Worked values: E8 03 is 1000 and 18 FC is -1000. An 8-bit value is centred on 128 and multiplied
// by 256, so FF gives 127 * 256 = 32512. Of a 24-bit value the low byte is dropped: 0x123456
// becomes 0x1234. Floats scale by 32767, so 0.5 gives 16383.5, rounded to 16384, and 2.0 is held
// at 32767.
INSTANTIATE_TEST_SUITE_P(WavReader, WavReaderGoodTest, testing::Values(
    GoodCase{"Pcm16Stereo", {.channels = 2, .samples = bytes({0xE8, 0x03, 0x18, 0xFC, 0xFF, 0x7F, 0x00, 0x80})},
             {1000, -1000, 32767, -32768}},
    GoodCase{"Pcm8IsUnsigned", {.bits = 8, .samples = bytes({0x80, 0xFF, 0x00})}, {0, 32512, -32768}},
    GoodCase{"Pcm24KeepsTheTopBytes", {.bits = 24, .samples = bytes({0x56, 0x34, 0x12, 0x80, 0xFF, 0xFF})}, {0x1234, -1}},
    GoodCase{"Float32IsClamped", {.format = 3, .bits = 32, .samples = floats({0.5f, -1.0f, 2.0f})}, {16384, -32767, 32767}},
    GoodCase{"Extensible", {.rate = 22050, .extensible = true, .listChunkFirst = false, .samples = bytes({0x01, 0x00})}, {1}}),
    [](const auto& info) { return info.param.name; });

struct BadCase {
    std::string name;
    std::string bytes;
};
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.name; }
class WavReaderBadTest : public testing::TestWithParam<BadCase> {};

// One bad input must give exactly one error, and it must carry the source path passed as the third
// argument, so that the sound can be found.
TEST_P(WavReaderBadTest, GarbageIsLoggedAndGivesNoClip) {
    engine::LogCapture log;
    EXPECT_EQ(engine::WavReader::readBytes(GetParam().bytes, "X", "Sounds/" + GetParam().name), nullptr);
    EXPECT_EQ(log.errorCount(), 1);
    EXPECT_TRUE(log.contains("Sounds/" + GetParam().name));
}

// Cuts out the 8-byte chunk header and the contents. The id must occur in the file, and the chunk
// needs an even size below 65536, since two size bytes are read and no pad byte is removed. For
// "fmt " that takes out 8 + 16 = 24 bytes. The casts keep bytes of 0x80 and above from turning
// negative.
std::string withoutChunk(const std::string& wav, const char* id) {
    const auto at = wav.find(id);
    const std::uint32_t size = static_cast<unsigned char>(wav[at + 4]) | (static_cast<unsigned char>(wav[at + 5]) << 8);
    return wav.substr(0, at) + wav.substr(at + 8 + size);
}

// NoData drops the last 8 bytes, which are the header of an empty data chunk. BlockSizeMismatch
// claims 3 bytes per frame where 16-bit mono needs 2. ShortFormat announces 16 format bytes but
// ends after 2; its explicit length of 22 keeps the zeros in the literal.
INSTANTIATE_TEST_SUITE_P(WavReader, WavReaderBadTest, testing::Values(
    BadCase{"Empty", ""},
    BadCase{"Text", "this is not a sound at all"},
    BadCase{"RiffButNotWave", "RIFF\x04\0\0\0AVI "},
    BadCase{"NoFormat", withoutChunk(makeWav({.samples = bytes({0, 0})}), "fmt ")},
    BadCase{"NoData", makeWav({.samples = ""}).substr(0, makeWav({.samples = ""}).size() - 8)},
    BadCase{"Compressed", makeWav({.format = 2, .bits = 4, .blockAlign = 256, .samples = bytes({0, 0})})},
    BadCase{"BlockSizeMismatch", makeWav({.blockAlign = 3, .samples = bytes({0, 0, 0})})},
    BadCase{"OddSampleSize", makeWav({.bits = 12, .blockAlign = 2, .samples = bytes({0, 0})})},
    BadCase{"NoChannels", makeWav({.channels = 0, .blockAlign = 2, .samples = bytes({0, 0})})},
    BadCase{"ShortFormat", std::string("RIFF\x10\0\0\0WAVEfmt \x10\0\0\0\x01\0", 22)}),
    [](const auto& info) { return info.param.name; });

// The header claims 400 bytes and 5 are there. A stereo frame takes 4, so one frame survives, and
// a warning about the short data is expected instead of a null clip.
TEST(WavReaderTest, TruncatedDataIsReadAsFarAsItGoes) {
    engine::LogCapture log;
    auto clip = engine::WavReader::readBytes(makeWav({.channels = 2, .samples = bytes({1, 0, 2, 0, 3}), .claimedDataBytes = 400}),
                                             "Cut", "cut.wav");
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->samples(), 1);  // the half frame at the end is dropped
    EXPECT_EQ(clip->pcm(), (std::vector<std::int16_t>{1, 2}));
    EXPECT_TRUE(log.contains("shorter"));
}

TEST(WavReaderTest, ReadsAFileNamedAfterItsStemAndLogsAMissingOne) {
    const auto dir = std::filesystem::path(VORTANE_BINARY_DIR) / "wav-reader-test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "Headshot.wav";
    {
        // The block closes the stream, so the bytes are on disk before readFile opens the path.
        std::ofstream out(path, std::ios::binary);
        // Ten bytes are five 16-bit frames; at 4 frames per second that lasts 1.25 seconds.
        const std::string wav = makeWav({.rate = 4, .samples = bytes({0, 0, 0, 0, 0, 0, 0, 0, 0, 0})});
        out.write(wav.data(), static_cast<std::streamsize>(wav.size()));
    }
    auto clip = engine::WavReader::readFile(path);
    ASSERT_NE(clip, nullptr);
    EXPECT_EQ(clip->name(), "Headshot");
    EXPECT_EQ(clip->sourcePath(), path.string());
    EXPECT_DOUBLE_EQ(clip->lengthSeconds(), 1.25);

    engine::LogCapture log;
    EXPECT_EQ(engine::WavReader::readFile(dir / "Missing.wav"), nullptr);
    EXPECT_TRUE(log.contains("Missing.wav"));
}

}  // namespace
