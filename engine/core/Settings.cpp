/*
 * Holds one JSON tree in root_ and answers dotted keys from it. mergeFile and merge check that
 * their input is an object and pass it to mergeInto, which walks both trees side by side. The
 * typed getters go through lookup, which descends one key part at a time, and then test the type
 * of what it found. Later merges win, so the base file has to be merged before its overrides.
 */
#include "engine/core/Settings.h"

#include <limits>
#include <optional>
#include <vector>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// `path` is the dotted key of `target` ("" for the root), for the warnings.
void mergeInto(Json& target, const Json& overrides, const std::string& path) {
    if (!target.is_object()) target = Json::object();  // a root that was built from a non-object
    for (const auto& [key, value] : overrides.items()) {
        const std::string dotted = path.empty() ? key : path + "." + key;
        auto it = target.find(key);
        // Only two objects are merged further down: {"a":{"x":1,"y":2}} with {"a":{"y":3}} over it
        // becomes {"a":{"x":1,"y":3}}.
        if (it != target.end() && it->is_object() && value.is_object()) {
            mergeInto(*it, value, dotted);
        } else if (it != target.end() && it->is_object()) {
            // A section given as something else ({"debug": true}) would drop every key of the
            // section, each then read as its default without a word: the section is kept.
            log::warning(log::concat("settings: '", dotted, "' should be an object (a section of settings) but is ",
                                     dumpJson(value), "; ignored, the section stays as it was"));
        } else {
            // Reached for a new key and for an old value that is not a section, which may become a
            // section here. A null override is stored as null and does not remove the key, so has
            // still finds it.
            target[key] = value;
        }
    }
}

// Splits "a.b.c" into its parts; nothing for an empty key or an empty part ("a..b").
std::optional<std::vector<std::string>> splitKey(const std::string& dottedKey) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t dot = dottedKey.find('.', start);
        // substr accepts a start equal to the length, so "a." yields an empty last part and is
        // refused like "a..b". For "a.b" the first round takes "a" and moves start to 2, and the
        // second finds no dot and takes "b".
        const std::string part = dottedKey.substr(start, dot == std::string::npos ? std::string::npos : dot - start);
        if (part.empty()) return std::nullopt;
        parts.push_back(part);
        if (dot == std::string::npos) return parts;
        start = dot + 1;
    }
}

void warnWrongType(const std::string& key, const char* wanted, const Json& found) {
    log::warning(log::concat("settings: '", key, "' should be ", wanted, " but is ", dumpJson(found),
                             "; using the default"));
}

}  // namespace

bool Settings::mergeFile(const std::filesystem::path& file, std::string& error) {
    const fileio::ReadResult read = fileio::readFile(file);
    if (!read.ok()) {
        error = log::concat("settings file '", file.string(), "' cannot be read (", read.reason, ")");
        return false;
    }
    const std::string* text = &read.bytes;
    std::string parseError;
    const std::optional<Json> parsed = parseJson(*text, &parseError);
    if (!parsed) {
        error = log::concat("settings file '", file.string(), "' is not valid JSON: ", parseError);
        return false;
    }
    if (!parsed->is_object()) {
        error = log::concat("settings file '", file.string(), "' must hold a JSON object at the top level");
        return false;
    }
    // root_ is first touched here, once reading, parsing and the top-level check have passed, so a
    // failed call leaves the earlier settings whole. On success `error` keeps whatever it held
    // before.
    mergeInto(root_, *parsed, "");
    return true;
}

void Settings::merge(const Json& overrides) {
    if (!overrides.is_object()) {
        log::warning(log::concat("settings: overrides must be a JSON object, got ", dumpJson(overrides)));
        return;
    }
    mergeInto(root_, overrides, "");
}

// Walks without warnings, since has and other callers may ask about a path that does not exist.
const Json* Settings::find(const std::string& dottedKey) const { return lookup(dottedKey, false); }

// Returns a pointer into root_, not a copy. A malformed key gives null without a warning, even
// when warnOnSection is set.
const Json* Settings::lookup(const std::string& dottedKey, bool warnOnSection) const {
    const auto parts = splitKey(dottedKey);
    if (!parts) return nullptr;
    const Json* node = &root_;
    std::string section;
    for (const std::string& part : *parts) {
        // The test runs before each step down, so it covers the parents but not the final value,
        // whose type is left to the getter. With {"debug":5} and "debug.autoplay", the first round
        // moves to 5 and the second stops here.
        if (!node->is_object()) {
            if (warnOnSection)
                log::warning(log::concat("settings: '", section, "' should be an object holding '", dottedKey,
                                         "' but is ", dumpJson(*node), "; using the default"));
            return nullptr;
        }
        const auto it = node->find(part);
        if (it == node->end()) return nullptr;
        node = &*it;
        // Kept in step with node, so the warning above names the exact part that is not an object.
        section = section.empty() ? part : section + "." + part;
    }
    return node;
}

bool Settings::has(const std::string& dottedKey) const { return find(dottedKey) != nullptr; }

std::string Settings::getString(const std::string& dottedKey, const std::string& fallback) const {
    const Json* v = lookup(dottedKey, true);
    if (!v) return fallback;
    if (!v->is_string()) {
        warnWrongType(dottedKey, "text", *v);
        return fallback;
    }
    return v->get<std::string>();
}

int Settings::getInt(const std::string& dottedKey, int fallback) const {
    const Json* v = lookup(dottedKey, true);
    if (!v) return fallback;
    // Unsigned goes first because is_number_integer accepts it too. A number outside the int range
    // does not return from either branch but falls through to the warning: 3000000000 gives the
    // fallback, not a wrapped value.
    if (v->is_number_unsigned()) {
        const auto u = v->get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
    } else if (v->is_number_integer()) {
        const auto i = v->get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    }
    // 2.0 arrives here as well, because a number stored as a float passes neither integer test.
    warnWrongType(dottedKey, "an int", *v);
    return fallback;
}

double Settings::getDouble(const std::string& dottedKey, double fallback) const {
    const Json* v = lookup(dottedKey, true);
    if (!v) return fallback;
    // Integers count as numbers, so a setting written as 3 reads as 3.0.
    if (!v->is_number()) {
        warnWrongType(dottedKey, "a number", *v);
        return fallback;
    }
    return v->get<double>();
}

bool Settings::getBool(const std::string& dottedKey, bool fallback) const {
    const Json* v = lookup(dottedKey, true);
    if (!v) return fallback;
    // Nothing is converted: 0, 1 and "true" all give the fallback.
    if (!v->is_boolean()) {
        warnWrongType(dottedKey, "true or false", *v);
        return fallback;
    }
    return v->get<bool>();
}

// Unlike mergeInto, this replaces a whole section with a plain value without a warning.
void Settings::set(const std::string& dottedKey, Json value) {
    // The key is split in full before the walk, so a malformed one changes nothing in the tree.
    const auto parts = splitKey(dottedKey);
    if (!parts) {
        log::warning(log::concat("settings: cannot set the malformed key '", dottedKey, "'"));
        return;
    }
    Json* node = &root_;
    for (const std::string& part : *parts) {
        if (!node->is_object()) *node = Json::object();
        // operator[] inserts null for a missing key, and the next round turns that null into an
        // object. On an empty tree, "a.b" creates "a" as null, makes it {}, adds "b" and then
        // assigns the value.
        node = &(*node)[part];
    }
    *node = std::move(value);
}

}  // namespace engine
