// The save file's decode and repair path: whatever bytes XqData holds, the store reads them (or
// moves them aside and starts fresh) and ends with a record it can write back.

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Settings.h"
#include "game/core/save/SaveCipher.h"
#include "game/core/save/SaveManangr.h"
#include "tests/fuzz/FuzzSupport.h"

namespace {

const std::filesystem::path& folder() {
    static const std::filesystem::path dir = [] {
        // Memory-backed when there is one: every input is a file written and read back.
        std::error_code ec;
        const std::filesystem::path base =
            std::filesystem::is_directory("/dev/shm", ec) ? "/dev/shm" : std::filesystem::temp_directory_path();
        auto d = base / ("vortane-fuzz-save-" + std::to_string(::getpid()));
        std::filesystem::create_directories(d);
        return d;
    }();
    return dir;
}

SaveCipher cipher() {
    engine::Settings settings(engine::Json::parse(R"({"save":{"cipher_key":"58203716","cipher_iv":"9E4B21C7D3085AF6"}})"));
    std::string error;
    auto c = SaveCipher::FromSettings(settings, error);
    if (!c) std::abort();
    return *c;
}

// The atomic write without its disk syncs, which would cap the harness at a few runs a second.
bool writeWithoutSync(const std::filesystem::path& temporary, std::string_view bytes) {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    return static_cast<bool>(out);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    vortane::fuzz::silenceLog();
    static const SaveCipher kCipher = cipher();
    engine::fileio::setWriteHookForTests(&writeWithoutSync);
    std::error_code ec;
    std::filesystem::remove_all(folder(), ec);
    std::filesystem::create_directories(folder(), ec);
    {
        std::ofstream out(folder() / "XqData", std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    SaveManangr store(SaveManangr::Config{folder(), kCipher, nullptr});
    store.GetPlayinfo();
    if (!store.SetPlayerInfo()) std::abort();  // the repaired record always writes back
    return 0;
}
