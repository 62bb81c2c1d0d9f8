/*
 * Writes the player record to the save file and reads it back. Saving turns the record into JSON,
 * enciphers it, makes sure the folder exists and replaces the file atomically; loading runs the
 * reverse path and reports why it failed. Both directions need the same key and iv, and both take
 * the folder, to which SaveFile adds the file name.
 */
#include "game/core/IOhelper.h"

#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "game/core/Constant.h"
#include "game/core/StringEncryption.h"

std::filesystem::path IOhelper::SaveFile(const std::filesystem::path& path) {
    return path / Constant::SaveFileName();
}

// False means the folder or the file could not be written; falling back to plain JSON still counts
// as success.
bool IOhelper::SetData(const std::filesystem::path& path, const PlayerInfo& data, const SaveCipher& cipher) {
    const std::string json = recordToJsonText(data);
    std::optional<std::string> text = StringEncryption::TryEncryptDES(json, cipher.key, cipher.iv);
    if (!text) {
        engine::log::error("save: enciphering failed; writing the record as plain JSON");
        text = json;
    }
    if (!CreateDiretore(path)) return false;
    if (!engine::fileio::writeAtomic(SaveFile(path), *text)) {
        engine::log::error(engine::log::concat("save: could not write ", SaveFile(path).string(),
                                               "; the previous save is kept"));
        return false;
    }
    return true;
}

std::optional<PlayerInfo> IOhelper::GteData(const std::filesystem::path& path, const SaveCipher& cipher,
                                            std::string* error) {
    const std::filesystem::path file = SaveFile(path);
    std::optional<std::string> text = engine::fileio::readAll(file);
    if (!text) {
        if (error) *error = "missing or unreadable";
        return std::nullopt;
    }
    if (text->empty()) {
        if (error) *error = "empty";
        return std::nullopt;
    }
    // No failure is reported by this call, so the parse below decides whether the file holds a
    // usable record.
    const std::string json = StringEncryption::DecryptDES(*text, cipher.key, cipher.iv);
    std::string why;
    std::optional<PlayerInfo> record = StringToObj<PlayerInfo>(json, "save", &why);
    if (!record) {
        if (error) *error = "neither a save ciphertext nor a JSON record: " + why;
        return std::nullopt;
    }
    return record;
}

// The error_code overload doesn't throw; a path that can't be checked counts as absent.
bool IOhelper::GetIsFileExists(const std::filesystem::path& fileName) {
    std::error_code ec;
    return std::filesystem::exists(fileName, ec);
}

bool IOhelper::CreateDiretore(const std::filesystem::path& filename) {
    std::error_code ec;
    if (std::filesystem::is_directory(filename, ec)) return true;
    // Creates missing parent folders too, and sets `ec` anew, so an error left by the check above
    // doesn't count.
    std::filesystem::create_directories(filename, ec);
    if (ec) {
        engine::log::error(engine::log::concat("save: could not create the folder ", filename.string(), ": ",
                                               ec.message()));
        return false;
    }
    return true;
}
