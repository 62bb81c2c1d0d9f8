/*
 * Sweeps one folder, without its subfolders, and deletes temporary files that no write under way
 * should own. An entry must be a plain file, carry a name writerOf can read, and then be either
 * old enough or left by a process writerIsGone reports as ended. The sweep has to run before this
 * process writes to the folder, because files with its own id count as stale.
 */
#include "engine/core/StaleTemporaries.h"

#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <chrono>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace engine::fileio {
namespace {

constexpr std::string_view kMarker = ".tmp-";
constexpr auto kOldEnough = std::chrono::minutes(10);

// The writer's process id in "<name>.tmp-<digits>", or 0 when the name is not of that form.
long writerOf(std::string_view name) {
    // Searches from the end, so "a.tmp-b.tmp-12" gives 12. A marker at position 0 has no file name
    // before it and is refused.
    const auto at = name.rfind(kMarker);
    if (at == std::string_view::npos || at == 0) return 0;
    const std::string_view digits = name.substr(at + kMarker.size());
    if (digits.empty() || digits.size() > 10) return 0;
    long pid = 0;
    const auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), pid);
    // from_chars stops at the first non-digit and accepts a minus sign, so "12x" fails the end
    // test and "-5" the sign test. kill treats zero and negative ids as process groups, so they
    // must not get through.
    if (ec != std::errc() || end != digits.data() + digits.size() || pid <= 0) return 0;
    return pid;
}

bool writerIsGone(long pid) {
    if (pid == static_cast<long>(::getpid())) return true;  // we have written nothing yet
    // Signal 0 delivers nothing and only checks that the process exists. A failure with EPERM
    // means it runs under another user, so only ESRCH counts as gone.
    return ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH;
}

}  // namespace

std::size_t removeStaleTemporaries(const std::filesystem::path& folder) {
    namespace fs = std::filesystem;
    std::error_code ec;
    std::size_t removed = 0;
    std::size_t failed = 0;
    const auto now = fs::file_time_type::clock::now();
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const fs::directory_entry& entry = *it;
        std::error_code entryError;
        // Only plain files (not a link to one elsewhere) of our own pattern.
        if (!entry.is_regular_file(entryError) || entry.is_symlink(entryError)) continue;
        const long pid = writerOf(entry.path().filename().string());
        if (pid == 0) continue;
        const auto written = entry.last_write_time(entryError);
        // When the time cannot be read, the file does not count as old and the process id alone
        // decides.
        const bool old = !entryError && now - written > kOldEnough;
        if (!old && !writerIsGone(pid)) continue;
        if (fs::remove(entry.path(), entryError)) ++removed;
        else ++failed;
    }
    if (removed > 0 || failed > 0)
        log::info(log::concat("data folder ", folder.string(), ": removed ", removed,
                              " temporary file(s) left by interrupted writes",
                              failed > 0 ? log::concat(", ", failed, " could not be removed") : std::string()));
    return removed;
}

}  // namespace engine::fileio
