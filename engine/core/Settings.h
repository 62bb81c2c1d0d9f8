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

    // Merges the JSON object in `file` over what is already held. On a missing file or malformed
    // JSON returns false and sets `error` to a message naming the file; nothing is merged.
    bool mergeFile(const std::filesystem::path& file, std::string& error);
    void merge(const Json& overrides);

    bool has(const std::string& dottedKey) const;
    std::string getString(const std::string& dottedKey, const std::string& fallback = "") const;
    int getInt(const std::string& dottedKey, int fallback = 0) const;
    double getDouble(const std::string& dottedKey, double fallback = 0.0) const;
    bool getBool(const std::string& dottedKey, bool fallback = false) const;
    // The value at the key, or nothing; a value of the wrong type logs a warning and gives the fallback
    // in the typed getters above.
    const Json* find(const std::string& dottedKey) const;
    void set(const std::string& dottedKey, Json value);
    const Json& root() const { return root_; }

private:
    Json root_ = Json::object();
};

}  // namespace engine
