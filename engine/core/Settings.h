#pragma once
// Settings: the game's configuration, content/settings.json merged with the file given by
// --settings (objects merge key by key, the later file wins). Keys are dotted paths into the JSON
// ("save.cipher_key", "servers.event").

#include <filesystem>
#include <optional>
#include <string>

#include "engine/core/Json.h"

namespace engine {

class Settings {
public:
    Settings() = default;
    explicit Settings(Json root) : root_(std::move(root)) {}

    // Merges the JSON object in `file` over what is already held. On a missing file, malformed
    // JSON or a top level that is not an object returns false and sets `error` to a message naming
    // the file (and the parse error); nothing is merged.
    bool mergeFile(const std::filesystem::path& file, std::string& error);
    // Deep merge: objects merge key by key, any other value (arrays included) replaces what was
    // there, except that a section (an object) is never replaced by a value that is not one: that
    // override is logged naming its key and ignored. Overrides that are not an object are logged
    // and ignored.
    void merge(const Json& overrides);

    bool has(const std::string& dottedKey) const;
    // The value at the key, or the fallback. A missing key is silent; a value of the wrong type
    // (text for an int; for getInt also a number with a decimal point or beyond int), or a part of
    // the path that is not an object ("debug" holding 5 for "debug.autoplay"), logs a warning
    // naming the key.
    std::string getString(const std::string& dottedKey, const std::string& fallback = "") const;
    int getInt(const std::string& dottedKey, int fallback = 0) const;
    double getDouble(const std::string& dottedKey, double fallback = 0.0) const;  // any number
    bool getBool(const std::string& dottedKey, bool fallback = false) const;
    // The value at the key, or null when a part of the path is missing or not an object. Valid
    // until the settings next change.
    const Json* find(const std::string& dottedKey) const;
    // Sets the value, creating the objects on the way; a non-object on the way is replaced.
    void set(const std::string& dottedKey, Json value);
    const Json& root() const { return root_; }

private:
    const Json* lookup(const std::string& dottedKey, bool warnOnSection) const;

    Json root_ = Json::object();
};

}  // namespace engine
