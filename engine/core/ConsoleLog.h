#pragma once
// ConsoleLog: where the game program's log lines go. Every line is appended to a log file (when
// one could be opened); the terminal (standard error) shows only warnings and errors that are not
// the game's progress notes (log::chatter) unless `verbose` is set, when it shows every line.
// The program's start-up makes one after the command line is read and keeps it for the run; it
// installs itself as the log sink while it lives and puts the previous one back when destroyed.

#include <cstdio>
#include <filesystem>
#include <string_view>

#include "engine/core/Log.h"

namespace engine {

class ConsoleLog final : public LogSink {
public:
    // `terminal` is where the shown lines go (standard error in the program, a temporary file in
    // tests). An empty `logFile`, or one that can't be opened, keeps no file (that is said once on
    // the terminal).
    ConsoleLog(const std::filesystem::path& logFile, bool verbose, std::FILE* terminal = stderr);
    ~ConsoleLog() override;
    ConsoleLog(const ConsoleLog&) = delete;
    ConsoleLog& operator=(const ConsoleLog&) = delete;

    void write(LogLevel level, std::string_view line) override;
    // Whether a line of `level` reaches the terminal.
    static bool shownOnTerminal(LogLevel level, std::string_view line, bool verbose);

private:
    std::FILE* file_ = nullptr;
    std::FILE* terminal_;
    bool verbose_;
    LogLevel previousMinimum_;
    LogSink* previous_;
};

}  // namespace engine
