#include "engine/core/FileIO.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

#include "engine/core/Log.h"

namespace engine::fileio {
namespace {

WriteHook writeHook = nullptr;
OpenHook openHook = nullptr;

std::string lastError() { return std::strerror(errno); }

// Writes the temporary file and syncs it to disk. Logs the reason on failure.
bool writeTemporary(const std::filesystem::path& temporary, std::string_view bytes) {
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        log::error(log::concat("fileio: cannot create '", temporary.string(), "': ", lastError()));
        return false;
    }
    std::size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            log::error(log::concat("fileio: cannot write '", temporary.string(), "': ", lastError()));
            ::close(fd);
            return false;
        }
        done += static_cast<std::size_t>(n);
    }
    // Without the sync the rename could reach the disk before the data, and a power cut would
    // leave an empty file under the real name.
    if (::fsync(fd) != 0) {
        log::error(log::concat("fileio: cannot sync '", temporary.string(), "': ", lastError()));
        ::close(fd);
        return false;
    }
    if (::close(fd) != 0) {
        log::error(log::concat("fileio: cannot close '", temporary.string(), "': ", lastError()));
        return false;
    }
    return true;
}

// Makes the rename itself durable. Best effort: some file systems refuse to sync a folder.
void syncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    (void)::fsync(fd);
    ::close(fd);
}

const char* kindOf(mode_t mode) {
    if (S_ISFIFO(mode)) return "a FIFO";
    if (S_ISDIR(mode)) return "a folder";
    if (S_ISCHR(mode) || S_ISBLK(mode)) return "a device";
    if (S_ISSOCK(mode)) return "a socket";
    return "of another kind";
}

ReadResult failure(ReadStatus status, std::string reason) { return ReadResult{status, {}, std::move(reason)}; }

}  // namespace

ReadResult readFile(const std::filesystem::path& path) {
    // The type is checked before opening: opening a FIFO for reading waits for a writer.
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) {
        if (errno == ENOENT || errno == ENOTDIR) return failure(ReadStatus::Missing, "missing");
        return failure(ReadStatus::Failed, lastError());
    }
    if (!S_ISREG(info.st_mode)) return failure(ReadStatus::NotRegular, log::concat("not a regular file (", kindOf(info.st_mode), ")"));
    if (openHook) {
        if (const int injected = openHook(path); injected != 0) return failure(ReadStatus::Failed, std::strerror(injected));
    }
    // O_NONBLOCK in case the name was swapped for a FIFO since the check; it changes nothing for
    // a regular file.
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | O_NOCTTY);
    if (fd < 0) {
        if (errno == ENOENT) return failure(ReadStatus::Missing, "missing");
        return failure(ReadStatus::Failed, lastError());
    }
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        const std::string reason = log::concat("not a regular file (", kindOf(info.st_mode), ")");
        ::close(fd);
        return failure(ReadStatus::NotRegular, reason);
    }
    ReadResult result{ReadStatus::Ok, {}, {}};
    result.bytes.reserve(static_cast<std::size_t>(info.st_size));
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            const std::string reason = lastError();
            ::close(fd);
            return failure(ReadStatus::Failed, reason);
        }
        if (n == 0) break;
        result.bytes.append(buffer, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return result;
}

std::optional<std::string> readAll(const std::filesystem::path& path) {
    ReadResult result = readFile(path);
    if (!result.ok()) return std::nullopt;
    return std::move(result.bytes);
}

bool writeAtomic(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code ec;
        std::filesystem::create_directories(folder, ec);  // a failure shows up when the file is created
    }
    // Named after the target and this process, so two processes writing the same file don't share
    // a temporary and a stray one says whose it was.
    std::filesystem::path temporary = path;
    temporary += log::concat(".tmp-", ::getpid());

    const bool written = writeHook ? writeHook(temporary, bytes) : writeTemporary(temporary, bytes);
    if (!written) {
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        log::error(log::concat("fileio: writing '", path.string(), "' failed; the previous file is kept"));
        return false;
    }
    if (::rename(temporary.c_str(), path.c_str()) != 0) {
        const std::string reason = lastError();
        std::error_code ec;
        std::filesystem::remove(temporary, ec);
        log::error(log::concat("fileio: cannot replace '", path.string(), "': ", reason));
        return false;
    }
    syncFolder(folder);
    return true;
}

void setWriteHookForTests(WriteHook hook) { writeHook = hook; }
void setOpenHookForTests(OpenHook hook) { openHook = hook; }

}  // namespace engine::fileio
