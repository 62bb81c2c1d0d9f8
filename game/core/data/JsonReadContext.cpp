/*
 * Turns the reader's stack of keys and indexes into a readable place and logs the values a record
 * reader could not use. Both reports add to the problem count and neither touches the field, so
 * the readers in RecordFields keep the default by assigning nothing after the call.
 */
#include "game/core/data/JsonReadContext.h"

#include "engine/core/Log.h"

namespace {

std::string_view kindOf(const engine::Json& value) {
    switch (value.type()) {
        case engine::Json::value_t::null: return "null";
        case engine::Json::value_t::object: return "an object";
        case engine::Json::value_t::array: return "an array";
        case engine::Json::value_t::string: return "a string";
        case engine::Json::value_t::boolean: return "a boolean";
        case engine::Json::value_t::number_integer:
        case engine::Json::value_t::number_unsigned: return "an integer";
        case engine::Json::value_t::number_float: return "a fractional number";
        default: return "something else";
    }
}

}  // namespace

// An index attaches straight to what precedes it and a key gets a dot unless it comes first, so
// index 2 followed by key Num reads "[2].Num".
std::string JsonReadContext::path() const {
    std::string text;
    for (const Segment& s : path_) {
        if (s.index == kNoIndex) {
            if (!text.empty()) text += '.';
            text += s.key;
        } else {
            text += '[';
            text += std::to_string(s.index);
            text += ']';
        }
    }
    // The stack is empty when the root value itself is reported.
    return text.empty() ? std::string("(top level)") : text;
}

void JsonReadContext::wrongType(std::string_view expected, const engine::Json& found) {
    ++problems_;
    engine::log::warning(engine::log::concat(source_, ": ", path(), " expects ", expected, ", got ",
                                             kindOf(found), "; default kept"));
}

void JsonReadContext::badValue(std::string_view why) {
    ++problems_;
    engine::log::warning(engine::log::concat(source_, ": ", path(), " ", why, "; default kept"));
}
