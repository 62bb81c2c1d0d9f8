#pragma once
// JsonLineLog: appends one JSON object per line to a file, the record the stand-in SDKs keep in
// the data folder (sdk-analytics.log, sdk-social.log) so a run can be checked afterwards. Each
// line is written and flushed before append() returns. A file that can't be written is logged
// once and then left alone; the caller's in-memory record is unaffected.

#include <filesystem>

#include "engine/core/Json.h"

namespace engine {

class JsonLineLog {
public:
    JsonLineLog() = default;  // keeps nothing on disk
    explicit JsonLineLog(std::filesystem::path file) : file_(std::move(file)) {}

    void append(const Json& line);
    const std::filesystem::path& file() const { return file_; }

private:
    std::filesystem::path file_;
    bool failed_ = false;
};

}  // namespace engine
