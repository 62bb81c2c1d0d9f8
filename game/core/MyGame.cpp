/*
 * Loads the game's static data at start-up and answers text lookups from it. onCreated finds the
 * asset path and the language setting, Create reads the file, and CreateFromText parses it, fills
 * Data, swaps the analytics tokens and settles the language. The lookups depend on the static
 * GameDB and Language, so they give empty text until that has succeeded. Language detection runs
 * in two steps: a setting or locale becomes a language name, which is then reduced to one of two
 * text tables.
 */
#include "game/core/MyGame.h"

#include "engine/loop/AppContext.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

#include "engine/core/FileIO.h"
#include "engine/core/Log.h"
#include "game/core/data/Data.h"
#include "game/core/data/DataRowRepair.h"

// The return and variable types here are looked up outside the class, where GameDB is the record
// type; inside members the same name means this variable, hence `::GameDB` there.
std::optional<GameDB> MyGame::GameDB;
std::string MyGame::Language;

namespace {

// One text is expected per STR name, since a text's position in its table is the enum value.
constexpr std::size_t kTextCount = EnumNames<STR>::kNames.size();

const AndroidEvntData* androidRow(AdjustEventType kind) {
    for (const AndroidEvntData& row : Data::GetAndroidEvntDatas())
        if (row.EventName == kind) return &row;
    return nullptr;
}

std::string lower(std::string_view text) {
    std::string out(text);
    // Goes through unsigned char because std::tolower is undefined for negative char values.
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

// A variable that is set but empty counts as unset.
const char* nonEmptyEnv(const char* name) {
    const char* value = std::getenv(name);
    return value && *value ? value : nullptr;
}

}  // namespace

bool MyGame::Create(const std::filesystem::path& dataAsset, const std::string& languageOverride,
                    std::string& error) {
    std::optional<std::string> text = engine::fileio::readAll(dataAsset);
    if (!text) {
        error = "data asset " + dataAsset.string() + " is missing or unreadable";
        return false;
    }
    return CreateFromText(*text, dataAsset.string(), languageOverride, error);
}

bool MyGame::CreateFromText(std::string_view text, std::string_view sourceName, const std::string& languageOverride,
                            std::string& error) {
    // Parsed into a local first, so a malformed asset leaves GameDB, Data and Language as they
    // were.
    std::optional<::GameDB> asset = ParseDataAsset(text, sourceName, error);
    if (!asset) return false;
    GameDB = std::move(asset);
    // Must come before CutEventPlatform, which reads and rewrites the event rows held by Data.
    Data::SetAll(*GameDB);
    CutEventPlatform();
    Language = LanguageFor(SystemLanguage(languageOverride));
    return true;
}

std::filesystem::path MyGame::DataAssetPath(const std::filesystem::path& resourcesDir) {
    return resourcesDir / "AssetsBundle" / "Data.json";
}

std::optional<GameDB> MyGame::ParseDataAsset(std::string_view text, std::string_view sourceName, std::string& error) {
    std::string why;
    std::optional<::GameDB> asset = recordFromJsonText<::GameDB>(text, std::string(sourceName), &why);
    if (!asset) {
        error = engine::log::concat("data asset ", sourceName, " is malformed: ", why);
        return std::nullopt;
    }
    // A wrong count only warns, because GetStrLanguage checks each index against the table's real
    // size.
    if (asset->strTableCN.size() != kTextCount || asset->strTableEN.size() != kTextCount)
        engine::log::warning(engine::log::concat("data asset ", sourceName, ": text tables hold ",
                                                 asset->strTableCN.size(), " Chinese and ", asset->strTableEN.size(),
                                                 " English texts, ", kTextCount, " expected; missing ones show empty"));
    // Repaired before the record is returned, so Data receives the corrected rows.
    DataRowRepair::Repair(*asset, sourceName);
    return asset;
}

void MyGame::CutEventPlatform() {
    for (EventData& row : Data::GetEventDatas()) {
        // The match is case-sensitive and may be anywhere in the token.
        if (row.ToKen.find("AD") != std::string::npos) continue;
        const AndroidEvntData* platform = androidRow(row.EventName);
        if (platform && !platform->ToKen.empty()) {
            row.ToKen = platform->ToKen;
            continue;
        }
        // A kind without a name gives an empty string and is logged as "(unknown)".
        std::string_view kind = enumName(row.EventName);
        engine::log::error(engine::log::concat("analytics event ", kind.empty() ? std::string_view("(unknown)") : kind,
                                               platform ? ": platform token is empty" : ": no platform token row",
                                               "; old token kept"));
    }
}

std::string MyGame::ToKen(AdjustEventType adjustEventType) {
    const AndroidEvntData* row = androidRow(adjustEventType);
    return row ? row->ToKen : std::string();
}

std::string MyGame::GetStrLanguage(STR id) { return GetStrLanguage(id, Language); }

std::string MyGame::GetStrLanguage(STR index, const std::string& /*language*/) {
    const int number = static_cast<int>(index);
    if (number < 0 || !GameDB) return {};
    // Stays null while Language is empty, so a lookup before Create returns empty text.
    const std::vector<std::string>* table = Language == "CH"   ? &GameDB->strTableCN
                                            : Language == "EN" ? &GameDB->strTableEN
                                                               : nullptr;
    if (!table || static_cast<std::size_t>(number) >= table->size()) return {};
    return (*table)[static_cast<std::size_t>(number)];
}

std::string MyGame::SystemLanguage(const std::string& languageOverride) {
    if (!languageOverride.empty()) {
        // These names must skip the locale parser: it would read "ChineseSimplified" as one
        // unknown language code, and LanguageFor would then pick English.
        for (const char* name : {"ChineseSimplified", "ChineseTraditional", "Chinese", "English"})
            if (languageOverride == name) return languageOverride;
        return LanguageOfLocale(languageOverride);
    }
    if (const char* list = nonEmptyEnv("LANGUAGE")) {
        std::string_view first(list);
        // LANGUAGE is a colon-separated list: "zh_TW:en" gives "zh_TW", while ":en" has an empty
        // first entry and falls through to the variables below.
        first = first.substr(0, first.find(':'));
        if (!first.empty()) return LanguageOfLocale(first);
    }
    // The first non-empty variable decides even if its language is unknown: LC_ALL "C" with LANG
    // "zh_CN" gives "Unknown".
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"})
        if (const char* value = nonEmptyEnv(name)) return LanguageOfLocale(value);
    return "Unknown";
}

std::string MyGame::LanguageOfLocale(std::string_view locale) {
    // "ll[_RR][.encoding][@modifier]", also with '-' for '_' and a script in place of the region.
    locale = locale.substr(0, locale.find_first_of(".@"));
    // "zh_CN.UTF-8" has become "zh_CN" and now "zh_cn", which splits into language "zh" and region
    // "cn". Without a separator the whole code is the language.
    const std::string code = lower(locale);
    const std::size_t split = code.find_first_of("_-");
    const std::string language = code.substr(0, split);
    const std::string region = split == std::string::npos ? std::string() : code.substr(split + 1);
    if (language == "zh") {
        if (region.empty()) return "Chinese";
        // rfind from position 0 is a starts-with test. It lets a script decide ahead of a region
        // after it: "zh-Hans-HK" leaves "hans-hk", which is simplified although "hk" alone is
        // traditional.
        if (region == "cn" || region == "sg" || region.rfind("hans", 0) == 0) return "ChineseSimplified";
        if (region == "tw" || region == "hk" || region == "mo" || region.rfind("hant", 0) == 0)
            return "ChineseTraditional";
        return "Chinese";
    }
    if (language == "en") return "English";
    if (language == "ja") return "Japanese";
    if (language == "ko") return "Korean";
    if (language == "fr") return "French";
    if (language == "de") return "German";
    if (language == "es") return "Spanish";
    if (language == "ru") return "Russian";
    return "Unknown";
}

// There are only two text tables, so Japanese, French and "Unknown" all end up with English.
std::string MyGame::LanguageFor(const std::string& systemLanguage) {
    if (systemLanguage == "ChineseSimplified" || systemLanguage == "ChineseTraditional" || systemLanguage == "Chinese")
        return "CH";
    return "EN";
}

// Either failure asks the world to quit with code 1, since the rest of the game needs the tables.
void MyGame::onCreated() {
    auto* app = world().findService<engine::AppContext>();
    if (!app) {
        engine::log::error("MyGame: no application context; the data asset can't be found");
        world().requestQuit(1);
        return;
    }
    std::string error;
    if (!Create(DataAssetPath(app->paths.resourcesDir()), app->settings.getString("device.language"), error)) {
        engine::log::error(engine::log::concat("can't start: ", error));
        world().requestQuit(1);
    }
}
