#pragma once
// Whole-file reads and atomic whole-file writes. A write goes to a temporary file in the same
// folder, is flushed and synced, then renamed over the target: a kill at any moment leaves either
// the old file or the new one, never a torn one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::fileio {

// The file's bytes, or nothing when it can't be read.
std::optional<std::string> readAll(const std::filesystem::path& path);
// Writes atomically; false (and a log line) on failure, in which case the old file is untouched.
bool writeAtomic(const std::filesystem::path& path, std::string_view bytes);

// Tests replace the step that writes the temporary file to simulate a kill or a full disk: when
// the hook returns false the write stops there, as a killed process would.
using WriteHook = bool (*)(const std::filesystem::path& temporary, std::string_view bytes);
void setWriteHookForTests(WriteHook hook);  // null restores the real writer

}  // namespace engine::fileio
