/*
 * Turns a PlayerInfo into the text of the save file and back. SetData goes from record to JSON to
 * ciphertext to an atomic write; ReadSave runs the steps backwards and sorts failures into
 * outcomes, and GteData narrows its result to the record. Both directions must be given the same
 * SaveCipher, or the text doesn't decipher.
 */
#include "game/core/save/IOhelper.h"

#include <system_error>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "game/core/data/Constant.h"
#include "game/core/save/StringEncryption.h"

std::filesystem::path IOhelper::SaveFile(const std::filesystem::path& path) {
    return path / Constant::SaveFileName();
}

bool IOhelper::SetData(const std::filesystem::path& path, const PlayerInfo& data, const SaveCipher& cipher) {
    const std::string json = recordToJsonText(data);
    std::optional<std::string> text = StringEncryption::TryEncryptDES(json, cipher.key, cipher.iv);
    if (!text) {
        engine::log::error("save: enciphering failed; writing the record as plain JSON");
        // Still loadable: text that DecryptDES can't decipher is taken as plain JSON by ReadSave.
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

namespace {

// The blanks an editor or a copy may add around the one line of the save.
std::string_view trimmed(std::string_view text) {
    constexpr std::string_view kBlanks = " \t\r\n\v\f";
    const std::size_t first = text.find_first_not_of(kBlanks);
    if (first == std::string_view::npos) return {};
    // A non-blank exists here, so the second search can't fail. For " ab\r\n" first is 1 and the
    // last non-blank is at 2, giving a length of 2 - 1 + 1 = 2.
    return text.substr(first, text.find_last_not_of(kBlanks) - first + 1);
}

}  // namespace

IOhelper::SaveRead IOhelper::ReadSave(const std::filesystem::path& path, const SaveCipher& cipher) {
    SaveRead out;
    engine::fileio::ReadResult file = engine::fileio::readFile(SaveFile(path));
    switch (file.status) {
        case engine::fileio::ReadStatus::Ok: break;
        case engine::fileio::ReadStatus::Missing:
            out.outcome = ReadOutcome::Missing;
            out.why = "missing";
            return out;
        case engine::fileio::ReadStatus::NotRegular:
            out.outcome = ReadOutcome::Unreadable;
            out.why = file.reason;
            return out;
        case engine::fileio::ReadStatus::Failed:
            out.outcome = ReadOutcome::CannotOpen;
            out.why = file.reason;
            return out;
    }
    const std::string text(trimmed(file.bytes));
    if (text.empty()) {
        // outcome keeps its initial Unreadable here and in the failed decode below.
        out.why = file.bytes.empty() ? "empty" : "blank";
        return out;
    }
    const std::string json = StringEncryption::DecryptDES(text, cipher.key, cipher.iv);
    // Parsed apart from the record to keep the keys PlayerInfo has no field for; StringToObj
    // ignores those.
    std::optional<engine::Json> stored = engine::parseJson(json);
    std::string why;
    out.record = StringToObj<PlayerInfo>(json, "save", &why);
    if (!out.record || !stored) {
        // Keeps the rule that a record is present only with Ok, even if just one of the two parses
        // failed.
        out.record.reset();
        out.why = "neither a save ciphertext nor a JSON record: " + why;
        return out;
    }
    out.outcome = ReadOutcome::Ok;
    out.stored = std::move(*stored);
    return out;
}

std::optional<PlayerInfo> IOhelper::GteData(const std::filesystem::path& path, const SaveCipher& cipher,
                                            std::string* error) {
    SaveRead read = ReadSave(path, cipher);
    if (!read.record && error) *error = read.why;
    // The explicit move is needed: record is a member of the local, so a plain return would copy
    // it.
    return std::move(read.record);
}

bool IOhelper::GetIsFileExists(const std::filesystem::path& fileName) {
    std::error_code ec;
    // With ec, a failed lookup gives false instead of throwing.
    return std::filesystem::exists(fileName, ec);
}

bool IOhelper::CreateDiretore(const std::filesystem::path& filename) {
    std::error_code ec;
    if (std::filesystem::is_directory(filename, ec)) return true;
    // Overwrites the error is_directory leaves for a missing folder, so the test below sees only
    // this call's result.
    std::filesystem::create_directories(filename, ec);
    if (ec) {
        engine::log::error(engine::log::concat("save: could not create the folder ", filename.string(), ": ",
                                               ec.message()));
        return false;
    }
    return true;
}
