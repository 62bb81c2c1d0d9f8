#pragma once
// CommandLine: the options the game program takes. main parses argv once at start-up and hands
// the result to the application; a parse error is printed with the usage text and the program
// exits.

#include <filesystem>
#include <optional>
#include <string>

namespace engine {

struct CommandLine {
    bool headless = false;  // no window, no sound device: the headless twins of every service
    bool realtime = false;  // headless frames paced by the real clock instead of run back to back
    // Window frames of exactly 1/60 s each, run back to back: a windowed run (a screenshot, a
    // scripted check) then shows the same game moment however slow the machine draws.
    bool fixedStep = false;
    // The terminal shows every log line, the game's progress notes too (by default only warnings
    // and errors; the log file in the data folder has everything either way).
    bool verbose = false;
    bool help = false;
    std::optional<long> frames;     // stop after this many frames
    std::optional<double> seconds;  // stop after this many seconds of unscaled time (virtual when headless)
    std::optional<std::filesystem::path> script;
    std::optional<std::filesystem::path> screenshot;
    std::optional<std::filesystem::path> dataDir;
    std::optional<std::filesystem::path> settingsFile;
    std::optional<std::filesystem::path> contentDir;

    // argv[0] is the program and is skipped. Nothing on an unknown option, a missing value or a
    // number that is not a non-negative number; `error` then says which argument and why. When an
    // option is given twice the last one counts. Never throws.
    static std::optional<CommandLine> parse(int argc, char** argv, std::string& error);
    // Every option on one line each, for --help and after a parse error.
    static std::string usage();

    friend bool operator==(const CommandLine&, const CommandLine&) = default;
};

}  // namespace engine
