/*
 * Walks the chunks of a WAV image in memory, notes the format and the first data chunk, checks
 * that the two fit together and converts each sample to 16 bits. readFile only loads the bytes and
 * passes them to readBytes, which does all the parsing. Every size taken from the file is checked
 * against the bytes really present before anything is read through it, and the format checks must
 * come before the conversion, which relies on them.
 */
#include "engine/audio/WavReader.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {

namespace {

constexpr std::uint16_t kFormatPcm = 1;
constexpr std::uint16_t kFormatFloat = 3;
constexpr std::uint16_t kFormatExtensible = 0xFFFE;

std::uint32_t readU32(const unsigned char* p) {
    // Put together byte by byte, so neither the host's byte order nor the alignment of p matters.
    // The casts come before the shifts to keep a high top byte out of the sign bit of an int.
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) | (std::uint32_t(p[3]) << 24);
}
std::uint16_t readU16(const unsigned char* p) { return static_cast<std::uint16_t>(p[0] | (p[1] << 8)); }

struct Format {
    std::uint16_t code = 0;
    int channels = 0;
    int frequency = 0;
    int blockAlign = 0;
    int bits = 0;
};

std::int16_t toSample16(const unsigned char* p, const Format& f) {
    if (f.code == kFormatFloat) {
        float v;
        std::memcpy(&v, p, 4);  // little-endian file, little-endian host
        // std::clamp lets a NaN through, and std::lround has no defined result for one, so such
        // samples become silence.
        if (!std::isfinite(v)) v = 0.0f;
        // 0.5 becomes 16383.5 and rounds to 16384; -1.0 becomes -32767, so float input never gives
        // -32768.
        return static_cast<std::int16_t>(std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f));
    }
    switch (f.bits) {
        // 0 becomes -32768, 128 becomes 0 and 255 becomes 32512.
        case 8: return static_cast<std::int16_t>((int(p[0]) - 128) << 8);  // 8-bit WAV is unsigned
        case 16: return static_cast<std::int16_t>(readU16(p));
        case 24: return static_cast<std::int16_t>(readU16(p + 1));         // the top two bytes
        // The low 16 bits are cut off, not rounded.
        case 32: return static_cast<std::int16_t>(readU16(p + 2));
    }
    return 0;
}

}  // namespace

std::shared_ptr<AudioClip> WavReader::readFile(const std::filesystem::path& path, std::string name) {
    const auto bytes = fileio::readAll(path);
    if (!bytes) {
        log::error("sound \"" + path.string() + "\" could not be read");
        return nullptr;
    }
    auto clip = readBytes(*bytes, name.empty() ? path.stem().string() : std::move(name), path.string());
    // readBytes knows its source only as text for log lines, so the path is set here.
    if (clip) clip->setSourcePath(path.string());
    return clip;
}

std::shared_ptr<AudioClip> WavReader::readBytes(std::string_view bytes, std::string name, std::string_view where) {
    auto fail = [&](const char* why) {
        log::error(log::concat("sound \"", where, "\" is not a WAV file we can read: ", why));
        return std::shared_ptr<AudioClip>();
    };
    const auto* data = reinterpret_cast<const unsigned char*>(bytes.data());
    const std::size_t size = bytes.size();
    // The size test comes first so that both comparisons stay inside the buffer. The four bytes
    // between the two marks are not checked.
    if (size < 12 || std::memcmp(data, "RIFF", 4) != 0 || std::memcmp(data + 8, "WAVE", 4) != 0)
        return fail("no RIFF/WAVE header");

    Format format;
    bool haveFormat = false;
    const unsigned char* samples = nullptr;
    std::size_t sampleBytes = 0;
    bool truncated = false;
    std::size_t at = 12;
    // A whole 8-byte chunk header must be left, which also keeps `size - bodyAt` below from
    // wrapping around.
    while (at + 8 <= size) {
        const unsigned char* chunk = data + at;
        const std::uint32_t chunkSize = readU32(chunk + 4);
        const std::size_t bodyAt = at + 8;
        const std::size_t available = size - bodyAt;
        if (std::memcmp(chunk, "fmt ", 4) == 0) {
            if (chunkSize < 16 || available < 16) return fail("short format chunk");
            const unsigned char* b = data + bodyAt;
            format.code = readU16(b);
            format.channels = readU16(b + 2);
            // Capped at 2^30 so the cast can't turn negative; the sample rate check below then
            // refuses such a value.
            format.frequency = static_cast<int>(std::min<std::uint32_t>(readU32(b + 4), 1u << 30));
            format.blockAlign = readU16(b + 12);
            format.bits = readU16(b + 14);
            if (format.code == kFormatExtensible) {
                if (chunkSize < 40 || available < 40) return fail("short extensible format chunk");
                format.code = readU16(b + 24);  // the sub-format GUID starts with the plain format code
            }
            haveFormat = true;
        } else if (std::memcmp(chunk, "data", 4) == 0) {
            samples = data + bodyAt;
            sampleBytes = std::min<std::size_t>(chunkSize, available);
            truncated = chunkSize > available;
            // The walk ends at the first data chunk, so a format chunk after it is never seen.
            break;
        }
        if (chunkSize > available) break;
        // A 5-byte chunk at 12 has its body at 20 and the next chunk at 26.
        at = bodyAt + chunkSize + (chunkSize & 1u);  // chunks are padded to an even size
    }
    if (!haveFormat) return fail("no format chunk before the data");
    if (!samples) return fail("no data chunk");
    if (format.code != kFormatPcm && format.code != kFormatFloat) return fail("compressed (not PCM) samples");
    if (format.channels < 1 || format.channels > 8) return fail("unsupported channel count");
    if (format.frequency < 1 || format.frequency > 384000) return fail("unsupported sample rate");
    const bool bitsOk = format.code == kFormatFloat ? format.bits == 32
                                                    : (format.bits == 8 || format.bits == 16 || format.bits == 24 ||
                                                       format.bits == 32);
    if (!bitsOk) return fail("unsupported sample size");
    const int bytesPerSample = format.bits / 8;
    // For 16-bit stereo this must be 4. Since channels and bits have been checked, passing here
    // also means blockAlign is not zero, which the division below needs.
    if (format.blockAlign != bytesPerSample * format.channels) return fail("block size does not match the format");
    if (truncated)
        log::warning(log::concat("sound \"", where, "\" is shorter than its data chunk claims; read as far as it goes"));

    // A partial frame at the end is dropped: 10 bytes at 4 per frame give 2 frames. An empty data
    // chunk gives a clip of 0 frames, not a failure.
    const std::int64_t frames = static_cast<std::int64_t>(sampleBytes / format.blockAlign);
    std::vector<std::int16_t> pcm(static_cast<std::size_t>(frames) * format.channels);
    for (std::size_t i = 0; i < pcm.size(); ++i) pcm[i] = toSample16(samples + i * bytesPerSample, format);
    return std::make_shared<AudioClip>(std::move(name), format.frequency, format.channels, frames, std::move(pcm));
}

}  // namespace engine
