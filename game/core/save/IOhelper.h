#pragma once
// IOhelper: the save file's access and codec steps. The file is one line: the Base64 DES
// ciphertext of the record's compact JSON, or, when enciphering failed, the JSON itself; the
// reader takes both. Writes are atomic (temporary file, sync, rename), so a kill mid-write leaves
// the previous save whole.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "game/core/save/PlayerInfo.h"
#include "game/core/data/RecordFields.h"
#include "game/core/save/SaveCipher.h"

class IOhelper {
public:
    // `path` + "/XqData".
    static std::filesystem::path SaveFile(const std::filesystem::path& path);

    // Writes `data` enciphered to `path` + "/XqData", creating the folder. If enciphering fails
    // the plain JSON is written and an error logged. False (logged) when the file could not be
    // written; the previous file is then untouched.
    static bool SetData(const std::filesystem::path& path, const PlayerInfo& data, const SaveCipher& cipher);

    // What reading the save found. CannotOpen means the file is there and may well be intact
    // but could not be opened or read (permissions, an I/O error): it must be kept, not replaced.
    // Unreadable means it was read and is no save (empty, neither ciphertext nor a JSON object),
    // or it is not a regular file at all (a FIFO, a folder).
    enum class ReadOutcome { Ok, Missing, CannotOpen, Unreadable };
    struct SaveRead {
        ReadOutcome outcome = ReadOutcome::Unreadable;
        std::optional<PlayerInfo> record;  // set exactly when outcome is Ok
        engine::Json stored;               // the record's JSON object as stored, when Ok
        std::string why;                   // for the log line, when not Ok
    };
    // Reads and decodes `path` + "/XqData". Blanks and line breaks around the text (a trailing
    // newline added by an editor, CRLF) are ignored. Never blocks on a FIFO in place of the file.
    static SaveRead ReadSave(const std::filesystem::path& path, const SaveCipher& cipher);

    // Reads `path` + "/XqData", deciphers it (a text that doesn't decipher is taken as plain JSON,
    // logging "catch") and reads the record: ReadSave's record. Nothing, with `error` saying why,
    // when the file is missing or unreadable, empty, or neither our ciphertext nor a JSON object.
    static std::optional<PlayerInfo> GteData(const std::filesystem::path& path, const SaveCipher& cipher,
                                             std::string* error = nullptr);

    // A record of type T read from JSON text: missing keys keep the defaults, unknown keys are
    // ignored, wrong-typed values are logged and defaulted; nothing when the text is not a JSON
    // object. Also reads the servers' replies.
    template <DescribedRecord T>
    static std::optional<T> StringToObj(std::string_view data, std::string source = "JSON reply",
                                        std::string* error = nullptr) {
        return recordFromJsonText<T>(data, std::move(source), error);
    }

    static bool GetIsFileExists(const std::filesystem::path& fileName);
    // Creates the folder (and its parents) when missing; false, logged, when that fails.
    static bool CreateDiretore(const std::filesystem::path& filename);
};
