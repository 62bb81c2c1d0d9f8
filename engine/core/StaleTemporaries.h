#pragma once
// Stale temporaries: fileio::writeAtomic writes "<file>.tmp-<pid>" next to its target and renames
// it over the target. A process killed between the two leaves the temporary behind, and nothing
// else ever removes it. The application sweeps its data folder once at start.

#include <cstddef>
#include <filesystem>

namespace engine::fileio {

// Removes the files directly in `folder` named "<name>.tmp-<digits>" (nothing else: the real
// files never carry that suffix) whose writer is gone: the number is this process's (a reused
// id of a dead writer), names no running process, or the file is older than ten minutes (a
// write takes milliseconds, so a temporary that old belongs to no write under way). One log line
// when anything was removed or could not be; returns how many were removed.
std::size_t removeStaleTemporaries(const std::filesystem::path& folder);

}  // namespace engine::fileio
