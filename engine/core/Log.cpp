/*
 * Filters, escapes and routes log lines to one replaceable sink. A line first passes the level
 * check, then is scanned for control characters and copied only if it holds some, and finally
 * reaches the current sink. The sink pointer and the minimum level are plain globals without
 * locking. A capture is itself a sink that installs itself on construction and puts the previous
 * one back on destruction.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {
namespace {

class StderrSink final : public LogSink {
public:
    void write(LogLevel level, std::string_view line) override {
        const char* tag = level == LogLevel::Error ? "E" : level == LogLevel::Warning ? "W" : "I";
        // The precision bounds the print, since a string_view need not end in a null byte.
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
};

StderrSink stderrSink;
// Never null: setSink turns null into stderrSink, so write can call through it unchecked.
LogSink* currentSink = &stderrSink;
LogLevel minimumLevel = LogLevel::Info;

bool isControl(unsigned char c) { return c < 0x20 || c == 0x7f; }

// The C1 controls U+0080..U+009F in UTF-8 are C2 80..C2 9F; some terminals act on them (U+009B
// starts a control sequence as ESC [ does).
bool isC1At(std::string_view text, std::size_t i) {
    return static_cast<unsigned char>(text[i]) == 0xc2 && i + 1 < text.size() &&
           static_cast<unsigned char>(text[i + 1]) >= 0x80 && static_cast<unsigned char>(text[i + 1]) <= 0x9f;
}

bool needsEscape(std::string_view text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (isControl(c) || isC1At(text, i)) return true;
    }
    return false;
}

void appendHex(std::string& out, unsigned char c) {
    static constexpr char kDigits[] = "0123456789abcdef";
    out += "\\x";
    out += kDigits[c >> 4];
    out += kDigits[c & 0xf];
}

}  // namespace

namespace log {
// Backslashes are left alone, so text that was already escaped passes through write a second time
// unchanged.
std::string escapeControls(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 8);
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        switch (c) {
            case '\n': out += "\\n"; continue;
            case '\r': out += "\\r"; continue;
            case '\t': out += "\\t"; continue;
            default: break;
        }
        if (isControl(c)) {
            appendHex(out, c);
        } else if (isC1At(text, i)) {
            out += "\\u00";
            static constexpr char kDigits[] = "0123456789abcdef";
            const auto next = static_cast<unsigned char>(text[++i]);
            out += kDigits[next >> 4];
            out += kDigits[next & 0xf];
        } else {
            out += static_cast<char>(c);
        }
    }
    return out;
}

std::string excerpt(std::string_view text, std::size_t maxBytes) {
    // The limit counts bytes before escaping, so the quoted result can be longer than maxBytes.
    std::size_t cut = std::min(text.size(), maxBytes);
    // Back off to the start of a UTF-8 sequence so the cut never splits a character.
    if (cut < text.size())
        while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xc0) == 0x80) --cut;
    std::string out = "\"" + escapeControls(text.substr(0, cut)) + "\"";
    if (cut < text.size()) out += "...";
    return out;
}

void write(LogLevel level, std::string_view line) {
    if (static_cast<int>(level) < static_cast<int>(minimumLevel)) return;
    if (needsEscape(line)) {
        currentSink->write(level, escapeControls(line));
        return;
    }
    currentSink->write(level, line);
}

void chatter(std::string_view line) {
    std::string marked(kChatterMark);
    marked += line;
    write(LogLevel::Error, marked);
}

// The sink is not owned: it must outlive its time as the current one.
LogSink* setSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink ? sink : &stderrSink;
    return previous;
}

void setMinimumLevel(LogLevel level) { minimumLevel = level; }
}  // namespace log

// Captures nest, and must be destroyed in reverse order of creation, or a later one would restore
// a pointer to a sink already gone.
LogCapture::LogCapture() : previous_(log::setSink(this)) {}
LogCapture::~LogCapture() { log::setSink(previous_); }

void LogCapture::write(LogLevel level, std::string_view line) { lines.push_back({level, std::string(line)}); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

// Counts matching lines, not occurrences: a line holding the fragment twice adds 1.
int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

// Lines from chatter are included, since they arrive at error level.
int LogCapture::errorCount() const {
    int n = 0;
    for (const auto& l : lines)
        if (l.level == LogLevel::Error) ++n;
    return n;
}

}  // namespace engine
