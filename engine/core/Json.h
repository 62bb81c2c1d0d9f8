#pragma once
// JSON as the engine reads and writes it: ordered objects (keys keep the order they were written
// in), parsing that reports failure instead of throwing, and floats written as the shortest text
// that reads back to the same 32-bit value.

#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

// How deep arrays and objects may nest in text read from outside (settings, scenes, saves, server
// replies): our own files nest a handful of levels, and a value nested thousands deep would
// overflow the stack when copied, compared or written.
inline constexpr int kMaxJsonDepth = 64;

// Parses `text`; on failure returns nothing and, when `error` is given, says why. Text nested
// deeper than `maxDepth` is refused before it is parsed ("nested deeper than 64 levels").
std::optional<Json> parseJson(std::string_view text, std::string* error = nullptr, int maxDepth = kMaxJsonDepth);

// The deepest nesting of arrays and objects in `text` (brackets inside strings don't count),
// stopping once past `limit`.
int jsonNestingDepth(std::string_view text, int limit = kMaxJsonDepth);

// The double whose shortest text is the shortest text of `value` as a float, so that writing it
// gives "0.1" for 0.1f rather than "0.10000000149011612".
double floatForJson(float value);

// Compact text, UTF-8 kept as is; invalid UTF-8 is replaced rather than thrown on.
std::string dumpJson(const Json& value);

}  // namespace engine
