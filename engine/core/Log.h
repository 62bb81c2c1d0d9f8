#pragma once
// Log: the engine's and the game's one way to report. Lines go to a sink; the default sink writes
// UTF-8 lines to standard error. Tests swap the sink (LogCapture) to read what was said.
//
// Every line is escaped before any sink sees it: control characters (line breaks, tabs, the
// escape that starts terminal codes, DEL and the C1 controls) are written as \n, \t, \x1b, ...,
// so text from outside (a server reply, a file name, a save) can neither
// start a line of its own nor drive the terminal. Other UTF-8 passes as it is.

#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

// Where log lines end up. Called on the main thread only.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void write(LogLevel level, std::string_view line) = 0;
};

namespace log {
void write(LogLevel level, std::string_view line);
inline void info(std::string_view line) { write(LogLevel::Info, line); }
inline void warning(std::string_view line) { write(LogLevel::Warning, line); }
inline void error(std::string_view line) { write(LogLevel::Error, line); }

// The game's own progress notes: the shipped game writes ordinary progress (start-up, state
// changes, deaths, ads) at error level. chatter keeps them at error level with the line starting
// with kChatterMark, so a reader and the tests tell them from faults by the mark (isChatter), not
// by their texts.
inline constexpr std::string_view kChatterMark = "[chatter] ";
void chatter(std::string_view line);
// Whether a line, as a sink received it, was written by chatter.
inline bool isChatter(std::string_view line) { return line.starts_with(kChatterMark); }

// Joins the arguments as text ("gun ", id, " missing"): the stand-in for a format library.
template <class... Args>
std::string concat(const Args&... args) {
    std::ostringstream out;
    (out << ... << args);
    return out.str();
}

// `text` as a log line shows it (see above).
std::string escapeControls(std::string_view text);
// At most `maxBytes` of `text`, escaped, in quotes, with "..." when cut: for quoting outside text
// (a reply body) in a line without letting its size or content take the line over.
std::string excerpt(std::string_view text, std::size_t maxBytes = 64);

// Replaces the sink; returns the previous one. Null restores standard error.
LogSink* setSink(LogSink* sink);
// Lines below this level are dropped before they reach the sink (default: Info, everything).
void setMinimumLevel(LogLevel level);
}  // namespace log

// Collects every line while alive and restores the previous sink when destroyed.
class LogCapture final : public LogSink {
public:
    struct Line {
        LogLevel level;
        std::string text;
    };
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void write(LogLevel level, std::string_view line) override;
    bool contains(std::string_view fragment) const;  // any line, any level
    int count(std::string_view fragment) const;
    int errorCount() const;
    void clear() { lines.clear(); }

    std::vector<Line> lines;

private:
    LogSink* previous_;
};

}  // namespace engine
