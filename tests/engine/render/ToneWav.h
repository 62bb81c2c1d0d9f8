#pragma once
// A mono 16-bit WAV of `seconds` of a quiet tone, written to the test's scratch folder (or to
// `folder` when given); returns its path. For the sound tests.

#include <cstdint>
#include <fstream>
#include <string>

#include "tests/engine/render/GalleryRun.h"

namespace vortane::test {

inline std::string writeToneWav(const std::string& name, double seconds, const std::string& folder = scratchDir(),
                                int rate = 22050) {
    const std::string path = folder + "/" + name;
    const auto samples = static_cast<std::uint32_t>(seconds * rate);
    std::ofstream out(path, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out.write("RIFF", 4);
    u32(36 + samples * 2);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(static_cast<std::uint32_t>(rate));
    u32(static_cast<std::uint32_t>(rate * 2));
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>((i % 50) * 100));
    return path;
}

}  // namespace vortane::test
