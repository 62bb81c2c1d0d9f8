/*
 * Formats each log line with a one-letter level tag and sends it to the file, the terminal or
 * both. The constructor swaps itself in as the log sink and the destructor undoes that.
 */
#include "engine/core/ConsoleLog.h"

namespace engine {
namespace {

const char* tagOf(LogLevel level) { return level == LogLevel::Error ? "E" : level == LogLevel::Warning ? "W" : "I"; }

}  // namespace

ConsoleLog::ConsoleLog(const std::filesystem::path& logFile, bool verbose, std::FILE* terminal)
    : terminal_(terminal), verbose_(verbose), previousMinimum_(log::minimumLevel()), previous_(log::setSink(this)) {
    // The file takes everything, so the level filter lets everything through to this sink.
    log::setMinimumLevel(LogLevel::Info);
    if (!logFile.empty()) {
        // Mode "w" empties a file left by an earlier run.
        file_ = std::fopen(logFile.c_str(), "w");
        if (!file_)
            log::warning(log::concat("can't write the log file ", logFile.string(), "; logging to the terminal only"));
    }
}

ConsoleLog::~ConsoleLog() {
    // The sink goes back first, so no line can reach the file after it is closed.
    log::setSink(previous_);
    log::setMinimumLevel(previousMinimum_);
    if (file_) std::fclose(file_);
}

bool ConsoleLog::shownOnTerminal(LogLevel level, std::string_view line, bool verbose) {
    if (verbose) return true;
    return level != LogLevel::Info && !log::isChatter(line);
}

void ConsoleLog::write(LogLevel level, std::string_view line) {
    const int size = static_cast<int>(line.size());
    if (file_) {
        std::fprintf(file_, "[%s] %.*s\n", tagOf(level), size, line.data());
        // A crash must not lose the lines that led to it.
        std::fflush(file_);
    }
    // With no file open, warnings and errors marked as chatter are shown too, as they would
    // otherwise be lost.
    if (terminal_ && (shownOnTerminal(level, line, verbose_) || (!file_ && level != LogLevel::Info)))
        std::fprintf(terminal_, "[%s] %.*s\n", tagOf(level), size, line.data());
}

}  // namespace engine
