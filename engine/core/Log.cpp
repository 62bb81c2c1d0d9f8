#include "engine/core/Log.h"

#include <cstdio>

namespace engine {
namespace {

class StderrSink final : public LogSink {
public:
    void write(LogLevel level, std::string_view line) override {
        const char* tag = level == LogLevel::Error ? "E" : level == LogLevel::Warning ? "W" : "I";
        std::fprintf(stderr, "[%s] %.*s\n", tag, static_cast<int>(line.size()), line.data());
    }
};

StderrSink stderrSink;
LogSink* currentSink = &stderrSink;
LogLevel minimumLevel = LogLevel::Info;

}  // namespace

namespace log {
void write(LogLevel level, std::string_view line) {
    if (static_cast<int>(level) < static_cast<int>(minimumLevel)) return;
    currentSink->write(level, line);
}

LogSink* setSink(LogSink* sink) {
    LogSink* previous = currentSink;
    currentSink = sink ? sink : &stderrSink;
    return previous;
}

void setMinimumLevel(LogLevel level) { minimumLevel = level; }
}  // namespace log

LogCapture::LogCapture() : previous_(log::setSink(this)) {}
LogCapture::~LogCapture() { log::setSink(previous_); }

void LogCapture::write(LogLevel level, std::string_view line) { lines.push_back({level, std::string(line)}); }

bool LogCapture::contains(std::string_view fragment) const { return count(fragment) > 0; }

int LogCapture::count(std::string_view fragment) const {
    int n = 0;
    for (const auto& l : lines)
        if (l.text.find(fragment) != std::string::npos) ++n;
    return n;
}

int LogCapture::errorCount() const {
    int n = 0;
    for (const auto& l : lines)
        if (l.level == LogLevel::Error) ++n;
    return n;
}

}  // namespace engine
