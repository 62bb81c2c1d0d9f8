#pragma once
// Shared by the fuzz harnesses: each harness defines LLVMFuzzerTestOneInput, which libFuzzer
// drives in the clang build (scripts/fuzz) and ReplayMain.cpp drives over the kept corpora in
// the normal build. The harnesses silence the log: every malformed input logs a line by design,
// and millions of lines would only slow the search down.

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.h"

namespace vortane::fuzz {

class SilentSink final : public engine::LogSink {
public:
    void write(engine::LogLevel, std::string_view) override {}
};

inline void silenceLog() {
    static SilentSink sink;
    engine::log::setSink(&sink);
}

inline std::string_view asText(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

}  // namespace vortane::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);
