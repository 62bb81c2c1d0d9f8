/*
 * Copies a whole file to or from a byte vector without decoding it; Read refuses anything but a
 * regular file, and Save makes the folder first.
 */
#include "game/core/save/Archive.h"

#include <string_view>

#include "engine/core/FileIO.h"

namespace vortane {

std::optional<std::vector<std::uint8_t>> Archive::Read(const std::filesystem::path& dataDir, const std::string& name) {
    const std::filesystem::path file = dataDir / name;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(file, ec)) return std::nullopt;
    std::optional<std::string> bytes = engine::fileio::readAll(file);
    if (!bytes) return std::nullopt;
    return std::vector<std::uint8_t>(bytes->begin(), bytes->end());
}

bool Archive::Save(const std::filesystem::path& dataDir, const std::string& name, const std::vector<std::uint8_t>& bytes) {
    std::error_code ec;
    // ec is not looked at: an existing folder is no error, and when the folder can't be made the
    // write below reports the failure.
    std::filesystem::create_directories(dataDir, ec);
    const std::string_view view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    return engine::fileio::writeAtomic(dataDir / name, view);
}

}  // namespace vortane
