#pragma once
// JsonReadContext: where a record reader is inside a JSON document, so that a value of the wrong
// type can be reported with its place ("Data.json: gunData[3].Damage expects a number, got a
// string") before the reader keeps the field's default. The path is kept as a stack of plain
// segments and turned into text only when something is reported, so reading clean data costs
// nothing extra. One context serves one read on one thread.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Json.h"

class JsonReadContext {
public:
    // `source` names the document in log lines (a file name, "save", "rank reply").
    explicit JsonReadContext(std::string source) : source_(std::move(source)) {}

    void pushKey(std::string_view key) { path_.push_back({key, kNoIndex}); }
    void pushIndex(std::size_t index) { path_.push_back({{}, index}); }
    void pop() { path_.pop_back(); }

    // Logs one warning naming the place, what was expected and what was found; the caller keeps
    // the default value.
    void wrongType(std::string_view expected, const engine::Json& found);
    // Logs one warning for a value of the right type that still can't be used (out of range, an
    // unknown enumeration member).
    void badValue(std::string_view why);

    int problems() const { return problems_; }
    const std::string& source() const { return source_; }
    std::string path() const;  // "gunData[3].Damage"

private:
    static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
    struct Segment {
        std::string_view key;  // views the field list's names, which live as long as the program
        std::size_t index;
    };
    std::string source_;
    std::vector<Segment> path_;
    int problems_ = 0;
};
