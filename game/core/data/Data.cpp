/*
 * Keeps the static tables in class-wide vectors, answers key lookups on them and puts equipment
 * into the player's bag. SetAll or the single setters fill the vectors first; until then lookups
 * miss and the name draw comes back empty. The keyed lookups share one linear scan and differ only
 * in table and key field, with gun rows passing through a copying step on the way out. The vectors
 * have no locking, so filling or clearing them must not overlap with reads.
 */
#include "game/core/data/Data.h"

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "game/core/data/Clone.h"
#include "game/core/save/PlayerInfo.h"
#include "game/core/save/SaveManangr.h"

namespace {

// Linear scan shared by the keyed lookups; keyOf picks the field to compare, so a new lookup needs
// only a lambda. With duplicate keys the row nearest the front wins, and later ones are
// unreachable by key.
template <class Row, class Key, class KeyOf>
Row* firstMatch(std::vector<Row>& rows, const Key& key, KeyOf keyOf) {
    // Iterates by reference because the address of the row is returned; a loop copy would leave
    // the caller with a dangling pointer.
    for (Row& row : rows)
        if (keyOf(row) == key) return &row;
    // Reached for an empty table as well as for an unknown key, so callers of the pointer lookups
    // must test for null.
    return nullptr;
}

// Turns the scan result into a detached gun row. DeepCopy maps a null row to an empty optional, so
// the one test below covers the miss, and both GetGunData overloads log it the same way.
std::optional<GunData> copyOfGun(const GunData* row) {
    std::optional<GunData> copy = Clone::DeepCopy(row);
    if (!copy) engine::log::info("未包含此枪的信息");
    return copy;
}

}  // namespace

// Storage for the tables, empty until filled. The leading :: on the row types is needed where Data
// has a member function of the same name, such as SceneData, which would otherwise hide the type
// in class scope. A new table needs a definition here plus a line in both SetAll and Clear.
std::vector<::GunData> Data::gunDatas;
std::vector<::AniData> Data::AniDatas;
std::vector<::SceneData> Data::SceneDatas;
std::vector<::MissionData> Data::MissionDatas;
std::vector<::SignInData> Data::SignInDatas;
std::vector<::PrizeData> Data::PrizeDatas;
std::vector<::ArmorData> Data::ArmorDatas;
std::vector<::DiffData> Data::DiffDatas;
std::vector<::OfflineData> Data::OfflineDatas;
std::vector<::ParticleData> Data::ParticleDatas;
std::vector<::TalentData> Data::TalentDatas;
std::vector<::EquipData> Data::EquipDatas;
std::vector<::SkillData> Data::SkillDatas;
std::vector<::BoxData> Data::BoxDatas;
std::vector<::NewPlayerWaveAward> Data::newPlayerWaveAwards;
std::vector<::NoviceGuideData> Data::noviceGuideDatas;
std::vector<::IOSEvntData> Data::iOSEvntDatas;
std::vector<::AndroidEvntData> Data::androidEvntDatas;
std::vector<::EventData> Data::eventDatas;
std::vector<::PurchasingData> Data::purchasers;
std::vector<::IPData> Data::iPDatas;
std::vector<::ItemData> Data::itemDatas;
std::vector<::NpcName> Data::npcNames;

// Getter and setter share a name and are told apart by the argument: SceneData() hands out the
// live list, SceneData(rows) replaces it. Setters take the list by value and move it in, so a
// caller that passes a temporary or uses std::move avoids copying the rows. Replacing a list
// invalidates row pointers taken from the old one.
std::vector<::GunData>& Data::SetGunData() { return gunDatas; }
void Data::SetGunData(std::vector<::GunData> rows) { gunDatas = std::move(rows); }
std::vector<::AniData>& Data::SetAniData() { return AniDatas; }
void Data::SetAniData(std::vector<::AniData> rows) { AniDatas = std::move(rows); }
std::vector<::SceneData>& Data::SceneData() { return SceneDatas; }
void Data::SceneData(std::vector<::SceneData> rows) { SceneDatas = std::move(rows); }
std::vector<::MissionData>& Data::MissionData() { return MissionDatas; }
void Data::MissionData(std::vector<::MissionData> rows) { MissionDatas = std::move(rows); }
std::vector<::SignInData>& Data::SignInData() { return SignInDatas; }
void Data::SignInData(std::vector<::SignInData> rows) { SignInDatas = std::move(rows); }
std::vector<::PrizeData>& Data::PrizeData() { return PrizeDatas; }
void Data::PrizeData(std::vector<::PrizeData> rows) { PrizeDatas = std::move(rows); }
std::vector<::ArmorData>& Data::ArmorData() { return ArmorDatas; }
void Data::ArmorData(std::vector<::ArmorData> rows) { ArmorDatas = std::move(rows); }
std::vector<::DiffData>& Data::DiffData() { return DiffDatas; }
void Data::DiffData(std::vector<::DiffData> rows) { DiffDatas = std::move(rows); }
std::vector<::OfflineData>& Data::OfflineData() { return OfflineDatas; }
void Data::OfflineData(std::vector<::OfflineData> rows) { OfflineDatas = std::move(rows); }
std::vector<::ParticleData>& Data::ParticleData() { return ParticleDatas; }
void Data::ParticleData(std::vector<::ParticleData> rows) { ParticleDatas = std::move(rows); }
std::vector<::TalentData>& Data::TalentData() { return TalentDatas; }
void Data::TalentData(std::vector<::TalentData> rows) { TalentDatas = std::move(rows); }
std::vector<::EquipData>& Data::EquipData() { return EquipDatas; }
void Data::EquipData(std::vector<::EquipData> rows) { EquipDatas = std::move(rows); }
std::vector<::SkillData>& Data::skillDatas() { return SkillDatas; }
void Data::skillDatas(std::vector<::SkillData> rows) { SkillDatas = std::move(rows); }
std::vector<::BoxData>& Data::boxDatas() { return BoxDatas; }
void Data::boxDatas(std::vector<::BoxData> rows) { BoxDatas = std::move(rows); }
std::vector<::NewPlayerWaveAward>& Data::GetSetnewPlayerWaveAwards() { return newPlayerWaveAwards; }
void Data::GetSetnewPlayerWaveAwards(std::vector<::NewPlayerWaveAward> rows) { newPlayerWaveAwards = std::move(rows); }
std::vector<::NoviceGuideData>& Data::GetNoviceGuideDatas() { return noviceGuideDatas; }
void Data::GetNoviceGuideDatas(std::vector<::NoviceGuideData> rows) { noviceGuideDatas = std::move(rows); }
std::vector<::IOSEvntData>& Data::GetIOSEvntDatas() { return iOSEvntDatas; }
void Data::GetIOSEvntDatas(std::vector<::IOSEvntData> rows) { iOSEvntDatas = std::move(rows); }
std::vector<::AndroidEvntData>& Data::GetAndroidEvntDatas() { return androidEvntDatas; }
void Data::GetAndroidEvntDatas(std::vector<::AndroidEvntData> rows) { androidEvntDatas = std::move(rows); }
std::vector<::EventData>& Data::GetEventDatas() { return eventDatas; }
void Data::GetEventDatas(std::vector<::EventData> rows) { eventDatas = std::move(rows); }
std::vector<::PurchasingData>& Data::GetPurchasers() { return purchasers; }
void Data::GetPurchasers(std::vector<::PurchasingData> rows) { purchasers = std::move(rows); }
std::vector<::IPData>& Data::GetIPDatas() { return iPDatas; }
void Data::GetIPDatas(std::vector<::IPData> rows) { iPDatas = std::move(rows); }
std::vector<::ItemData>& Data::GetItemDatas() { return itemDatas; }
void Data::GetItemDatas(std::vector<::ItemData> rows) { itemDatas = std::move(rows); }
std::vector<::NpcName>& Data::SetnpcNames() { return npcNames; }
void Data::SetnpcNames(std::vector<::NpcName> rows) { npcNames = std::move(rows); }

// Takes the asset by non-const reference because its lists are moved from; their contents must not
// be relied on afterwards, so a second call with the same asset does not reload the tables.
// Earlier row pointers become invalid here too.
void Data::SetAll(::GameDB& asset) {
    gunDatas = std::move(asset.gunData);
    AniDatas = std::move(asset.aniDatas);
    SceneDatas = std::move(asset.sceneDatas);
    MissionDatas = std::move(asset.missionDatas);
    SignInDatas = std::move(asset.signInDatas);
    PrizeDatas = std::move(asset.prizeDatas);
    ArmorDatas = std::move(asset.armorDatas);
    DiffDatas = std::move(asset.diffDatas);
    OfflineDatas = std::move(asset.offlineDatas);
    ParticleDatas = std::move(asset.particleDatas);
    TalentDatas = std::move(asset.talentDatas);
    EquipDatas = std::move(asset.equipDatas);
    SkillDatas = std::move(asset.skillDatas);
    BoxDatas = std::move(asset.boxDatas);
    // The asset calls this list newBehaviourScripts; it holds the rows that GetNewPlayerWaveAward
    // searches.
    newPlayerWaveAwards = std::move(asset.newBehaviourScripts);
    noviceGuideDatas = std::move(asset.noviceGuideDatas);
    iOSEvntDatas = std::move(asset.iOSEvntDatas);
    androidEvntDatas = std::move(asset.androidEvntDatas);
    eventDatas = std::move(asset.eventDatas);
    purchasers = std::move(asset.purchasers);
    iPDatas = std::move(asset.iPDatas);
    itemDatas = std::move(asset.itemDatas);
    npcNames = std::move(asset.npcNames);
}

// Destroys the rows, so pointers from earlier lookups dangle afterwards, while gun copies already
// handed out stay usable.
void Data::Clear() {
    gunDatas.clear();
    AniDatas.clear();
    SceneDatas.clear();
    MissionDatas.clear();
    SignInDatas.clear();
    PrizeDatas.clear();
    ArmorDatas.clear();
    DiffDatas.clear();
    OfflineDatas.clear();
    ParticleDatas.clear();
    TalentDatas.clear();
    EquipDatas.clear();
    SkillDatas.clear();
    BoxDatas.clear();
    newPlayerWaveAwards.clear();
    noviceGuideDatas.clear();
    iOSEvntDatas.clear();
    androidEvntDatas.clear();
    eventDatas.clear();
    purchasers.clear();
    iPDatas.clear();
    itemDatas.clear();
    npcNames.clear();
}

// Searches by model instead of id; if several rows share a gunType, only the first can be reached
// this way, and the others need the id overload.
std::optional<::GunData> Data::GetGunData(GunType gunType) {
    return copyOfGun(firstMatch(gunDatas, gunType, [](const ::GunData& row) { return row.gunType; }));
}

std::optional<::GunData> Data::GetGunData(int id) {
    return copyOfGun(firstMatch(gunDatas, id, [](const ::GunData& row) { return row.ID; }));
}

::SceneData* Data::GetSceneData(int sceneindex) {
    // Matches the row's Scene field, not its position in the list, so gaps or reordering in the
    // table do no harm.
    return firstMatch(SceneDatas, sceneindex, [](const ::SceneData& row) { return row.Scene; });
}

::MissionData* Data::GetMissionData(int id) {
    return firstMatch(MissionDatas, id, [](const ::MissionData& row) { return row.ID; });
}

::SignInData* Data::GetSignInData(int id) {
    return firstMatch(SignInDatas, id, [](const ::SignInData& row) { return row.ID; });
}

::PrizeData* Data::GetPrizeData(int id) {
    return firstMatch(PrizeDatas, id, [](const ::PrizeData& row) { return row.ID; });
}

::ArmorData* Data::GetArmorData(int id) {
    return firstMatch(ArmorDatas, id, [](const ::ArmorData& row) { return row.ID; });
}

::DiffData* Data::GetDiffData(int id) {
    return firstMatch(DiffDatas, id, [](const ::DiffData& row) { return row.ID; });
}

::OfflineData* Data::GetOfflineData(int id) {
    return firstMatch(OfflineDatas, id, [](const ::OfflineData& row) { return row.ID; });
}

::ParticleData* Data::GetParticleData(int id) {
    return firstMatch(ParticleDatas, id, [](const ::ParticleData& row) { return row.ID; });
}

::TalentData* Data::GetTalentData(int id) {
    return firstMatch(TalentDatas, id, [](const ::TalentData& row) { return row.ID; });
}

::EquipData* Data::GetEquipData(int id) {
    return firstMatch(EquipDatas, id, [](const ::EquipData& row) { return row.ID; });
}

::SkillData* Data::GetSkillData(SkillType skillType) {
    // Skills are keyed by their Type enum; the comparison is between enum values, with no integer
    // id involved.
    return firstMatch(SkillDatas, skillType, [](const ::SkillData& row) { return row.Type; });
}

::NewPlayerWaveAward* Data::GetNewPlayerWaveAward(int id) {
    return firstMatch(newPlayerWaveAwards, id, [](const ::NewPlayerWaveAward& row) { return row.ID; });
}

::NoviceGuideData* Data::GetNoviceGuideData(int id) {
    return firstMatch(noviceGuideDatas, id, [](const ::NoviceGuideData& row) { return row.ID; });
}

// Returns the name by value, so the caller's text does not depend on the table.
std::string Data::GetNpcName() {
    // Tested before the draw because an empty table has no valid index.
    if (npcNames.empty()) {
        engine::log::error("enemy name table is empty; the kill feed shows no name");
        return {};
    }
    // Relies on range leaving out its upper bound: with 3 names the index has to be 0, 1 or 2. The
    // cast only converts the int result to the vector's index type.
    return npcNames[static_cast<std::size_t>(engine::random::range(0, static_cast<int>(npcNames.size())))].Name;
}

// Bag and level list are parallel: cell i of one belongs to cell i of the other. With bag {5, 0,
// 7} and levels {2}, adding id 9 at level 3 picks cell 1, grows the levels to {2, 0} and ends with
// {5, 9, 7} and {2, 3}.
void Data::AddEuqip(PlayerInfo& player, int id, int lv) {
    for (std::size_t i = 0; i < player.GridList.size(); ++i) {
        // 0 marks a free cell, so id must not be 0: such a piece would leave its cell looking
        // empty and the next call would overwrite it.
        if (player.GridList[i] != 0) continue;
        player.GridList[i] = id;
        // An older save may have a shorter level list than its bag; grow it rather than write
        // past its end.
        if (player.GridLevelList.size() <= i) player.GridLevelList.resize(i + 1, 0);
        // Written even when the level list was long enough, which replaces any level left over
        // from a piece that used the cell before.
        player.GridLevelList[i] = lv;
        // Stops after one cell; without it the piece would fill every free cell in the bag.
        return;
    }
}

// Finds the record through the save store and leaves the placing to the overload above. With no
// store yet, the piece is logged and dropped, not queued for later.
void Data::AddEuqip(int id, int lv) {
    SaveManangr* store = SaveManangr::Get();
    if (!store) {
        engine::log::error(engine::log::concat("equipment ", id, " not stored: the save is not loaded yet"));
        return;
    }
    AddEuqip(store->PlayerInfo(), id, lv);
}
