#pragma once
// Whole-file reads and atomic whole-file writes. A write goes to a temporary file in the same
// folder, is flushed and synced, then renamed over the target: a kill at any moment leaves either
// the old file or the new one, never a torn one.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace engine::fileio {

// What a read found. Only a regular file is read: a FIFO, device or folder under the name would
// block the reader or never end, so it is reported instead and never opened for reading.
enum class ReadStatus {
    Ok,
    Missing,     // nothing under that name
    NotRegular,  // a FIFO, socket, device or folder
    Failed,      // there but can't be opened or read (permissions, I/O error)
};
struct ReadResult {
    ReadStatus status = ReadStatus::Failed;
    std::string bytes;   // the whole file when status is Ok
    std::string reason;  // for a log line when status is not Ok, e.g. "Permission denied"
    bool ok() const { return status == ReadStatus::Ok; }
};
// Reads the whole file without ever blocking on a FIFO or device. Logs nothing: the caller
// names the file's purpose in its own line.
ReadResult readFile(const std::filesystem::path& path);
// The file's bytes, or nothing when it is missing, not a regular file or can't be read.
std::optional<std::string> readAll(const std::filesystem::path& path);
// Writes atomically; false (and a log line) on failure, in which case the old file is untouched.
bool writeAtomic(const std::filesystem::path& path, std::string_view bytes);

// Tests replace the step that writes the temporary file to simulate a kill or a full disk: when
// the hook returns false the write stops there, as a killed process would.
using WriteHook = bool (*)(const std::filesystem::path& temporary, std::string_view bytes);
void setWriteHookForTests(WriteHook hook);  // null restores the real writer

// Tests make a regular file fail to open as an unreadable disk or a denied permission would (the
// suite may run as root, which reads any file): the hook returns an errno value to fail the
// open of `path` with, or 0 to open it normally.
using OpenHook = int (*)(const std::filesystem::path& path);
void setOpenHookForTests(OpenHook hook);  // null restores normal opening

}  // namespace engine::fileio
