#pragma once
// vortane::Archive: whole-file reads and writes in the persistent data folder, for debugging
// tools. A file "name" is dataDir/name.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace vortane {

class Archive {
public:
    Archive() = delete;
    // All of the file's bytes; nothing when it does not exist or can't be read.
    static std::optional<std::vector<std::uint8_t>> Read(const std::filesystem::path& dataDir, const std::string& name);
    // Afterwards the file holds exactly `bytes` (written atomically, created when absent); false,
    // logged, when it could not be written.
    static bool Save(const std::filesystem::path& dataDir, const std::string& name, const std::vector<std::uint8_t>& bytes);
};

}  // namespace vortane
