/*
 * Turns argv into a CommandLine with the help of one table, kOptions, which also supplies the
 * usage text. parse looks each argument up in the table and, for options that take a value,
 * consumes the next argument too. Flags and paths are stored through the member pointer in their
 * row, while counts and seconds are converted and stored by kind. The first bad argument ends the
 * parse with a message, even when --help came before it; on success `error` is left untouched.
 */
#include "engine/core/CommandLine.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace engine {
namespace {

enum class Kind { Flag, Count, Seconds, Path };

// One row per option, in the order usage() lists them.
struct Option {
    std::string_view name;
    std::string_view valueName;  // empty for a flag
    Kind kind;
    // The field parse sets for a Flag row. It dereferences this pointer, or `path` for a Path row,
    // without a null check, so a new row of either kind must fill in its own.
    bool CommandLine::*flag = nullptr;
    std::optional<std::filesystem::path> CommandLine::*path = nullptr;
    std::string_view description;
};

const Option kOptions[] = {
    {"--headless", "", Kind::Flag, &CommandLine::headless, nullptr, "run without a window or sound device"},
    {"--realtime", "", Kind::Flag, &CommandLine::realtime, nullptr, "pace frames by the real clock"},
    {"--fixed-step", "", Kind::Flag, &CommandLine::fixedStep, nullptr, "in a window, step 1/60 s a frame whatever the clock"},
    {"--frames", "N", Kind::Count, nullptr, nullptr, "stop after N frames"},
    {"--seconds", "S", Kind::Seconds, nullptr, nullptr, "stop after S seconds (virtual seconds when headless)"},
    {"--script", "FILE", Kind::Path, nullptr, &CommandLine::script, "play the input script in FILE"},
    {"--screenshot", "FILE", Kind::Path, nullptr, &CommandLine::screenshot, "save the last frame as an image to FILE"},
    {"--data-dir", "DIR", Kind::Path, nullptr, &CommandLine::dataDir, "keep the save and preferences in DIR"},
    {"--settings", "FILE", Kind::Path, nullptr, &CommandLine::settingsFile, "merge the JSON settings in FILE over the defaults"},
    {"--content", "DIR", Kind::Path, nullptr, &CommandLine::contentDir, "read the game's content from DIR"},
    {"--verbose", "", Kind::Flag, &CommandLine::verbose, nullptr, "also show the game's progress notes on the terminal"},
    {"--help", "", Kind::Flag, &CommandLine::help, nullptr, "print this text and exit"},
};

// The whole name must match, so "--frames=5" is an unknown option.
const Option* findOption(std::string_view name) {
    for (const Option& o : kOptions)
        if (o.name == name) return &o;
    return nullptr;
}

std::optional<long> parseCount(std::string_view text) {
    long value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars stops at the first character it can't use, so the end test is what refuses "12x".
    // Empty text and numbers too large for a long come back as an error code.
    if (ec != std::errc() || end != text.data() + text.size() || value < 0) return std::nullopt;
    return value;
}

std::optional<double> parseSeconds(std::string_view text) {
    double value = 0.0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // from_chars also accepts "inf" and "nan", hence the finite test.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value) || value < 0.0)
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<CommandLine> CommandLine::parse(int argc, char** argv, std::string& error) {
    CommandLine result;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i] ? argv[i] : "";
        const Option* option = findOption(arg);
        if (!option) {
            error = arg.rfind('-', 0) == 0 ? "unknown option '" + arg + "'" : "unexpected argument '" + arg + "'";
            return std::nullopt;
        }
        if (option->kind == Kind::Flag) {
            result.*option->flag = true;
            continue;
        }
        // A value that looks like an option means the value was left out ("--script --headless").
        const std::string value = i + 1 < argc && argv[i + 1] ? argv[i + 1] : "";
        // Only a double dash counts as an option here, so "--frames -5" reaches parseCount and
        // gets the message about whole numbers.
        if (value.empty() || value.rfind("--", 0) == 0) {
            error = arg + " needs a value (" + std::string(option->valueName) + ")";
            return std::nullopt;
        }
        // Steps over the value, or the next round would look it up as an option.
        ++i;
        switch (option->kind) {
            case Kind::Count:
                result.frames = parseCount(value);
                if (!result.frames) {
                    error = arg + " needs a whole number of 0 or more, not '" + value + "'";
                    return std::nullopt;
                }
                break;
            case Kind::Seconds:
                result.seconds = parseSeconds(value);
                if (!result.seconds) {
                    error = arg + " needs a number of seconds of 0 or more, not '" + value + "'";
                    return std::nullopt;
                }
                break;
            case Kind::Path:
                result.*option->path = std::filesystem::path(value);
                break;
            // Flags have already gone on to the next argument above; the case is here so that the
            // switch names every Kind.
            case Kind::Flag:
                break;
        }
    }
    return result;
}

std::string CommandLine::usage() {
    constexpr std::size_t kColumn = 22;
    std::string out = "Usage: vortane [options]\n";
    for (const Option& o : kOptions) {
        std::string line = "  ";
        line += o.name;
        if (!o.valueName.empty()) {
            line += ' ';
            line += o.valueName;
        }
        // "  --frames N" is 12 characters long and gets 10 spaces. An entry of 22 or more would
        // still get one space before its description.
        line.append(line.size() < kColumn ? kColumn - line.size() : 1, ' ');
        line += o.description;
        line += '\n';
        out += line;
    }
    return out;
}

}  // namespace engine
