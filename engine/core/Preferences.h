#pragma once
// Preferences: a small stored key-value table (int, float, text) that survives restarts. Every
// change is written at once, atomically (temporary file, flush, rename), so a kill mid-write
// leaves the previous file whole.

#include <filesystem>
#include <map>
#include <string>
#include <variant>

namespace engine {

class Preferences {
public:
    // Reads `file` when it exists; a missing or unreadable file starts empty (logged when unreadable).
    explicit Preferences(std::filesystem::path file);

    bool hasKey(const std::string& key) const;
    // The stored value, or the fallback when the key is missing or holds another kind (an int is
    // not read as a float, nor the other way round).
    int getInt(const std::string& key, int fallback = 0) const;
    float getFloat(const std::string& key, float fallback = 0.0f) const;
    std::string getString(const std::string& key, const std::string& fallback = "") const;
    // Each change is written to the file before returning; a failed write is logged and the value
    // kept in memory, to be written with the next change.
    void setInt(const std::string& key, int value);
    void setFloat(const std::string& key, float value);
    void setString(const std::string& key, const std::string& value);
    void deleteKey(const std::string& key);
    void deleteAll();
    const std::filesystem::path& file() const { return file_; }

private:
    using Value = std::variant<int, float, std::string>;
    void save() const;
    std::filesystem::path file_;
    std::map<std::string, Value> values_;
};

}  // namespace engine
