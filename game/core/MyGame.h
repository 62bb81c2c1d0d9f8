#pragma once
// MyGame: the start-up of the game's data. Its creation step runs first of all (the game manager
// sizes its mission flags from Data when it is created): it reads the static data asset, hands
// its tables to Data, gives the analytics event table this platform's tokens and picks the
// interface language. Afterwards it answers the text lookups of the whole game.
//
// Everything here is process-wide and set once; the scene component that owns the first screen
// calls Create and then only reads.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "engine/scene/Component.h"
#include "game/core/data/AdjustEventType.h"
#include "game/core/data/GameDB.h"
#include "game/core/data/STR.h"

class MyGame final : public engine::Component {
    ENGINE_COMPONENT(MyGame)
public:
    // The loaded asset; its row tables have moved into Data, its text tables stay here. Nothing
    // before Create succeeds.
    static std::optional<::GameDB> GameDB;
    // "CH" or "EN" once Create has run; empty before.
    static std::string Language;

    // The creation step: reads the data asset at `dataAsset`, fills Data, rewrites the analytics
    // tokens and sets Language (see SystemLanguage for `languageOverride`). A missing or
    // malformed asset returns false with `error` saying which file and why; then nothing is
    // changed and start-up must stop, since every later step needs the tables.
    static bool Create(const std::filesystem::path& dataAsset, const std::string& languageOverride,
                       std::string& error);
    // The same from the asset's JSON text; `sourceName` names it in messages.
    static bool CreateFromText(std::string_view text, std::string_view sourceName,
                               const std::string& languageOverride, std::string& error);
    // Where the asset lives under the content's Resources folder ("AssetsBundle/Data").
    static std::filesystem::path DataAssetPath(const std::filesystem::path& resourcesDir);

    // Reads the asset record from JSON text: nothing (and `error`) when the text is not a JSON
    // object; wrong-typed values inside are logged and defaulted, and rows that would stall a
    // battle take a safe value (DataRowRepair).
    static std::optional<::GameDB> ParseDataAsset(std::string_view text, std::string_view sourceName,
                                                  std::string& error);

    // Gives every EventData row whose token lacks "AD" the token of its kind on this platform
    // (ToKen). A kind without a non-empty platform token keeps its old token; one error line each.
    static void CutEventPlatform();
    // The ToKen of the first AndroidEvntData row of that kind; empty when there is none.
    static std::string ToKen(AdjustEventType adjustEventType);

    // The text of `id` in Language, unchanged ("^" marks kept); empty for an id outside the
    // table, a negative id, or a language other than "CH" and "EN".
    static std::string GetStrLanguage(STR id);
    // The same; `language` is ignored.
    static std::string GetStrLanguage(STR index, const std::string& language);

    // The device's system language by name ("ChineseSimplified", "ChineseTraditional",
    // "Chinese", "English", ... , "Unknown"). A non-empty `languageOverride` (the settings key
    // device.language: such a name or a locale code like "zh_TW") wins; otherwise the first
    // non-empty of LANGUAGE (its first entry), LC_ALL, LC_MESSAGES and LANG is read as a locale.
    static std::string SystemLanguage(const std::string& languageOverride);
    // The language name of a locale code such as "zh_CN.UTF-8", "zh-Hant", "en_US", "C".
    static std::string LanguageOfLocale(std::string_view locale);
    // "CH" for the three Chinese names, otherwise "EN".
    static std::string LanguageFor(const std::string& systemLanguage);

    static void EmptyData() {}

protected:
    // The component's creation step on the first screen: Create with the content's data asset and
    // the settings' device.language; a failure stops the game with one message.
    void onCreated() override;
};
