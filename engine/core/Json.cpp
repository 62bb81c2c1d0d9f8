/*
 * Puts nlohmann's parser and writer behind functions that report failure by return value. Parsing
 * takes two passes: a linear bracket scan refuses deeply nested text first, and only then is the
 * document built. For output, a float is turned into a double that prints briefly, and a document
 * is dumped as one compact line.
 */
#include "engine/core/Json.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "engine/core/Log.h"

namespace engine {

int jsonNestingDepth(std::string_view text, int limit) {
    int depth = 0;
    int deepest = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The character after a backslash is skipped, so an escaped quote does not end the
            // string.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            if (++depth > deepest) deepest = depth;
            // Stops at the first bracket past the limit, so with 64 the result is at most 65.
            if (deepest > limit) return deepest;
        } else if ((c == ']' || c == '}') && depth > 0) {
            // A stray closer is ignored, so "]][" still gives 1.
            --depth;
        }
    }
    return deepest;
}

std::optional<Json> parseJson(std::string_view text, std::string* error, int maxDepth) {
    if (jsonNestingDepth(text, maxDepth) > maxDepth) {
        if (error) *error = log::concat("nested deeper than ", maxDepth, " levels");
        return std::nullopt;
    }
    Json value = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (value.is_discarded()) {
        if (error) {
            // Parse again with exceptions only to learn where it broke; this path is rare.
            try {
                [[maybe_unused]] const Json again = Json::parse(text.begin(), text.end());
                *error = "malformed JSON";
            } catch (const Json::exception& e) {
                *error = e.what();
            }
        }
        return std::nullopt;
    }
    return value;
}

double floatForJson(float value) {
    // JSON has no text for NaN or infinity, so both become 0.
    if (!std::isfinite(value)) return 0.0;
    char buffer[32];
    auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
    if (ec != std::errc()) return value;
    *end = '\0';
    return std::strtod(buffer, nullptr);
}

std::string dumpJson(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace engine
