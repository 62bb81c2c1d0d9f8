/*
 * Keeps a table of typed values in memory and mirrors it to one JSON file. The constructor is the
 * only place that reads the file: it fills values_ through valueFromJson, and the getters then
 * answer from memory alone. Each setter changes values_ first and then calls save, which rewrites
 * the whole file from the table, so one changed key costs a write of them all.
 */
#include "engine/core/Preferences.h"

#include <limits>
#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Json.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

// The file is one JSON object. Ints are written as integers and floats always with a decimal
// point or exponent, so the two kinds read back as the kind they were stored as.
std::optional<std::variant<int, float, std::string>> valueFromJson(const Json& v) {
    if (v.is_string()) return v.get<std::string>();
    if (v.is_number_float()) return static_cast<float>(v.get<double>());
    // is_number_integer is true for unsigned numbers too, so this test has to come first. Compared
    // as unsigned, 2147483648 is seen to be too large and is refused instead of wrapping to a
    // negative int.
    if (v.is_number_unsigned()) {
        const auto u = v.get<std::uint64_t>();
        if (u <= static_cast<std::uint64_t>(std::numeric_limits<int>::max())) return static_cast<int>(u);
        return std::nullopt;
    }
    if (v.is_number_integer()) {
        const auto i = v.get<std::int64_t>();
        if (i >= std::numeric_limits<int>::min() && i <= std::numeric_limits<int>::max()) return static_cast<int>(i);
    }
    // Booleans, null, arrays, objects and integers below the int range end here, and the
    // constructor drops their keys.
    return std::nullopt;
}

}  // namespace

Preferences::Preferences(std::filesystem::path file) : file_(std::move(file)) {
    std::error_code ec;
    // A file that does not exist yet is an ordinary first run, so it returns ahead of the warning
    // below.
    if (!std::filesystem::exists(file_, ec)) return;
    const fileio::ReadResult read = fileio::readFile(file_);
    if (!read.ok()) {
        log::warning(log::concat("preferences: cannot read '", file_.string(), "' (", read.reason, "); starting empty"));
        return;
    }
    const std::string* text = &read.bytes;
    std::string error;
    const std::optional<Json> root = parseJson(*text, &error);
    if (!root || !root->is_object()) {
        log::warning(log::concat("preferences: '", file_.string(), "' is not a JSON object (",
                                 root ? "wrong top-level type" : error, "); starting empty"));
        return;
    }
    for (const auto& [key, entry] : root->items()) {
        // A dropped key never enters values_, so the next save writes the file without it.
        if (auto value = valueFromJson(entry))
            values_[key] = std::move(*value);
        else
            log::warning(log::concat("preferences: '", file_.string(), "': key '", key,
                                     "' is not an int, float or text; dropped"));
    }
}

bool Preferences::hasKey(const std::string& key) const { return values_.count(key) != 0; }

int Preferences::getInt(const std::string& key, int fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    // get_if gives null when the variant holds another kind: after setFloat("k", 2.0f),
    // getInt("k", 7) returns 7.
    const int* v = std::get_if<int>(&it->second);
    return v ? *v : fallback;
}

float Preferences::getFloat(const std::string& key, float fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const float* v = std::get_if<float>(&it->second);
    return v ? *v : fallback;
}

std::string Preferences::getString(const std::string& key, const std::string& fallback) const {
    const auto it = values_.find(key);
    if (it == values_.end()) return fallback;
    const std::string* v = std::get_if<std::string>(&it->second);
    return v ? *v : fallback;
}

void Preferences::setInt(const std::string& key, int value) {
    // The assignment replaces the kind along with the value, so a key that held text becomes an
    // int.
    values_[key] = value;
    save();
}

void Preferences::setFloat(const std::string& key, float value) {
    values_[key] = value;
    save();
}

void Preferences::setString(const std::string& key, const std::string& value) {
    values_[key] = value;
    save();
}

void Preferences::deleteKey(const std::string& key) {
    // Deleting an unknown key changes nothing and so costs no write.
    if (values_.erase(key) != 0) save();
}

void Preferences::deleteAll() {
    values_.clear();
    save();
}

void Preferences::save() const {
    // Starting from an object makes an empty table write {}. A default Json would be written as
    // null, which the constructor refuses as the wrong top-level type.
    Json root = Json::object();
    // The branches match the three kinds in Value. A kind added there needs its own branch here
    // and in valueFromJson, or the std::get at the end throws.
    for (const auto& [key, value] : values_) {
        if (const int* i = std::get_if<int>(&value))
            root[key] = *i;
        else if (const float* f = std::get_if<float>(&value))
            root[key] = floatForJson(*f);
        else
            root[key] = std::get<std::string>(value);
    }
    // A failed write is logged by writeAtomic; the values stay in memory and the next change
    // tries again with all of them.
    (void)fileio::writeAtomic(file_, dumpJson(root) + "\n");
}

}  // namespace engine
